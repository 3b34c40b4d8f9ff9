#pragma once
#include "dbf/value.h"

#include <QObject>
#include <QRect>
#include <functional>
#include <string>
#include <vector>

class QButtonGroup;
class QRadioButton;
class QWidget;

namespace kit {

class TFont;

// The kit's radio group: items at their own positions on the parent, bound to an index
// (1 = first item) through a get and a set callback.
//
// At creation the item of the bound index is marked; an index that matches no item marks none;
// an unset (nil) index is set to 1, item 1 is marked and the change action runs at once.
// Choosing an item other than the bound one (by mouse or keyboard) sets the index to its number
// and then runs the change action; choosing the bound item again does nothing.
//
// The keyboard works as in a Windows radio group: the group is one tab stop, entered at its
// marked item (the first when none is marked); the arrow keys move to the previous or next
// item, wrapping round, and choose it as a click does; Space chooses the focused item.
class TRadMenu : public QObject {
    Q_OBJECT
public:
    TRadMenu(QWidget* parent, std::function<dbf::Value()> get, std::function<void(int)> set,
             const std::vector<std::string>& prompts, const std::vector<QRect>& items,
             std::function<void()> change = {}, long textColor = 0, long paneColor = 0xFFFFFF);

    // Item rectangles stacked downwards from (top, left), each width x height.
    static std::vector<QRect> Column(int top, int left, int width, int height, int count);

    void SetTransparent(bool on);
    void SetFont(const TFont& font);
    // Marks the item of the bound index again (none when it matches no item).
    void Refresh();

    // The marked item, 0 for none.
    int nOption() const;
    QRadioButton* Item(int n) const; // 1-based
    int Count() const { return static_cast<int>(items_.size()); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Mark(int n);
    // Only the marked item (or the first, when none is) takes focus by Tab.
    void UpdateTabStop();
    void Chosen(int n);
    void ApplyColors();

    std::function<dbf::Value()> get_;
    std::function<void(int)> set_;
    std::function<void()> change_;
    std::vector<QRadioButton*> items_;
    QButtonGroup* group_;
    long textColor_;
    long paneColor_;
    bool transparent_ = false;
};

} // namespace kit
