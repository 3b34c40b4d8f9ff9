#pragma once
#include "store/values.h"

#include <string>
#include <vector>

namespace kit {
class TWindow;
}

namespace designer {

// The prompts of the folder's tabs, in page order.
std::vector<std::string> FolderPrompts();

// The text colour of every tab's prompt in every state: maroon.
constexpr long kTabText = 128;

// Builds the page folder oFld1 on the main window with its six pages (start-up step 11): the
// folder, its strip height, separator, text colour and font, the pages' background, then pages
// 1 to 6 in order.
// oFld1 and oBrw1 are released before the window at shutdown, so a folder or grid held there
// may be a child widget of the window.
void BuildFolder(store::Values& v, kit::TWindow& oWnd);

} // namespace designer
