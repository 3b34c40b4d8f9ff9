#pragma once
#include "store/values.h"

#include <string>

namespace designer {

// Copy to clipboard with confirmation, behind every clipboard button: empties the clipboard,
// places the text through oClipboard (CR LF kept), then shows the message under the title
// "CLIPBOARD". The confirmation follows whether or not the text could be placed.
void CopyToClipboard(const store::Values& v, const std::string& text, const std::string& message);

} // namespace designer
