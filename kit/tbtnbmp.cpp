/*
 * Implements a button that paints itself completely from its settings and its mouse, pressed and
 * focus state. The setters store a value and ask for a repaint, and paintEvent then draws in
 * layers: background, 3-D edge, border, picture, prompt and focus rectangle. Mouse moves and
 * leaving maintain lMOver, which picks the gradient face and is reported through bMMoved. The
 * rounded shape is a widget mask that has to follow each change of size, and the tooltip window is
 * made on first need and then reused.
 */
#include "kit/tbtnbmp.h"

#include "kit/bitmaps.h"
#include "kit/color.h"
#include "kit/roundregion.h"
#include "kit/tfont.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <qdrawutil.h>

namespace kit {

namespace {

constexpr int kCorner = 6;
constexpr int kPad = 3;
constexpr int kFocusInset = 2;

// The picture's size within `room`: its own size, shrunk to fit keeping its aspect.
QSize Fitted(QSize picture, QSize room) {
    // Pictures are never enlarged. One of 64 by 32 in a room of 20 by 20 becomes 20 by 10.
    if (picture.width() <= room.width() && picture.height() <= room.height())
        return picture;
    // The room can be zero or negative on a small button or under a tall prompt, so it is raised
    // to at least 1 by 1 before scaling.
    return picture.scaled(room.expandedTo(QSize(1, 1)), Qt::KeepAspectRatio);
}

} // namespace

TBtnBmp::TBtnBmp(QWidget* parent, int top, int left, int width, int height,
                 const std::string& prompt, std::function<void()> action)
    : QAbstractButton(parent), bAction(std::move(action)) {
    setGeometry(left, top, width, height);
    setText(QString::fromStdString(prompt).replace("\r\n", "\n"));
    // Without tracking, Qt sends move events only while a mouse button is held, and hovering would
    // go unnoticed.
    setMouseTracking(true);
    setAttribute(Qt::WA_AlwaysShowToolTips);
    connect(this, &QAbstractButton::clicked, this, [this] {
        // bAction is looked up at the click, so it can be replaced or emptied after construction.
        if (bAction)
            bAction();
    });
}

TBtnBmp::~TBtnBmp() = default;

void TBtnBmp::LoadBitmap(const std::string& resourceName) {
    picture_ = KeyedByCorner(QImage(":/" + QString::fromStdString(resourceName).toUpper()));
    update();
}

void TBtnBmp::LoadFile(const std::string& path) {
    picture_ = KeyedByCorner(QImage(QString::fromStdString(path)));
    update();
}

int TBtnBmp::TextFlags() const {
    return Qt::AlignCenter | Qt::TextShowMnemonic | Qt::TextWordWrap;
}

void TBtnBmp::SetLayout(const std::string& layout) {
    const QString name = QString::fromStdString(layout).toUpper();
    // Any name other than LEFT and TOP, a misspelt one included, means Center.
    layout_ = name == "LEFT" ? Layout::Left : name == "TOP" ? Layout::Top : Layout::Center;
    update();
}

void TBtnBmp::Set2007(bool on) {
    l2007_ = on;
    update();
}

void TBtnBmp::SetRound(bool on) {
    round_ = on;
    UpdateRegion();
    update();
}

void TBtnBmp::SetBorder(bool on) {
    border_ = on;
    update();
}

void TBtnBmp::SetFlat(bool on) {
    flat_ = on;
    update();
}

void TBtnBmp::SetTransparent(bool on) {
    transparent_ = on;
    update();
}

void TBtnBmp::SetFont(const TFont& font) {
    // No update() is needed here, because a QWidget repaints itself when its font changes.
    setFont(font.Font());
}

void TBtnBmp::SetColor(long text, std::optional<long> pane) {
    clrText_ = text;
    clrPane_ = pane;
    update();
}

TToolTip* TBtnBmp::ShownToolTip() const {
    // The window is kept after hiding, so the pointer alone does not tell whether a tip is
    // showing.
    return tip_ && tip_->isVisible() ? tip_ : nullptr;
}

void TBtnBmp::UpdateRegion() {
    // The mask cuts off both painting and mouse hits outside the rounded corners. It is made for
    // the current size, which is why resizeEvent calls this again.
    if (round_)
        setMask(CreateRoundRectRgn(0, 0, width(), height(), kCorner, kCorner));
    else
        clearMask();
}

void TBtnBmp::HideTip() {
    if (tip_)
        tip_->hide();
}

bool TBtnBmp::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::ToolTip:
        if (cToolTip) {
            if (!tip_)
                tip_ = new TToolTip(this);
            // Placed 20 pixels below the mouse position so that the pointer does not cover the
            // text.
            tip_->ShowTip(*cToolTip, static_cast<QHelpEvent*>(event)->globalPos() + QPoint(0, 20));
        }
        // The event ends here even without a tip, which keeps Qt's standard tooltip from
        // appearing.
        return true;
    case QEvent::MouseButtonPress:
    case QEvent::Hide:
        HideTip();
        // Only the tip is dealt with here; the press or hide still has to reach the base class,
        // which does the clicking.
        break;
    default:
        break;
    }
    return QAbstractButton::event(event);
}

