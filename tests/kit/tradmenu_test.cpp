#include "kit/tradmenu.h"

#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class RadMenuTest : public ::testing::Test {
protected:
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
        QTest::mouseClick(r.Item(item), Qt::LeftButton, {}, QPoint(8, 10));
    }
    QWidget host;
    dbf::Value bound;
    std::vector<double> changes; // the bound index each time the change action ran
};

TEST_F(RadMenuTest, CreationMarksTheBoundItemNoneForAnUnmatchedIndexAndSetsAnUnsetOne) {
    struct Case {
        dbf::Value start;
        int marked;
        std::vector<double> changes;
    };
    const std::vector<Case> cases = {
        {dbf::Value(2), 2, {}},           {dbf::Value(7), 0, {}}, {dbf::Value(0), 0, {}},
        {dbf::Value::Num(2.5, 1), 0, {}}, {dbf::Value(), 1, {1}}, // unset: set to 1 and the change
                                                                  // action runs at once
    };
    for (const Case& c : cases) {
        bound = c.start;
        changes.clear();
        auto r = Make();
        EXPECT_EQ(r->nOption(), c.marked) << c.start.AsNumber();
        EXPECT_EQ(changes, c.changes) << c.start.AsNumber();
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
    bound = 9;
    auto r = Make();
    Click(*r, 1);
    EXPECT_EQ(bound, dbf::Value(1));
    EXPECT_EQ(changes, (std::vector<double>{1}));
    EXPECT_EQ(r->nOption(), 1);
}

} // namespace
