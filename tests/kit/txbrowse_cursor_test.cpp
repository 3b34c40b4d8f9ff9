/*
 * Checks where a grid leaves its cursor, its selected column and its data source after each kind
 * of move. The rows come from a table on disk, from arrays, or from a counting source of a million
 * rows. A source has a single position, which painting moves from row to row and which must then
 * be back on the cursor row. That is why GridSound usually runs straight after a move, before the
 * checks on key and screen row. Row and header heights are set before CreateFromCode() where a
 * test depends on them.
 */
#include "dbf/tdatabase.h"
#include "dbf/tdatabase_testing.h"
#include "tests/kit/txbrowse_invariants.h"
#include "tests/kit/txbrowse_test_support.h"
#include "tests/support/test_support.h"

#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace {

// A table "CUST" of five records, names E, C, A, D, B; an order by name gives record numbers
// 3, 5, 2, 4, 1.
class TableGrid : public ::testing::Test {
protected:
    void SetUp() override {
        // Has to come first, because the table is created and opened by its bare name.
        dir_.Enter();
        ASSERT_TRUE(dbf::CreateTable("CUST", {{"LAST", 'C', 10, 0}, {"AGE", 'N', 3, 0}}));
        dbf::TDataBase db("", "CUST");
        ASSERT_TRUE(db.Use());
        const char* names[] = {"E", "C", "A", "D", "B"};
        for (int i = 0; i < 5; ++i) {
            // Going to the last record and one further leaves the position past the end, where
            // Save() adds a record. Without the Skip() each name would overwrite the one before.
            // Ages are ten times the record number, so record 2 holds 20.
            db.GoBottom();
            db.Skip();
            db.FieldPut("LAST", names[i]);
            db.FieldPut("AGE", 10 * (i + 1));
            ASSERT_TRUE(db.Save());
        }
        // The writing object is closed before table_ opens the same file.
        db.Close();
        ASSERT_TRUE(table_.Use());
    }
    // An empty field list gives a column for each field of the table.
    std::unique_ptr<kit::TXBrowse> Grid(const std::vector<std::string>& fields = {}) {
        auto g = txbrowsetest::PlainGrid(300, 200);
        g->SetDataBase(table_, fields);
        g->nRowHeight = 20;
        g->nHeaderHeight = 20;
        g->CreateFromCode();
        return g;
    }
    // Reads through a second table object, so it sees what was saved to the file and not just what
    // table_ holds in memory.
    dbf::Value Stored(long recno, const char* field) {
        dbf::TDataBase other("", "CUST");
        EXPECT_TRUE(other.Use());
        other.GoTo(recno);
        return other.FieldGet(field);
    }

    // Declared before table_, so it is destroyed after it: the table goes before its directory
    // does.
    testsupport::TempDir dir_;
    dbf::TDataBase table_{"", "CUST"};
};

TEST_F(TableGrid, EveryFieldInOrderOrChosenFieldsWithoutRegardToCase) {
    auto all = Grid();
    ASSERT_EQ(all->aCols.size(), 2u);
    EXPECT_EQ(all->aCols[0]->cHeader, "LAST");
    EXPECT_EQ(all->aCols[1]->cHeader, "AGE");
    EXPECT_EQ(all->aCols[1]->DataAlign(), kit::kAlignRight);
    auto chosen = Grid({"age", "Last"});
    ASSERT_EQ(chosen->aCols.size(), 2u);
    // nField is the field's place in the table, counted from 1, and not the column's place in the
    // grid.
    EXPECT_EQ(chosen->aCols[0]->nField, 2);
    EXPECT_EQ(chosen->aCols[1]->nField, 1);
    EXPECT_EQ(chosen->aCols[1]->Text(), "E");
    EXPECT_EQ(chosen->aCols[0]->Text(), "10");
}

