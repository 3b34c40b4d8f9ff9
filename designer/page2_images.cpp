/*
 * Builds the picture half of page 2 and carries a picture from the image table to the page's
 * background. A row change, a typed name or a chosen file puts a bare name into cImgName; the save
 * button joins that name to c_path1 and hands the picture to the view, the label and the preview
 * grid. The header part has to be built before the list, because it creates the shared ImagePart
 * into which the list then writes its own pointer for the button. The callbacks hold the address
 * of the values, which must therefore outlive the controls.
 */
#include "designer/page2_images.h"

#include "designer/button_look.h"
#include "kit/cfilenopath.h"
#include "kit/cgetfile.h"
#include "kit/color.h"
#include "kit/msgalert.h"
#include "kit/tbtnbmp.h"
#include "kit/tdialog.h"
#include "kit/tfont.h"
#include "kit/tsay.h"
#include "kit/txbrowse.h"
#include "kit/tximage.h"
#include "kit/xbrwbackground.h"
#include "kit/xbrwkeys.h"
#include "paint/thumbnail.h"
#include "store/store.h"

#include <QApplication>
#include <QPalette>
#include <QString>
#include <algorithm>
#include <filesystem>
#include <string>

namespace designer {

namespace {

constexpr long kSelFocus = 14540287;    // red 255, green 221, blue 221
constexpr long kSel = 15132365;         // red 205, green 230, blue 230
constexpr long kRecSelColor = 15512898; // red 66, green 181, blue 236

// The palette is read at the call, so a label keeps the colour that was current when it was built.
long ButtonTextColour() {
    return kit::NumberFromColor(QApplication::palette().color(QPalette::ButtonText));
}

// The folder as it is on disk: c_path1 is written in capitals, and on a case-sensitive file
// system each of its parts is matched without regard to case. The path itself when none is found.
std::string FolderOnDisk(const std::string& cFolder) {
    namespace fs = std::filesystem;
    // The changes are made on a copy, since the early returns hand back cFolder exactly as it was
    // given, backslashes included.
    std::string path = cFolder;
    std::replace(path.begin(), path.end(), '\\', '/');
    std::error_code ec;
    if (path.empty() || fs::is_directory(path, ec))
        return cFolder;
    // The walk starts at the root or the working directory and goes down one matched part at a
    // time: "/DATA/IMG/" on a disk holding /data/Img gives "/data/Img/".
    fs::path found = path.front() == '/' ? fs::path("/") : fs::path(".");
    for (const fs::path& part : fs::path(path).relative_path()) {
        // A trailing slash yields an empty last part, which names no folder.
        if (part.empty())
            continue;
        fs::path next;
        for (const fs::directory_entry& entry : fs::directory_iterator(found, ec)) {
            const QString name = QString::fromStdString(entry.path().filename().string());
            if (name.compare(QString::fromStdString(part.string()), Qt::CaseInsensitive) == 0) {
                next = entry.path();
                break;
            }
        }
        // A folder that cannot be opened ends here too: with ec given, its iterator is simply at
        // the end and no entry matches.
        if (next.empty())
            return cFolder;
        found = next;
    }
    return found.string() + "/";
}

} // namespace

std::string PicturePath(const store::Values& v, const std::string& cPath) {
    const std::string found = store::FindInImageFolder(v, cPath);
    return found.empty() ? cPath : found;
}

std::shared_ptr<ImagePart> BuildImageHeader(store::Values& v, kit::TDialog& oPage) {
    auto part = std::make_shared<ImagePart>();

    // The label takes cImgName as it stands now; F_PAGE2 reads the name from the table only after
    // this call, and SaveAsBackground sets the text later.
    part->oSay1 =
        new kit::TSay(&oPage, 420, 430, v.cImgName.value_or(""), v.oFontTitle.get(), 130, 25);
    part->oSay1->setObjectName("oSay1");
    part->oSay1->SetColor(ButtonTextColour());
    part->oSay1->SetTransparent(true);

    part->oImage = new kit::TXImage(&oPage, 450, 430, 140, 95);
    part->oImage->setObjectName("oImage");
    // Without a stored background the view gets an empty source.
    part->oImage->SetSource(v.cBackImg ? PicturePath(v, *v.cBackImg) : "");

    store::Values* values = &v;
    ImagePart* raw = part.get();
    // The button's action keeps the part alive for the whole run.
    auto* oBtn = new kit::TBtnBmp(&oPage, 450, 580, 60, 90, " &Save as new backgrd. ",
                                  [values, part] { SaveAsBackground(*values, *part); });
    raw->oBtnSave = oBtn;
    oBtn->setObjectName("oBtnSave");
    oBtn->LoadBitmap("Save");
    oBtn->SetLayout("TOP");
    if (v.oFontNormal)
        oBtn->SetFont(*v.oFontNormal);
    oBtn->SetBorder(false);
    oBtn->Set2007(true);
    oBtn->SetRound(true);
    oBtn->cToolTip = ButtonToolTip("New\r\nbackground", "SELECT");
    oBtn->bClrGrad = [](bool lInvert) { return GradientFace(0.1, lInvert); };
    oBtn->SetColor(0);
    return part;
}

// With a closed table, or one standing past its last record, cImgName keeps the value it had.
void SetImageNameFromList(store::Values& v) {
    if (v.oImage && v.oImage->IsOpen() && !v.oImage->Eof())
        v.cImgName = paint::TrimmedName(v.oImage->FieldGet("CIMAGE"));
}

// Hooks the list to cImgName and to the shared part. Each callback captures the values and the
// grid as plain pointers, so both must live as long as the list can call back.
kit::TXBrowse* BuildImageList(store::Values& v, kit::TDialog& oPage,
                              const std::shared_ptr<ImagePart>& part) {
    auto* oBrw3 = new kit::TXBrowse(&oPage, 35, 660, 200, 510);
    part->oBrw3 = oBrw3;
    oBrw3->setObjectName("oBrw3");
    if (v.oFontNormal)
        oBrw3->SetFont(*v.oFontNormal);
    if (v.oImage && v.oImage->IsOpen())
        oBrw3->SetDataBase(*v.oImage, {"cImage"});
    store::Values* values = &v;
    // The column set-up is skipped when the grid has no columns, as front() on an empty list is
    // undefined.
    if (!oBrw3->aCols.empty()) {
        kit::TXBrwColumn* col = oBrw3->aCols.front();
        col->cHeader = "Image / Brush";
        col->nHeadStrAlign = kit::kAlignCenter;
        col->nWidth = 140;
        // A row holds only a name, so the painter is given the folder as well; c_path1 is read at
        // each paint, not fixed here.
        col->bPaintText = [values](kit::TXBrwColumn& oCol, kit::HDC hDC, const std::string&,
                                   const kit::TXBrwColumn::Rect& aRect,
                                   const kit::TXBrwColumn::ClrPair&, bool, bool) {
            paint::DRAWIMG(values->c_path1.value_or(""), oCol, hDC, aRect);
        };
        col->nEditType = kit::kEditGetButton;
        col->bEditBlock = [values, oBrw3](int, int, kit::TXBrwColumn&, int) {
            ChooseImageFile(*values, *oBrw3);
            return dbf::Value(); // the store is done: the grid writes nothing itself
        };
        // A name typed into the cell has been stored by the grid; it names the row's picture.
        col->bOnPostEdit = [values](kit::TXBrwColumn&, const dbf::Value& xValue, int nKey) {
            // An edit left with Escape must not change cImgName, or the save button would take a
            // name the row does not hold.
            if (nKey != kit::VK_ESCAPE && xValue.IsText())
                values->cImgName = paint::TrimmedName(xValue);
        };
    }
    oBrw3->SetBackGround(PicturePath(v, v.c_path1.value_or("") + "BluStone.Bmp"), kit::kBackTiled);
    oBrw3->nRowDividerStyle = 1;
    oBrw3->nColDividerStyle = 1;
    oBrw3->nMarqueeStyle = kit::kMarqueeRow;
    oBrw3->bClrSelFocus = [] { return kit::TXBrwColumn::ClrPair{0, kSelFocus}; };
    oBrw3->bClrSel = [] { return kit::TXBrwColumn::ClrPair{0, kSel}; };
    oBrw3->nRecSelWidth = 40;
    oBrw3->nRecSelColor = kRecSelColor;
    oBrw3->bRecSelHeader = [] { return std::string("No."); };
    oBrw3->bRecSelData = [oBrw3] { return std::to_string(oBrw3->KeyNo()); };
    // Keeps cImgName in step with the current row; SaveAsBackground takes the name from there and
    // not from the table.
    oBrw3->bChange = [values, oBrw3] {
        if (!oBrw3->aCols.empty())
            values->cImgName = paint::TrimmedName(oBrw3->aCols.front()->Value());
    };
    oBrw3->lHScroll = false;
    oBrw3->lVScroll = true;
    // The header's 32 pixels leave 478 of the list's 510, room for five rows of 95 (475).
    oBrw3->nRowHeight = 95;
    oBrw3->nHeaderHeight = 32;
    oBrw3->lDrawBorder = true;
    oBrw3->lContrastClr = false;
    oBrw3->CreateFromCode();
    return oBrw3;
}

void ChooseImageFile(store::Values& v, kit::TXBrowse& oBrw3) {
    // The dialog gets the folder's spelling on disk, since c_path1 in capitals may not open on a
    // case-sensitive file system.
    const std::string file =
        kit::CGETFILE32(kImageFilter, "Image", 0, FolderOnDisk(v.c_path1.value_or("")));
    if (file.empty()) {
        kit::MsgAlert("No file selected !", "ATTENTION");
        return;
    }
    const std::string name = kit::CFILENOPATH(file);
    v.cImgName = name;
    oBrw3.KeyNo(); // the image table stands on the list's current row again
    // IMAGESAVE is given no row number, so it relies on the table position restored just above.
    store::IMAGESAVE(v, dbf::Value(name));
    oBrw3.RefreshCurrent();
}

void SaveAsBackground(store::Values& v, ImagePart& part) {
    // An empty list has no picture to take.
    if (part.oBrw3 == nullptr || part.oBrw3->KeyCount() == 0)
        return;
    const std::string name = v.cImgName.value_or("");
    // cBackImg keeps the path as joined from c_path1; only the drawing uses the spelling found on
    // disk, so a later build has to resolve it again, as BuildImageHeader does.
    v.cBackImg = v.c_path1.value_or("") + name;
    const std::string picture = PicturePath(v, *v.cBackImg);
    part.oImage->SetSource(picture);
    part.oSay1->SetText(name);
    // The preview grid may not exist; the view, the label and the stored selection are updated all
    // the same.
    if (v.oBrw1) {
        v.oBrw1->SetBackGround(picture, kit::kBackStretch);
        v.oBrw1->Refresh();
    }
    store::SAVE_SELECT(v, part.oBrw3->KeyNo(), 1);
}

} // namespace designer
