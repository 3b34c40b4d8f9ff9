/*
 * Builds the designer's main window as the start-up does, drives it with simulated mouse and
 * keyboard input, and checks the result in widget state, rendered pixels and table records. SetUp
 * gives each test fresh tables and a fresh window, and the builders share one values object
 * through which fonts and settings reach the controls. Hover tests send events straight to a
 * widget, while colours are read back from a grabbed image. Stored modes are checked twice, in the
 * values object and in the record on disk, because the two count from different bases. TearDown
 * drops the window before the tables are closed.
 */
#include "designer/background_radio.h"
#include "designer/caption_buttons.h"
#include "designer/exit_button.h"
#include "designer/fonts.h"
#include "designer/legend.h"
#include "designer/main_window.h"
#include "designer/window_mouse.h"
#include "designer/window_size.h"
#include "kit/tbtnbmp.h"
#include "kit/tfont.h"
#include "kit/tradmenu.h"
#include "kit/tsay.h"
#include "kit/twindow.h"
#include "store/store.h"
#include "tests/designer/tables.h"
#include "tests/support/keyboard.h"
#include "tests/support/test_support.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The same colour appears below as the number 16769990, with blue in the high byte: 255 * 65536 +
// 227 * 256 + 198.
const QColor kWindowBack(198, 227, 255);

// Delivers the move directly to the widget, so the real pointer stays where it is and the handler
// has finished when this returns. No button is held, which makes it a hover and not a drag.
void MoveOver(QWidget& w, QPoint at) {
    QMouseEvent move(QEvent::MouseMove, QPointF(at), w.mapToGlobal(QPointF(at)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&w, &move);
}

// The counterpart of MoveOver. As that move was synthetic, no leave event follows from it, and a
// test has to send this one to end the hover.
void Leave(QWidget& w) {
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&w, &leave);
}

// The coordinates are the widget's own, not the window's. Each call renders the widget anew, so it
// shows the state after the last event without waiting for a paint.
QColor PixelAt(QWidget& w, int x, int y) {
    return w.grab().toImage().pixelColor(x, y);
}

// The main window as the start-up builds it (without the folder), over tables in a temporary
// folder, sized for a 1920 x 1017 full-screen client area and shown.
class MainWindowTest : public ::testing::Test {
protected:
    // The order matters: the folder is entered before the tables are made in it, the values are
    // loaded before the fonts and window that take them, and the window exists before its
    // controls. A fatal failure here makes the test body be skipped, but TearDown still runs.
    void SetUp() override {
        dir.Enter();
        designertest::MakeTables(2);
        store::StartUpLoad(v, QCoreApplication::applicationFilePath().toStdString());
        designer::CreateFonts(v);
        oWnd = designer::CreateMainWindow(v, designer::MainWindowSize(QSize(1920, 1017)));
        designer::InstallMouseRules(*oWnd);
        caption = designer::CreateCaptionButtons(v, *oWnd);
        designer::CreateLegend(v, *oWnd);
        radio = designer::CreateBackgroundRadio(v, *oWnd);
        exitButton = designer::CreateExitButton(v, *oWnd);
        // Installed before Activate, so that the init step is in place when the window starts.
        designer::InstallInit(*oWnd);
        oWnd->Activate(false);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(oWnd.get()));
    }
    void TearDown() override {
        // The window and its controls go first, while the values and tables they were built over
        // are still there. Tests must not use the control pointers below after this.
        oWnd.reset();
        store::CloseAll(v);
    }

    // Declared first so that it is destroyed last, after the values and the window.
    testsupport::TempDir dir;
    store::Values v;
    std::unique_ptr<kit::TWindow> oWnd;
    // The fixture deletes none of the controls it points to here and below; it owns just the
    // window.
    designer::CaptionButtons caption;
    kit::TRadMenu* radio = nullptr;
    kit::TBtnBmp* exitButton = nullptr;
};

