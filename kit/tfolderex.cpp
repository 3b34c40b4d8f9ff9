/*
 * Lays out, paints and switches a row of tabs with one child page each. TabRects works out the tab
 * places from the pictures, prompts, font and public size fields, and the mouse handlers and
 * paintEvent both start from it. A left press goes through FolderTabAt to SetOption, which swaps
 * the visible page; a mouse move goes the same way to SetOver, which repaints the strip. PageRect
 * depends on the strip height and the folder's size, so LayoutPages has to run after either
 * changes.
 */
#include "kit/tfolderex.h"

#include "kit/bitmaps.h"
#include "kit/color.h"
#include "kit/roundregion.h"
#include "kit/tdialog.h"
#include "kit/tfont.h"

#include <QEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace kit {

namespace {

const QColor kOutline(99, 109, 123);

long Rgb(int r, int g, int b) {
    return nRGB(r, g, b);
}

// The outline of a tab: its two sides and its top, the top corners rounded by arcs d by d; the
// bottom stays open, as the tab stands on its page. Pixel centres lie at .5 in Qt.
QPainterPath TabPath(const QRect& tab, int d, bool closed) {
    const double x = tab.x() + 0.5, y = tab.y() + 0.5;
    // For a tab at x 3, y 1, 50 wide and 25 high, the sides run at 3.5 and 52.5, the centres of
    // its first and last columns. The bottom b is 26, the lower edge of the last row, so the sides
    // cover that row in full.
    const double r = tab.x() + tab.width() - 0.5, b = tab.y() + tab.height();
    QPainterPath path;
    path.moveTo(x, b);
    if (d > 0) {
        path.lineTo(x, y + d / 2.0);
        // Qt counts angles anticlockwise from three o'clock, so this arc runs clockwise from the
        // left side (180) to the top (90), and the next one from the top to the right side (0). As
        // d is the diameter, 5 gives a corner radius of 2.5.
        path.arcTo(QRectF(x, y, d, d), 180, -90);
        path.lineTo(r - d / 2.0, y);
        path.arcTo(QRectF(r - d, y, d, d), 90, -90);
    } else {
        path.lineTo(x, y);
        path.lineTo(r, y);
    }
    path.lineTo(r, b);
    if (closed)
        path.closeSubpath();
    return path;
}

} // namespace

Face FolderTabFace(TabState state) {
    const long white = Rgb(255, 255, 255);
    switch (state) {
    case TabState::Selected:
        return {{0.25, Rgb(255, 215, 0), Rgb(205, 173, 0)}, {0.75, white, white}};
    case TabState::SelectedOver:
        return {{0.5, Rgb(200, 200, 200), Rgb(240, 240, 240)}, {0.5, Rgb(240, 240, 240), white}};
    case TabState::Over:
        return {{0.25, Rgb(100, 149, 237), Rgb(100, 149, 237)}, {0.75, white, Rgb(200, 200, 200)}};
    case TabState::Normal:
        return {{0.5, white, Rgb(240, 240, 240)}, {0.5, Rgb(240, 240, 240), Rgb(200, 200, 200)}};
    case TabState::Disabled:
        // Leaves the switch for the return below. Without a default label, a compiler can warn
        // when a new state has no case.
        break;
    }
    return {{1, Rgb(211, 211, 211), Rgb(190, 190, 190)}};
}

std::string TabPromptText(const std::string& cPrompt) {
    std::string shown;
    for (size_t i = 0; i < cPrompt.size(); ++i) {
        // Steps over the marker and copies the next character unexamined, so the second "&" of a
        // pair survives: "A&&B" gives "A&B". A single "&" at the very end is dropped.
        if (cPrompt[i] == '&' && i + 1 < cPrompt.size())
            ++i;
        else if (cPrompt[i] == '&')
            continue;
        shown += cPrompt[i];
    }
    return shown;
}

