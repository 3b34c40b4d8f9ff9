/*
 * Shows a captionless dialog of fixed size, either as a page lying in its parent or as a modal
 * pop-up that runs from Activate until done is called. Colour changes, also those from a brush,
 * pass through SetColor, which stores the numbers that paintEvent later fills with.
 */
#include "kit/tdialog.h"

#include "kit/color.h"
#include "kit/surfacepaint.h"
#include "kit/tbrush.h"
#include "kit/tfont.h"
#include "kit/widget_colors.h"

#include <QKeyEvent>
#include <QPainter>

namespace kit {

TDialog::TDialog(QWidget* parent, int top, int left, int width, int height, Style style)
    : QDialog(parent), style_(style) {
    // QDialog makes itself a window by default; the plain widget flag takes that back, so the page
    // stays inside its parent.
    if (style == Style::Child)
        setWindowFlags(Qt::Widget);
    else
        setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Moving marks the position as chosen, so a modal activation does not centre the dialog.
    move(left, top);
    setFixedSize(width, height);
    if (parent)
        setFont(parent->font());
    SetColor(clrText_, clrPane_);
}

void TDialog::SetColor(long text, long back) {
    clrText_ = text;
    clrPane_ = back;
    SetWidgetColors(*this, text, back);
    update();
}

void TDialog::SetBrush(const TBrush& brush) {
    SetColor(clrText_, brush.nColor());
}

void TDialog::SetFont(const TFont& font) {
    setFont(font.Font());
}

void TDialog::Activate() {
    setModal(true);
    exec();
}

void TDialog::End() {
    done(QDialog::Accepted);
}

void TDialog::keyPressEvent(QKeyEvent* event) {
    if (style_ == Style::Child && event->key() == Qt::Key_Escape) {
        event->ignore();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TDialog::paintEvent(QPaintEvent* event) {
    const bool frame = style_ == Style::PopupBorder;
    PaintThroughImage(*this, *event, ColorFromNumber(clrPane_), [&](HDC hdc) {
        if (bPainted)
            bPainted(hdc);
        if (frame) {
            hdc->setPen(Qt::black);
            hdc->setBrush(Qt::NoBrush);
            // A one-pixel pen covers one column and row more than the size given: in a dialog 200
            // by 100, 199 and 99 put the far lines on column 199 and row 99.
            hdc->drawRect(0, 0, width() - 1, height() - 1);
        }
    });
}

} // namespace kit
