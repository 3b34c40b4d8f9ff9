/*
 * Drives an array-backed grid with simulated keys and clicks, then checks what its edit hooks
 * receive and what the source holds afterwards. The fixture builds the grid, puts the cursor on
 * row 2 and collects the bOnPostEdit calls in posts_, which the tests compare with Stored. An edit
 * takes its value from bEditBlock, from an in-cell line edit or from a toggle, and ends in one
 * post: key 13 goes with a new value, key 27 with an unchanged source. Expected rows and values
 * depend on that starting position.
 */
#include "kit/xbrwkeys.h"
#include "tests/kit/txbrowse_invariants.h"
#include "tests/kit/txbrowse_test_support.h"
#include "tests/support/test_support.h"

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using txbrowsetest::Pixel;

// One bEditBlock call as the test's lambda saw it. The column is kept as an address, so a test can
// check that it is the very object in aCols.
struct EditCall {
    int y, x, key;
    kit::TXBrwColumn* col;
};
struct PostCall {
    kit::TXBrwColumn* col;
    dbf::Value value;
    int key;
};

// Three rows of two columns; column 2 is the edited one, its value is the row number.
class Edit : public ::testing::Test {
protected:
    void SetUp() override {
        window_.resize(400, 300);
        // The parent window owns the grid and deletes it with window_, so g_ and col_ are plain
        // pointers that the fixture does not free.
        g_ = new kit::TXBrowse(&window_, 0, 0, 400, 300);
        g_->lBorder = false;
        g_->SetArray(std::vector<std::vector<dbf::Value>>{{"a", 1}, {"b", 2}, {"c", 3}});
        g_->nRowHeight = 26;
        g_->nHeaderHeight = 20;
        g_->aCols[0]->nWidth = 60;
        g_->aCols[1]->nWidth = 90;
        col_ = g_->aCols[1];
        col_->bOnPostEdit = [this](kit::TXBrwColumn& c, const dbf::Value& v, int key) {
            posts_.push_back({&c, v, key});
        };
        g_->CreateFromCode();
        window_.show();
        g_->setFocus();
        g_->GoDown(); // row 2
        EXPECT_TRUE(txbrowsetest::GridSound(*g_));
    }
    // Reads the source's rows directly instead of the displayed text. The row counts from 1 as in
    // aCellCoor, while the fixed index 1 means column 2: Stored(2) is Rows()[1][1], at first the
    // number 2. The cast needs the grid to be running on the source that SetArray gave it.
    dbf::Value Stored(int row) {
        auto* s = static_cast<kit::XBrwArraySource*>(g_->Source());
        return s->Rows()[row - 1][1];
    }
    // aCellCoor gives top, left, bottom and right, with both ends inside the cell. The point lies
    // 20 pixels left of the middle, about 24 pixels into a 90 pixel column, which keeps it off a
    // button at the right end. The client rectangle's corner turns the result into widget
    // coordinates for QTest.
    QPoint CellCentre(int row, int place) {
        const auto c = g_->aCellCoor(row, place);
        return QPoint((c[1] + c[3]) / 2 - 20, (c[0] + c[2]) / 2) + g_->ClientRect().topLeft();
    }
    QPoint ButtonCentre() {
        const auto c = g_->aCellCoor(g_->nRowSel, g_->nAt());
        // The button's place is derived from the text area, so that is worked out first, with no
        // divider and no picture. The + 1 turns the inclusive right edge into a width. The cell is
        // the cursor's own, so the edited column must be selected before this is called.
        const auto area = kit::XBrwTextArea(c[0], c[1], c[3] - c[1] + 1, 26, 0, false,
                                            g_->ClientRect().width(), true);
        const auto b = kit::XBrwButtonRect(area, c[0], 26);
        return QPoint((b[1] + b[3]) / 2, (b[0] + b[2]) / 2) + g_->ClientRect().topLeft();
    }

    QWidget window_;
    kit::TXBrowse* g_ = nullptr;
    kit::TXBrwColumn* col_ = nullptr;
    std::vector<PostCall> posts_;
};

