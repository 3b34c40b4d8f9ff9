#pragma once
#include "kit/hdc.h"

#include <QWidget>
#include <functional>
#include <string>

class QEventLoop;

namespace kit {

class TFont;

// The kit's top-level window: a popup with no caption and no border, placed in pixels, with a
// solid background, its own mouse callbacks and its own message loop.
class TWindow : public QWidget {
    Q_OBJECT
public:
    // Pixel coordinates, inclusive: the outer size is right - left + 1 by bottom - top + 1,
    // each truncated toward zero. The window is not shown until Activate.
    TWindow(double top, double left, double bottom, double right);
    ~TWindow() override;

    // Text colour and solid background colour (colour numbers 0x00BBGGRR).
    void SetColor(long text, long back);
    long nClrText() const { return clrText_; }
    long nClrPane() const { return clrPane_; }
    // The window's font; controls created on it without a font of their own take it.
    void SetFont(const TFont& font);

    // Centres the window on the primary screen.
    void Center();
    // Asks for the drop shadow of the window class. Qt has no drop shadow for a frameless
    // top-level window, so this only records the wish and lets the platform add one where it
    // does so by itself.
    void Shadow();
    bool HasShadow() const { return shadow_; }

    // Shows the window in its normal state, paints it once, runs bInit once, then (when `wait`)
    // runs the message loop until the window ends. Activation does not centre the window.
    void Activate(bool wait = true);
    // Closes the window, which ends its message loop.
    void End();
    bool IsEnded() const { return ended_; }

    // Mouse capture: every mouse event goes to this window until ReleaseCapture.
    void Capture();
    void ReleaseCapture();
    bool HasCapture() const;

    void Minimize();
    void Restore();
    bool IsIconic() const { return isMinimized(); }

    // Gives the window its region (the shape outside which nothing of it shows).
    void SetRegion(const QRegion& region) { setMask(region); }

    int nWidth() const { return width(); }
    int nHeight() const { return height(); }

    // Callbacks: left button pressed and released (row y, column x of the client area), run
    // once after the first paint of Activate, and run after the background at every paint.
    std::function<void(int nRow, int nCol)> bLClicked;
    std::function<void(int nRow, int nCol)> bLButtonUp;
    std::function<void()> bInit;
    std::function<void(HDC)> bPainted;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    long clrText_ = 0;
    long clrPane_ = 0xFFFFFF;
    bool shadow_ = false;
    bool initDone_ = false;
    bool ended_ = false;
    QEventLoop* loop_ = nullptr;
};

} // namespace kit