// Painting visits every shown row and then stands on the cursor row again; KeyNo follows the
// controlling order while a row is painted and outside painting.
TEST_F(TableGrid, KeyNoOnAnOrderedTableWhilePaintingAndAfter) {
    // The numbers are record numbers in key order, so key 1 is record 3 ("A") and key 5 is record
    // 1 ("E").
    dbf::TDataBaseTesting::SetOrder(table_, {3, 5, 2, 4, 1});
    table_.GoTop();
    auto g = Grid();
    std::vector<std::pair<long, std::string>> painted;
    // The grid asks for a colour once for each row it paints, which makes this block a probe for
    // the key and the text seen during painting.
    g->aCols[0]->bClrStd = [&] {
        painted.push_back({g->KeyNo(), g->aCols[0]->Text()});
        return kit::TXBrwColumn::ClrPair{0, 0xFFFFFF};
    };
    g->GoDown(2);
    EXPECT_TRUE(txbrowsetest::GridSound(*g));
    EXPECT_EQ(g->KeyNo(), 3);
    EXPECT_EQ(table_.RecNo(), 2);
    txbrowsetest::Shot(*g);
    // Exactly five entries: each row is painted once, and GoDown() itself has painted nothing
    // before the Shot().
    EXPECT_EQ(painted, (std::vector<std::pair<long, std::string>>{
                           {1, "A"}, {2, "B"}, {3, "C"}, {4, "D"}, {5, "E"}}));
    EXPECT_EQ(table_.RecNo(), 2) << "back on the cursor row";
    EXPECT_TRUE(txbrowsetest::GridSound(*g));
    EXPECT_EQ(g->aCols[0]->Text(), "C");
    g->GoBottom();
    EXPECT_TRUE(txbrowsetest::GridSound(*g));
    EXPECT_EQ(g->KeyNo(), 5);
    EXPECT_EQ(table_.RecNo(), 1);
}

TEST_F(TableGrid, EditWritesTheFieldAndSavesUnlessEscape) {
    auto g = Grid();
    auto* age = g->aCols[1];
    age->nEditType = kit::kEditButton;
    dbf::Value answer;
    // Captures `answer` by reference, so each press below returns whatever the test has last put
    // there. An unset value stands for Escape.
    age->bEditBlock = [&](int, int, kit::TXBrwColumn&, int) { return answer; };
    g->GoDown();
    EXPECT_TRUE(txbrowsetest::GridSound(*g));
    g->SelectCol(age);
    answer = 77;
    g->PressCellButton();
    EXPECT_TRUE(txbrowsetest::GridSound(*g));
    EXPECT_EQ(Stored(2, "AGE"), dbf::Value(77));
    answer = dbf::Value();
    g->PressCellButton();
    // Still 77: the unset answer was not written as an empty field.
    EXPECT_EQ(Stored(2, "AGE"), dbf::Value(77));
    EXPECT_EQ(Stored(1, "AGE"), dbf::Value(10));
}

// A source of a million rows: the grid reads only the rows it shows.
class CountingSource : public kit::XBrwArraySource {
public:
    // The base gets no rows; position, row count and values come from the overrides.
    CountingSource() : XBrwArraySource({}) {}
    long Bookmark() const override { return at_; }
    void GoToBookmark(long b) override { at_ = b; }
    void GoTop() override { at_ = 1; }
    void GoBottom() override { at_ = kRows; }
    // Returns the rows really moved, which is fewer than asked for at either end: Skip(5) from row
    // 999999 stops at 1000000 and returns 1, and Skip(-1) on row 1 returns 0.
    long Skip(long n) override {
        const long to = std::clamp(at_ + n, 1L, kRows);
        const long moved = to - at_;
        at_ = to;
        return moved;
    }
    void GoToKey(long k) override { at_ = std::clamp(k, 1L, kRows); }
    long KeyNo() const override { return at_; }
    long KeyCount() const override { return kRows; }
    int FieldCount() const override { return 1; }
    char FieldType(int) const override { return 'N'; }
    // The value is the row's own key. Each call is counted, and `reads` is mutable because this
    // method is const.
    dbf::Value FieldGet(int) const override {
        ++reads;
        return static_cast<int>(at_);
    }
    static constexpr long kRows = 1000000;
    mutable long reads = 0;

private:
    long at_ = 1;
};

