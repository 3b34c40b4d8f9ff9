#pragma once
#include "store/values.h"

#include <functional>
#include <string>

class QWidget;

namespace kit {
class TBtnBmp;
}

namespace designer {

// Where a "Save" button stands and what it says: pixels of its page, the prompt as handed to
// the button ("&" and "\r\n" included), the picture's side ("LEFT" or "TOP") and the tooltip.
struct SaveButtonSpec {
    int top, left, width, height;
    std::string prompt;
    std::string layout;
    std::string tipText;
    std::string tipTitle;
};

// A clipboard or refresh button of the source pages: the bitmap "Save" beside the prompt in
// oFontNormal, 2007 look with the tool's face split at 0.1, rounded, no border, not
// transparent, the tool's tooltip, black text. `action` runs on every click.
kit::TBtnBmp* CreateSaveButton(const store::Values& v, QWidget& oPage, const SaveButtonSpec& spec,
                               std::function<void()> action);

} // namespace designer
