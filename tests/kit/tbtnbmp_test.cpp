#include "kit/color.h"
#include "kit/tbtnbmp.h"

#include <QDir>
#include <QFile>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using kit::Face;

// The exit button's faces: blue-white-blue, and red-white-red under the mouse.
Face ExitFace(bool over) {
    if (over)
        return {{0.5, 6711039, 16777215}, {0.5, 16777215, 6711039}};
    return {{0.5, 16757350, 16777215}, {0.5, 16777215, 16757350}};
}

const QColor kBlue(102, 178, 255);
const QColor kRed(255, 102, 102);
const QColor kWhite(255, 255, 255);

QColor PixelAt(QWidget& w, int x, int y) {
    return w.grab().toImage().pixelColor(x, y);
}

void MoveOver(QWidget& w, QPoint at) {
    QMouseEvent move(QEvent::MouseMove, QPointF(at), w.mapToGlobal(QPointF(at)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&w, &move);
}

void Leave(QWidget& w) {
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&w, &leave);
}

class BtnBmpTest : public ::testing::Test {
protected:
    void SetUp() override {
        host.resize(300, 200);
        host.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    }
    // The exit button as the main window builds it (without its resource picture).
    kit::TBtnBmp* ExitButton() {
        auto* b = new kit::TBtnBmp(&host, 20, 20, 90, 30, " &Exit ", [this] { ++clicks; });
        b->SetLayout("LEFT");
        b->Set2007(true);
        b->SetRound(true);
        b->SetBorder(false);
        b->cToolTip = kit::ToolTip{"Exit\r\nTessaly", "EXIT", 1, 0, 14089979};
        b->bClrGrad = ExitFace;
        b->SetColor(0);
        b->show();
        return b;
    }
    QWidget host;
    int clicks = 0;
};

TEST(FaceRows, BandsSplitTheHeightAndRunFromTopToBottomColour) {
    const auto rows = kit::FaceRows(ExitFace(false), 30);
    ASSERT_EQ(rows.size(), 30u);
    EXPECT_EQ(rows[0], kBlue);
    EXPECT_EQ(rows[14], kWhite);
    EXPECT_EQ(rows[15], kWhite);
    EXPECT_EQ(rows[29], kBlue);
    EXPECT_EQ(rows[7], QColor(179, 217, 255)); // halfway from blue to white

    // Split 0.1 of 45 rows: the first band has 4 rows, the last band the other 41.
    const auto split = kit::FaceRows({{0.1, 16757350, 16777215}, {0.1, 16777215, 16757350}}, 45);
    ASSERT_EQ(split.size(), 45u);
    EXPECT_EQ(split[3], kWhite);
    EXPECT_EQ(split[4], kWhite);
    EXPECT_EQ(split[44], kBlue);
    EXPECT_NE(split[24], kWhite);
}

TEST_F(BtnBmpTest, ExitFaceIsBlueAndTurnsRedUnderTheMouseOrPressed) {
    kit::TBtnBmp* b = ExitButton();
    const int x = 86; // right of the prompt
    EXPECT_EQ(PixelAt(*b, x, 0), kBlue);
    EXPECT_EQ(PixelAt(*b, x, 14), kWhite);
    EXPECT_EQ(PixelAt(*b, x, 29), kBlue);

    MoveOver(*b, QPoint(45, 15));
    EXPECT_TRUE(b->lMOver);
    EXPECT_EQ(PixelAt(*b, x, 0), kRed);
    EXPECT_EQ(PixelAt(*b, x, 15), kWhite);
    EXPECT_EQ(PixelAt(*b, x, 29), kRed);

    Leave(*b);
    EXPECT_FALSE(b->lMOver);
    EXPECT_EQ(PixelAt(*b, x, 0), kBlue);

    b->setDown(true);
    EXPECT_EQ(PixelAt(*b, x, 0), kRed);
    b->setDown(false);

    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(45, 15));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(b->shortcut(), QKeySequence(Qt::ALT | Qt::Key_E));
}