TEST_F(MainWindowTest, RegionCutsTheCornersAndTheFrameSurvivesRepaints) {
    const int W = oWnd->width(), H = oWnd->height();
    // A client area of 1920 x 1017 gives this size. The sample points below depend on it, so a
    // wrong size stops the test here instead of failing at many pixels.
    ASSERT_EQ(W, 1575);
    ASSERT_EQ(H, 916);
    const QRegion region = oWnd->mask();
    // Besides the four extreme corner pixels, two points slightly further in must be cut as well,
    // so a region that drops single corner pixels is not enough.
    for (QPoint cut : {QPoint(0, 0), QPoint(W - 1, 0), QPoint(0, H - 1), QPoint(W - 1, H - 1),
                       QPoint(2, 2), QPoint(W - 2, H - 2)})
        EXPECT_FALSE(region.contains(cut)) << cut.x() << "," << cut.y();
    // The middle of each edge stays in the region, and (10, 10) shows that the cut at the corner
    // is small.
    for (QPoint kept : {QPoint(W / 2, 0), QPoint(W / 2, H - 1), QPoint(0, H / 2),
                        QPoint(W - 1, H / 2), QPoint(10, 10)})
        EXPECT_TRUE(region.contains(kept)) << kept.x() << "," << kept.y();

    // The frame is blue over the light blue background on all four sides, and it is drawn
    // again by every later paint of the window.
    for (int paint = 0; paint < 2; ++paint) {
        // A second round catches a frame that is drawn once at start-up and lost at the next
        // paint.
        oWnd->update();
        const QImage shot = oWnd->grab().toImage();
        for (QPoint frame :
             {QPoint(W / 2, 2), QPoint(W / 2, H - 4), QPoint(2, H / 2), QPoint(W - 4, H / 2)}) {
            const QColor c = shot.pixelColor(frame);
            // Red is what tells the frame from the background, since both have blue at 255: the
            // background's red is 198, far above 80.
            EXPECT_LT(c.red(), 80) << frame.x() << "," << frame.y();
            EXPECT_EQ(c.blue(), 255) << frame.x() << "," << frame.y();
        }
        // These two points lie inside the frame and away from the labels, which start at x 910, so
        // plain background must show.
        EXPECT_EQ(shot.pixelColor(W / 2, 12), kWindowBack);
        EXPECT_EQ(shot.pixelColor(600, H / 2), kWindowBack);
    }
}

TEST_F(MainWindowTest, PressCapturesOnTheTopStripAndNearTheRightAndBottomEdges) {
    const int W = oWnd->width(), H = oWnd->height();
    struct Case {
        QPoint at;
        bool captures;
    };
    // The top strip ends between y 24 and y 25. The last two points lie below it, so their capture
    // can come just from the right edge (x 1565 of 1575) and the bottom edge (y 906 of 916).
    for (const Case c : {Case{{100, 24}, true}, Case{{100, 25}, false}, Case{{100, 26}, false},
                         Case{{W - 10, 26}, true}, Case{{600, H - 10}, true}}) {
        QTest::mousePress(oWnd.get(), Qt::LeftButton, {}, c.at);
        EXPECT_EQ(oWnd->HasCapture(), c.captures) << c.at.x() << "," << c.at.y();
        QTest::mouseRelease(oWnd.get(), Qt::LeftButton, {}, c.at);
        // The release has to give the capture up, otherwise the next case would start with the
        // mouse already captured.
        EXPECT_FALSE(oWnd->HasCapture());
    }
    EXPECT_EQ(oWnd->size(), QSize(W, H)); // neither moved nor resized
}

