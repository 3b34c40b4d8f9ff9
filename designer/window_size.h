#pragma once
#include <QSize>

namespace designer {

// The main window's size from the full-screen client area: the width value is 82 % of the
// area's width and the height value 90 % of its height; the window spans the pixel
// coordinates 0 to each value inclusive, so its outer size is one more, truncated.
struct WindowSize {
    double widthValue = 0;
    double heightValue = 0;
    int width = 0;
    int height = 0;
};

WindowSize MainWindowSize(QSize fullScreenClient);

// The client area of a full-screen window on the primary screen: the screen less the taskbar
// (the available geometry) and less one title bar.
QSize FullScreenClientSize();

} // namespace designer