TEST_F(BtnBmpTest, RoundedButtonHasItsCornersCut) {
    kit::TBtnBmp* b = ExitButton();
    const QRegion region = b->mask();
    EXPECT_FALSE(region.contains(QPoint(0, 0)));
    EXPECT_FALSE(region.contains(QPoint(89, 0)));
    EXPECT_FALSE(region.contains(QPoint(0, 29)));
    EXPECT_FALSE(region.contains(QPoint(89, 29)));
    EXPECT_TRUE(region.contains(QPoint(3, 0)));
    EXPECT_TRUE(region.contains(QPoint(0, 3)));
    EXPECT_TRUE(region.contains(QPoint(45, 15)));
}

// The caption buttons: grey until hovered, their hover pane while over, the window's colour after.
TEST_F(BtnBmpTest, MouseMoveCallbackSeesOverStateOnMoveAndOnLeave) {
    auto* b = new kit::TBtnBmp(&host, 15, 200, 32, 20);
    b->SetFlat(true);
    b->SetBorder(false);
    b->SetColor(0, 15066597);
    std::vector<bool> seen;
    b->bMMoved = [&](int, int) {
        seen.push_back(b->lMOver);
        b->SetColor(0, b->lMOver ? 2298344 : 16769990);
    };
    b->show();
    EXPECT_EQ(PixelAt(*b, 16, 10), QColor(229, 229, 229));

    MoveOver(*b, QPoint(10, 10));
    MoveOver(*b, QPoint(12, 10));
    EXPECT_EQ(PixelAt(*b, 16, 10), QColor(232, 17, 35));
    Leave(*b);
    EXPECT_EQ(PixelAt(*b, 16, 10), QColor(198, 227, 255));
    EXPECT_EQ(seen, (std::vector<bool>{true, true, false}));
}

TEST_F(BtnBmpTest, TooltipShowsTitleAndTextInItsColoursAtMost300Wide) {
    kit::TBtnBmp* b = ExitButton();
    QHelpEvent help(QEvent::ToolTip, QPoint(45, 15), b->mapToGlobal(QPoint(45, 15)));
    QApplication::sendEvent(b, &help);
    kit::TToolTip* tip = b->ShownToolTip();
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->Tip().title, "EXIT");
    EXPECT_LE(tip->width(), kit::TToolTip::kMaxWidth);
    const int oneLine = QFontMetrics(tip->font()).height();
    EXPECT_GE(tip->height(), 3 * oneLine); // title line and two text lines
    EXPECT_EQ(tip->grab().toImage().pixelColor(tip->width() - 2, tip->height() - 2),
              kit::ColorFromNumber(14089979));
    Leave(*b);
    EXPECT_EQ(b->ShownToolTip(), nullptr);

    // A long text wraps inside the maximum width.
    b->cToolTip->text =
        std::string(40, 'x') + " " + std::string(40, 'y') + " " + std::string(40, 'z');
    QApplication::sendEvent(b, &help);
    ASSERT_NE(b->ShownToolTip(), nullptr);
    EXPECT_LE(b->ShownToolTip()->width(), kit::TToolTip::kMaxWidth);
    EXPECT_GE(b->ShownToolTip()->height(), 3 * oneLine);
}

TEST_F(BtnBmpTest, PictureFileIsDrawnKeyedAndAMissingOneLeavesNone) {
    // Green with a white first column: the top-left colour is left out.
    QImage picture(16, 16, QImage::Format_RGB32);
    picture.fill(QColor(0, 128, 0));
    for (int i = 0; i < 16; ++i)
        picture.setPixelColor(0, i, Qt::white);
    const QString path = QDir::temp().filePath("bd-kit-btn.png");
    ASSERT_TRUE(picture.save(path));

    // 40 x 30 leaves room for the picture at its own size, centred at x 12, y 7.
    auto* b = new kit::TBtnBmp(&host, 15, 200, 40, 30);
    b->SetFlat(true);
    b->SetBorder(false);
    b->SetColor(0, 15066597);
    b->LoadFile(path.toStdString());
    b->show();
    QFile::remove(path);
    EXPECT_EQ(PixelAt(*b, 20, 15), QColor(0, 128, 0));
    EXPECT_EQ(PixelAt(*b, 13, 15), QColor(0, 128, 0));
    EXPECT_EQ(PixelAt(*b, 12, 15), QColor(229, 229, 229));

    b->LoadFile("/nonexistent/min.png");
    EXPECT_TRUE(b->Picture().isNull());
    EXPECT_EQ(PixelAt(*b, 20, 15), QColor(229, 229, 229));
}