// Every way into a cell-button edit selects the column and calls bEditBlock with the cell's
// position; a value is written and posted with 13.
TEST_F(Edit, ButtonColumnEveryPathReachesEditBlockThenPostEdit) {
    col_->nEditType = kit::kEditButton;
    std::vector<EditCall> edits;
    col_->bEditBlock = [&](int y, int x, kit::TXBrwColumn& c, int key) {
        edits.push_back({y, x, key, &c});
        // The size is taken after the push, so the first call returns 41. Clearing edits before
        // each path makes every path start from 41 again.
        return dbf::Value(40 + static_cast<int>(edits.size()));
    };
    struct Path {
        const char* name;
        std::function<void()> start;
        int key;
    } paths[] = {
        {"Enter", [&] { QTest::keyClick(g_, Qt::Key_Return); }, 13},
        {"typed key", [&] { QTest::keyClick(g_, Qt::Key_A); }, 'a'},
        {"double click", [&] { QTest::mouseDClick(g_, Qt::LeftButton, {}, CellCentre(2, 2)); }, 0},
        {"button", [&] { QTest::mouseClick(g_, Qt::LeftButton, {}, ButtonCentre()); }, 0},
    };
    int n = 0;
    for (const auto& p : paths) {
        SCOPED_TRACE(p.name);
        // Keys act on the selected column and ButtonCentre reads it, so those paths start on col_.
        // The double click starts on column 1 instead, to prove that the click itself selects the
        // edited column.
        g_->SelectCol(g_->aCols[0]);
        if (std::string(p.name) != "double click")
            g_->SelectCol(col_);
        edits.clear();
        posts_.clear();
        p.start();
        EXPECT_TRUE(txbrowsetest::GridSound(*g_));
        ASSERT_EQ(edits.size(), 1u);
        EXPECT_EQ(g_->SelectedCol(), col_);
        const auto c = g_->aCellCoor(2, 2);
        // The position handed over is 23 pixels below the cell's top, which is 3 pixels above the
        // next row, and at the cell's left edge.
        EXPECT_EQ(edits[0].y, c[0] + 26 - 3);
        EXPECT_EQ(edits[0].x, c[1]);
        EXPECT_EQ(edits[0].key, p.key);
        EXPECT_EQ(edits[0].col, col_);
        ASSERT_EQ(posts_.size(), 1u);
        EXPECT_EQ(posts_[0].value, dbf::Value(41));
        EXPECT_EQ(posts_[0].key, 13);
        EXPECT_EQ(Stored(2), dbf::Value(41)) << "the source's default write";
        ++n;
    }
    EXPECT_EQ(n, 4);
}

TEST_F(Edit, NilFromEditBlockPostsEscapeAndWritesNothing) {
    col_->nEditType = kit::kEditButton;
    g_->SelectCol(col_);
    // A default Value is Nil, which stands for a cancelled edit: the post carries that Nil rather
    // than the old cell value.
    col_->bEditBlock = [](int, int, kit::TXBrwColumn&, int) { return dbf::Value(); };
    QTest::keyClick(g_, Qt::Key_Return);
    EXPECT_TRUE(txbrowsetest::GridSound(*g_));
    ASSERT_EQ(posts_.size(), 1u);
    EXPECT_TRUE(posts_[0].value.IsNil());
    EXPECT_EQ(posts_[0].key, 27);
    EXPECT_EQ(Stored(2), dbf::Value(2));
}

TEST_F(Edit, InCellEditorTypingEndsInPostEdit) {
    col_->nEditType = kit::kEditGetButton;
    g_->SelectCol(col_);
    int buttonEdits = 0;
    col_->bEditBlock = [&](int, int, kit::TXBrwColumn&, int) {
        ++buttonEdits;
        return dbf::Value();
    };
    // Typing opens the editor with the typed key; Enter ends it and writes.
    QTest::keyClick(g_, Qt::Key_7);
    auto* ed = g_->findChild<QLineEdit*>();
    ASSERT_NE(ed, nullptr);
    QTest::keyClicks(ed, "5");
    QTest::keyClick(ed, Qt::Key_Return);
    EXPECT_TRUE(txbrowsetest::GridSound(*g_));
    ASSERT_EQ(posts_.size(), 1u);
    // The key that opened the editor counts as its first character, so 7 and then 5 give 75. It is
    // posted as a number, not as the editor's text.
    EXPECT_EQ(posts_[0].value, dbf::Value(75));
    EXPECT_EQ(posts_[0].key, 13);
    EXPECT_EQ(Stored(2), dbf::Value(75));
    EXPECT_EQ(buttonEdits, 0);
    // Deferred deletes wait for the event loop, which does not run here. Delivering them now keeps
    // the next findChild from returning the finished editor.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Esc ends it with 27 and the unchanged value; nothing is written.
    QTest::keyClick(g_, Qt::Key_Return);
    ed = g_->findChild<QLineEdit*>();
    ASSERT_NE(ed, nullptr);
    EXPECT_EQ(ed->text(), "75");
    QTest::keyClicks(ed, "99");
    QTest::keyClick(ed, Qt::Key_Escape);
    EXPECT_TRUE(txbrowsetest::GridSound(*g_));
    ASSERT_EQ(posts_.size(), 2u);
    EXPECT_EQ(posts_[1].key, 27);
    // The 99 typed before Esc is dropped, so the post shows the value from before the edit. This
    // differs from a cancelled bEditBlock, which posts Nil.
    EXPECT_EQ(posts_[1].value, dbf::Value(75));
    EXPECT_EQ(Stored(2), dbf::Value(75));

    // The cell's button runs bEditBlock.
    QTest::mouseClick(g_, Qt::LeftButton, {}, ButtonCentre());
    EXPECT_TRUE(txbrowsetest::GridSound(*g_));
    EXPECT_EQ(buttonEdits, 1);
    ASSERT_EQ(posts_.size(), 3u);
    // The counting lambda returns Nil, so the button's edit also ends with 27.
    EXPECT_EQ(posts_[2].key, 27);
}

