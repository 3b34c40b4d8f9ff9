/*
 * Shows modal warning and retry/cancel boxes, or hands them to a hook when one is set. Both
 * functions look at the one shared hook on each call, so setting it takes effect from the next
 * box.
 */
#include "kit/msgalert.h"

#include <QApplication>
#include <QMessageBox>
#include <utility>

namespace kit {

namespace {

MessageHook& Hook() {
    static MessageHook hook;
    return hook;
}

QString Lines(const std::string& text) {
    return QString::fromStdString(text).replace("\r\n", "\n");
}

} // namespace

MessageHook SetMessageHook(MessageHook hook) {
    // Returning the old hook lets a caller put it back afterwards; an empty hook brings the real
    // boxes back.
    return std::exchange(Hook(), std::move(hook));
}

void MsgAlert(const std::string& text, const std::string& title) {
    if (Hook()) {
        Hook()({MessageBoxCall::Kind::Alert, text, title});
        return;
    }
    QMessageBox box(QMessageBox::Warning, Lines(title), Lines(text), QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
}

bool MsgRetryCancel(const std::string& text, const std::string& title) {
    if (Hook())
        return Hook()({MessageBoxCall::Kind::RetryCancel, text, title});
    QMessageBox box(QMessageBox::Question, Lines(title), Lines(text),
                    QMessageBox::Retry | QMessageBox::Cancel, QApplication::activeWindow());
    box.setDefaultButton(QMessageBox::Retry);
    // Any result but Retry counts as false, including closing the box with Escape.
    return box.exec() == QMessageBox::Retry;
}

} // namespace kit
