#pragma once
#include "kit/hdc.h"

#include <QColor>
#include <functional>
#include <optional>

class QWidget;
class QPaintEvent;

namespace kit {

// Paints a window or dialog the way the kit's paint callbacks expect: the whole client area is
// drawn into an off-screen image (filled with the background colour when there is one), the
// paint callback draws on that image, then the repainted part is copied to the screen.
void PaintThroughImage(QWidget& widget, const QPaintEvent& event, std::optional<QColor> back,
                       const std::function<void(HDC)>& painted);

} // namespace kit