TEST(TXBrowseCursor, MillionRowsScrollWithoutReadingThemAll) {
    auto g = std::make_unique<kit::TXBrowse>(nullptr, 0, 0, 300, 220);
    auto source = std::make_unique<CountingSource>();
    // The grid takes over the source, so this pointer is kept for the counter and is valid only as
    // long as the grid keeps the source.
    CountingSource* s = source.get();
    g->SetSource(std::move(source), {1}, {"N"});
    g->nRowHeight = 20;
    g->nHeaderHeight = 20;
    g->CreateFromCode();
    const int rows = g->nRowCount();
    g->GoBottom();
    EXPECT_TRUE(txbrowsetest::GridSound(*g));
    EXPECT_EQ(g->KeyNo(), 1000000);
    EXPECT_EQ(g->nRowSel, rows);
    // Drops the reads made while creating and moving, so that only the painting is counted.
    s->reads = 0;
    txbrowsetest::Shot(*g);
    // With one column a shown row costs one read; one read more is tolerated.
    EXPECT_LE(s->reads, rows + 1);
    EXPECT_GE(s->reads, rows);
    g->GoToKey(500000);
    g->PageDown();
    EXPECT_TRUE(txbrowsetest::GridSound(*g));
    EXPECT_EQ(g->KeyNo(), 500000 + rows);
    QTest::keyClick(g.get(), Qt::Key_Home, Qt::ControlModifier);
    EXPECT_TRUE(txbrowsetest::GridSound(*g));
    EXPECT_EQ(g->KeyNo(), 1);
    EXPECT_EQ(g->nRowSel, 1);
}

// Twelve rows of which five fit: where each move leaves the cursor, {key, screen row}.
struct Cursor {
    long key;
    int row;
    bool operator==(const Cursor&) const = default;
    // Lets gtest print the key and the row when a comparison fails, instead of raw bytes.
    friend std::ostream& operator<<(std::ostream& os, const Cursor& c) {
        return os << "{key " << c.key << ", row " << c.row << "}";
    }
};

// One case of the table below. The name also becomes part of the test's name, so it must be unique
// and made of letters and digits only.
struct CursorMove {
    const char* name;
    Cursor start;
    std::function<void(kit::TXBrowse&)> action;
    Cursor expected;

    friend void PrintTo(const CursorMove& m, std::ostream* os) { *os << m.name; }
};

void WheelUp(kit::TXBrowse& g) {
    // An angle delta of 120 is one notch of a usual wheel; positive means away from the user,
    // which scrolls up.
    QWheelEvent up(QPointF(50, 50), QPointF(50, 50), {}, QPoint(0, 120), Qt::NoButton, {},
                   Qt::NoScrollPhase, false);
    QApplication::sendEvent(&g, &up);
}

// The first key shown is always key - row + 1. From {6, 1} a page down reaches key 11, but the
// screen stops at keys 8 to 12 to avoid blank rows, so 11 stands on row 4. From {6, 3} a page up
// reaches key 1, which has nothing above it and so must be on row 1. From {8, 5} to {6, 3} nothing
// scrolls: keys 4 to 8 stay on the screen.
const CursorMove kCursorMoves[] = {
    {"DownWithinTheScreen", {1, 1}, [](auto& g) { g.GoDown(3); }, {4, 4}},
    {"DownPastTheLastScreenRow", {1, 1}, [](auto& g) { g.GoDown(7); }, {8, 5}},
    {"DownAtTheLastRowStays", {12, 5}, [](auto& g) { g.GoDown(); }, {12, 5}},
    {"UpWithinTheScreen", {8, 5}, [](auto& g) { g.GoUp(2); }, {6, 3}},
    {"UpPastTheFirstScreenRow", {8, 2}, [](auto& g) { g.GoUp(3); }, {5, 1}},
    {"UpAtTheFirstRowStays", {1, 1}, [](auto& g) { g.GoUp(); }, {1, 1}},
    {"PageDownKeepsTheScreenRow", {1, 1}, [](auto& g) { g.PageDown(); }, {6, 1}},
    {"PageDownNearTheEndShowsNoBlankRows", {6, 1}, [](auto& g) { g.PageDown(); }, {11, 4}},
    {"PageDownOnTheLastScreenStopsOnTheLastRow", {11, 4}, [](auto& g) { g.PageDown(); }, {12, 5}},
    {"PageUpKeepsTheScreenRow", {12, 5}, [](auto& g) { g.PageUp(); }, {7, 5}},
    {"PageUpNearTheTopGoesToTheFirstRow", {3, 3}, [](auto& g) { g.PageUp(); }, {1, 1}},
    {"PageUpToTheTopLeavesNoRowsAboveTheCursor", {6, 3}, [](auto& g) { g.PageUp(); }, {1, 1}},
    {"GoBottom", {1, 1}, [](auto& g) { g.GoBottom(); }, {12, 5}},
    {"GoTop", {12, 5}, [](auto& g) { g.GoTop(); }, {1, 1}},
    {"GoToKeyFurtherDown", {1, 1}, [](auto& g) { g.GoToKey(6); }, {6, 5}},
    {"GoToKeyBeyondTheLastRow", {3, 3}, [](auto& g) { g.GoToKey(99); }, {12, 5}},
    {"WheelUpMovesThreeRows", {12, 5}, WheelUp, {9, 2}},
    {"CtrlHomeGoesToTheTop",
     {9, 4},
     [](auto& g) { QTest::keyClick(&g, Qt::Key_Home, Qt::ControlModifier); },
     {1, 1}},
};

