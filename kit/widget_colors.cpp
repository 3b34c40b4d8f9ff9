/*
 * Changes two roles in a copy of the widget's palette and sets it back, so the other roles keep
 * their colours.
 */
#include "kit/widget_colors.h"

#include "kit/color.h"

#include <QPalette>
#include <QWidget>

namespace kit {

void SetWidgetColors(QWidget& widget, long text, long back) {
    QPalette pal = widget.palette();
    pal.setColor(QPalette::WindowText, ColorFromNumber(text));
    pal.setColor(QPalette::Window, ColorFromNumber(back));
    widget.setPalette(pal);
}

} // namespace kit
