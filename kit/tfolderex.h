#pragma once
#include "kit/gradientface.h"

#include <QBrush>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

namespace kit {

class TDialog;
class TFont;

// The state of one tab, as its default face depends on it.
enum class TabState { Selected, SelectedOver, Over, Normal, Disabled };

// The folder's default face of a tab in that state.
Face FolderTabFace(TabState state);

// The prompt as a tab shows it: "&" marks the next letter (underlined) and is not shown; "&&"
// shows one "&".
std::string TabPromptText(const std::string& cPrompt);

// Places of the tabs of a one-row strip at the top: each tab is its picture's width + 4, plus its
// prompt's width, plus 20 wide and the strip height high; the first starts at x = nSeparator,
// y = 1, each next one nSeparator right of the previous one.
std::vector<QRect> FolderTabRects(const std::vector<int>& aPictureWidths,
                                  const std::vector<int>& aPromptWidths, int nSeparator,
                                  int nFolderHeight);

// The tab (1-based) under the point, 0 when none: a point is on a tab when x lies from its left
// to left + width and y from its top to top + nFolderHeight, both ends included.
int FolderTabAt(const std::vector<QRect>& aTabs, int nFolderHeight, QPoint point);

// The kit's tabbed folder: one row of tabs at the top, each with a picture and a prompt, and one
// child page dialog per tab below them, of which only the selected one is visible. Tabs count
// from 1 as the tool names them; aDialogs[n - 1] is the page of tab n.
class TFolderEx : public QWidget {
    Q_OBJECT
public:
    // Placed at top, left in the parent's client pixels. aBitmaps names one bitmap resource of
    // the executable per tab (":/NAME", any case); a missing one leaves its tab without picture.
    // The tabs and pages are laid out for the default strip height 25 and separator 3.
    TFolderEx(QWidget* parent, int nTop, int nLeft, int nWidth, int nHeight,
              const std::vector<std::string>& aPrompts, const std::vector<std::string>& aBitmaps);
    ~TFolderEx() override;

    int nFolderHeight = 25; // height of the tab strip
    int nSeparator = 3;     // gap before each tab
    int nRound = 5;         // corner size of the tabs, the page outline and the folder's region
    int nOption = 1;        // the selected tab
    int nOver = 0;          // the tab under the mouse, 0 for none

    std::vector<TDialog*> aDialogs;
    const std::vector<std::string>& aPrompts() const { return prompts_; }
    int nTabs() const { return static_cast<int>(prompts_.size()); }

    // The brush a tab's face is filled with, asked for every shown tab at every paint; the
    // folder drops it once the tab is painted. Unset: SetFldColors.
    std::function<QBrush(TFolderEx& oFld, int nTab)> bClrTabs;
    // The colour number of a tab's prompt. Unset: black.
    std::function<long(TFolderEx& oFld, int nTab)> bClrText;

    // A new brush as large as the tab (its width by the strip height) holding the default face
    // for the tab's state.
    QBrush SetFldColors(int nTab) const;

    // Opacity (0 to 255) a tab's picture is drawn with when it has an alpha channel; 255 at
    // creation. A tab number outside 1 to nTabs() is ignored.
    void SetAlphaLevel(int nTab, int nLevel);
    int nAlphaLevel(int nTab) const;
    // A picture without an alpha channel is drawn with its top-left colour left out, at full
    // strength whatever the level.
    bool HasAlphaPicture(int nTab) const;

    void SetFont(const TFont& oFont);

    // Selects a tab: hides the old page, shows the new one and gives it the focus, lays the
    // pages out again and repaints. Selecting the selected tab, or a tab that does not exist,
    // does nothing.
    void SetOption(int nTab);

    // The tabs' places for the present font, strip height and separator.
    std::vector<QRect> TabRects() const;
    // The area a page fills, below the strip.
    QRect PageRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LayoutPages();
    void SetOver(int nTab);
    void PaintTab(QPainter& p, int nTab, const QRect& tab);

    std::vector<std::string> prompts_;
    std::vector<QImage> pictures_;
    std::vector<bool> alphaPictures_;
    std::vector<int> alphaLevels_;
    QFont tabFont_;
    bool hasTabFont_ = false;
};

} // namespace kit
