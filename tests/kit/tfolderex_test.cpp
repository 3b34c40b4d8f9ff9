/*
 * Checks the tab folder from its geometry up to its behaviour. The first tests call free functions
 * that place the tabs, find the tab under a point, strip the marks from prompts and supply the
 * faces. The fixture then puts a folder with three tabs on a shown window, sends it mouse events
 * and reads the outcome from public fields and grabbed pixels. Tabs are numbered from 1, with 0
 * for none, while aDialogs and TabRects() are indexed from 0, hence the n - 1 between them.
 */
#include "kit/color.h"
#include "kit/tbrush.h"
#include "kit/tdialog.h"
#include "kit/tfolderex.h"

#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>
#include <map>

namespace {

// Two different colours, so that a grabbed pixel tells the window behind the strip from a page.
const QColor kStrip(198, 227, 255);
const QColor kPage(157, 206, 255);

void MoveOver(QWidget& w, QPoint at) {
    // Delivered straight to the widget, so the test does not depend on where the real pointer is.
    QMouseEvent move(QEvent::MouseMove, QPointF(at), w.mapToGlobal(QPointF(at)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&w, &move);
}

void Leave(QWidget& w) {
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&w, &leave);
}

// Counts the show and hide events of a widget.
class ShowCounter : public QObject {
public:
    int shows = 0, hides = 0;
    // Returning false lets the event go on to the widget, so counting does not change its
    // behaviour.
    bool eventFilter(QObject*, QEvent* e) override {
        shows += e->type() == QEvent::Show;
        hides += e->type() == QEvent::Hide;
        return false;
    }
};

// Counts the left-button presses that reach a widget.
class PressCounter : public QObject {
public:
    int presses = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        presses += e->type() == QEvent::MouseButtonPress;
        return false;
    }
};

TEST(FolderGeometry, TabsFromPictureWidthPromptWidthAndSeparator) {
    // Each tab starts one separator after the end of the one before: 5 + 106 + 5 = 116, then 116 +
    // 116 + 5 = 237.
    const auto tabs = kit::FolderTabRects({32, 32, 0}, {50, 60, 40}, 5, 30);
    ASSERT_EQ(tabs.size(), 3u);
    EXPECT_EQ(tabs[0], QRect(5, 1, 106, 30)); // 32 + 4 + 50 + 20
    EXPECT_EQ(tabs[1], QRect(116, 1, 116, 30));
    EXPECT_EQ(tabs[2], QRect(237, 1, 64, 30)); // no picture: 4 + 40 + 20
}