TEST_F(MainWindowTest, CaptionButtonsAreGreyUntilHoveredThenHoverAndRestColours) {
    const int W = oWnd->width();
    // With a width of 1575 the buttons start at x 1495 and 1529. Each is 32 wide, which leaves 2
    // pixels between them and 14 to the right edge.
    EXPECT_EQ(caption.minimise->geometry(), QRect(W - 80, 15, 32, 20));
    EXPECT_EQ(caption.close->geometry(), QRect(W - 46, 15, 32, 20));
    // "min.png" and "closew.png" found in the image folder although c_path1 is in capitals.
    EXPECT_FALSE(caption.minimise->Picture().isNull());
    EXPECT_FALSE(caption.close->Picture().isNull());
    const QColor grey(229, 229, 229), red(232, 17, 35);
    for (kit::TBtnBmp* b : {caption.minimise, caption.close}) {
        // The pane number holds blue in the high byte and red in the low one; for this grey, 229 *
        // 65536 + 229 * 256 + 229 = 15066597.
        EXPECT_EQ(b->nClrPane(), 15066597);
        EXPECT_EQ(PixelAt(*b, 1, 1), grey);
    }

    MoveOver(*caption.close, {16, 10});
    // 35 * 65536 + 17 * 256 + 232, the red above in number form.
    EXPECT_EQ(caption.close->nClrPane(), 2298344);
    EXPECT_EQ(PixelAt(*caption.close, 1, 1), red);
    Leave(*caption.close);
    // Leaving does not bring the first grey back: from now on the button rests in the window's own
    // colour and so blends into it.
    EXPECT_EQ(caption.close->nClrPane(), 16769990);
    EXPECT_EQ(PixelAt(*caption.close, 1, 1), kWindowBack);
    EXPECT_EQ(PixelAt(*caption.minimise, 1, 1), grey); // never hovered

    MoveOver(*caption.minimise, {16, 10});
    // The hover colour of this button equals its initial grey, so the move alone changes nothing
    // visible; the leave below proves that the hover was noticed.
    EXPECT_EQ(PixelAt(*caption.minimise, 1, 1), grey);
    Leave(*caption.minimise);
    EXPECT_EQ(PixelAt(*caption.minimise, 1, 1), kWindowBack);
}

TEST_F(MainWindowTest, MinimiseButtonMinimisesAndRestores) {
    // One button toggles both ways. The click is made by call and not by mouse position, so it
    // also works while the window is minimised.
    caption.minimise->click();
    EXPECT_TRUE(oWnd->IsIconic());
    caption.minimise->click();
    EXPECT_FALSE(oWnd->IsIconic());
}

TEST_F(MainWindowTest, PickingAnotherModeStoresItAndPickingTheMarkedOneWritesNothing) {
    // Items are numbered from 1, so Item(3) is the last one; the count is asserted before it is
    // dereferenced.
    ASSERT_EQ(radio->Count(), 3);
    EXPECT_EQ(radio->Item(3)->text(), "2  FILL");
    EXPECT_EQ(radio->Item(3)->geometry(), QRect(920, 545, 120, 20));
    EXPECT_EQ(radio->nOption(), 2); // NBKMODE 2: "1  STRETCH"

    QTest::mouseClick(radio->Item(3), Qt::LeftButton);
    EXPECT_EQ(radio->nOption(), 3);
    // The value in memory is one less than the option, while the record holds the option itself:
    // picking item 3 gives 2 here and 3 in NBKMODE.
    EXPECT_EQ(v.nBKMode.AsNumber(), 2);
    EXPECT_EQ(designertest::ReadField("SYSTEM", 1, "NBKMODE").AsNumber(), 3);

    // Another program puts 1 into the record; picking the marked item again leaves it there.
    designertest::WriteField("SYSTEM", 1, "NBKMODE", dbf::Value(1));
    // The record now differs from the marked item, so a write would show as 3. Finding 1 proves
    // that nothing was stored.
    QTest::mouseClick(radio->Item(3), Qt::LeftButton);
    EXPECT_EQ(designertest::ReadField("SYSTEM", 1, "NBKMODE").AsNumber(), 1);
    EXPECT_EQ(v.nBKMode.AsNumber(), 2);
}