// The save button of the image list: 60 wide, picture above a prompt that cannot fit on one
// line. The prompt wraps at its blanks, so its ink spans several text lines.
TEST_F(BtnBmpTest, TopLayoutWrapsAPromptWiderThanTheButton) {
    auto* b = new kit::TBtnBmp(&host, 10, 10, 60, 90, " &Save as new backgrd. ");
    b->SetLayout("TOP");
    b->SetFlat(true);
    b->SetBorder(false);
    b->SetColor(0, 16777215);
    QFont font("Liberation Sans");
    font.setPixelSize(14);
    b->setFont(font);
    b->show();
    const QImage face = b->grab().toImage();
    int first = -1, last = -1;
    for (int y = 0; y < face.height(); ++y)
        for (int x = 0; x < face.width(); ++x)
            if (face.pixelColor(x, y).lightness() < 128) {
                if (first < 0)
                    first = y;
                last = y;
            }
    ASSERT_GE(first, 0) << "no prompt drawn";
    EXPECT_GT(last - first, 2 * QFontMetrics(font).height());
}

// A prompt beside the picture that is wider than its room wraps too ("Refresh source" on a
// 110-pixel button), while one that fits stays on one line.
TEST_F(BtnBmpTest, LeftLayoutWrapsOnlyAPromptThatDoesNotFit) {
    QFont font("Liberation Sans");
    font.setPixelSize(14);
    QImage picture(32, 32, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    const QString path = QDir::temp().filePath("bd-kit-btn-left.png");
    ASSERT_TRUE(picture.save(path));
    auto inkRows = [&](const char* prompt, int width) {
        auto* b = new kit::TBtnBmp(&host, 10, 10, width, 40, prompt);
        b->SetLayout("LEFT");
        b->SetFlat(true);
        b->SetBorder(false);
        b->SetColor(0, 16777215);
        b->setFont(font);
        b->LoadFile(path.toStdString());
        b->show();
        const QImage face = b->grab().toImage();
        int first = -1, last = -1, rightmost = -1;
        for (int y = 0; y < face.height(); ++y)
            for (int x = 0; x < face.width(); ++x)
                if (face.pixelColor(x, y).lightness() < 128) {
                    if (first < 0)
                        first = y;
                    last = y;
                    rightmost = std::max(rightmost, x);
                }
        delete b;
        return std::pair{last - first, rightmost};
    };
    const int line = QFontMetrics(font).height();
    const auto [wrappedSpan, wrappedRight] = inkRows(" &Refresh source ", 110);
    EXPECT_GT(wrappedSpan, line);
    EXPECT_LT(wrappedRight, 110 - 2);
    EXPECT_LE(inkRows(" &Exit ", 90).first, line);
    QFile::remove(path);
}

// Two exit buttons side by side; Tab moves the keyboard focus from one to the other, and only the
// focused one shows the dotted rectangle inside its face (on the rows and columns 2 pixels in).
TEST_F(BtnBmpTest, TheFocusedButtonShowsAFocusMarkAndTheOtherNone) {
    kit::TBtnBmp* first = ExitButton();
    kit::TBtnBmp* second = ExitButton();
    second->move(150, 20);
    host.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
    // Dark pixels where the mark runs: along row 2 and column 2, clear of the prompt.
    auto markPixels = [](kit::TBtnBmp& b) {
        const QImage face = b.grab().toImage();
        int n = 0;
        for (int x = 60; x < 86; ++x)
            n += face.pixelColor(x, 2).lightness() < 100;
        for (int y = 4; y < 26; ++y)
            n += face.pixelColor(2, y).lightness() < 100;
        return n;
    };
    EXPECT_EQ(markPixels(*first), 0);
    EXPECT_EQ(markPixels(*second), 0);

    first->setFocus(Qt::TabFocusReason);
    EXPECT_GT(markPixels(*first), 10);
    EXPECT_EQ(markPixels(*second), 0);

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), second);
    EXPECT_EQ(markPixels(*first), 0);
    EXPECT_GT(markPixels(*second), 10);
    // Dotted: not every pixel of the row is dark.
    EXPECT_LT(markPixels(*second), 40);
    EXPECT_EQ(PixelAt(*second, 86, 14), kWhite); // the face inside the mark is untouched
}

} // namespace
