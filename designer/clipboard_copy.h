#pragma once
#include "store/values.h"

#include <string>

namespace designer {

// The alert of a copy that the clipboard did not take.
inline constexpr const char* kCopyFailedText =
    "Copy to clipboard failed: the clipboard is not available, nothing was placed.";

// Copy to clipboard with confirmation, behind every clipboard button: empties the clipboard,
// places the text through oClipboard (CR LF kept) and reads it back; only when the clipboard
// holds the text is the message shown under the title "CLIPBOARD". Otherwise an alert says that
// the copy failed.
void CopyToClipboard(const store::Values& v, const std::string& text, const std::string& message);

} // namespace designer
