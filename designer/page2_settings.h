#pragma once
#include "kit/hdc.h"
#include "store/values.h"

#include <array>
#include <string>
#include <vector>

namespace kit {
class TDialog;
class TXBrowse;
class TXBrwColumn;
} // namespace kit

namespace designer {

// The six help labels of the page, top to bottom.
inline constexpr std::array<const char*, 6> kPage2Help = {
    "From inside the browser You can define the different ",
    "styles and colors. All values are directly saved and ",
    "You can check the result at runtime moving to the",
    "folderpage 1. To export values move to folderpage 3",
    "and select < refresh source >, Next select the source",
    "for the clipboard You want to use."};
// Help label 2 while the design table is not open (in red): edits are shown but not stored.
inline constexpr const char* kPage2HelpNotSaved =
    "styles and colors. NOT saved: SYSTEM.dbf is not open, ";

// What a column of the settings grid does with its cells: shows the record's label, toggles the
// border switch through its check pictures, or edits a value through the picker.
enum class SettingsKind { kLabel, kCheck, kPicker };

// How a column's cells are coloured and drawn: in the grid's own colours, black on the grey
// back, black on the grey back with the cell's colour drawn as a swatch, or in the row's text
// colour from aTextCol.
enum class SettingsPainter { kGridColours, kGrey, kGreySwatch, kTextColour };

// One column of the settings grid: its header, the field it shows and writes (as the grid is
// given it), its width, its kind and painter and, for a picker column, the picker's type, items,
// bitmap list and mode.
struct SettingsColumn {
    const char* cHeader;
    const char* cField;
    int nWidth;
    SettingsKind kind;
    SettingsPainter painter;
    std::string cType = ""; // only for a picker column
    std::vector<std::string> aItems = {};
    std::vector<std::string> aBmps = {};
    int nMode = 0;
};
const std::vector<SettingsColumn>& SettingsColumns();

// The grey back of the settings grid's value columns, and the back of the picker.
inline constexpr long kSettingsCellBack = 14737632; // red, green and blue 224
inline constexpr long kPickerBack = 16769217;       // red 193, green 224, blue 255

// The settings grid oBrw2 over the design table at top 35, left 20 of the page.
kit::TXBrowse* BuildSettingsGrid(store::Values& v, kit::TDialog& oPage);

// The picker edit of a value column on the grid's current row k: the picker opens with record
// k's value, its result is stored through BORDSAVE into slot k and record k, the grid is
// refreshed.
void EditSettingsValue(store::Values& v, kit::TXBrowse& oBrw2, kit::TXBrwColumn& oCol,
                       const SettingsColumn& spec, int nRow, int nCol, int nKey);

// The page's paint: the box round the settings grid with the present box setting, then the grid
// paints anew.
void SettingsPagePaint(store::Values& v, kit::TDialog& oPage, kit::HDC hDC, kit::TXBrowse& oBrw2);

} // namespace designer
