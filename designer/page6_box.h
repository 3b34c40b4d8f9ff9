#pragma once
#include "store/values.h"

namespace kit {
class TDialog;
}

namespace designer {

// The colour swatches beside the colour radio: item k stores colour kBoxSwatches[k - 1].
inline constexpr long kBoxSwatches[] = {0, 255, 65535, 16711680, 53504};

// Page 6 ("B&ox-function") on oPage: cBoxText is set to the box functions text and shown in
// the memo; five radio groups store the box setting at once (BOXSAVE), after which the memo
// shows the new text and the preview grid repaints; " &Save ... to clipbord " copies the box
// functions text made at the click. A radio whose index is unset takes its first item and
// stores it while the page is built.
void BuildBoxPage(store::Values& v, kit::TDialog& oPage);

} // namespace designer