class CursorAtTheEnds : public ::testing::TestWithParam<CursorMove> {
protected:
    void SetUp() override {
        std::vector<dbf::Value> items;
        for (int i = 1; i <= 12; ++i)
            items.push_back(i);
        g_->SetArray(items);
        g_->nRowHeight = 20;
        g_->nHeaderHeight = 20;
        g_->CreateFromCode();
        // The expected screen rows hold only for five rows, so any other count stops the test
        // here.
        ASSERT_EQ(g_->nRowCount(), 5);
    }
    Cursor Now() const { return {g_->KeyNo(), g_->nRowSel}; }
    // Puts the cursor on `c`: the screen shows rows key - row + 1 onwards.
    void StandOn(Cursor c) {
        const long firstShown = c.key - c.row + 1;
        g_->GoTop();
        // Goes down to the last row the screen is to show, which scrolls it into place, then up
        // inside the screen without scrolling. For {9, 4} the first key shown is 6: GoDown(9)
        // reaches key 10 on row 5, and GoUp(1) ends on key 9, row 4. This works for first keys 1
        // to 8; beyond that the rows run out.
        g_->GoDown(static_cast<int>(firstShown + 3));
        g_->GoUp(5 - c.row);
        ASSERT_TRUE(txbrowsetest::GridSound(*g_));
        ASSERT_EQ(Now(), c) << "start";
    }

    // Room for a header of 20 and five rows of 20.
    std::unique_ptr<kit::TXBrowse> g_ = txbrowsetest::PlainGrid(300, 20 + 5 * 20);
};

TEST_P(CursorAtTheEnds, MoveLeavesTheCursorOnItsRowAndScreenRow) {
    const CursorMove& m = GetParam();
    StandOn(m.start);
    m.action(*g_);
    // Before anything asks the grid for its key, which puts the source on the cursor row.
    EXPECT_TRUE(txbrowsetest::GridSound(*g_));
    EXPECT_EQ(Now(), m.expected);
}

INSTANTIATE_TEST_SUITE_P(TXBrowseCursor, CursorAtTheEnds, ::testing::ValuesIn(kCursorMoves),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TXBrowseCursor, HeaderDragMovesAColumnAndKeepsCreationOrder) {
    auto g = txbrowsetest::PlainGrid(400, 200);
    g->SetArray(txbrowsetest::BlankRows(3, 3));
    g->nHeaderHeight = 20;
    for (auto* col : g->aCols)
        col->nWidth = 60;
    g->CreateFromCode();
    // Selecting a column other than the dragged one shows that the selection follows the column
    // object: it moves from place 2 to place 1.
    g->GoRight(); // the second column is selected
    kit::TXBrwColumn* first = g->aCols[0];
    kit::TXBrwColumn* second = g->aCols[1];
    // Taken before the drag. Element 1 is the cell's left edge, so adding 10 lands inside a 60
    // wide column, and y 10 lies within the header of 20.
    const auto h1 = g->aCellCoor(1, 1), h3 = g->aCellCoor(1, 3);
    QTest::mousePress(g.get(), Qt::LeftButton, {}, QPoint(h1[1] + 10, 10));
    QTest::mouseRelease(g.get(), Qt::LeftButton, {}, QPoint(h3[1] + 10, 10));
    ASSERT_EQ(g->aCols[2], first);
    EXPECT_TRUE(txbrowsetest::GridSound(*g));
    EXPECT_EQ(g->aCols[0], second);
    // The creation number travels with the column, so the old order can still be told after a
    // move.
    EXPECT_EQ(g->aCols[2]->nCreationOrder, 1);
    EXPECT_EQ(g->aCols[0]->nCreationOrder, 2);
    EXPECT_EQ(g->SelectedCol(), second);
    EXPECT_EQ(g->nAt(), 1);

    g->lAllowColSwapping = false;
    // The same points still hit the first and third columns, because all three are equally wide.
    QTest::mousePress(g.get(), Qt::LeftButton, {}, QPoint(h1[1] + 10, 10));
    QTest::mouseRelease(g.get(), Qt::LeftButton, {}, QPoint(h3[1] + 10, 10));
    EXPECT_EQ(g->aCols[0], second);
}

