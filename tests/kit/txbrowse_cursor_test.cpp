#include "dbf/tdatabase.h"
#include "dbf/tdatabase_impl.h"
#include "tests/kit/txbrowse_test_support.h"
#include "tests/support/test_support.h"

#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A table "CUST" of five records, names E, C, A, D, B; an order by name gives record numbers
// 3, 5, 2, 4, 1.
class TableGrid : public ::testing::Test {
protected:
    void SetUp() override {
        dir_.Enter();
        ASSERT_TRUE(dbf::CreateTable("CUST", {{"LAST", 'C', 10, 0}, {"AGE", 'N', 3, 0}}));
        dbf::TDataBase db("", "CUST");
        ASSERT_TRUE(db.Use());
        const char* names[] = {"E", "C", "A", "D", "B"};
        for (int i = 0; i < 5; ++i) {
            db.GoBottom();
            db.Skip();
            db.FieldPut("LAST", names[i]);
            db.FieldPut("AGE", 10 * (i + 1));
            ASSERT_TRUE(db.Save());
        }
        db.Close();
        ASSERT_TRUE(table_.Use());
    }
    std::unique_ptr<kit::TXBrowse> Grid(const std::vector<std::string>& fields = {}) {
        auto g = txbrowsetest::PlainGrid(300, 200);
        g->SetDataBase(table_, fields);
        g->nRowHeight = 20;
        g->nHeaderHeight = 20;
        g->CreateFromCode();
        return g;
    }
    dbf::Value Stored(long recno, const char* field) {
        dbf::TDataBase other("", "CUST");
        EXPECT_TRUE(other.Use());
        other.GoTo(recno);
        return other.FieldGet(field);
    }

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
    EXPECT_EQ(chosen->aCols[0]->nField, 2);
    EXPECT_EQ(chosen->aCols[1]->nField, 1);
    EXPECT_EQ(chosen->aCols[1]->Text(), "E");
    EXPECT_EQ(chosen->aCols[0]->Text(), "10");
}

// Painting visits every shown row and then stands on the cursor row again; KeyNo follows the
// controlling order while a row is painted and outside painting.
TEST_F(TableGrid, KeyNoOnAnOrderedTableWhilePaintingAndAfter) {
    table_.impl().SetOrder({3, 5, 2, 4, 1});
    table_.GoTop();
    auto g = Grid();
    std::vector<std::pair<long, std::string>> painted;
    g->aCols[0]->bClrStd = [&] {
        painted.push_back({g->KeyNo(), g->aCols[0]->Text()});
        return kit::TXBrwColumn::ClrPair{0, 0xFFFFFF};
    };
    g->GoDown(2);
    EXPECT_EQ(g->KeyNo(), 3);
    EXPECT_EQ(table_.RecNo(), 2);
    txbrowsetest::Shot(*g);
    EXPECT_EQ(painted, (std::vector<std::pair<long, std::string>>{
                           {1, "A"}, {2, "B"}, {3, "C"}, {4, "D"}, {5, "E"}}));
    EXPECT_EQ(table_.RecNo(), 2) << "back on the cursor row";
    EXPECT_EQ(g->aCols[0]->Text(), "C");
    g->GoBottom();
    EXPECT_EQ(g->KeyNo(), 5);
    EXPECT_EQ(table_.RecNo(), 1);
}

TEST_F(TableGrid, EditWritesTheFieldAndSavesUnlessEscape) {
    auto g = Grid();
    auto* age = g->aCols[1];
    age->nEditType = kit::kEditButton;
    dbf::Value answer;
    age->bEditBlock = [&](int, int, kit::TXBrwColumn&, int) { return answer; };
    g->GoDown();
    g->SelectCol(age);
    answer = 77;
    g->PressCellButton();
    EXPECT_EQ(Stored(2, "AGE"), dbf::Value(77));
    answer = dbf::Value();
    g->PressCellButton();
    EXPECT_EQ(Stored(2, "AGE"), dbf::Value(77));
    EXPECT_EQ(Stored(1, "AGE"), dbf::Value(10));
}