TEST_F(MainWindowTest, ExitButtonIsBlueAndWhiteAndRedUnderTheMouse) {
    EXPECT_EQ(exitButton->geometry(), QRect(920, 580, 90, 30));
    EXPECT_EQ(exitButton->text(), " &Exit ");
    EXPECT_FALSE(exitButton->Picture().isNull()); // the "Exit" resource
    // Asserted, because the lines below dereference it.
    ASSERT_TRUE(exitButton->cToolTip);
    EXPECT_EQ(exitButton->cToolTip->text, "Exit\r\nTessaly");
    EXPECT_EQ(exitButton->cToolTip->title, "EXIT");
    EXPECT_EQ(exitButton->cToolTip->icon, 1);
    EXPECT_EQ(exitButton->cToolTip->textColor, 0);
    // Split into bytes this is blue 214, green 254 and red 251, a pale yellow.
    EXPECT_EQ(exitButton->cToolTip->backColor, 14089979);

    // Top and bottom rows in the edge colour, the middle white; sampled right of the picture
    // and prompt, clear of the rounded corners.
    const int x = 84;
    // The button is 30 high, so rows 0 and 29 are its outermost rows and row 14 its middle. Only
    // the edge colour changes on hover; the middle stays white.
    const QColor blue(102, 178, 255), red(255, 102, 102), white(255, 255, 255);
    QImage shot = exitButton->grab().toImage();
    EXPECT_EQ(shot.pixelColor(x, 0), blue);
    EXPECT_EQ(shot.pixelColor(x, 14), white);
    EXPECT_EQ(shot.pixelColor(x, 29), blue);
    MoveOver(*exitButton, {45, 15});
    shot = exitButton->grab().toImage();
    EXPECT_EQ(shot.pixelColor(x, 0), red);
    EXPECT_EQ(shot.pixelColor(x, 14), white);
    EXPECT_EQ(shot.pixelColor(x, 29), red);
    Leave(*exitButton);
    EXPECT_EQ(PixelAt(*exitButton, x, 0), blue);

    // Held down: red too (released away from the button, so it does not click).
    QTest::mousePress(exitButton, Qt::LeftButton, {}, {45, 15});
    EXPECT_EQ(PixelAt(*exitButton, x, 0), red);
    // x 200 is well outside the button's width of 90, so the release does not count as a click and
    // the window must not have ended.
    QTest::mouseRelease(exitButton, Qt::LeftButton, {}, {200, 15});
    EXPECT_FALSE(oWnd->IsEnded());
}

TEST_F(MainWindowTest, ExitTooltipShowsWhenTheMouseRestsOnTheButtonOfAnInactiveWindow) {
    // A second window takes the activation, so that the main window is inactive when the mouse
    // reaches its button.
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    ASSERT_FALSE(oWnd->isActiveWindow());
    QTest::mouseMove(exitButton, {45, 15});
    // Waits at most 150 * 20 ms, three seconds, and stops as soon as the tip is up.
    for (int i = 0; i < 150 && !exitButton->ShownToolTip(); ++i)
        QTest::qWait(20);
    ASSERT_NE(exitButton->ShownToolTip(), nullptr);
    EXPECT_EQ(exitButton->ShownToolTip()->Tip().title, "EXIT");
}

// The keyboard reaches the radio as one tab stop between the caption buttons and the exit
// button; the arrows choose and store as a click does.
TEST_F(MainWindowTest, KeyboardChoosesAndStoresTheModeAsAClickDoes) {
    // QApplication reports a focus widget just for the active window, so the window must be active
    // before keys are sent.
    oWnd->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(oWnd.get()));
    caption.close->setFocus(Qt::TabFocusReason);
    testsupport::KeyToFocus(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), radio->Item(2)); // the marked "1  STRETCH"
    struct Step {
        int key;
        int item, stored;
    };
    // Starting from item 2, Down goes to 3, Down again wraps to 1, Up wraps back to 3, and Left
    // moves back like Up, to 2. Focus, mark, value in memory and record must agree after every
    // key.
    for (const Step s : {Step{Qt::Key_Down, 3, 3}, Step{Qt::Key_Down, 1, 1}, Step{Qt::Key_Up, 3, 3},
                         Step{Qt::Key_Left, 2, 2}}) {
        testsupport::KeyToFocus(s.key);
        EXPECT_EQ(QApplication::focusWidget(), radio->Item(s.item));
        EXPECT_EQ(radio->nOption(), s.item);
        EXPECT_EQ(v.nBKMode.AsNumber(), s.stored - 1);
        EXPECT_EQ(designertest::ReadField("SYSTEM", 1, "NBKMODE").AsNumber(), s.stored);
    }
    // Space on the marked item writes nothing.
    designertest::WriteField("SYSTEM", 1, "NBKMODE", dbf::Value(1));
    // Item 2 is marked while the record was set to 1, so a write by Space would leave 2 there.
    testsupport::KeyToFocus(Qt::Key_Space);
    EXPECT_EQ(designertest::ReadField("SYSTEM", 1, "NBKMODE").AsNumber(), 1);
    // One Tab leaves the whole group, whichever item is marked.
    testsupport::KeyToFocus(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), exitButton);
}

