/*
 * Checks a radio group bound to a value through a getter and a setter, with an action that runs on
 * a change. The group reads the bound value when it is created and sets it when another item is
 * chosen by mouse or keyboard. The action logs the bound value itself, so the log shows how often
 * it ran and also that the setter had already run. A second fixture puts a field and a button
 * around the group for the tab order and arrow key tests.
 */
#include "kit/tradmenu.h"
#include "tests/support/keyboard.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using testsupport::KeyToFocus;

class RadMenuTest : public ::testing::Test {
protected:
    // A failed assertion here keeps the test body from running, so no test clicks on a host that
    // never appeared.
    void SetUp() override {
        host.resize(300, 200);
        host.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    }
    std::unique_ptr<kit::TRadMenu> Make() {
        return std::make_unique<kit::TRadMenu>(
            &host, [this] { return bound; }, [this](int n) { bound = n; },
            std::vector<std::string>{"0  TILED", "1  STRETCH", "2  FILL"},
            kit::TRadMenu::Column(105, 20, 120, 20, 3),
            [this] { changes.push_back(bound.AsNumber()); }, 0, 16769990);
    }
    void Click(kit::TRadMenu& r, int item) {
        // Items are numbered from 1, and the point is relative to the item, not to the host.
        QTest::mouseClick(r.Item(item), Qt::LeftButton, {}, QPoint(8, 10));
    }
    QWidget host;
    // Starts unset. A test that wants a marked item must assign it before Make(), because creation
    // reads it.
    dbf::Value bound;
    std::vector<double> changes; // the bound index each time the change action ran
};

TEST_F(RadMenuTest, CreationMarksTheBoundItemNoneForAnUnmatchedIndexAndSetsAnUnsetOne) {
    struct Case {
        dbf::Value start;
        int marked;
        std::vector<double> changes;
    };
    // The unset case comes last: the check after the loop reads the index that it left in `bound`.
    // The 2.5 case shows that a fraction is not rounded to a neighbouring item.
    const std::vector<Case> cases = {
        {dbf::Value(2), 2, {}},           {dbf::Value(7), 0, {}}, {dbf::Value(0), 0, {}},
        {dbf::Value::Num(2.5, 1), 0, {}}, {dbf::Value(), 1, {1}}, // unset: set to 1 and the change
                                                                  // action runs at once
    };
    for (const Case& c : cases) {
        bound = c.start;
        // Must come before Make(), since creation with an unset value already runs the action.
        changes.clear();
        auto r = Make();
        EXPECT_EQ(r->nOption(), c.marked) << c.start.AsNumber();
        EXPECT_EQ(changes, c.changes) << c.start.AsNumber();
        // Counts the checked buttons themselves, as nOption() alone would not reveal a second
        // button shown as checked.
        int checked = 0;
        for (int i = 1; i <= r->Count(); ++i)
            checked += r->Item(i)->isChecked();
        EXPECT_EQ(checked, c.marked ? 1 : 0);
    }
    EXPECT_EQ(bound, dbf::Value(1));
}

TEST_F(RadMenuTest, ChangeActionRunsOnlyForAnotherItemAfterTheIndexIsSet) {
    bound = 2;
    auto r = Make();
    Click(*r, 3);
    EXPECT_EQ(bound, dbf::Value(3));
    EXPECT_EQ(r->nOption(), 3);
    EXPECT_EQ(changes, (std::vector<double>{3}));

    Click(*r, 3); // the marked item again: nothing
    EXPECT_EQ(changes.size(), 1u);
    EXPECT_EQ(r->nOption(), 3);

    Click(*r, 1);
    EXPECT_EQ(changes, (std::vector<double>{3, 1}));
}

