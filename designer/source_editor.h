#pragma once
#include "store/values.h"

#include <functional>
#include <optional>
#include <string>

namespace kit {
class TBtnBmp;
class TDialog;
class TMultiGet;
} // namespace kit

namespace designer {

// The text a source page shows and takes, as the design values keep it (cVarsText, ...).
using SourceText = std::optional<std::string> store::Values::*;

// The editor of a source page: multi-line, at top 10, left 10 of the page, 700 wide and
// `height` high, in oFontNormal; it shows v.*text and writes every edit back into it.
kit::TMultiGet* CreateSourceEditor(store::Values& v, kit::TDialog& oPage, SourceText text,
                                   int height, const char* name);

// Where a clipboard button stands, what it says ("&" and "\r\n" included, the picture's side,
// the tooltip under the title "CLIPBOARD") and the confirmation a successful copy shows.
struct CopyButtonSpec {
    const char* name;
    int top, left, width, height;
    std::string prompt;
    std::string layout;
    std::string tipText;
    std::string message;
};

// A clipboard button of a source page: every click copies the text `text` gives at that moment
// through CopyToClipboard, which confirms only what the clipboard holds.
kit::TBtnBmp* CreateCopyButton(const store::Values& v, kit::TDialog& oPage,
                               const CopyButtonSpec& spec, std::function<std::string()> text);

} // namespace designer
