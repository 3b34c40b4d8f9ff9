#pragma once
#include "store/values.h"

namespace kit {
class TFolderEx;
}

namespace designer {

// The builders of the folder's six pages, run once at start-up in this order; each fills
// oFld1.aDialogs[n - 1].
void F_PAGE1(store::Values& v, kit::TFolderEx& oFld1); // the live preview
void F_PAGE2(store::Values& v, kit::TFolderEx& oFld1); // the settings grid and the image list
void F_PAGE3(store::Values& v, kit::TFolderEx& oFld1); // the variable defines
void F_PAGE4(store::Values& v, kit::TFolderEx& oFld1); // the sample dialog
void F_PAGE5(store::Values& v, kit::TFolderEx& oFld1); // the border function
void F_PAGE6(store::Values& v, kit::TFolderEx& oFld1); // the box functions

} // namespace designer
