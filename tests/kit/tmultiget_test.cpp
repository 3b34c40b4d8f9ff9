/*
 * Drives a multi-line editor bound to a string through a getter and a setter, and checks when text
 * moves each way. Creation and Refresh read the string; typing and focus loss write it. The
 * fixture keeps the string and a log of writes, so a test can tell a string left alone from one
 * written again with the same content. The string has CR LF line ends where the editor's plain
 * text has LF.
 */
#include "kit/tmultiget.h"

#include <QFocusEvent>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class MultiGetTest : public ::testing::Test {
protected:
    // Both callbacks use the fixture's members, so the editor must not outlive the fixture.
    std::unique_ptr<kit::TMultiGet> Make() {
        return std::make_unique<kit::TMultiGet>(
            nullptr, 10, 10, 300, 200, [this] { return text; },
            [this](const std::string& t) {
                text = t;
                writes.push_back(t);
            });
    }
    std::string text = "FUNCTION X\r\nRETURN NIL\r\n";
    std::vector<std::string> writes;
};

TEST_F(MultiGetTest, WritesBackAfterEveryTypedCharacterWithCrLfKept) {
    auto e = Make();
    EXPECT_EQ(e->toPlainText(), "FUNCTION X\nRETURN NIL\n");
    EXPECT_TRUE(writes.empty()); // reading the text writes nothing
    e->moveCursor(QTextCursor::End);
    QTest::keyClicks(e.get(), "ab");
    EXPECT_EQ(writes, (std::vector<std::string>{"FUNCTION X\r\nRETURN NIL\r\na",
                                                "FUNCTION X\r\nRETURN NIL\r\nab"}));
    QTest::keyClick(e.get(), Qt::Key_Return);
    EXPECT_EQ(text, "FUNCTION X\r\nRETURN NIL\r\nab\r\n");
}

TEST_F(MultiGetTest, WritesBackOnFocusLoss) {
    auto e = Make();
    // The editor is not told of this change, so focus loss puts its own older text back over it,
    // in a single write.
    text = "changed elsewhere";
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(e.get(), &out);
    EXPECT_EQ(text, "FUNCTION X\r\nRETURN NIL\r\n");
    EXPECT_EQ(writes.size(), 1u);
}

TEST_F(MultiGetTest, RefreshReadsTheTextAgainAndKeepsTheCaret) {
    auto e = Make();
    QTextCursor c = e->textCursor();
    c.setPosition(4);
    e->setTextCursor(c);
    text = "LOCAL nNew := 1\r\n";
    e->Refresh();
    EXPECT_EQ(e->toPlainText(), "LOCAL nNew := 1\n");
    EXPECT_EQ(e->textCursor().position(), 4);
    EXPECT_TRUE(writes.empty());

    text = "ab"; // shorter than the caret position: the caret goes to the end
    // Position 10 is valid in the 16 characters still shown; after Refresh the last position is 2.
    c.setPosition(10);
    e->setTextCursor(c);
    e->Refresh();
    EXPECT_EQ(e->textCursor().position(), 2);
}

// In the tab order like any dialog control: Tab leaves the editor for the next control and
// types nothing; Ctrl+Tab types a tab character.
TEST_F(MultiGetTest, TabMovesOnAndCtrlTabTypesATab) {
    QWidget host;
    auto* e = new kit::TMultiGet(
        &host, 10, 10, 300, 200, [this] { return text; },
        [this](const std::string& t) { text = t; });
    auto* next = new QPlainTextEdit(&host);
    next->setGeometry(10, 220, 100, 30);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    host.activateWindow();
    e->setFocus();
    // With the caret at the end, the typed tab must come out as the string's last character.
    e->moveCursor(QTextCursor::End);
    QTest::keyClick(e, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(text, "FUNCTION X\r\nRETURN NIL\r\n\t");
    QTest::keyClick(e, Qt::Key_Tab);
    EXPECT_EQ(text, "FUNCTION X\r\nRETURN NIL\r\n\t");
    EXPECT_TRUE(next->hasFocus());
}

} // namespace
