#pragma once
#include "dbf/tdatabase.h"
#include "dbf/value.h"
#include "dbf/value_array.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kit {
class TFont;
class TClipBoard;
class TFolderEx;
class TXBrowse;
class TWindow;
} // namespace kit

namespace store {

// One per-column array of the border set: 13 slots, addressed 1 to 13 as the tool names them
// (slot k belongs to preview column k and design-table record k; 12 and 13 stay empty). The
// painters take the same type, so the array lives with the engine's values, below both.
using BorderArray = dbf::ValueArray<13>;

// A field value of a store write whose save did not go through (the record lock was not had and
// the retry was cancelled): memory holds it already, and the next save of the same record puts it
// into the record again, so it reaches the table even after the table object has moved on.
struct PendingField {
    long recno = 0;
    std::string field;
    dbf::Value value;
};

// The module-wide values of the tool. The entry point owns the one instance; every function
// takes it by reference, so a test builds a fresh one. Unset values hold nil (or nullopt),
// never zero, until the part that sets them runs.
struct Values {
    // Border set
    BorderArray aShowBord, aBordStyle, aPensize, aRGBColor, aTranpL, aRound, aTextCol;

    // Background mode (0 TILED, 1 STRETCH, 2 FILL) and the index of its radio (1 to 3)
    dbf::Value nBKMode;
    dbf::Value nBKItem;

    // Box setting and the radio indexes of the box page
    dbf::Value nBOXl, nBOXp, nBOXr, nBOXt, nBOXc;
    dbf::Value nBOXpItem, nBOXrItem, nBOXtItem, nBOXcItem;

    // Program folder and image folder, each ending in its separator
    std::optional<std::string> c_path, c_path1;

    // Full path of the preview's background picture; bare name of the picture in the
    // image list's current row
    std::optional<std::string> cBackImg, cImgName;

    // Page texts
    std::optional<std::string> cVarsText, cDialogText, cBorderText, cBoxText;

    // Table objects
    std::unique_ptr<dbf::TDataBase> oSystem, oImage, oCustomer;
    // Values not yet on disk, per table (see PendingField)
    std::vector<PendingField> pendingSystem, pendingImage;
    // The user was told that SYSTEM or IMAGES is not open and an edit is not saved (once a run)
    bool lToldSystemNotSaved = false, lToldImageNotSaved = false;

    // Kit objects of the designer window
    std::shared_ptr<kit::TFont> oFontNormal, oFontBold, oFontTitle;
    std::shared_ptr<kit::TClipBoard> oClipboard;
    std::shared_ptr<kit::TFolderEx> oFld1;
    std::shared_ptr<kit::TXBrowse> oBrw1;
};

} // namespace store
