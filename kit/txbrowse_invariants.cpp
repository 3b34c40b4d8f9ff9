// The grid's cursor invariants, checked by the tests after every move.
#include "kit/txbrowse.h"

#ifdef BD_CHECK_INVARIANTS
#include <algorithm>
#include <string>

namespace kit {

// Checks the cursor fields against each other and then against the row source, and returns the
// broken rules as sentences in one string, empty when they hold. The rules for columns and screen
// rows come first because they need no source; the later ones need rows, then a source that stands
// on the cursor row. The source is asked for its count, bookmark and place but not moved, so a
// check leaves the cursor where it was.
std::string TXBrowse::CheckInvariants() const {
    std::string broken;
    const auto fault = [&broken](const std::string& what) { broken += what + ". "; };
    const auto n = [](long v) { return std::to_string(v); };

    const int cols = static_cast<int>(aCols.size());
    // colSel_ is 0-based and must be 0 on a grid without columns; the messages add 1.
    if (cols == 0 ? colSel_ != 0 : (colSel_ < 0 || colSel_ >= cols))
        fault("selected column " + n(colSel_ + 1) + " is not one of the " + n(cols) + " columns");
    if (colOffset_ < 0 || colOffset_ > colSel_)
        fault("first shown column " + n(colOffset_ + 1) + " lies after the selected column " +
              n(colSel_ + 1));

    const int rows = nRowCount();
    if (nRowSel < 1 || nRowSel > std::max(1, rows))
        fault("cursor row " + n(nRowSel) + " is not one of the screen rows 1 to " + n(rows));
    const long count = source_ ? source_->KeyCount() : 0;
    if (count == 0) {
        if (nRowSel != 1)
            fault("cursor row " + n(nRowSel) + " without rows to show");
        return broken;
    }
    // While painting, the source walks over the rows being drawn, so its position says nothing
    // about the cursor.
    if (painting_)
        return broken;
    if (source_->Bookmark() != cursorBm_) {
        fault("outside a paint the source stands on bookmark " + n(source_->Bookmark()) +
              ", not on the cursor row's " + n(cursorBm_));
        // On a foreign row KeyNo would describe that row, and the checks below would report faults
        // that only follow from this one.
        return broken;
    }
    const long key = source_->KeyNo();
    if (key < 1 || key > count)
        fault("cursor key " + n(key) + " is not one of the rows 1 to " + n(count));
    // Screen row r needs r - 1 rows above it: with the cursor on key 3, screen row 4 is a fault,
    // since only 2 rows lie above.
    if (nRowSel > key)
        fault("cursor row " + n(nRowSel) + " on the screen with only " + n(key - 1) +
              " rows above it");
    return broken;
}

} // namespace kit
#endif
