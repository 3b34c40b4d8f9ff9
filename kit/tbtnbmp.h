#pragma once
#include "kit/gradientface.h"
#include "kit/ttooltip.h"

#include <QAbstractButton>
#include <QImage>
#include <functional>
#include <optional>
#include <string>

namespace kit {

class TFont;

// The kit's bitmap button: a picture and a prompt in pixels of its parent, with a flat, 3-D or
// 2007 (gradient face) look, optional rounded corners and border, hover tracking and a
// rectangular tooltip. While it has the keyboard focus it shows a dotted focus rectangle inside
// its face.
class TBtnBmp : public QAbstractButton {
    Q_OBJECT
public:
    enum class Layout { Left, Top, Center };

    // The prompt may hold "&" (the next letter is underlined and is the accelerator) and
    // "\r\n" line breaks. `action` runs on every click.
    TBtnBmp(QWidget* parent, int top, int left, int width, int height,
            const std::string& prompt = "", std::function<void()> action = {});
    ~TBtnBmp() override;

    // The picture: a bitmap resource of the executable by name (":/NAME", any case), or a
    // picture file by path. A missing picture leaves the button without one, with no message.
    void LoadBitmap(const std::string& resourceName);
    void LoadFile(const std::string& path);
    const QImage& Picture() const { return picture_; }

    // "LEFT" (picture left of the prompt), "TOP" (picture above it) or "CENTER".
    void SetLayout(const std::string& layout);
    Layout GetLayout() const { return layout_; }
    void Set2007(bool on);
    // Rounded corners: the button's region becomes a rounded rectangle, corner ellipse 6.
    void SetRound(bool on);
    void SetBorder(bool on);
    void SetFlat(bool on);
    void SetTransparent(bool on);
    void SetFont(const TFont& font);
    // Text colour and pane colour; without a pane colour the 2007 face or the button colour
    // shows.
    void SetColor(long text, std::optional<long> pane = std::nullopt);
    long nClrText() const { return clrText_; }
    std::optional<long> nClrPane() const { return clrPane_; }

    // The 2007 face for a state: given true while the mouse is over the button or it is held
    // down.
    std::function<Face(bool lInvert)> bClrGrad;
    // The tooltip, shown while the mouse rests over the button.
    std::optional<ToolTip> cToolTip;
    // Run on every mouse move over the button and once when the mouse leaves it, after lMOver
    // has been updated.
    std::function<void(int nRow, int nCol)> bMMoved;
    bool lMOver = false;
    std::function<void()> bAction;

    // The tooltip window while it is shown, else nullptr.
    TToolTip* ShownToolTip() const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void UpdateRegion();
    void HideTip();
    // Alignment of the prompt: centred, "&" marking the accelerator, wrapped at word breaks
    // where it is wider than its room.
    int TextFlags() const;

    QImage picture_;
    Layout layout_ = Layout::Center;
    bool l2007_ = false;
    bool round_ = false;
    bool border_ = true;
    bool flat_ = false;
    bool transparent_ = false;
    long clrText_ = 0;
    std::optional<long> clrPane_;
    QPoint lastMouse_;
    TToolTip* tip_ = nullptr;
};

} // namespace kit
