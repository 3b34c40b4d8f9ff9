/*
 * Passes the table engine's prompts on to the kit's message boxes and sleeps between its attempts.
 * Wait blocks the calling thread, so events on that thread stand still meanwhile.
 */
#include "kit/kitprompter.h"

#include "kit/msgalert.h"

#include <QCursor>
#include <QGuiApplication>
#include <QThread>
#include <algorithm>

namespace kit {

void KitPrompter::Alert(const std::string& text, const std::string& title) {
    MsgAlert(text, title);
}

bool KitPrompter::RetryCancel(const std::string& text, const std::string& title) {
    return MsgRetryCancel(text, title);
}

void KitPrompter::Wait(int milliseconds) {
    const bool gui = QGuiApplication::instance() != nullptr;
    if (gui)
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    // A negative pause becomes 0; cast to unsigned it would be an enormous one.
    QThread::msleep(static_cast<unsigned long>(std::max(0, milliseconds)));
    if (gui)
        QGuiApplication::restoreOverrideCursor();
}

void InstallKitPrompter() {
    // Static, because the engine is given its address.
    static KitPrompter prompter;
    dbf::SetPrompter(&prompter);
}

} // namespace kit