TEST(TXBrowseCursor, HorizontalMovesKeepTheSelectedColumnShown) {
    auto g = txbrowsetest::PlainGrid(300, 100);
    g->SetArray(txbrowsetest::BlankRows(2, 6));
    for (auto* col : g->aCols)
        col->nWidth = 100;
    g->CreateFromCode();
    // Six columns of 100 cannot fit in a width of 300, so reaching the last one forces the grid to
    // scroll sideways.
    for (int i = 0; i < 5; ++i)
        g->GoRight();
    EXPECT_EQ(g->SelectedCol(), g->aCols[5]);
    EXPECT_TRUE(txbrowsetest::GridSound(*g));
    const auto c = g->aCellCoor(g->nRowSel, g->nAt());
    // Elements 1 and 3 are the cell's left and right edges; both must lie in the visible area, so
    // the selected column is shown whole.
    EXPECT_LE(c[3], g->ClientRect().width() - 1);
    EXPECT_GE(c[1], 25);
    for (int i = 0; i < 5; ++i)
        g->GoLeft();
    EXPECT_EQ(g->nAt(), 1);
    EXPECT_TRUE(txbrowsetest::GridSound(*g));
}

} // namespace

namespace {

TEST(TXBrowseCursor, ScrollBarsMoveTheCursor) {
    auto g = std::make_unique<kit::TXBrowse>(nullptr, 0, 0, 300, 200);
    g->SetArray(txbrowsetest::BlankRows(30, 6));
    for (auto* col : g->aCols)
        col->nWidth = 100;
    g->nRowHeight = 20;
    g->CreateFromCode();
    QScrollBar* v = nullptr;
    QScrollBar* h = nullptr;
    // Tells the two bars apart by their orientation; if either is absent its pointer stays null
    // and the assertion below stops the test.
    for (auto* bar : g->findChildren<QScrollBar*>())
        (bar->orientation() == Qt::Vertical ? v : h) = bar;
    ASSERT_TRUE(v && h);
    EXPECT_FALSE(g->ClientRect().intersects(v->geometry()));
    // A click three pixels from the bar's end makes a single step, so the cursor goes from row 1
    // to row 2 and not a page on.
    QTest::mouseClick(v, Qt::LeftButton, {}, QPoint(v->width() / 2, v->height() - 3));
    EXPECT_TRUE(txbrowsetest::GridSound(*g));
    EXPECT_EQ(g->KeyNo(), 2);
    // The bar's value is the cursor's key, so its maximum below is the last of the 30 rows.
    EXPECT_EQ(v->value(), 2);
    v->triggerAction(QAbstractSlider::SliderToMaximum);
    EXPECT_TRUE(txbrowsetest::GridSound(*g));
    EXPECT_EQ(g->KeyNo(), 30);
    // The same single step on the horizontal bar selects the next column instead of only shifting
    // the view.
    QTest::mouseClick(h, Qt::LeftButton, {}, QPoint(h->width() - 3, h->height() / 2));
    EXPECT_EQ(g->SelectedCol(), g->aCols[1]);
    EXPECT_TRUE(txbrowsetest::GridSound(*g));
}

} // namespace
