/*
 * Measures the usable screen area and derives the main window's size from it.
 */
#include "designer/window_size.h"

#include <QApplication>
#include <QScreen>
#include <QStyle>

namespace designer {

WindowSize MainWindowSize(QSize fullScreenClient) {
    WindowSize size;
    size.widthValue = fullScreenClient.width() * 0.82;
    size.heightValue = fullScreenClient.height() * 0.9;
    // An area of 1366 x 745 gives the values 1120.12 and 670.5, and so a window of 1121 x 671.
    size.width = static_cast<int>(size.widthValue + 1);
    size.height = static_cast<int>(size.heightValue + 1);
    return size;
}

QSize FullScreenClientSize() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // The default QSize is -1 x -1, not zero; MainWindowSize turns it into 0 x 0.
    if (!screen)
        return {};
    const QSize available = screen->availableGeometry().size();
    const int titleBar = QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight);
    return {available.width(), available.height() - titleBar};
}

} // namespace designer
