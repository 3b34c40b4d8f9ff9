/*
 * Reads a column's value through its grid's source and turns it into the text, alignment and check
 * pictures that a cell shows. The column holds no row data: Text calls Value, which reads whatever
 * row the source stands on, after going to the cursor row when no paint is running. The column
 * keeps a plain pointer to its grid, so the grid must outlive it.
 */
#include "kit/txbrwcolumn.h"

#include "kit/bitmaps.h"
#include "kit/txbrowse.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cstdio>

namespace kit {

TXBrwColumn::TXBrwColumn(TXBrowse& grid, int order, int field)
    : oBrw(&grid), nCreationOrder(order),
      nField(field), aClrDefault{grid.nClrText(), grid.nClrPane()} {}

void TXBrwColumn::SetCheck(const std::array<std::string, 2>& aBmps, int editType) {
    auto load = [](const std::string& file) {
        HBITMAP bmp = GDIP_IMAGEFROMFILE(file, true);
        return bmp ? *bmp : QImage();
    };
    bmpOn_ = load(aBmps[0]);
    bmpOff_ = load(aBmps[1]);
    lCheck_ = true;
    nEditType = editType;
}

dbf::Value TXBrwColumn::Value() const {
    XBrwSource* source = oBrw->Source();
    if (source == nullptr || source->KeyCount() == 0)
        return {};
    // During a paint the source must stay on the row being drawn; going to the cursor here would
    // put the cursor row's value into the other rows.
    if (!oBrw->painting_)
        oBrw->GoCursor();
    return source->FieldGet(nField);
}

std::string TXBrwColumn::Text() const {
    return XBrwValueText(Value());
}

int TXBrwColumn::DataAlign() const {
    // Any setting from 0 up wins over the field type; -1 falls through to it.
    if (nDataStrAlign >= 0)
        return nDataStrAlign;
    const XBrwSource* source = oBrw->Source();
    const char type = source ? source->FieldType(nField) : 'C';
    return type == 'N' || type == 'F' || type == 'D' ? kAlignRight : kAlignLeft;
}

void TXBrwColumn::AnchorToCell(QWidget& oDlg) const {
    const QRect cell = oBrw->CellScreenRect(*this);
    // Without a visible cell rectangle the dialog stays where it is.
    if (cell.isEmpty())
        return;
    const QScreen* screen = oBrw->screen() ? oBrw->screen() : QGuiApplication::primaryScreen();
    oDlg.move(XBrwAnchorPoint(cell, oDlg.size(), screen->geometry()));
}

std::string XBrwValueText(const dbf::Value& value) {
    if (value.IsNumber())
        return dbf::FormatNumber(value.AsNumberWithPlaces());
    if (value.IsLogical())
        return value.AsLogical() ? ".T." : ".F.";
    if (value.IsDate()) {
        const dbf::Date d = value.AsDate();
        // The blank form is ten characters long, like a filled date.
        if (d.IsBlank())
            return "  /  /    ";
        char buf[16];
        // The remainders bound the digits of each part, so even a date with parts out of range
        // fits the 16 bytes.
        std::snprintf(buf, sizeof buf, "%02d/%02d/%04d", d.month % 100, d.day % 100,
                      d.year % 10000);
        return buf;
    }
    std::string text = value.AsText();
    const auto end = text.find_last_not_of(' ');
    // find_last_not_of gives npos for an empty or all-blank text, which then becomes empty; "AB  "
    // gives 1, so erasing starts at 2.
    text.erase(end == std::string::npos ? 0 : end + 1);
    return text;
}

} // namespace kit
