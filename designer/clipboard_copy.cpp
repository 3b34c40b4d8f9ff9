#include "designer/clipboard_copy.h"

#include "kit/msgalert.h"
#include "kit/tclipboard.h"

namespace designer {

void CopyToClipboard(const store::Values& v, const std::string& text, const std::string& message) {
    // Before the start-up has made oClipboard, a clipboard object of the moment does the same.
    kit::TClipBoard fallback(1);
    kit::TClipBoard& clipboard = v.oClipboard ? *v.oClipboard : fallback;
    clipboard.Clear();
    // Another program may hold the clipboard open: confirm only what is really there.
    if (clipboard.SetText(text) && clipboard.HoldsText(text))
        kit::MsgAlert(message, "CLIPBOARD");
    else
        kit::MsgAlert(kCopyFailedText, "CLIPBOARD");
}

} // namespace designer
