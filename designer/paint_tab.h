#pragma once
#include <QBrush>

namespace kit {
class TFolderEx;
}

namespace designer {

// The folder's tab face callback: the tab under the mouse and the selected tab show their
// picture at full opacity (255), every other tab faded (50); the face is the folder's default
// one for the tab's state, a new brush at every call.
QBrush PAINTTAB(kit::TFolderEx& oFld, int nTab);

} // namespace designer