TEST_F(RadMenuTest, WithNoItemMarkedAnyItemIsAnotherItem) {
    // Outside 1 to 3, so nothing is marked and even item 1 counts as a change.
    bound = 9;
    auto r = Make();
    Click(*r, 1);
    EXPECT_EQ(bound, dbf::Value(1));
    EXPECT_EQ(changes, (std::vector<double>{1}));
    EXPECT_EQ(r->nOption(), 1);
}

// A field before the group and a button after it, so that Tab has somewhere to come from and
// to go to.
class RadMenuKeysTest : public RadMenuTest {
protected:
    // Qt's default tab order follows the order in which the children are created, so the field
    // must exist before the group. The host is already visible by now, and a child added to a
    // visible parent stays hidden until it is shown.
    void SetUp() override {
        RadMenuTest::SetUp();
        before = new QLineEdit(&host);
        before->setGeometry(20, 20, 100, 24);
        before->show();
    }
    std::unique_ptr<kit::TRadMenu> MakeBetween() {
        auto r = Make();
        // Created after the group so that it follows the group in the tab order.
        after = new QPushButton("after", &host);
        after->setGeometry(200, 20, 60, 24);
        after->show();
        host.activateWindow();
        // Keyboard focus needs an active window. This is an EXPECT because gtest's ASSERT macros
        // cannot be used in a function that returns a value.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&host));
        before->setFocus();
        return r;
    }
    // Both are owned by the host, which deletes them as its children.
    QLineEdit* before = nullptr;
    QPushButton* after = nullptr;
};

TEST_F(RadMenuKeysTest, TabEntersTheGroupAtItsMarkedItemOnly) {
    bound = 3;
    auto r = MakeBetween();
    KeyToFocus(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), r->Item(3));
    KeyToFocus(Qt::Key_Tab); // the group is one tab stop
    EXPECT_EQ(QApplication::focusWidget(), after);
    KeyToFocus(Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), r->Item(3));
    KeyToFocus(Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), before);
    EXPECT_TRUE(changes.empty());
}

TEST_F(RadMenuKeysTest, ArrowsMoveRoundTheGroupAndChooseAsAClickDoes) {
    bound = 2;
    auto r = MakeBetween();
    KeyToFocus(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), r->Item(2));
    struct Step {
        int key;
        int item; // focused, marked and bound afterwards
    };
    // Starting from item 2: Down gives 3, Down wraps to 1, Up wraps back to 3, Left steps back
    // like Up to 2, and Right steps on like Down to 3.
    const Step steps[] = {{Qt::Key_Down, 3},
                          {Qt::Key_Down, 1},
                          {Qt::Key_Up, 3},
                          {Qt::Key_Left, 2},
                          {Qt::Key_Right, 3}};
    std::vector<double> expected;
    for (const Step& s : steps) {
        KeyToFocus(s.key);
        EXPECT_EQ(QApplication::focusWidget(), r->Item(s.item)) << s.key;
        EXPECT_EQ(r->nOption(), s.item) << s.key;
        EXPECT_EQ(bound, dbf::Value(s.item)) << s.key;
        // Each move must run the action exactly once, so the log ends as 3, 1, 3, 2, 3.
        expected.push_back(s.item);
    }
    EXPECT_EQ(changes, expected);
    // After a move, Tab still enters at the item now marked.
    after->setFocus();
    KeyToFocus(Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), r->Item(3));
}

TEST_F(RadMenuKeysTest, WithNoItemMarkedTabEntersAtTheFirstAndSpaceChoosesIt) {
    bound = 7;
    auto r = MakeBetween();
    KeyToFocus(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), r->Item(1));
    EXPECT_EQ(r->nOption(), 0); // entering chooses nothing
    EXPECT_TRUE(changes.empty());
    KeyToFocus(Qt::Key_Space);
    EXPECT_EQ(r->nOption(), 1);
    EXPECT_EQ(changes, (std::vector<double>{1}));
    KeyToFocus(Qt::Key_Space); // the marked item again: nothing
    EXPECT_EQ(changes.size(), 1u);
}

} // namespace
