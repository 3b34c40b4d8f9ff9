#pragma once
#include "kit/msgalert.h"
#include "kit/tdialog.h"
#include "tests/designer/designer_fixture.h"

#include <QImage>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace designertest {

// A folder page of its own (a child dialog in the page colour and the main window's font)
// over the fixture tables in a temporary folder, with the fonts and the clipboard object of the
// start-up. Message boxes are recorded with what the clipboard held when each was shown.
class PageOnDialog : public DesignerFixture {
public:
    // `beforeLoad` may change the tables before the store loads them.
    explicit PageOnDialog(const std::function<void()>& beforeLoad = {});
    ~PageOnDialog();

    struct Shown {
        kit::MessageBoxCall call;
        std::string clipboard; // the clipboard's text at that moment
    };

    template <class W> W& Child(const char* name) const { return NamedChild<W>(*oPage, name); }
    // Clicks the named button and returns the message box the click showed.
    Shown Click(const char* button);
    QImage Grab();

    std::unique_ptr<kit::TDialog> oPage;
    std::vector<Shown> shown;
};

// The clipboard's text as the system holds it.
std::string ClipboardText();

} // namespace designertest
