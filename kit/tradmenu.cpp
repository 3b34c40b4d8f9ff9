/*
 * Ties a column of radio buttons to a number outside it, counted from 1, through get and set
 * callbacks. Clicks and arrow keys both end in Chosen, which stores the number, marks the button
 * and runs the change action. Refresh goes the other way and marks what get returns, without
 * calling set or change. Mark is the shared last step and also moves the tab stop.
 */
#include "kit/tradmenu.h"

#include "kit/color.h"
#include "kit/tfont.h"
#include "kit/widget_colors.h"

#include <QButtonGroup>
#include <QKeyEvent>
#include <QRadioButton>
#include <cmath>

namespace kit {

TRadMenu::TRadMenu(QWidget* parent, std::function<dbf::Value()> get, std::function<void(int)> set,
                   const std::vector<std::string>& prompts, const std::vector<QRect>& items,
                   std::function<void()> change, long textColor, long paneColor)
    : QObject(parent), get_(std::move(get)), set_(std::move(set)), change_(std::move(change)),
      group_(new QButtonGroup(this)), textColor_(textColor), paneColor_(paneColor) {
    // The shorter list decides how many buttons are made. Group ids are set to i + 1, so they
    // equal the option numbers.
    for (size_t i = 0; i < prompts.size() && i < items.size(); ++i) {
        auto* item = new QRadioButton(QString::fromStdString(prompts[i]), parent);
        item->setGeometry(items[i]);
        item->show();
        item->installEventFilter(this);
        group_->addButton(item, static_cast<int>(i) + 1);
        items_.push_back(item);
    }
    ApplyColors();
    // idClicked follows clicks and not setChecked, so Mark does not lead back into Chosen.
    connect(group_, &QButtonGroup::idClicked, this, &TRadMenu::Chosen);

    // A nil index counts as not chosen yet: option 1 is stored and the change action runs already
    // during construction.
    if (get_().IsNil()) {
        set_(1);
        Mark(1);
        if (change_)
            change_();
    } else {
        Refresh();
    }
}

std::vector<QRect> TRadMenu::Column(int top, int left, int width, int height, int count) {
    std::vector<QRect> rects;
    for (int i = 0; i < count; ++i)
        rects.emplace_back(left, top + i * height, width, height);
    return rects;
}

void TRadMenu::SetTransparent(bool on) {
    transparent_ = on;
    ApplyColors();
}

void TRadMenu::SetFont(const TFont& font) {
    for (QRadioButton* item : items_)
        item->setFont(font.Font());
}

void TRadMenu::ApplyColors() {
    for (QRadioButton* item : items_) {
        SetWidgetColors(*item, textColor_, paneColor_);
        item->setAutoFillBackground(!transparent_);
    }
}

void TRadMenu::Refresh() {
    const dbf::Value index = get_();
    const double n = index.AsNumber();
    const bool whole = index.IsNumber() && n == std::floor(n);
    // A value of 2.0 marks item 2, while 2.5, 0, a number above Count() or a value that is no
    // number leaves all items unmarked.
    Mark(whole && n >= 1 && n <= Count() ? static_cast<int>(n) : 0);
}

int TRadMenu::nOption() const {
    // The group reports -1 when no button is checked.
    const int id = group_->checkedId();
    return id < 0 ? 0 : id;
}

QRadioButton* TRadMenu::Item(int n) const {
    return n >= 1 && n <= Count() ? items_[static_cast<size_t>(n - 1)] : nullptr;
}

void TRadMenu::Mark(int n) {
    // An exclusive group cannot uncheck its checked button, so lift the rule while marking.
    group_->setExclusive(false);
    for (int i = 1; i <= Count(); ++i)
        Item(i)->setChecked(i == n);
    group_->setExclusive(true);
    UpdateTabStop();
}

// Tab stops at one button for the whole group, the checked one or else the first. The others take
// the focus by mouse, and the arrow keys move between them.
void TRadMenu::UpdateTabStop() {
    const int stop = nOption() > 0 ? nOption() : 1;
    for (int i = 1; i <= Count(); ++i)
        Item(i)->setFocusPolicy(i == stop ? Qt::StrongFocus : Qt::ClickFocus);
}

bool TRadMenu::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    int step = 0;
    switch (static_cast<QKeyEvent*>(event)->key()) {
    case Qt::Key_Up:
    case Qt::Key_Left:
        step = -1;
        break;
    case Qt::Key_Down:
    case Qt::Key_Right:
        step = 1;
        break;
    default:
        return QObject::eventFilter(watched, event);
    }
    int from = 0;
    for (int i = 1; i <= Count(); ++i)
        if (Item(i) == watched)
            from = i;
    if (from == 0)
        return false;
    // Adding Count() keeps the left side of % from going negative. With 3 items, Up from 1 gives
    // (0 - 1 + 3) % 3 + 1 = 3, and Down from 3 gives (2 + 1 + 3) % 3 + 1 = 1.
    const int to = (from - 1 + step + Count()) % Count() + 1;
    Item(to)->setFocus(step < 0 ? Qt::BacktabFocusReason : Qt::TabFocusReason);
    // The same path as a mouse click: the index, the change action and the repaint.
    Item(to)->click();
    // Consuming the key keeps the radio button's own arrow handling from moving a second time.
    return true;
}

void TRadMenu::Chosen(int n) {
    const dbf::Value index = get_();
    // Choosing the stored option again calls neither set_ nor change_; only the marks are renewed.
    if (index.IsNumber() && index.AsNumber() == n) {
        Mark(n);
        return;
    }
    set_(n);
    Mark(n);
    if (change_)
        change_();
}

} // namespace kit