TEST(FolderGeometry, HitTestIncludesBothEnds) {
    // Tab 1 is hit from x 5 up to and including 5 + 106 = 111, one column more than QRect::right()
    // gives. The separator of 5 therefore leaves only columns 112 to 115 without a tab. In height
    // the range is 1 to 1 + 30 = 31.
    const auto tabs = kit::FolderTabRects({32, 32}, {50, 60}, 5, 30);
    struct Case {
        QPoint at;
        int tab;
    } cases[] = {
        {{5, 1}, 1},    {{111, 31}, 1}, // left/top and left + width/top + height
        {{112, 10}, 0},                 // in the separator
        {{116, 10}, 2}, {{232, 31}, 2}, {{150, 32}, 0}, {{150, 0}, 0}, {{4, 10}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(kit::FolderTabAt(tabs, 30, c.at), c.tab) << c.at.x() << "," << c.at.y();
}

TEST(FolderGeometry, PromptWithoutItsMarks) {
    EXPECT_EQ(kit::TabPromptText("&Design"), "Design");
    EXPECT_EQ(kit::TabPromptText("B&ox-function"), "Box-function");
    EXPECT_EQ(kit::TabPromptText("Border-function"), "Border-function");
    // A doubled ampersand stands for one real ampersand; a single one is only a mark and
    // disappears.
    EXPECT_EQ(kit::TabPromptText("a&&b"), "a&b");
}

TEST(FolderFaces, DefaultFacesByState) {
    using kit::TabState;
    // A face is a list of colour bands from the top down, and split is the first band's share of
    // the height, here a quarter. The disabled face has a single band.
    EXPECT_EQ(kit::FolderTabFace(TabState::Selected)[0].top, kit::nRGB(255, 215, 0));
    EXPECT_EQ(kit::FolderTabFace(TabState::Selected)[0].split, 0.25);
    EXPECT_EQ(kit::FolderTabFace(TabState::SelectedOver)[0].top, kit::nRGB(200, 200, 200));
    EXPECT_EQ(kit::FolderTabFace(TabState::Over)[0].bottom, kit::nRGB(100, 149, 237));
    EXPECT_EQ(kit::FolderTabFace(TabState::Normal)[1].bottom, kit::nRGB(200, 200, 200));
    EXPECT_EQ(kit::FolderTabFace(TabState::Disabled).size(), 1u);
}

class FolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The strip between the tabs shows the window's colour, so it has to be set on the host.
        QPalette pal = host.palette();
        pal.setColor(QPalette::Window, kStrip);
        host.setPalette(pal);
        host.resize(700, 400);
        oFld = new kit::TFolderEx(&host, 20, 20, 600, 300, {"&One", "&Two", "Three"},
                                  {"Magic", "Exit", "Magic"});
        oFld->nFolderHeight = 30;
        oFld->nSeparator = 5;
        // Red is the lowest byte, so 128 is the maroon (128, 0, 0) that the prompt test searches
        // for.
        oFld->bClrText = [](kit::TFolderEx&, int) { return 128L; };
        for (kit::TDialog* page : oFld->aDialogs)
            page->SetBrush(kit::TBrush(kit::NumberFromColor(kPage)));
        host.show();
        // Pixels and focus on a window not yet on screen would be unreliable; a failure here also
        // keeps the test body from running.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    }
    QPoint TabCentre(int n) const { return oFld->TabRects()[n - 1].center(); }
    QImage Shot() const { return oFld->grab().toImage(); }

    QWidget host;
    kit::TFolderEx* oFld = nullptr;
};

TEST_F(FolderTest, HoverSetsOverAndLeavingClearsIt) {
    EXPECT_EQ(oFld->nOver, 0);
    MoveOver(*oFld, TabCentre(2));
    EXPECT_EQ(oFld->nOver, 2);
    const QRect t2 = oFld->TabRects()[1];
    // right() is the last column inside the tab and one more still counts as a hit, so right() + 3
    // is well within the separator.
    MoveOver(*oFld, QPoint(t2.right() + 3, 10)); // between tabs 2 and 3
    EXPECT_EQ(oFld->nOver, 0);
    MoveOver(*oFld, TabCentre(3));
    EXPECT_EQ(oFld->nOver, 3);
    Leave(*oFld);
    EXPECT_EQ(oFld->nOver, 0);
    MoveOver(*oFld, TabCentre(1));
    // Qt sends a widget no leave event when the mouse moves on to one of its children, so the
    // folder has to clear nOver when the page is entered.
    QEvent enter(QEvent::Enter); // the mouse goes on to the page
    QApplication::sendEvent(oFld->aDialogs[0], &enter);
    EXPECT_EQ(oFld->nOver, 0);
}

TEST_F(FolderTest, FaceFollowsTheMouseAndTheSelection) {
    const QRect t1 = oFld->TabRects()[0], t2 = oFld->TabRects()[1];
    // The first row of the face below the outline, halfway across.
    auto top = [&](const QRect& t) { return Shot().pixelColor(t.center().x(), t.y() + 1); };
    // The row lies slightly inside a colour gradient, so these tests accept a range around the
    // expected colour. Each call of top grabs a new picture and so sees the current state.
    auto gold = [](QColor c) { return c.red() > 240 && c.green() > 200 && c.blue() < 20; };
    auto white = [](QColor c) { return c.red() > 240 && c.green() > 240 && c.blue() > 240; };
    auto grey = [](QColor c) {
        return c.red() <= 205 && c.red() == c.green() && c.red() == c.blue();
    };
    EXPECT_TRUE(gold(top(t1))) << "selected";
    EXPECT_TRUE(white(top(t2))) << "normal";
    // Hovering alone selects nothing: tab 2 changes its face while tab 1 stays gold.
    MoveOver(*oFld, t2.center());
    EXPECT_EQ(top(t2), QColor(100, 149, 237)) << "hovered: blue top quarter";
    EXPECT_TRUE(gold(top(t1)));
    MoveOver(*oFld, t1.center());
    EXPECT_TRUE(grey(top(t1))) << "selected and hovered";
    EXPECT_TRUE(white(top(t2)));
    Leave(*oFld);
    EXPECT_TRUE(gold(top(t1)));
    EXPECT_TRUE(white(top(t2)));
}

TEST_F(FolderTest, StripShowsTheWindowBetweenTabsAndPromptsTheirColour) {
    const QImage img = Shot();
    const QRect t1 = oFld->TabRects()[0];
    EXPECT_EQ(img.pixelColor(t1.right() + 3, 15), kStrip);
    EXPECT_EQ(img.pixelColor(590, 10), kStrip); // right of the last tab
    // The prompt of tab 1 is drawn in maroon.
    bool maroon = false;
    // Starts 36 columns in, behind the picture of 32 and the gap of 4, so that a picture pixel
    // cannot pass for text. One exact match is enough, since smoothed letter edges have mixed
    // colours.
    for (int x = t1.x() + 36; x < t1.right(); ++x)
        for (int y = t1.y(); y < t1.bottom(); ++y)
            maroon |= img.pixelColor(x, y) == QColor(128, 0, 0);
    EXPECT_TRUE(maroon);
    // Below the strip the page colour, also where the selected tab opens into its page.
    EXPECT_EQ(img.pixelColor(300, 200), kPage);
    EXPECT_EQ(img.pixelColor(t1.center().x(), oFld->nFolderHeight + 1), kPage);
    // Under a tab that is not selected, the same row must not have the page colour, so the opening
    // belongs to the selected tab alone.
    EXPECT_NE(img.pixelColor(oFld->TabRects()[1].center().x(), oFld->nFolderHeight + 1), kPage);
}

TEST_F(FolderTest, ClickSelectsAnotherTabAndTheSelectedOneDoesNothing) {
    ShowCounter page1, page2;
    // Installed after SetUp has shown the window, so the first showing of page 1 is not counted.
    oFld->aDialogs[0]->installEventFilter(&page1);
    oFld->aDialogs[1]->installEventFilter(&page2);
    QTest::mouseClick(oFld, Qt::LeftButton, {}, TabCentre(1));
    // The sum also catches a page that is hidden and shown again, which its final state would not
    // reveal.
    EXPECT_EQ(page1.shows + page1.hides, 0);
    QTest::mouseClick(oFld, Qt::LeftButton, {}, TabCentre(2));
    EXPECT_EQ(oFld->nOption, 2);
    EXPECT_FALSE(oFld->aDialogs[0]->isVisible());
    EXPECT_TRUE(oFld->aDialogs[1]->isVisible());
    EXPECT_EQ(page2.shows, 1);
    EXPECT_EQ(oFld->aDialogs[1]->geometry(), oFld->PageRect());
    // The page must leave the strip and the row below it free: with a height of 30 it starts at
    // row 31 or lower.
    EXPECT_GE(oFld->PageRect().top(), oFld->nFolderHeight + 1);
    QTest::mouseClick(oFld, Qt::LeftButton, {}, TabCentre(2));
    EXPECT_EQ(page2.shows, 1);
    EXPECT_EQ(page2.hides, 0);
    QTest::mouseClick(oFld, Qt::LeftButton, {}, QPoint(590, 10)); // beside the tabs
    EXPECT_EQ(oFld->nOption, 2);
}

// A press on the folder is the folder's: neither on a tab, beside the tabs nor on a page does
// it reach the window the folder stands on (the main window would take the mouse capture).
TEST_F(FolderTest, PressesStayWithTheFolder) {
    PressCounter onHost;
    // Qt hands a mouse press that a widget ignores on to its parent, so a press ignored by the
    // folder or a page would be counted here.
    host.installEventFilter(&onHost);
    QTest::mousePress(oFld, Qt::LeftButton, {}, TabCentre(2));
    QTest::mouseRelease(oFld, Qt::LeftButton, {}, TabCentre(2));
    QTest::mousePress(oFld, Qt::LeftButton, {}, QPoint(590, 3)); // beside the tabs
    QTest::mouseRelease(oFld, Qt::LeftButton, {}, QPoint(590, 3));
    // The click on tab 2 has made this the visible page.
    QTest::mousePress(oFld->aDialogs[1], Qt::LeftButton, {}, QPoint(100, 100));
    QTest::mouseRelease(oFld->aDialogs[1], Qt::LeftButton, {}, QPoint(100, 100));
    EXPECT_EQ(oFld->nOption, 2);
    EXPECT_EQ(onHost.presses, 0);
}

TEST_F(FolderTest, PicturesByAlphaLevelOnlyWhenTheyHaveAlpha) {
    // The comparison needs one picture without alpha and one with it, so the test stops if the
    // resources differ from that.
    ASSERT_FALSE(oFld->HasAlphaPicture(1)); // Magic: 24 bits
    ASSERT_TRUE(oFld->HasAlphaPicture(2));  // Exit: 32 bits with alpha
    auto picture = [&](int n) {
        const QRect t = oFld->TabRects()[n - 1];
        // Cuts out the 32 by 32 picture, 3 columns into the tab and centred in height. For a tab
        // height of 30 the offset is (30 - 32) / 2 = -1, so the cut starts one row above the tab.
        return Shot().copy(t.x() + 3, t.y() + (oFld->nFolderHeight - 32) / 2, 32, 32);
    };
    const QImage magicFull = picture(1), exitFull = picture(2);
    oFld->SetAlphaLevel(1, 50);
    oFld->SetAlphaLevel(2, 50);
    EXPECT_EQ(oFld->nAlphaLevel(2), 50);
    EXPECT_EQ(picture(1), magicFull);
    EXPECT_NE(picture(2), exitFull);
    // Numbers outside 1 to 3 are ignored. Tab 1 has stored its 50 although its picture did not
    // change, and tab 3, which was not set, still has 255.
    oFld->SetAlphaLevel(0, 10);
    oFld->SetAlphaLevel(4, 10);
    EXPECT_EQ(oFld->nAlphaLevel(1), 50);
    EXPECT_EQ(oFld->nAlphaLevel(3), 255);
}

TEST_F(FolderTest, TabBrushAskedForEveryTabAtEveryPaint) {
    std::map<int, int> asked;
    oFld->bClrTabs = [&](kit::TFolderEx& f, int n) {
        ++asked[n];
        return f.SetFldColors(n);
    };
    Shot();
    // One grab is one paint. Comparing the whole map shows one request for each tab and none for
    // another number such as 0 or 4.
    EXPECT_EQ(asked, (std::map<int, int>{{1, 1}, {2, 1}, {3, 1}}));
    const QBrush b = oFld->SetFldColors(2);
    // The brush holds a ready picture of the face, as wide as the tab and as high as the strip.
    EXPECT_EQ(b.textureImage().size(), QSize(oFld->TabRects()[1].width(), 30));
}

TEST_F(FolderTest, FolderCutToRoundedCorners) {
    const QRegion region = oFld->mask();
    EXPECT_FALSE(region.contains(QPoint(0, 0)));
    // The last pixel of the 600 by 300 folder. The cut is small: 3 pixels in from the corner and
    // along the middle of the top side, the folder is whole.
    EXPECT_FALSE(region.contains(QPoint(599, 299)));
    EXPECT_TRUE(region.contains(QPoint(3, 3)));
    EXPECT_TRUE(region.contains(QPoint(300, 0)));
}

} // namespace
