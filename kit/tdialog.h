#pragma once
#include "kit/hdc.h"

#include <QDialog>
#include <functional>

namespace kit {

class TBrush;
class TFont;

// The kit's dialog, placed and sized in exact pixels, never with a caption: either a child
// page of another window (a folder page) or a modal pop-up.
class TDialog : public QDialog {
    Q_OBJECT
public:
    enum class Style {
        Child,       // a page inside its parent, at parent client pixels
        Popup,       // a top-level pop-up without caption and border, at screen pixels
        PopupBorder, // the same with a thin black frame
    };

    TDialog(QWidget* parent, int top, int left, int width, int height, Style style);

    // Text colour and solid background colour (colour numbers 0x00BBGGRR).
    void SetColor(long text, long back);
    // The background brush; the dialog repaints with it.
    void SetBrush(const TBrush& brush);
    long nClrText() const { return clrText_; }
    long nClrPane() const { return clrPane_; }
    void SetFont(const TFont& font);

    // Runs the dialog modally where it stands (it is not centred); returns after End or Esc.
    void Activate();
    // Closes the dialog and ends its modal activation.
    void End();

    // Run at every paint, after the background, with the dialog's drawing surface.
    std::function<void(HDC)> bPainted;

protected:
    void paintEvent(QPaintEvent* event) override;
    // A page ignores Esc (a dialog would close itself and leave its tab blank); a pop-up keeps it.
    void keyPressEvent(QKeyEvent* event) override;

private:
    Style style_;
    long clrText_ = 0;
    long clrPane_ = 0xFFFFFF;
};

} // namespace kit
