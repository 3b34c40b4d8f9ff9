/*
 * Drives the six-page folder of the main window with synthetic mouse events and checks what it
 * shows. Each test builds a whole FolderWindow, acts on the tabs, then reads the folder's state or
 * a picture of it painted on the spot. Tab numbers in the folder's own calls count from 1, while
 * TabRects and aDialogs are indexed from 0, so tab n is at n - 1.
 */
#include "designer/folder.h"
#include "designer/paint_tab.h"
#include "kit/tdialog.h"
#include "kit/tfolderex.h"
#include "kit/tfont.h"
#include "tests/designer/folder_fixture.h"

#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using designertest::FolderWindow;
using designertest::Shot;

// The same colour as the pane value 16764573 checked below, which packs red lowest: 157 + 206 *
// 256 + 255 * 65536.
const QColor kPageBack(157, 206, 255);

void MoveOver(QWidget& w, QPoint at) {
    QMouseEvent move(QEvent::MouseMove, QPointF(at), w.mapToGlobal(QPointF(at)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    // Sent directly rather than posted, so the folder has handled the move when this returns.
    QApplication::sendEvent(&w, &move);
}

std::vector<int> AlphaLevels(kit::TFolderEx& f) {
    Shot(f); // PAINTTAB sets the levels as the folder paints
    std::vector<int> levels;
    for (int n = 1; n <= f.nTabs(); ++n)
        levels.push_back(f.nAlphaLevel(n));
    return levels;
}

// Counts show and hide events, which catches a page that is hidden and shown again although it
// ends up visible. Returning false lets the watched widget still receive them.
class ShowCounter : public QObject {
public:
    int events = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        events += e->type() == QEvent::Show || e->type() == QEvent::Hide;
        return false;
    }
};

TEST(Folder, BuiltWithItsSettings) {
    FolderWindow w;
    kit::TFolderEx& f = *w.v.oFld1;
    EXPECT_EQ(f.geometry(), QRect(20, 20, 880, 590));
    const std::vector<std::string> prompts = {"&Design", "&Selection",      "&Var defines",
                                              "&Dialog", "Border-function", "B&ox-function"};
    EXPECT_EQ(f.aPrompts(), prompts);
    EXPECT_EQ(f.nFolderHeight, 30);
    EXPECT_EQ(f.nSeparator, 5);
    EXPECT_EQ(f.nOption, 1);
    ASSERT_EQ(f.aDialogs.size(), 6u);
    for (int n = 1; n <= 6; ++n) {
        EXPECT_EQ(f.bClrText(f, n), 128);
        EXPECT_EQ(f.aDialogs[n - 1]->nClrPane(), 16764573);
        EXPECT_EQ(f.aDialogs[n - 1]->isVisible(), n == 1);
        EXPECT_FALSE(f.HasAlphaPicture(n)); // "Magic" has no alpha channel
    }
    // Each tab carries the 32 x 32 picture "Magic": its width is in the tab's, and its pixels
    // (all but the key colour of its corner) are drawn 3 pixels in from the tab's left edge,
    // centred in the strip.
    const QImage magic = QImage(":/MAGIC").convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(magic.size(), QSize(32, 32));
    const QFontMetrics fm(w.v.oFontNormal->Font());
    const QImage shot = Shot(f);
    for (int n = 1; n <= 6; ++n) {
        SCOPED_TRACE(n);
        const QRect tab = f.TabRects()[n - 1];
        QString prompt = QString::fromStdString(prompts[n - 1]);
        // Picture 32, gap 4, the prompt without its & marks, and 20 more.
        EXPECT_EQ(tab.width(), 32 + 4 + fm.horizontalAdvance(prompt.remove('&')) + 20);
        // The picture is taller than the 30-pixel strip, so centring puts its top at -1. The loops
        // below leave out the outer two pixels on each side.
        const QPoint at(tab.x() + 3, tab.y() + (30 - 32) / 2);
        int opaque = 0, same = 0;
        for (int y = 2; y < 30; ++y)
            for (int x = 2; x < 30; ++x)
                if (magic.pixel(x, y) != magic.pixel(0, 0)) {
                    ++opaque;
                    same += shot.pixel(at + QPoint(x, y)) == magic.pixel(x, y);
                }
        ASSERT_GT(opaque, 100);
        // A tenth of the pixels may differ, so the match need not be exact.
        EXPECT_GT(same, opaque * 9 / 10);
    }
    EXPECT_GE(f.aDialogs[0]->y(), 31); // below the 30-pixel strip
    EXPECT_TRUE(w.alerts.empty());
}

TEST(Folder, PictureFullOnlyForTheSelectedAndTheHoveredTab) {
    FolderWindow w;
    kit::TFolderEx& f = *w.v.oFld1;
    EXPECT_EQ(AlphaLevels(f), (std::vector<int>{255, 50, 50, 50, 50, 50}));
    // Index 3 is the fourth tab, hence nOver 4.
    MoveOver(f, f.TabRects()[3].center());
    EXPECT_EQ(f.nOver, 4);
    EXPECT_EQ(AlphaLevels(f), (std::vector<int>{255, 50, 50, 255, 50, 50}));
    MoveOver(f, f.TabRects()[0].center()); // over the selected tab
    EXPECT_EQ(AlphaLevels(f), (std::vector<int>{255, 50, 50, 50, 50, 50}));
    // The leave event ends the hover, so that only the selected tab counts in the check after the
    // click.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&f, &leave);
    QTest::mouseClick(&f, Qt::LeftButton, {}, f.TabRects()[2].center());
    QApplication::sendEvent(&f, &leave);
    EXPECT_EQ(AlphaLevels(f), (std::vector<int>{50, 50, 255, 50, 50, 50}));
    // PAINTTAB gives a new brush of the tab's size each time.
    const QBrush b = designer::PAINTTAB(f, 2);
    EXPECT_EQ(b.textureImage().size(), QSize(f.TabRects()[1].width(), 30));
}

TEST(Folder, ClickingTheSelectedTabDoesNothing) {
    FolderWindow w;
    kit::TFolderEx& f = *w.v.oFld1;
    ShowCounter page1;
    f.aDialogs[0]->installEventFilter(&page1);
    QTest::mouseClick(&f, Qt::LeftButton, {}, f.TabRects()[0].center());
    EXPECT_EQ(page1.events, 0);
    EXPECT_EQ(f.nOption, 1);
    EXPECT_TRUE(f.aDialogs[0]->isVisible());
    QTest::mouseClick(&f, Qt::LeftButton, {}, f.TabRects()[1].center());
    EXPECT_EQ(f.nOption, 2);
    EXPECT_FALSE(f.aDialogs[0]->isVisible());
    EXPECT_TRUE(f.aDialogs[1]->isVisible());
}

TEST(Folder, EveryPageShowsThePageColourWhereFree) {
    FolderWindow w;
    kit::TFolderEx& f = *w.v.oFld1;
    for (int n = 1; n <= 6; ++n) {
        QTest::mouseClick(&f, Qt::LeftButton, {}, f.TabRects()[n - 1].center());
        ASSERT_EQ(f.nOption, n);
        const QImage img = Shot(f);
        const QRect page = f.aDialogs[n - 1]->geometry();
        // Three points near the page's edges, taken from its geometry within the folder because
        // the shot is of the whole folder.
        for (QPoint free : {page.bottomRight() - QPoint(15, 15), page.topLeft() + QPoint(5, 5),
                            QPoint(page.left() + 10, page.bottom() - 10)})
            EXPECT_EQ(img.pixelColor(free), kPageBack) << "page " << n;
    }
}

} // namespace
