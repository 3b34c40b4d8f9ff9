#pragma once
#include <QScrollBar>

namespace kit {

// A grid's scroll bar: Qt's scroll bar behaviour, drawn flat by itself (trough, thumb and two
// arrow buttons in solid colours), because the style's drawing of two bars costs more than the
// whole grid.
class XBrwScrollBar : public QScrollBar {
public:
    XBrwScrollBar(Qt::Orientation orientation, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace kit
