/*
 * Runs a frameless top-level window that can block its caller until it is closed. Activate shows
 * and paints it, runs bInit the first time and may then wait in a local event loop. closeEvent
 * marks the window as ended, gives back the mouse and quits that loop, so End and a close by the
 * window system take the same way out.
 */
#include "kit/twindow.h"

#include "kit/color.h"
#include "kit/surfacepaint.h"
#include "kit/tfont.h"
#include "kit/widget_colors.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QWindow>

namespace kit {

TWindow::TWindow(double top, double left, double bottom, double right)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint) {
    setGeometry(static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left + 1),
                static_cast<int>(bottom - top + 1));
    setAttribute(Qt::WA_OpaquePaintEvent);
    SetColor(clrText_, clrPane_);
}

TWindow::~TWindow() {
    if (HasCapture())
        releaseMouse();
}

void TWindow::SetColor(long text, long back) {
    clrText_ = text;
    clrPane_ = back;
    SetWidgetColors(*this, text, back);
    update();
}

void TWindow::SetFont(const TFont& font) {
    setFont(font.Font());
}

void TWindow::Center() {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect desktop = screen->geometry();
    move(desktop.left() + (desktop.width() - width()) / 2,
         desktop.top() + (desktop.height() - height()) / 2);
}

void TWindow::Shadow() {
    shadow_ = true;
    // Changing the flags of a shown window would hide it; the start-up asks before showing.
    if (!isVisible())
        setWindowFlag(Qt::NoDropShadowWindowHint, false);
}

void TWindow::Activate(bool wait) {
    showNormal();
    // The first paint needs the window exposed by the window system; user input waits until
    // the message loop runs.
    QDeadlineTimer deadline(2000);
    // The wait gives up after two seconds, so a window that is not exposed by then still gets on
    // to bInit.
    while (windowHandle() && !windowHandle()->isExposed() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
    // repaint draws at once, whereas update would leave the first paint until after bInit.
    repaint();
    if (!initDone_) {
        // Set before the call, so that a bInit which calls Activate again is not run a second
        // time.
        initDone_ = true;
        if (bInit)
            bInit();
    }
    // bInit may have closed the window already. No loop existed then for closeEvent to quit, so
    // one started now would have nothing to end it.
    if (!wait || ended_)
        return;
    QEventLoop loop;
    loop_ = &loop;
    loop.exec();
    loop_ = nullptr;
}

void TWindow::End() {
    close();
}

void TWindow::Capture() {
    grabMouse();
}

void TWindow::ReleaseCapture() {
    if (HasCapture())
        releaseMouse();
}

bool TWindow::HasCapture() const {
    return QWidget::mouseGrabber() == this;
}

void TWindow::Minimize() {
    showMinimized();
}

void TWindow::Restore() {
    showNormal();
}

void TWindow::paintEvent(QPaintEvent* event) {
    PaintThroughImage(*this, *event, ColorFromNumber(clrPane_), bPainted);
}

void TWindow::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && bLClicked) {
        const QPoint at = event->position().toPoint();
        bLClicked(at.y(), at.x());
    }
}

void TWindow::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && bLButtonUp) {
        const QPoint at = event->position().toPoint();
        bLButtonUp(at.y(), at.x());
    }
}

void TWindow::closeEvent(QCloseEvent* event) {
    ended_ = true;
    ReleaseCapture();
    event->accept();
    if (loop_)
        loop_->quit();
}

} // namespace kit
