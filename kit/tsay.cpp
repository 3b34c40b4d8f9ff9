/*
 * Draws a block of text at a fixed place on its parent. The constructor settles font, size and
 * wrapping; the later setters change only the text or the colours and ask for a repaint, so a
 * longer text does not make the label grow.
 */
#include "kit/tsay.h"

#include "kit/color.h"
#include "kit/tfont.h"

#include <QPainter>
#include <QtMath>
#include <algorithm>

namespace kit {

namespace {

QString Lines(const std::string& text) {
    return QString::fromStdString(text).replace("\r\n", "\n");
}

} // namespace

TSay::TSay(QWidget* parent, int top, int left, const std::string& text, const TFont* font,
           int width, int height)
    : QWidget(parent), text_(Lines(text)) {
    // The font has to be set before the text is measured, because the natural size comes from
    // this->font().
    if (font)
        setFont(font->Font());
    const QSize natural = TextSize(text_, this->font());
    // A label sized by its text must not wrap it; one of a given width wraps at that width.
    wrap_ = width > 0;
    setGeometry(left, top, width > 0 ? width : natural.width(),
                height > 0 ? height : natural.height());
}

QSize TSay::TextSize(const QString& text, const QFont& font) {
    const QFontMetricsF metrics(font);
    const QStringList lines = text.split('\n');
    qreal width = 0;
    for (const QString& line : lines)
        width = std::max(width, metrics.horizontalAdvance(line));
    // A font set in points reports a pixel size of -1, and then its measured height counts. Two
    // lines in a 16-pixel font give a height of 32.
    const int lineHeight = font.pixelSize() > 0 ? font.pixelSize() : qCeil(metrics.height());
    return QSize(qCeil(width), lineHeight * static_cast<int>(lines.size()));
}

void TSay::SetColor(long text, std::optional<long> back) {
    clrText_ = text;
    clrBack_ = back;
    update();
}

void TSay::SetTransparent(bool on) {
    transparent_ = on;
    update();
}

void TSay::SetText(const std::string& text) {
    text_ = Lines(text);
    update();
}

void TSay::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (!transparent_ && clrBack_)
        p.fillRect(rect(), ColorFromNumber(*clrBack_));
    p.setPen(ColorFromNumber(clrText_));
    p.drawText(rect(), Qt::AlignLeft | Qt::AlignTop | (wrap_ ? Qt::TextWordWrap : 0), text_);
}

} // namespace kit
