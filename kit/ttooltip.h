#pragma once
#include <QWidget>
#include <string>

namespace kit {

// What a tooltip shows: {text, title, icon, text colour, back colour}. Icon 1 is the
// information icon, 2 the warning and 3 the error icon, 0 none. "\r\n" in the text starts a
// new line; "&" is shown as typed.
struct ToolTip {
    std::string text;
    std::string title;
    int icon = 1;
    long textColor = 0;
    long backColor = 0xFFFFFF;
};

// A rectangular tooltip window: the title line with its icon, the text below it, drawn in the
// text colour on the back colour, at most 300 pixels wide (longer lines wrap).
class TToolTip : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxWidth = 300;

    explicit TToolTip(QWidget* owner);

    // Shows the tip with its top-left corner at the global position.
    void ShowTip(const ToolTip& tip, const QPoint& globalPos);
    const ToolTip& Tip() const { return tip_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Layout {
        QRect icon, title, text;
        QSize size;
    };
    Layout Arrange() const;

    ToolTip tip_;
};

} // namespace kit
