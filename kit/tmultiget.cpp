/*
 * Keeps an editor and a text outside it in step through two callbacks. Load brings the text in
 * with plain line feeds, and GetText turns them back into CR LF for WriteBack. The loading_ flag
 * separates the two directions: textChanged writes back only when the change did not come from
 * Load.
 */
#include "kit/tmultiget.h"

#include "kit/tfont.h"

#include <QKeyEvent>
#include <QTextBlock>
#include <algorithm>

namespace kit {

TMultiGet::TMultiGet(QWidget* parent, int top, int left, int width, int height,
                     std::function<std::string()> get, std::function<void(const std::string&)> set)
    : QPlainTextEdit(parent), get_(std::move(get)), set_(std::move(set)) {
    setGeometry(left, top, width, height);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // As in a dialog's multi-line edit: Tab moves to the next control, Ctrl+Tab types a tab.
    setTabChangesFocus(true);
    Load();
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (!loading_)
            WriteBack();
    });
}

void TMultiGet::SetFont(const TFont& font) {
    setFont(font.Font());
}

void TMultiGet::Load() {
    // setPlainText emits textChanged before it returns, so during Refresh the flag must be up or
    // the text just read would be written straight back.
    loading_ = true;
    setPlainText(QString::fromStdString(get_ ? get_() : std::string()).replace("\r\n", "\n"));
    loading_ = false;
}

void TMultiGet::Refresh() {
    const QTextCursor before = textCursor();
    const int anchor = before.anchor();
    const int position = before.position();
    Load();
    QTextCursor after(document());
    // The count includes the closing paragraph mark, so "abc" counts 4 and its last cursor
    // position is 3. Positions beyond a text that became shorter are pulled back to that end.
    const int end = std::max(0, document()->characterCount() - 1);
    after.setPosition(std::min(anchor, end));
    // Setting the anchor first and then moving with KeepAnchor keeps the direction of a selection
    // made backwards.
    after.setPosition(std::min(position, end), QTextCursor::KeepAnchor);
    setTextCursor(after);
}

std::string TMultiGet::GetText() const {
    return toPlainText().replace("\n", "\r\n").toStdString();
}

void TMultiGet::WriteBack() {
    if (set_)
        set_(GetText());
}

void TMultiGet::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Tab && (event->modifiers() & Qt::ControlModifier)) {
        insertPlainText("\t");
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void TMultiGet::focusOutEvent(QFocusEvent* event) {
    WriteBack();
    QPlainTextEdit::focusOutEvent(event);
}

} // namespace kit
