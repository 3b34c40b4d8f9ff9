#include "designer/page2_settings.h"

#include "designer/mycelldlg.h"
#include "designer/page2_images.h"
#include "designer/pages.h"
#include "kit/tdialog.h"
#include "kit/tfolderex.h"
#include "kit/tfont.h"
#include "kit/tsay.h"
#include "kit/txbrowse.h"
#include "kit/xbrwkeys.h"
#include "paint/cell_colors.h"
#include "paint/draw_box.h"
#include "paint/swatch.h"
#include "store/store.h"

namespace designer {

namespace {

const std::vector<std::string> kMagic2 = {"Magic", "Magic"};
const std::vector<std::string> kMagic3 = {"Magic", "Magic", "Magic"};
const std::vector<std::string> kColourItems = {"65535", "16777215"};
const std::vector<std::string> kTranspItems = {"100", "140", "180", "220", "255"};

void BuildHelpLabels(const store::Values& v, kit::TDialog& oPage) {
    // "All values are directly saved" holds only while the design table is open.
    const bool saved = v.oSystem && v.oSystem->IsOpen();
    int top = 420;
    for (const char* text : kPage2Help) {
        const bool notSaved = !saved && text == kPage2Help[1];
        auto* say = new kit::TSay(&oPage, top, 20, notSaved ? kPage2HelpNotSaved : text,
                                  v.oFontBold.get(), 430, 20);
        say->SetColor(notSaved ? 255 : 0);
        say->SetTransparent(true);
        top += 20;
    }
}

// Takes record k afresh from the file. The table object keeps its copy while it stays on a
// record, and a save writes only what differs from that copy.
void RereadRecord(store::Values& v, int k) {
    if (!v.oSystem || !v.oSystem->IsOpen())
        return;
    v.oSystem->GoTo(0);
    v.oSystem->GoTo(k);
}

// How the column's cells are edited and what the edit stores.
void SetUpSettingsEdit(store::Values& v, kit::TXBrowse& oBrw2, kit::TXBrwColumn& col,
                       const SettingsColumn& spec) {
    store::Values* values = &v;
    switch (spec.kind) {
    case SettingsKind::kLabel:
        return; // not edited
    case SettingsKind::kCheck: {
        const std::string folder = v.c_path1.value_or("");
        col.SetCheck({folder + "Checkon.bmp", folder + "Checkoff.bmp"}, kit::kEditToggle);
        const std::string field = spec.cField;
        col.bOnPostEdit = [values, field](kit::TXBrwColumn& oCol, const dbf::Value& xValue,
                                          int nKey) {
            if (nKey != kit::VK_ESCAPE && xValue.IsLogical())
                store::BORDSAVE(*values, static_cast<int>(oCol.oBrw->KeyNo()), field, xValue);
        };
        return;
    }
    case SettingsKind::kPicker: {
        kit::TXBrowse* grid = &oBrw2;
        col.nEditType = kit::kEditButton;
        col.bEditBlock = [values, grid, &spec](int nRow, int nCol, kit::TXBrwColumn& oCol,
                                               int nKey) {
            EditSettingsValue(*values, *grid, oCol, spec, nRow, nCol, nKey);
            return dbf::Value(); // the store is done: the grid writes nothing itself
        };
        return;
    }
    }
}

// How the column's cells are coloured and drawn.
void SetUpSettingsPaint(store::Values& v, kit::TXBrowse& oBrw2, kit::TXBrwColumn& col,
                        SettingsPainter painter) {
    auto grey = [] { return kit::TXBrwColumn::ClrPair{0, kSettingsCellBack}; };
    switch (painter) {
    case SettingsPainter::kGridColours:
        return;
    case SettingsPainter::kGrey:
        col.bClrStd = grey;
        return;
    case SettingsPainter::kGreySwatch:
        col.bClrStd = grey;
        col.bPaintText = [](kit::TXBrwColumn& oCol, kit::HDC hDC, const std::string& cText,
                            const kit::TXBrwColumn::Rect& aRect, const kit::TXBrwColumn::ClrPair&,
                            bool, bool) {
            paint::DRAW_RECT(oCol, hDC, cText, aRect, oCol.Value(), 2, true);
        };
        return;
    case SettingsPainter::kTextColour: {
        const store::Values* values = &v;
        kit::TXBrowse* grid = &oBrw2;
        col.bClrStd = [values, grid] { return paint::PAINT_CELL(*grid, values->aTextCol); };
        return;
    }
    }
}

} // namespace

const std::vector<SettingsColumn>& SettingsColumns() {
    using K = SettingsKind;
    using P = SettingsPainter;
    static const std::vector<SettingsColumn> columns = {
        {"Field", "Field", 70, K::kLabel, P::kGridColours},
        {"Border", "LBorder", 70, K::kCheck, P::kGrey},
        {"Style", "nStyle", 60, K::kPicker, P::kGrey, "N4", {"0", "1", "2", "3"}, kMagic3, 0},
        {"Pensize", "nPensize", 60, K::kPicker, P::kGrey, "N1", {"2", "4", "6"}, kMagic2, 0},
        {"Border-Color", "nColor", 98, K::kPicker, P::kGreySwatch, "S", kColourItems, kMagic2, 1},
        {"Transp", "nTransp", 65, K::kPicker, P::kGrey, "N2", kTranspItems, kMagic3, 0},
        {"Round", "nRound", 65, K::kPicker, P::kGrey, "N3", {"0", "5", "10"}, kMagic3, 0},
        {"Text-Color", "nTextcol", 98, K::kPicker, P::kTextColour, "S", kColourItems, kMagic2, 1}};
    return columns;
}

void EditSettingsValue(store::Values& v, kit::TXBrowse& oBrw2, kit::TXBrwColumn& oCol,
                       const SettingsColumn& spec, int nRow, int nCol, int nKey) {
    const int k = static_cast<int>(oBrw2.KeyNo());
    // The cancel value is record k's own value as the edit starts.
    const dbf::Value cancel = oCol.Value();
    const dbf::Value picked =
        MYCELLDLG(oBrw2, nRow, nCol, oCol, nKey, spec.cType, cancel, spec.aItems, spec.aBmps,
                  spec.nMode, v.oFontNormal.get(), kPickerBack, v.oFontBold.get());
    // The result is stored even when it is the cancel value: the record then holds the value
    // it had as the edit started, whatever another program wrote to it in the meantime.
    RereadRecord(v, k);
    store::BORDSAVE(v, k, spec.cField, picked);
    oBrw2.Refresh();
}

kit::TXBrowse* BuildSettingsGrid(store::Values& v, kit::TDialog& oPage) {
    auto* oBrw2 = new kit::TXBrowse(&oPage, 35, 20, 620, 362);
    oBrw2->setObjectName("oBrw2");
    if (v.oFontBold)
        oBrw2->SetFont(*v.oFontBold);
    const std::vector<SettingsColumn>& specs = SettingsColumns();
    if (v.oSystem && v.oSystem->IsOpen()) {
        std::vector<std::string> fields;
        for (const SettingsColumn& spec : specs)
            fields.push_back(spec.cField);
        oBrw2->SetDataBase(*v.oSystem, fields);
    }
    for (size_t i = 0; i < oBrw2->aCols.size() && i < specs.size(); ++i) {
        kit::TXBrwColumn& col = *oBrw2->aCols[i];
        col.cHeader = specs[i].cHeader;
        col.nWidth = specs[i].nWidth;
        SetUpSettingsEdit(v, *oBrw2, col, specs[i]);
        SetUpSettingsPaint(v, *oBrw2, col, specs[i].painter);
    }
    oBrw2->nRowDividerStyle = 1;
    oBrw2->nColDividerStyle = 1;
    oBrw2->lColDividerComplete = true;
    oBrw2->lHScroll = false;
    oBrw2->lVScroll = false;
    oBrw2->nRowHeight = 29;
    oBrw2->nHeaderHeight = 38;
    oBrw2->nHeadStrAligns = kit::kAlignCenter;
    oBrw2->nMarqueeStyle = kit::kMarqueeNone;
    oBrw2->lContrastClr = false;
    oBrw2->CreateFromCode();
    return oBrw2;
}

void SettingsPagePaint(store::Values& v, kit::TDialog& oPage, kit::HDC hDC, kit::TXBrowse& oBrw2) {
    paint::DRAW_BOX(oPage, hDC, oBrw2, v.nBOXl, v.nBOXc, v.nBOXp, v.nBOXr, v.nBOXt);
    oBrw2.Paint();
}

// Page 2: the help labels, the image part's name label, picture view and button, the settings
// grid with the page's paint, then the image list.
void F_PAGE2(store::Values& v, kit::TFolderEx& oFld1) {
    kit::TDialog& oPage = *oFld1.aDialogs.at(1);
    BuildHelpLabels(v, oPage);
    auto image = BuildImageHeader(v, oPage);
    kit::TXBrowse* oBrw2 = BuildSettingsGrid(v, oPage);
    store::Values* values = &v;
    kit::TDialog* page = &oPage;
    oPage.bPainted = [values, page, oBrw2](kit::HDC hDC) {
        SettingsPagePaint(*values, *page, hDC, *oBrw2);
    };
    SetImageNameFromList(v);
    BuildImageList(v, oPage, image);
}

} // namespace designer
