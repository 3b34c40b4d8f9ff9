#pragma once
#include "store/values.h"

#include <string>

namespace kit {
class TDialog;
}

namespace designer {

// The text of page 3: the program head, the variable block and the set-up statements of the
// present design, joined.
std::string VarsText(const store::Values& v);

// Page 3 ("&Var defines") on oPage: cVarsText and the complete sample are made now; the editor
// shows cVarsText beside the help labels; " &Refresh source " makes cVarsText anew, the two
// clipboard buttons copy the variable block of the moment and the complete sample of now.
void BuildVarsPage(store::Values& v, kit::TDialog& oPage);

} // namespace designer
