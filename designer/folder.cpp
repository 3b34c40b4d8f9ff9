#include "designer/folder.h"

#include "designer/page_background.h"
#include "designer/pages.h"
#include "designer/paint_tab.h"
#include "kit/tfolderex.h"
#include "kit/tfont.h"
#include "kit/twindow.h"

namespace designer {

std::vector<std::string> FolderPrompts() {
    return {"&Design", "&Selection", "&Var defines", "&Dialog", "Border-function", "B&ox-function"};
}

void BuildFolder(store::Values& v, kit::TWindow& oWnd) {
    // 1. The folder at top 20, left 20, 880 x 590, one "Magic" picture per tab, tab 1 selected;
    // it lays out its tabs and pages for its own strip height 25 and separator 3.
    const std::vector<std::string> prompts = FolderPrompts();
    v.oFld1 = std::make_shared<kit::TFolderEx>(&oWnd, 20, 20, 880, 590, prompts,
                                               std::vector<std::string>(prompts.size(), "Magic"));
    kit::TFolderEx& oFld1 = *v.oFld1;
    oFld1.setObjectName("oFld1");
    oFld1.nRound = 5;
    oFld1.bClrTabs = PAINTTAB;

    // 2. Nothing is painted yet, so the tabs show these from the first paint on.
    oFld1.nFolderHeight = 30;
    oFld1.nSeparator = 5;
    oFld1.bClrText = [](kit::TFolderEx&, int) { return kTabText; };
    if (v.oFontNormal)
        oFld1.SetFont(*v.oFontNormal);

    // 3, 4. Page 2 and the background-mode radio rely on the grid of page 1, page 3 on the
    // background picture page 1 settles.
    F_BACKGRD(oFld1);
    F_PAGE1(v, oFld1);
    F_PAGE2(v, oFld1);
    F_PAGE3(v, oFld1);
    F_PAGE4(v, oFld1);
    F_PAGE5(v, oFld1);
    F_PAGE6(v, oFld1);
}

} // namespace designer
