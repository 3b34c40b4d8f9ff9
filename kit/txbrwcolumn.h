#pragma once
#include "dbf/value.h"
#include "kit/hdc.h"

#include <QImage>
#include <array>
#include <functional>
#include <string>

class QWidget;

namespace kit {

class TXBrowse;

// Header and data alignments of a grid column.
enum XBrwAlign { kAlignLeft = 0, kAlignRight = 1, kAlignCenter = 2 };

// Edit types of a grid column.
enum XBrwEditType {
    kEditNone = 0,
    kEditToggle = 1,   // a check column: Space or a double click toggles the value
    kEditButton = 3,   // a cell button; Enter, a double click or a typed key start it too
    kEditGetButton = 5 // an in-cell text editor together with a cell button
};

// One column of a TXBrowse: a field of the grid's rows, its header, width, colours, alignment,
// editing and the callbacks that replace parts of its drawing.
class TXBrwColumn {
public:
    using ClrPair = std::array<long, 2>; // {text colour, back colour}
    using Rect = std::array<int, 4>;     // {top, left, bottom, right}

    TXBrwColumn(TXBrowse& oBrw, int nCreationOrder, int nField);

    TXBrowse* oBrw;
    std::string cHeader;
    int nWidth = 0;
    // Order in which the column was added to its grid, 1 for the first; never changes.
    const int nCreationOrder;
    // Field of the grid's rows the column shows (1-based); 0 shows nothing.
    int nField = 0;

    // Alignments (XBrwAlign); -1 takes the grid's nHeadStrAligns for the header and, for the
    // data, right for numeric and date fields and left for the others.
    int nHeadStrAlign = -1;
    int nDataStrAlign = -1;
    // The Qt text flags the data is drawn with (alignment, single line, vertically centred); the
    // grid sets it before each cell is drawn.
    int nDataStyle = 0;
    // Opacity a cell painter blends pictures with.
    int nAlphaLevel = 255;

    int nEditType = kEditNone;

    // The cell's colours in the row being painted; unset: the grid's colours when the column
    // was added.
    std::function<ClrPair()> bClrStd;
    // Draws the cell's content in place of its text, after its back, with the grid's font, the
    // text colour and a transparent background set: (column, surface, text, text area, colours,
    // row highlighted, cursor cell).
    std::function<void(TXBrwColumn& oCol, HDC hDC, const std::string& cText, const Rect& aRect,
                       const ClrPair& aColors, bool lHighlight, bool lSelected)>
        bPaintText;
    // The edit of edit types 3 and 5: (y, x, column, key) with y just above the cell's bottom
    // and x its left edge in the grid's client pixels; a nil result cancels the edit.
    std::function<dbf::Value(int nRow, int nCol, TXBrwColumn& oCol, int nKey)> bEditBlock;
    // Runs when an edit ends: (column, value, last key), 27 for a cancelled edit.
    std::function<void(TXBrwColumn& oCol, const dbf::Value& xValue, int nLastKey)> bOnPostEdit;

    // Makes the column a check column: the first picture for true, the second for false, centred
    // and without text; nEditType becomes the given edit type. A picture that cannot be loaded
    // is not drawn.
    void SetCheck(const std::array<std::string, 2>& aBmps, int nEditType = kEditToggle);
    bool IsCheck() const { return lCheck_; }
    const QImage& CheckPicture(bool on) const { return on ? bmpOn_ : bmpOff_; }

    // The column's value in the row the grid's rows stand on: while the grid paints, the row
    // being painted, otherwise the cursor row.
    dbf::Value Value() const;
    // The value as the cell shows it.
    std::string Text() const;
    // The data alignment with the default for the field's type resolved.
    int DataAlign() const;
    // Whether the column shows a cell button (edit types 3 and 5).
    bool HasButton() const { return nEditType == kEditButton || nEditType == kEditGetButton; }

    // Places the dialog on the screen next to the column's cell in the cursor row.
    void AnchorToCell(QWidget& oDlg) const;

    // Colours of a column without bClrStd.
    ClrPair aClrDefault{0, 0xFFFFFF};

private:
    bool lCheck_ = false;
    QImage bmpOn_;
    QImage bmpOff_;
};

// The text a value shows in a cell: numbers with their decimal places, dates as MM/DD/YYYY,
// logicals as .T. or .F., texts without their trailing blanks.
std::string XBrwValueText(const dbf::Value& value);

} // namespace kit
