#pragma once
#include "store/values.h"

namespace kit {
class TDialog;
}

namespace designer {

// Page 4 ("&Dialog") on oPage: cDialogText is set to the sample dialog text and shown in the
// editor; " &Source to clipboard " copies the sample dialog text made at the click, never the
// editor's content.
void BuildDialogPage(store::Values& v, kit::TDialog& oPage);

} // namespace designer
