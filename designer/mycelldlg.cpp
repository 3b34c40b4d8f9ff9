/*
 * Runs a small modal picker over a grid cell and returns the chosen number or the caller's
 * default. MYCELLDLG starts with result set to uDefault, builds either the colour grid or the
 * value list, and blocks in Activate. The click and key blocks write result and end the dialog, so
 * leaving without a pick returns the default. The colour grid takes both its cell colours and the
 * picked value from one table. PickerSize and the fixed grid sizes together decide where the exit
 * button meets the grid, so change them together.
 */
#include "designer/mycelldlg.h"

#include "designer/button_look.h"
#include "kit/tbtnbmp.h"
#include "kit/tdialog.h"
#include "kit/tfont.h"
#include "kit/txbrowse.h"
#include "kit/xbrwkeys.h"

#include <QString>

namespace designer {

namespace {

constexpr int kListRowHeight = 20;
constexpr int kColourRowHeight = 19;
constexpr int kColourColWidth = 19;
constexpr int kButtonHeight = 28;

// The settings both picker grids share.
void SetPickerGridOptions(kit::TXBrowse& oLbx, int nRowHeight) {
    oLbx.lRecordSelector = false;
    oLbx.lColDividerComplete = true;
    oLbx.lAllowColSwapping = false;
    oLbx.lHeader = false;
    oLbx.nStretchCol = -1;
    oLbx.lHScroll = false;
    oLbx.lVScroll = false;
    oLbx.lDrawBorder = true;
    oLbx.nMarqueeStyle = kit::kMarqueeDotted;
    oLbx.nRowHeight = nRowHeight;
    oLbx.nRowDividerStyle = 1;
    oLbx.nColDividerStyle = 1;
}

// nKey counts from 1, so key 2 of the items 0, 5, 10 reads the second one and gives 5. A key
// outside the list gives 0, as does text that is not a number.
double ItemNumber(const std::vector<std::string>& aItems, long nKey) {
    if (nKey < 1 || nKey > static_cast<long>(aItems.size()))
        return 0;
    return QString::fromStdString(aItems[static_cast<size_t>(nKey - 1)]).trimmed().toDouble();
}

} // namespace

PickerColourTable PickerColours() {
    return {{{0, 8877668, 16711935, 2906754},
             {2424994, 35328, 16711850, 12632256},
             {65280, 26874, 14852379, 8388863},
             {16711850, 255, 16711680, 8344959},
             {1550688, 9068662, 65535, 32896},
             {16776960, 697328, 8388608, 16777215}}};
}

QSize PickerSize(int nColWidth, const std::string& cType, size_t nItems) {
    // Five items give 20 * 5 + 30 = 130, where the 30 leaves room for the 28-pixel exit button.
    // For "S" the grid ends at 1 + 118 = 119 and the button starts at 148 - 28 = 120.
    const int nH = cType == "S" ? 148 : kListRowHeight * static_cast<int>(nItems) + 30;
    return QSize(nColWidth - 16, nH);
}

dbf::Value MYCELLDLG(kit::TXBrowse& /*oBrw*/, int /*nRow*/, int /*nCol*/, kit::TXBrwColumn& oCol,
                     int /*nKey*/, const std::string& cType, const dbf::Value& uDefault,
                     const std::vector<std::string>& aItems,
                     const std::vector<std::string>& /*aBmps*/, int nMode, const kit::TFont* oFont,
                     long nClrBack, const kit::TFont* /*oFont2*/) {
    // 1, 2. The size, the result and the pop-up with its thin border.
    const QSize size = PickerSize(oCol.nWidth, cType, aItems.size());
    dbf::Value result = uDefault;
    kit::TDialog oDlg(oCol.oBrw->window(), 0, 0, size.width(), size.height(),
                      kit::TDialog::Style::PopupBorder);
    oDlg.setObjectName("oCellDlg");
    if (oFont)
        oDlg.SetFont(*oFont);

    // 3, 4. The value list or the colour grid; the dialog owns it.
    kit::TXBrowse* oLbx = nullptr;
    // The blocks below hold references to this table, result and oDlg, all locals; that works
    // because Activate does not return until the picker has ended.
    const PickerColourTable colours = PickerColours();
    if (cType == "S") {
        oLbx = new kit::TXBrowse(&oDlg, 1, 0, 87, 118);
        std::vector<std::vector<dbf::Value>> rows;
        for (const auto& row : colours)
            rows.push_back({dbf::Value::Num(row[0]), dbf::Value::Num(row[1]),
                            dbf::Value::Num(row[2]), dbf::Value::Num(row[3])});
        // The numbers stored here are neither shown nor read back; they give the grid six rows of
        // four columns, and the loop below needs those columns to exist.
        oLbx->SetArray(std::move(rows));
        SetPickerGridOptions(*oLbx, kColourRowHeight);
        for (kit::TXBrwColumn* col : oLbx->aCols) {
            col->nWidth = kColourColWidth;
            const int c = col->nCreationOrder;
            col->bClrStd = [oLbx, &colours, c] {
                const long r = oLbx->KeyNo();
                // Row and column both count from 1: row 2, column 3 shows colours[1][2], which is
                // 16711850. A row outside the table is white.
                const long back = r >= 1 && r <= 6 ? colours[r - 1][c - 1] : 0xFFFFFF;
                return kit::TXBrwColumn::ClrPair{0, back};
            };
            // The cell shows its colour only, no number.
            col->bPaintText = [](kit::TXBrwColumn&, kit::HDC, const std::string&,
                                 const kit::TXBrwColumn::Rect&, const kit::TXBrwColumn::ClrPair&,
                                 bool, bool) {};
        }
        oLbx->CreateFromCode();
        oLbx->bLClicked = [oLbx, &colours, &result, &oDlg](int, int, int) {
            const long r = oLbx->KeyNo();
            const int c = oLbx->SelectedCol()->nCreationOrder;
            // A click off the table still closes the picker, with result left as it was.
            if (r >= 1 && r <= 6 && c >= 1 && c <= 4)
                result = dbf::Value::Num(colours[r - 1][c - 1]);
            oDlg.End();
        };
    } else if (nMode == 0) {
        oLbx = new kit::TXBrowse(&oDlg, 1, 1, 88, 110);
        std::vector<dbf::Value> items(aItems.begin(), aItems.end());
        oLbx->SetArray(items);
        oLbx->lBorder = false;
        SetPickerGridOptions(*oLbx, kListRowHeight);
        oLbx->CreateFromCode();
        // Columns keep the grid's standard colours; the grid's own back shows below the rows.
        oLbx->SetColor(0, nClrBack);
        oLbx->bLClicked = [oLbx, &aItems, &result, &oDlg](int, int, int) {
            result = dbf::Value::Num(ItemNumber(aItems, oLbx->KeyNo()));
            oDlg.End();
        };
        oLbx->bKeyDown = [oLbx, &aItems, &result, &oDlg](int nKey, int) {
            if (nKey == kit::VK_RETURN) {
                result = dbf::Value::Num(ItemNumber(aItems, oLbx->KeyNo()));
                oDlg.End();
            } else if (nKey == kit::VK_ESCAPE) {
                oDlg.End();
            }
        };
    }
    // A value list with nMode other than 0 builds no grid, so only the exit button is left.
    if (oLbx) {
        oLbx->setObjectName("oLbx");
        oLbx->setFocus();
    }

    // 5. The exit button, over the lower part of the list that reaches into it.
    auto* oBtn = new kit::TBtnBmp(&oDlg, size.height() - kButtonHeight, 1, size.width(),
                                  kButtonHeight, "", [&oDlg] { oDlg.End(); });
    oBtn->setObjectName("oBtnExit");
    // The button must not take the focus, or Enter and Esc would no longer reach the list's
    // bKeyDown.
    oBtn->setFocusPolicy(Qt::NoFocus);
    oBtn->LoadBitmap("Exit");
    oBtn->SetLayout("CENTER");
    oBtn->SetBorder(true);
    oBtn->Set2007(true);
    oBtn->SetRound(true);
    oBtn->bClrGrad = [](bool lInvert) { return GradientFace(0.1, lInvert); };
    oBtn->SetColor(0);
    // Three items make the picker 90 high with the button from 62 down, yet the list runs to 111;
    // raising the button keeps it visible and clickable.
    oBtn->raise();

    // 6. Every paint anchors the picker to the cell and sets its colours; both change only once,
    // so the paint asks for no further paint.
    kit::TXBrwColumn* col = &oCol;
    oDlg.bPainted = [&oDlg, col, nClrBack](kit::HDC) {
        col->AnchorToCell(oDlg);
        if (oDlg.nClrText() != 0 || oDlg.nClrPane() != nClrBack)
            oDlg.SetColor(0, nClrBack);
    };
    // The first frame already stands at the cell.
    oCol.AnchorToCell(oDlg);
    oDlg.SetColor(0, nClrBack);

    // 7. Modal where it stands.
    oDlg.Activate();
    return result;
}

} // namespace designer