TEST_F(Edit, CheckColumnTogglesWithSpaceAndDoubleClick) {
    testsupport::TempDir dir;
    const std::string on = (dir / "on.bmp").string(), off = (dir / "off.bmp").string();
    // Green is the picture for true and red the one for false, so a single pixel at the cell's
    // centre tells which state is drawn.
    QImage bmp(8, 8, QImage::Format_RGB32);
    bmp.fill(QColor(0, 200, 0));
    ASSERT_TRUE(bmp.save(QString::fromStdString(on)));
    bmp.fill(QColor(200, 0, 0));
    ASSERT_TRUE(bmp.save(QString::fromStdString(off)));
    g_->SetArray(std::vector<std::vector<dbf::Value>>{{"a", true}, {"b", false}});
    // The column, its width and its post handler are set again after the second SetArray instead
    // of relying on those from SetUp.
    col_ = g_->aCols[1];
    col_->nWidth = 90;
    col_->SetCheck({on, off});
    EXPECT_EQ(col_->nEditType, kit::kEditToggle);
    col_->bOnPostEdit = [this](kit::TXBrwColumn& c, const dbf::Value& v, int key) {
        posts_.push_back({&c, v, key});
    };
    g_->SelectCol(col_);
    EXPECT_TRUE(txbrowsetest::GridSound(*g_));
    // Gives client coordinates, which the pixel checks use as they are; the double click below
    // adds the client rectangle's corner.
    auto centre = [&](int row) {
        const auto c = g_->aCellCoor(row, 2);
        return QPoint((c[1] + c[3]) / 2, (c[0] + c[2]) / 2);
    };
    EXPECT_EQ(Pixel(txbrowsetest::Shot(*g_), centre(1).x(), centre(1).y()), kit::nRGB(0, 200, 0));
    EXPECT_EQ(Pixel(txbrowsetest::Shot(*g_), centre(2).x(), centre(2).y()), kit::nRGB(200, 0, 0));

    QTest::keyClick(g_, Qt::Key_Space);
    EXPECT_TRUE(txbrowsetest::GridSound(*g_));
    ASSERT_EQ(posts_.size(), 1u);
    // The cursor is on row 1 after the new array, so the space turns that row's true into false.
    EXPECT_EQ(posts_[0].value, dbf::Value(false));
    EXPECT_EQ(posts_[0].key, 13);
    EXPECT_EQ(Pixel(txbrowsetest::Shot(*g_), centre(1).x(), centre(1).y()), kit::nRGB(200, 0, 0));

    QTest::mouseDClick(g_, Qt::LeftButton, {}, centre(2) + g_->ClientRect().topLeft());
    EXPECT_TRUE(txbrowsetest::GridSound(*g_));
    EXPECT_EQ(g_->KeyNo(), 2);
    ASSERT_EQ(posts_.size(), 2u);
    EXPECT_EQ(posts_[1].value, dbf::Value(true));
    EXPECT_EQ(Pixel(txbrowsetest::Shot(*g_), centre(2).x(), centre(2).y()), kit::nRGB(0, 200, 0));
    // Space in another column toggles nothing.
    g_->SelectCol(g_->aCols[0]);
    QTest::keyClick(g_, Qt::Key_Space);
    EXPECT_TRUE(txbrowsetest::GridSound(*g_));
    EXPECT_EQ(posts_.size(), 2u);
}

TEST_F(Edit, ClickMovesTheCursorBeforeLClickedAndKeysReachKeyDown) {
    // The starting values make a click that never reaches bLClicked fail: 0 is not row 3, the
    // column is null and the assertion result is a failure.
    long keyAtClick = 0;
    kit::TXBrwColumn* colAtClick = nullptr;
    ::testing::AssertionResult soundAtClick = ::testing::AssertionFailure() << "no click";
    g_->bLClicked = [&](int, int, int) {
        soundAtClick = txbrowsetest::GridSound(*g_); // before KeyNo puts the source back
        keyAtClick = g_->KeyNo();
        colAtClick = g_->SelectedCol();
    };
    std::vector<int> keys;
    g_->bKeyDown = [&](int key, int) { keys.push_back(key); };
    int changes = 0;
    g_->bChange = [&] { ++changes; };
    QTest::mouseClick(g_, Qt::LeftButton, {}, CellCentre(3, 2));
    EXPECT_TRUE(soundAtClick);
    EXPECT_TRUE(txbrowsetest::GridSound(*g_));
    EXPECT_EQ(keyAtClick, 3);
    EXPECT_EQ(colAtClick, g_->aCols[1]);
    EXPECT_EQ(g_->nRowSel, 3);
    EXPECT_EQ(changes, 1);
    QTest::keyClick(g_, Qt::Key_Return);
    QTest::keyClick(g_, Qt::Key_Up);
    EXPECT_TRUE(txbrowsetest::GridSound(*g_));
    // Both keys reach bKeyDown, and the handler does not stop the grid from acting on them: Up
    // still moves from row 3 to row 2. The two keys together add one bChange.
    EXPECT_EQ(keys, (std::vector<int>{13, kit::VK_UP}));
    EXPECT_EQ(g_->KeyNo(), 2);
    EXPECT_EQ(changes, 2);
}

} // namespace
