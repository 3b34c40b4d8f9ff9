#pragma once
class QWidget;

namespace kit {

// Gives a widget its text and background colours (colour numbers 0x00BBGGRR) through its palette.
void SetWidgetColors(QWidget& widget, long text, long back);

} // namespace kit
