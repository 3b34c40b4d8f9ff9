/*
 * Gives the folder's page dialogs one and the same solid brush, built once per call.
 */
#include "designer/page_background.h"

#include "kit/tbrush.h"
#include "kit/tdialog.h"
#include "kit/tfolderex.h"

namespace designer {

void F_BACKGRD(kit::TFolderEx& oFld) {
    const kit::TBrush brush(kPageBack);
    for (kit::TDialog* page : oFld.aDialogs)
        page->SetBrush(brush);
}

} // namespace designer