std::vector<QRect> FolderTabRects(const std::vector<int>& aPictureWidths,
                                  const std::vector<int>& aPromptWidths, int nSeparator,
                                  int nFolderHeight) {
    std::vector<QRect> tabs;
    // With separator 3, picture widths 16 and 0 and prompt widths 40 and 30, the first tab starts
    // at 3 and is 16 + 4 + 40 + 20 = 80 wide; the second starts at 3 + 80 + 3 = 86 and is 54 wide.
    // A picture width missing from the list counts as 0.
    int x = nSeparator;
    for (size_t i = 0; i < aPromptWidths.size(); ++i) {
        const int picture = i < aPictureWidths.size() ? aPictureWidths[i] : 0;
        const int w = picture + 4 + aPromptWidths[i] + 20;
        tabs.emplace_back(x, 1, w, nFolderHeight);
        x += w + nSeparator;
    }
    return tabs;
}

int FolderTabAt(const std::vector<QRect>& aTabs, int nFolderHeight, QPoint point) {
    for (size_t i = 0; i < aTabs.size(); ++i) {
        const QRect& t = aTabs[i];
        // With separator 0, neighbouring tabs share one column, since both ends count; the search
        // runs from the first tab, so the lower number wins there.
        if (point.x() >= t.x() && point.x() <= t.x() + t.width() && point.y() >= t.y() &&
            point.y() <= t.y() + nFolderHeight)
            return static_cast<int>(i) + 1;
    }
    return 0;
}

TFolderEx::TFolderEx(QWidget* parent, int nTop, int nLeft, int nWidth, int nHeight,
                     const std::vector<std::string>& aPrompts,
                     const std::vector<std::string>& aBitmaps)
    : QWidget(parent), prompts_(aPrompts) {
    setGeometry(nLeft, nTop, nWidth, nHeight);
    // Without tracking, Qt sends move events only while a button is held, and nOver could not
    // follow the mouse.
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Each tab gets an entry in all three vectors, even without a picture, so n - 1 is a valid
    // index for every tab n from 1 to nTabs().
    for (size_t i = 0; i < prompts_.size(); ++i) {
        QImage picture;
        if (i < aBitmaps.size() && !aBitmaps[i].empty())
            picture = QImage(":/" + QString::fromStdString(aBitmaps[i]).toUpper());
        // The alpha test must look at the picture as loaded, before KeyedByCorner makes the image
        // that is stored.
        alphaPictures_.push_back(!picture.isNull() && picture.hasAlphaChannel());
        pictures_.push_back(KeyedByCorner(picture));
        alphaLevels_.push_back(255);
    }
    for (int n = 1; n <= nTabs(); ++n) {
        const QRect page = PageRect();
        // The folder is the Qt parent and deletes its pages; aDialogs merely points at them.
        auto* dlg = new TDialog(this, page.top(), page.left(), page.width(), page.height(),
                                TDialog::Style::Child);
        dlg->setVisible(n == nOption);
        dlg->installEventFilter(this);
        aDialogs.push_back(dlg);
    }
    setMask(CreateRoundRectRgn(0, 0, nWidth, nHeight, nRound, nRound));
}

TFolderEx::~TFolderEx() = default;

// The state follows from whether the tab is nOption and whether it is nOver; Disabled is not among
// the results. The face is painted from the image's own corner, so whoever fills with the brush
// must first move the brush origin to the tab's corner, as PaintTab does.
QBrush TFolderEx::SetFldColors(int nTab) const {
    const std::vector<QRect> tabs = TabRects();
    const int w = nTab >= 1 && nTab <= static_cast<int>(tabs.size()) ? tabs[nTab - 1].width() : 1;
    const bool selected = nTab == nOption, over = nTab == nOver;
    const TabState state = selected ? (over ? TabState::SelectedOver : TabState::Selected)
                                    : (over ? TabState::Over : TabState::Normal);
    // A painter cannot work on an empty image, so each side is at least 1, also for a tab number
    // that does not exist.
    QImage face(std::max(w, 1), std::max(nFolderHeight, 1), QImage::Format_RGB32);
    QPainter p(&face);
    PaintFace(p, face.rect(), FolderTabFace(state));
    return QBrush(face);
}

void TFolderEx::SetAlphaLevel(int nTab, int nLevel) {
    if (nTab < 1 || nTab > nTabs())
        return;
    // A level of 300 is stored as 255 and -5 as 0. Nothing is repainted here; the level takes
    // effect at the next paint.
    alphaLevels_[nTab - 1] = std::clamp(nLevel, 0, 255);
}

int TFolderEx::nAlphaLevel(int nTab) const {
    return nTab >= 1 && nTab <= nTabs() ? alphaLevels_[nTab - 1] : 0;
}

