#pragma once
#include "dbf/value.h"

#include <QSize>
#include <array>
#include <string>
#include <vector>

namespace kit {
class TFont;
class TXBrowse;
class TXBrwColumn;
} // namespace kit

namespace designer {

// The colours of the picker's colour grid, row by row (six rows of four colour numbers).
using PickerColourTable = std::array<std::array<long, 4>, 6>;
PickerColourTable PickerColours();

// The picker's size: the column's width less 16 by 20 pixels per item plus 30 for a value list,
// or 148 for the colour grid (type "S").
QSize PickerSize(int nColWidth, const std::string& cType, size_t nItems);

// The cell value picker: a modal caption-less pop-up anchored just below the current cell of
// oCol. Types "N1" to "N4" offer aItems as a one-column value list (a click or Enter picks,
// giving the item's number); "S" offers the colour grid (a click picks the colour). Esc and the
// exit button leave without a pick. Returns the picked value, else uDefault. oBrw, nRow, nCol,
// nKey, aBmps and oFont2 are not read; nMode 0 is what every value list gets.
//
// The picker's parts carry object names for tests: the dialog "oCellDlg", its grid "oLbx" and
// the exit button "oBtnExit".
dbf::Value MYCELLDLG(kit::TXBrowse& oBrw, int nRow, int nCol, kit::TXBrwColumn& oCol, int nKey,
                     const std::string& cType, const dbf::Value& uDefault,
                     const std::vector<std::string>& aItems, const std::vector<std::string>& aBmps,
                     int nMode, const kit::TFont* oFont, long nClrBack, const kit::TFont* oFont2);

} // namespace designer
