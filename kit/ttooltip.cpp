/*
 * Shows a small framed window with a title, an optional icon and wrapped text. ShowTip stores the
 * tip, sizes the window from Arrange and asks for a paint. paintEvent calls Arrange again, so
 * measuring and drawing work from the same stored tip.
 */
#include "kit/ttooltip.h"

#include "kit/color.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <algorithm>

namespace kit {

namespace {

constexpr int kMargin = 5;
constexpr int kIconSize = 16;
constexpr int kGap = 4;
// Used for measuring the text as well as for drawing it, so that its lines wrap at the same places
// both times.
constexpr int kFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;

QString Lines(const std::string& text) {
    return QString::fromStdString(text).replace("\r\n", "\n");
}

QFont TitleFont(const QFont& font) {
    QFont bold = font;
    bold.setBold(true);
    return bold;
}

QIcon IconOf(int icon) {
    QStyle* style = QApplication::style();
    switch (icon) {
    case 1:
        return style->standardIcon(QStyle::SP_MessageBoxInformation);
    case 2:
        return style->standardIcon(QStyle::SP_MessageBoxWarning);
    case 3:
        return style->standardIcon(QStyle::SP_MessageBoxCritical);
    default:
        return QIcon();
    }
}

} // namespace

TToolTip::TToolTip(QWidget* owner) : QWidget(owner, Qt::ToolTip | Qt::FramelessWindowHint) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

TToolTip::Layout TToolTip::Arrange() const {
    Layout l;
    const int inner = kMaxWidth - 2 * kMargin;
    const bool icon = tip_.icon >= 1 && tip_.icon <= 3;
    // With an icon the title starts at 5 + 16 + 4 = 25 and may be 300 - 5 - 25 = 270 pixels wide;
    // without one it starts at 5 and may take 290.
    const int titleLeft = kMargin + (icon ? kIconSize + kGap : 0);
    const QFontMetrics titleMetrics(TitleFont(font()));
    const QRect title = titleMetrics.boundingRect(
        QRect(0, 0, kMaxWidth - kMargin - titleLeft, 1000), kFlags, Lines(tip_.title));
    // Without a title the height is 0, which also leaves out the icon. With a title and an icon
    // the line is at least as high as the icon.
    const int titleHeight = tip_.title.empty() ? 0 : std::max(title.height(), icon ? kIconSize : 0);
    const QRect text =
        QFontMetrics(font()).boundingRect(QRect(0, 0, inner, 10000), kFlags, Lines(tip_.text));
    int top = kMargin;
    if (titleHeight > 0) {
        if (icon)
            l.icon = QRect(kMargin, top + (titleHeight - kIconSize) / 2, kIconSize, kIconSize);
        l.title = QRect(titleLeft, top, title.width(), titleHeight);
        top += titleHeight + kGap;
    }
    l.text = QRect(kMargin, top, text.width(), text.height());
    // QRect::right() is the last pixel inside, hence the + 1. A text 100 pixels wide has right()
    // 104, which gives a width of 105 + 5 = 110.
    const int width =
        std::max(l.title.isNull() ? 0 : l.title.right() + 1, l.text.right() + 1) + kMargin;
    l.size = QSize(std::min(width, kMaxWidth), l.text.bottom() + 1 + kMargin);
    return l;
}

void TToolTip::ShowTip(const ToolTip& tip, const QPoint& globalPos) {
    tip_ = tip;
    resize(Arrange().size);
    move(globalPos);
    show();
    raise();
    update();
}

void TToolTip::paintEvent(QPaintEvent*) {
    const Layout l = Arrange();
    QPainter p(this);
    p.fillRect(rect(), ColorFromNumber(tip_.backColor));
    p.setPen(Qt::black);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    p.setPen(ColorFromNumber(tip_.textColor));
    if (!l.icon.isNull())
        p.drawPixmap(l.icon, IconOf(tip_.icon).pixmap(kIconSize, kIconSize));
    if (!l.title.isNull()) {
        p.setFont(TitleFont(font()));
        p.drawText(l.title, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, Lines(tip_.title));
    }
    p.setFont(font());
    p.drawText(l.text, kFlags, Lines(tip_.text));
}

} // namespace kit