bool TFolderEx::HasAlphaPicture(int nTab) const {
    return nTab >= 1 && nTab <= nTabs() && alphaPictures_[nTab - 1];
}

void TFolderEx::SetFont(const TFont& oFont) {
    // The tab font only: the pages keep the font they were made with.
    tabFont_ = oFont.Font();
    hasTabFont_ = true;
    update();
}

std::vector<QRect> TFolderEx::TabRects() const {
    const QFontMetrics fm(hasTabFont_ ? tabFont_ : font());
    std::vector<int> pictures, prompts;
    for (int n = 1; n <= nTabs(); ++n) {
        pictures.push_back(pictures_[n - 1].width());
        // Measured without the "&" markers, because drawText does not show them either.
        prompts.push_back(
            fm.horizontalAdvance(QString::fromStdString(TabPromptText(prompts_[n - 1]))));
    }
    return FolderTabRects(pictures, prompts, nSeparator, nFolderHeight);
}

QRect TFolderEx::PageRect() const {
    // Inside the page outline (rows nFolderHeight + 1 and H - 1, columns 0 and W - 1) with a band
    // of the page colour between outline and page.
    const int top = nFolderHeight + 3;
    // A folder 300 by 200 with a strip of 25 gives a page at 2, 28 that is 296 by 170. It ends at
    // column 297 and row 197, one short of the outline's neighbours at 299 and 199. The lower
    // limit of 0 keeps a very small folder from asking for a negative size.
    return QRect(2, top, std::max(width() - 4, 0), std::max(height() - top - 2, 0));
}

void TFolderEx::LayoutPages() {
    const QRect page = PageRect();
    for (TDialog* dlg : aDialogs) {
        dlg->setFixedSize(page.size());
        dlg->move(page.topLeft());
    }
}

void TFolderEx::SetOption(int nTab) {
    if (nTab < 1 || nTab > nTabs() || nTab == nOption)
        return;
    // The visible page has to be fetched while nOption still names it.
    TDialog* old = aDialogs[nOption - 1];
    nOption = nTab;
    old->hide();
    TDialog* page = aDialogs[nOption - 1];
    page->show();
    page->setFocus();
    LayoutPages();
    update();
}

void TFolderEx::SetOver(int nTab) {
    // Many moves arrive over the same tab; comparing first spares a repaint for each of them.
    const bool changed = nTab != nOver;
    nOver = nTab;
    // Only the strip changes with the mouse; the pages keep their picture.
    if (changed)
        update(QRect(0, 0, width(), nFolderHeight + 3));
}

void TFolderEx::mouseMoveEvent(QMouseEvent* event) {
    SetOver(FolderTabAt(TabRects(), nFolderHeight, event->position().toPoint()));
    QWidget::mouseMoveEvent(event);
}

void TFolderEx::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        const int nTab = FolderTabAt(TabRects(), nFolderHeight, event->position().toPoint());
        if (nTab > 0)
            SetOption(nTab);
    }
    // The folder and its pages are child windows of their own: a press on them, also one that
    // a page lets through, ends here and never reaches the window beneath.
    event->accept();
}

void TFolderEx::leaveEvent(QEvent* event) {
    SetOver(0);
    QWidget::leaveEvent(event);
}

bool TFolderEx::eventFilter(QObject* watched, QEvent* event) {
    // The mouse on a page is off every tab, though it has not left the folder.
    if (event->type() == QEvent::Enter)
        SetOver(0);
    // The base filter returns false, so the page still receives its event.
    return QWidget::eventFilter(watched, event);
}

void TFolderEx::showEvent(QShowEvent* event) {
    // The strip height may have been set after creation: the pages go below it from the start.
    LayoutPages();
    QWidget::showEvent(event);
}

void TFolderEx::resizeEvent(QResizeEvent* event) {
    // The mask does not grow with the widget; left as it was, it would cut off the part gained by
    // a larger size.
    setMask(CreateRoundRectRgn(0, 0, width(), height(), nRound, nRound));
    LayoutPages();
    QWidget::resizeEvent(event);
}