// The nineteen legend labels: text, place, font, colour and size, the window showing round them.
TEST_F(MainWindowTest, LegendLabelsExplainTheArrays) {
    // Top comes before left here, the reverse of QPoint, so the two are swapped where the expected
    // rectangle is built.
    struct Line {
        int top, left;
        const char* text;
        bool title;                // oFontTitle in red, else oFontBold in black
        int width = 0, height = 0; // 0: the text's width in its font by the font's height
    };
    // Rows must stand in the order in which the labels are created, because they are matched by
    // index.
    const Line legend[] = {
        {50, 910, "aShowBord[11]", true},
        {75, 910, "Border Yes / No", false},
        {100, 910, "aBordStyle[11]", true, 120, 20},
        {125, 910, "0 = cellines", false},
        {145, 910, "1 = inside cell", false},
        {165, 910, "2 = outside cell", false},
        {185, 910, "3 = glow", false, 120, 20},
        {210, 910, "aPensize[11]", true},
        {235, 910, "2, 4, 6", false},
        {260, 910, "aRGBColor[11]", true},
        {285, 910, "Color - selection", false},
        {310, 910, "aTranpL[11]", true},
        {335, 910, "100, 140, 180", false},
        {355, 910, "220, 255", false},
        {380, 910, "aRound[11]", true},
        {405, 910, "0, 5, 10", false},
        {430, 910, "aTextCol[11]", true},
        {455, 910, "Color - selection", false},
        {480, 920, "Background", true, 120, 25},
    };
    // Children come back in the order they were added to the window. Limiting the search to direct
    // children keeps labels nested in other controls out of the count.
    const auto labels = oWnd->findChildren<kit::TSay*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_EQ(labels.size(), std::size(legend));
    // The whole window is grabbed, not each label, so that the background behind transparent text
    // is in the picture.
    const QImage shot = oWnd->grab().toImage().convertToFormat(QImage::Format_RGB32);
    for (size_t i = 0; i < std::size(legend); ++i) {
        const Line& l = legend[i];
        const kit::TSay& say = *labels[i];
        SCOPED_TRACE(l.text);
        EXPECT_EQ(say.GetText(), l.text);
        const QFont& font = (l.title ? v.oFontTitle : v.oFontBold)->Font();
        EXPECT_EQ(say.font(), font);
        // Without an explicit size the width is the text's advance rounded up, and the height is
        // 16 for a title and 14 otherwise.
        const QSize size = l.width ? QSize(l.width, l.height)
                                   : QSize(qCeil(QFontMetricsF(font).horizontalAdvance(l.text)),
                                           l.title ? 16 : 14);
        EXPECT_EQ(say.geometry(), QRect(QPoint(l.left, l.top), size));
        EXPECT_TRUE(say.IsTransparent());
        // The ink is red or black; the window's colour shows between the letters.
        int ink = 0, back = 0;
        for (int y = l.top; y < l.top + size.height(); ++y)
            for (int x = l.left; x < l.left + size.width(); ++x) {
                // The labels are direct children, so their geometry can be used as window
                // coordinates without mapping.
                const QColor c = shot.pixelColor(x, y);
                back += c == kWindowBack;
                // Blue below 60 selects solid letter pixels, since the background has 255 and
                // softened letter edges lie between. One dark pixel of the wrong colour takes away
                // 1000 and so outweighs the right ones.
                if (c.blue() < 60)
                    ink += l.title ? (c.red() > 200 ? 1 : -1000) : (c.red() < 60 ? 1 : -1000);
            }
        EXPECT_GT(ink, 5);
        // For a label of 120 x 20 more than 800 of its 2400 pixels must be plain background, which
        // a label with a filled pane would fail.
        EXPECT_GT(back, size.width() * size.height() / 3);
    }
}

} // namespace
