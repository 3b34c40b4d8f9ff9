/*
 * Builds the preview grid on the first page and keeps it in step with the border settings. F_PAGE1
 * settles the background, builds the grid and hooks the page's paint. PreviewPagePaint calls
 * DRAW_BOX and then paints the grid, whose own bPainted hook runs PreviewAfterPaint to draw the
 * cell borders and rebind the text colours. Both hooks read the settings from v at paint time, so
 * a changed value shows with the next repaint, and v has to outlive the page and the grid.
 */
#include "designer/page1_preview.h"

#include "designer/background_check.h"
#include "designer/pages.h"
#include "kit/tdialog.h"
#include "kit/tfolderex.h"
#include "kit/tfont.h"
#include "kit/txbrowse.h"
#include "kit/xbrwbackground.h"
#include "paint/cell_colors.h"
#include "paint/draw_bord.h"
#include "paint/draw_box.h"

#include <iterator>

namespace designer {

void BuildPreviewGrid(store::Values& v, kit::TDialog& oPage) {
    v.oBrw1 = std::make_shared<kit::TXBrowse>(&oPage, 40, 35, 800, 483);
    kit::TXBrowse& oBrw = *v.oBrw1;
    oBrw.setObjectName("oBrw1");
    if (v.oFontBold)
        oBrw.SetFont(*v.oFontBold);
    if (v.oCustomer && v.oCustomer->IsOpen())
        oBrw.SetDataBase(*v.oCustomer);
    for (size_t i = 0; i < oBrw.aCols.size() && i < std::size(kPreviewWidths); ++i)
        oBrw.aCols[i]->nWidth = kPreviewWidths[i];
    // Places count from 1, so 6 is aCols[5]; places beyond the table's columns are skipped.
    for (size_t place : {6u, 9u, 10u})
        if (place <= oBrw.aCols.size())
            oBrw.aCols[place - 1]->nDataStrAlign = kit::kAlignCenter;
    oBrw.nRowDividerStyle = 1;
    oBrw.nColDividerStyle = 1;
    oBrw.lColDividerComplete = true;
    oBrw.SetBackGround(v.cBackImg.value_or(""), kit::kBackFill);
    oBrw.lBorder = false;
    oBrw.nMarqueeStyle = kit::kMarqueeNone;
    oBrw.nRowHeight = 26;
    oBrw.lContrastClr = false;
    oBrw.nHeadStrAligns = kit::kAlignCenter;
    store::Values* values = &v;
    oBrw.bPainted = [values](kit::HDC hDC, const QRect&, kit::TXBrowse& grid) {
        PreviewAfterPaint(*values, hDC, grid);
    };
    oBrw.CreateFromCode();
}

void PreviewAfterPaint(store::Values& v, kit::HDC hDC, kit::TXBrowse& oBrw) {
    const int nRow = oBrw.nRowSel;
    const int nCol = oBrw.nAt();
    paint::DRAW_BORD(oBrw, hDC, nRow, nCol, v.aBordStyle, v.aShowBord, v.aRGBColor, v.aPensize,
                     v.aRound, v.aTranpL);
    // Bound by the present order: after a header drag the texts take their new place's colour
    // from the next paint on.
    int nColumn = 1;
    for (kit::TXBrwColumn* oCol : oBrw.aCols)
        oCol->bClrStd = paint::CLRSTDBLOCK(v.aTextCol, nColumn++);
    // While nBKMode does not hold a number, this hook leaves the grid's background mode alone.
    if (v.nBKMode.IsNumber())
        oBrw.SetBackGround("", static_cast<int>(v.nBKMode.AsNumber()));
}

void PreviewPagePaint(store::Values& v, kit::TDialog& oPage, kit::HDC hDC) {
    // MAIN lets go of oBrw1 before the folder, so a page paint in between finds no grid.
    if (!v.oBrw1)
        return;
    paint::DRAW_BOX(oPage, hDC, *v.oBrw1, v.nBOXl, v.nBOXc, v.nBOXp, v.nBOXr, v.nBOXt);
    v.oBrw1->Paint();
}

void F_PAGE1(store::Values& v, kit::TFolderEx& oFld1) {
    // Comes first because BuildPreviewGrid hands cBackImg to the grid.
    CheckBackground(v);
    kit::TDialog& oPage = *oFld1.aDialogs.at(0);
    BuildPreviewGrid(v, oPage);
    store::Values* values = &v;
    kit::TDialog* page = &oPage;
    oPage.bPainted = [values, page](kit::HDC hDC) { PreviewPagePaint(*values, *page, hDC); };
}

} // namespace designer