void TFolderEx::PaintTab(QPainter& p, int nTab, const QRect& tab) {
    const QBrush face = bClrTabs ? bClrTabs(*this, nTab) : SetFldColors(nTab);
    p.setRenderHint(QPainter::Antialiasing);
    // A texture brush is tiled from the widget's corner unless told otherwise, which would shift
    // the face inside the tab.
    p.setBrushOrigin(tab.topLeft());
    // The shape is drawn twice: closed and without a pen to fill the face, then open with the pen,
    // so that no line runs along the bottom.
    p.setPen(Qt::NoPen);
    p.setBrush(face);
    p.drawPath(TabPath(tab, nRound, true));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kOutline, 1));
    p.drawPath(TabPath(tab, nRound, false));
    p.setRenderHint(QPainter::Antialiasing, false);

    const QImage& picture = pictures_[nTab - 1];
    if (!picture.isNull()) {
        // The saved state brings back full opacity, so the prompt below is not faded with the
        // picture.
        p.save();
        p.setOpacity(alphaPictures_[nTab - 1] ? alphaLevels_[nTab - 1] / 255.0 : 1.0);
        // A picture 16 high in a strip of 25 starts (25 - 16) / 2 = 4 rows below the tab's top.
        p.drawImage(tab.x() + 3, tab.y() + (nFolderHeight - picture.height()) / 2, picture);
        p.restore();
    }
    // The prompt is centred in what the picture leaves free. For a tab at x 3, 80 wide, with a
    // picture of 16, that is from 22 on and 61 wide.
    const int textLeft = tab.x() + (picture.isNull() ? 0 : 3 + picture.width());
    const QRect text(textLeft, tab.y(), tab.x() + tab.width() - textLeft, nFolderHeight);
    p.setFont(hasTabFont_ ? tabFont_ : font());
    p.setPen(ColorFromNumber(bClrText ? bClrText(*this, nTab) : 0));
    // The raw prompt is passed on, since TextShowMnemonic handles the "&" markers and draws the
    // underline itself.
    p.drawText(text, Qt::AlignCenter | Qt::TextSingleLine | Qt::TextShowMnemonic,
               QString::fromStdString(prompts_[nTab - 1]));
}

void TFolderEx::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    p.setClipRegion(event->region());
    const QColor page = nOption >= 1 && nOption <= static_cast<int>(aDialogs.size())
                            ? ColorFromNumber(aDialogs[nOption - 1]->nClrPane())
                            : QColor(Qt::white);
    const QColor strip = parentWidget() ? parentWidget()->palette().color(QPalette::Window)
                                        : palette().color(QPalette::Window);
    // WA_OpaquePaintEvent leaves the background to this method. The page colour goes everywhere
    // first, then the parent's window colour over rows 0 to nFolderHeight, so the strip looks like
    // part of the parent.
    p.fillRect(rect(), page);
    p.fillRect(QRect(0, 0, width(), nFolderHeight + 1), strip);

    // The page outline, rounded like the tabs.
    const int top = nFolderHeight + 1;
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kOutline, 1));
    p.setBrush(Qt::NoBrush);
    // At 300 by 200 with a strip of 25, top is 26 and the lines run from 26.5 to 199.5 and from
    // 0.5 to 299.5, the centres of the outermost rows and columns.
    p.drawRoundedRect(QRectF(0.5, top + 0.5, width() - 1, height() - top - 1), nRound / 2.0,
                      nRound / 2.0);
    p.setRenderHint(QPainter::Antialiasing, false);

    const std::vector<QRect> tabs = TabRects();
    for (int n = 1; n <= static_cast<int>(tabs.size()); ++n) {
        // Tabs are placed from left to right, so once one starts past the right edge the rest do
        // too.
        if (tabs[n - 1].x() >= width())
            break;
        PaintTab(p, n, tabs[n - 1]);
    }
    // The selected tab opens into its page: its bottom row and the outline under it take the
    // page colour.
    if (nOption >= 1 && nOption <= static_cast<int>(tabs.size())) {
        const QRect& sel = tabs[nOption - 1];
        // This must follow the outline and the tabs, as it paints over both. With a strip of 25 it
        // covers rows 25 to 27: the tab's last row, the outline and the band above the page.
        // Leaving out one column at each end keeps the tab's side lines.
        p.fillRect(QRect(sel.x() + 1, sel.y() + sel.height() - 1, sel.width() - 2, 3), page);
    }
}

} // namespace kit