// A source of a million rows: the grid reads only the rows it shows.
class CountingSource : public kit::XBrwArraySource {
public:
    CountingSource() : XBrwArraySource({}) {}
    long Bookmark() const override { return at_; }
    void GoToBookmark(long b) override { at_ = b; }
    void GoTop() override { at_ = 1; }
    void GoBottom() override { at_ = kRows; }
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
    CountingSource* s = source.get();
    g->SetSource(std::move(source), {1}, {"N"});
    g->nRowHeight = 20;
    g->nHeaderHeight = 20;
    g->CreateFromCode();
    const int rows = g->nRowCount();
    g->GoBottom();
    EXPECT_EQ(g->KeyNo(), 1000000);
    EXPECT_EQ(g->nRowSel, rows);
    s->reads = 0;
    txbrowsetest::Shot(*g);
    EXPECT_LE(s->reads, rows + 1);
    EXPECT_GE(s->reads, rows);
    g->GoToKey(500000);
    g->PageDown();
    EXPECT_EQ(g->KeyNo(), 500000 + rows);
    QTest::keyClick(g.get(), Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(g->KeyNo(), 1);
    EXPECT_EQ(g->nRowSel, 1);
}

TEST(TXBrowseCursor, CursorRowStaysOnTheScreenAtTheEnds) {
    auto g = txbrowsetest::PlainGrid(300, 20 + 5 * 20);
    std::vector<dbf::Value> items;
    for (int i = 1; i <= 12; ++i)
        items.push_back(i);
    g->SetArray(items);
    g->nRowHeight = 20;
    g->nHeaderHeight = 20;
    g->CreateFromCode();
    ASSERT_EQ(g->nRowCount(), 5);
    g->GoDown(7);
    EXPECT_EQ(g->KeyNo(), 8);
    EXPECT_EQ(g->nRowSel, 5);
    g->GoUp(2);
    EXPECT_EQ(g->nRowSel, 3);
    g->PageUp();
    EXPECT_EQ(g->KeyNo(), 1);
    EXPECT_EQ(g->nRowSel, 1);
    g->PageDown();
    g->PageDown();
    g->PageDown();
    EXPECT_EQ(g->KeyNo(), 12);
    EXPECT_EQ(g->nRowSel, 5);
    QWheelEvent up(QPointF(50, 50), QPointF(50, 50), {}, QPoint(0, 120), Qt::NoButton, {},
                   Qt::NoScrollPhase, false);
    QApplication::sendEvent(g.get(), &up);
    EXPECT_EQ(g->KeyNo(), 9);
}

TEST(TXBrowseCursor, HeaderDragMovesAColumnAndKeepsCreationOrder) {
    auto g = txbrowsetest::PlainGrid(400, 200);
    g->SetArray(txbrowsetest::BlankRows(3, 3));
    g->nHeaderHeight = 20;
    for (auto* col : g->aCols)
        col->nWidth = 60;
    g->CreateFromCode();
    g->GoRight(); // the second column is selected
    kit::TXBrwColumn* first = g->aCols[0];
    kit::TXBrwColumn* second = g->aCols[1];
    const auto h1 = g->aCellCoor(1, 1), h3 = g->aCellCoor(1, 3);
    QTest::mousePress(g.get(), Qt::LeftButton, {}, QPoint(h1[1] + 10, 10));
    QTest::mouseRelease(g.get(), Qt::LeftButton, {}, QPoint(h3[1] + 10, 10));
    ASSERT_EQ(g->aCols[2], first);
    EXPECT_EQ(g->aCols[0], second);
    EXPECT_EQ(g->aCols[2]->nCreationOrder, 1);
    EXPECT_EQ(g->aCols[0]->nCreationOrder, 2);
    EXPECT_EQ(g->SelectedCol(), second);
    EXPECT_EQ(g->nAt(), 1);

    g->lAllowColSwapping = false;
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
    for (int i = 0; i < 5; ++i)
        g->GoRight();
    EXPECT_EQ(g->SelectedCol(), g->aCols[5]);
    const auto c = g->aCellCoor(g->nRowSel, g->nAt());
    EXPECT_LE(c[3], g->ClientRect().width() - 1);
    EXPECT_GE(c[1], 25);
    for (int i = 0; i < 5; ++i)
        g->GoLeft();
    EXPECT_EQ(g->nAt(), 1);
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
    for (auto* bar : g->findChildren<QScrollBar*>())
        (bar->orientation() == Qt::Vertical ? v : h) = bar;
    ASSERT_TRUE(v && h);
    EXPECT_FALSE(g->ClientRect().intersects(v->geometry()));
    QTest::mouseClick(v, Qt::LeftButton, {}, QPoint(v->width() / 2, v->height() - 3));
    EXPECT_EQ(g->KeyNo(), 2);
    EXPECT_EQ(v->value(), 2);
    v->triggerAction(QAbstractSlider::SliderToMaximum);
    EXPECT_EQ(g->KeyNo(), 30);
    QTest::mouseClick(h, Qt::LeftButton, {}, QPoint(h->width() - 3, h->height() / 2));
    EXPECT_EQ(g->SelectedCol(), g->aCols[1]);
}

} // namespace