void TBtnBmp::mouseMoveEvent(QMouseEvent* event) {
    lastMouse_ = event->position().toPoint();
    // Remembers whether this move is the first one over the button, so that only entering, not
    // each move, causes a repaint.
    const bool entered = !lMOver;
    lMOver = true;
    if (bMMoved)
        bMMoved(lastMouse_.y(), lastMouse_.x());
    if (entered)
        update();
    QAbstractButton::mouseMoveEvent(event);
}

void TBtnBmp::leaveEvent(QEvent* event) {
    HideTip();
    if (lMOver) {
        lMOver = false;
        // A leave event is reported with the last position seen inside the button.
        if (bMMoved)
            bMMoved(lastMouse_.y(), lastMouse_.x());
        update();
    }
    QAbstractButton::leaveEvent(event);
}

void TBtnBmp::resizeEvent(QResizeEvent* event) {
    UpdateRegion();
    QAbstractButton::resizeEvent(event);
}

void TBtnBmp::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect all = rect();
    if (!transparent_) {
        // The gradient face wins over the pane colour, and the palette's button colour is the last
        // resort. A transparent button skips all three and lets its parent show through.
        if (l2007_ && bClrGrad)
            PaintFace(p, all, bClrGrad(lMOver || isDown()));
        else if (clrPane_)
            p.fillRect(all, ColorFromNumber(*clrPane_));
        else
            p.fillRect(all, palette().button());
    }
    // The panel has no fill brush, so it adds only a one-pixel edge, sunken while the button is
    // held down, and leaves the background intact.
    if (!flat_ && !l2007_)
        qDrawShadePanel(&p, all, palette(), isDown(), 1);
    if (border_) {
        p.setRenderHint(QPainter::Antialiasing, round_);
        p.setPen(QColor(100, 100, 100));
        p.setBrush(Qt::NoBrush);
        // The half-pixel inset puts the one-pixel line on pixel centres, which keeps it sharp when
        // anti-aliased.
        if (round_)
            p.drawRoundedRect(QRectF(all).adjusted(0.5, 0.5, -0.5, -0.5), kCorner / 2.0,
                              kCorner / 2.0);
        else
            p.drawRect(all.adjusted(0, 0, -1, -1));
        p.setRenderHint(QPainter::Antialiasing, false);
    }

    const QRect inner = all.adjusted(kPad, kPad, -kPad, -kPad);
    // The prompt has the whole inner area unless a picture at the left or top takes part of it.
    QRect textArea = inner;
    if (!picture_.isNull()) {
        QSize size;
        QRect pic;
        switch (layout_) {
        case Layout::Left:
            size = Fitted(picture_.size(), inner.size());
            pic = QRect(inner.left(), inner.top() + (inner.height() - size.height()) / 2,
                        size.width(), size.height());
            // With the inner area starting at 3 and a picture 16 wide, the picture ends at pixel
            // 18 and the prompt starts at 22.
            textArea.setLeft(pic.right() + 1 + kPad);
            break;
        case Layout::Top: {
            // The prompt below the picture wraps at word breaks within the button's width.
            const int textHeight =
                text().isEmpty() ? 0
                                 : fontMetrics().boundingRect(inner, TextFlags(), text()).height();
            // The prompt's height is set aside first, so the picture is what shrinks: 44 rows with
            // 15 of text leave it 29.
            size = Fitted(picture_.size(), QSize(inner.width(), inner.height() - textHeight));
            pic = QRect(inner.left() + (inner.width() - size.width()) / 2, inner.top(),
                        size.width(), size.height());
            textArea.setTop(pic.bottom() + 1 + kPad);
            break;
        }
        // The text area stays whole here, so the prompt is drawn over the picture.
        case Layout::Center:
            size = Fitted(picture_.size(), inner.size());
            pic = QRect(inner.left() + (inner.width() - size.width()) / 2,
                        inner.top() + (inner.height() - size.height()) / 2, size.width(),
                        size.height());
            break;
        }
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(pic, picture_);
    }
    if (!text().isEmpty()) {
        p.setPen(ColorFromNumber(clrText_));
        p.drawText(textArea, TextFlags(), text());
    }
    if (hasFocus()) {
        // The keyboard focus: a dotted rectangle inside the face, in the text colour.
        p.setPen(QPen(ColorFromNumber(clrText_), 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        // The extra -1 again makes up for drawRect's outline: on a button 100 wide the dots run
        // from 2 to 97, two pixels from either edge.
        p.drawRect(all.adjusted(kFocusInset, kFocusInset, -kFocusInset - 1, -kFocusInset - 1));
    }
}

} // namespace kit
