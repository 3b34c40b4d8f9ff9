// TXBrowse, the kit's data grid.
//
// Index (search for "// ---- <name> ----"):
//   construction   the scroll bars and what their actions do to the cursor
//   data sources   SetArray / SetSource make the columns (SetDataBase: xbrwdbfsource.cpp);
//                  CreateFromCode
//   geometry       frame, column places, aCellCoor, rows that fit, scroll-bar layout
//   colours        SetColor, SetFont, the background picture
//   cursor         the cursor row (cursorBm_, nRowSel) and column (colSel_, colOffset_):
//                  Go*/Page* moves, AfterMove, Normalize, MoveCol, Refresh
//   editing        cell button, key edits, the line editor, PostEdit
//   input          keys, mouse, wheel, focus, resize
//   painting       paintEvent, PaintGrid (rows), PaintCell (one data cell), PaintHeader
// Elsewhere: the pixel formulas in xbrwgeometry, the sources in xbrwsource and xbrwdbfsource,
// the key codes in xbrwkeys, the checks of the cursor in txbrowse_invariants.cpp.
//
// From a key press to a painted frame:
//   keyPressEvent            XBrwVirtualKey, then bKeyDown with the source on the cursor row
//     GoDown (or another move)  GoCursor, source Skip, nRowSel follows the rows moved
//       AfterMove            cursorBm_ = the source's bookmark
//         Normalize          column selection within aCols and shown; nRowSel within the screen
//                            rows, with no blank rows at the end while rows lie above
//         update()           only asks for a paint; nothing is drawn in place
//         bChange            when the cursor row changed, the source on the new row
//   (event loop) paintEvent  on the off-screen surface of the client size:
//     PaintGrid              pane, picture, record selector; for each shown row:
//       PaintCell            colours (bClrStd or the row marquee), text or check picture,
//                            cell button, dotted focus frame; then selector and dividers
//       PaintHeader          header row, then column dividers and the inside frame
//     bPainted               the whole surface, the source on the cursor row
//     the surface to the screen, the scroll-bar corner and the window border
//
// Where the data source stands. Outside a paint the source stands on the cursor row: every
// move ends there and KeyNo() goes back there first, so code that reads or writes the table
// object the grid browses (the store does) sees the cursor row. While PaintGrid runs, painting_
// is set: the source steps back nRowSel - 1 rows to the first shown row and then one row on
// for each row painted, so the column callbacks (bClrStd, bPaintText, bRecSelData) and KeyNo()
// see the row being painted, not the cursor row. When the last row is done the source returns
// to cursorBm_ and painting_ is cleared, before the header is drawn and before bPainted runs.
#include "kit/txbrowse.h"

#include "kit/bitmaps.h"
#include "kit/color.h"
#include "kit/gdi.h"
#include "kit/tfont.h"
#include "kit/xbrwbackground.h"
#include "kit/xbrwkeys.h"
#include "kit/xbrwscrollbar.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>
#include <algorithm>

namespace kit {

namespace {

constexpr long kClrButtonFace = 0xF0F0F0;
constexpr long kClrShadow = 0xA0A0A0;
constexpr long kClrLine = 0; // divider lines: solid black
constexpr int kWheelRows = 3;

long SystemWindowColour() {
    return NumberFromColor(QApplication::palette().color(QPalette::Base));
}

int AlignFlags(int align) {
    switch (align) {
    case kAlignRight:
        return Qt::AlignRight;
    case kAlignCenter:
        return Qt::AlignHCenter;
    default:
        return Qt::AlignLeft;
    }
}

// Brightness 0 to 255 of a colour number, as the eye weighs red, green and blue.
int Brightness(long colour) {
    // The weights add up to 1000, so white gives 255 and pure red gives 255 * 299 / 1000 = 76.
    return (nRGBRed(colour) * 299 + nRGBGreen(colour) * 587 + nRGBBlue(colour) * 114) / 1000;
}

// With contrast colouring a text colour too close to its back becomes black or white.
long ContrastText(long text, long back) {
    // On the grey 0x808080 (brightness 128) black text differs by 128 and stays. Text in 0xA0A0A0
    // (160) differs by only 32 and becomes black, since a back of 128 or more counts as light.
    if (std::abs(Brightness(text) - Brightness(back)) >= 100)
        return text;
    return Brightness(back) >= 128 ? 0 : 0xFFFFFF;
}

dbf::Value ValueFromText(const QString& text, const dbf::Value& old, char type) {
    if (type == 'N' || type == 'F' || old.IsNumber())
        return dbf::Value::Num(text.trimmed().toDouble(), old.Decimals());
    if (type == 'L' || old.IsLogical()) {
        const QString t = text.trimmed().toUpper();
        return dbf::Value(t == "T" || t == ".T." || t == "Y" || t == "YES");
    }
    return dbf::Value(text.toStdString());
}

} // namespace

// ---- construction ----

TXBrowse::TXBrowse(QWidget* parent, int nTop, int nLeft, int nWidth, int nHeight)
    : QWidget(parent), nRecSelColor(kClrButtonFace), clrPane_(SystemWindowColour()) {
    setGeometry(nLeft, nTop, nWidth, nHeight);
    // The grid paints every pixel itself, so its repaints never ask the parent to paint.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    // The pairs are text colour, then back colour. Colour numbers run 0x00BBGGRR, so 0x800000 is
    // dark blue, not dark red.
    bClrSel = [] { return ClrPair{0, 0xC0C0C0}; };
    bClrSelFocus = [] { return ClrPair{0xFFFFFF, 0x800000}; };

    vScroll_ = new XBrwScrollBar(Qt::Vertical, this);
    hScroll_ = new XBrwScrollBar(Qt::Horizontal, this);
    // A bar that took the focus on a click would pull it away from the grid, and the cursor row
    // would lose its focus colours.
    for (QScrollBar* bar : {vScroll_, hScroll_})
        bar->setFocusPolicy(Qt::NoFocus);
    // Qt sends actionTriggered when the slider position has been adjusted but the value has not.
    // The cursor makes the move itself, and the position is then overwritten with the row really
    // reached, which can differ from the one Qt worked out.
    connect(vScroll_, &QAbstractSlider::actionTriggered, this, [this](int action) {
        switch (action) {
        case QAbstractSlider::SliderSingleStepAdd:
            GoDown();
            break;
        case QAbstractSlider::SliderSingleStepSub:
            GoUp();
            break;
        case QAbstractSlider::SliderPageStepAdd:
            PageDown();
            break;
        case QAbstractSlider::SliderPageStepSub:
            PageUp();
            break;
        case QAbstractSlider::SliderToMinimum:
            GoTop();
            break;
        case QAbstractSlider::SliderToMaximum:
            GoBottom();
            break;
        case QAbstractSlider::SliderMove:
            GoToKey(vScroll_->sliderPosition());
            break;
        default:
            break;
        }
        vScroll_->setSliderPosition(static_cast<int>(KeyNo()));
    });
    // The horizontal bar counts columns from 0, not pixels. A page step moves by one column, as a
    // single step does.
    connect(hScroll_, &QAbstractSlider::actionTriggered, this, [this](int action) {
        switch (action) {
        case QAbstractSlider::SliderSingleStepAdd:
        case QAbstractSlider::SliderPageStepAdd:
            GoRight();
            break;
        case QAbstractSlider::SliderSingleStepSub:
        case QAbstractSlider::SliderPageStepSub:
            GoLeft();
            break;
        // Qt has already put sliderPosition at the dragged place, the minimum or the maximum, so
        // one branch serves all three. The clamp keeps colSel_ a valid index into aCols.
        case QAbstractSlider::SliderMove:
        case QAbstractSlider::SliderToMinimum:
        case QAbstractSlider::SliderToMaximum:
            if (!aCols.empty()) {
                colSel_ =
                    std::clamp(hScroll_->sliderPosition(), 0, static_cast<int>(aCols.size()) - 1);
                EnsureColVisible();
                update();
            }
            break;
        default:
            break;
        }
        hScroll_->setSliderPosition(colSel_);
    });
}

TXBrowse::~TXBrowse() = default;

// ---- data sources ----

void TXBrowse::SetArray(const std::vector<dbf::Value>& aItems) {
    // Each item becomes a row with one field, so a plain list runs through the same source class
    // as a table of rows.
    std::vector<std::vector<dbf::Value>> rows;
    rows.reserve(aItems.size());
    for (const auto& item : aItems)
        rows.push_back({item});
    SetSource(std::make_unique<XBrwArraySource>(std::move(rows)), {1}, {""});
}

void TXBrowse::SetArray(std::vector<std::vector<dbf::Value>> aRows) {
    // The source is built first because its FieldCount decides how many columns there are. Field
    // numbers start at 1.
    auto source = std::make_unique<XBrwArraySource>(std::move(aRows));
    std::vector<int> fields;
    std::vector<std::string> headers;
    for (int i = 1; i <= source->FieldCount(); ++i) {
        fields.push_back(i);
        headers.push_back("");
    }
    SetSource(std::move(source), fields, headers);
}

void TXBrowse::SetSource(std::unique_ptr<XBrwSource> source, const std::vector<int>& aFields,
                         const std::vector<std::string>& aHeaders) {
    source_ = std::move(source);
    // aCols holds bare pointers to the columns that owned_ owns, so it is emptied first. Column
    // pointers handed out by earlier AddCol calls are no longer valid after this.
    aCols.clear();
    owned_.clear();
    // aHeaders may be shorter than aFields; the columns left over get an empty header.
    for (size_t i = 0; i < aFields.size(); ++i)
        AddCol(aFields[i], i < aHeaders.size() ? aHeaders[i] : std::string());
    colSel_ = 0;
    colOffset_ = 0;
    nRowSel = 1;
    // Bookmark 0 stands for no cursor row. It stays 0 for an empty source, and GoCursor then
    // leaves the source where it is.
    cursorBm_ = 0;
    if (source_ && source_->KeyCount() > 0) {
        source_->GoTop();
        cursorBm_ = source_->Bookmark();
    }
    update();
}

TXBrwColumn* TXBrowse::AddCol(int nField, const std::string& cHeader) {
    // owned_ keeps the columns in order of creation, while aCols lists them in screen order, which
    // MoveCol changes. The number passed to the column is its place in the order of creation, from
    // 1. The unique_ptr keeps a column's address steady while owned_ grows.
    owned_.push_back(
        std::make_unique<TXBrwColumn>(*this, static_cast<int>(owned_.size()) + 1, nField));
    TXBrwColumn* col = owned_.back().get();
    col->cHeader = cHeader;
    aCols.push_back(col);
    return col;
}

void TXBrowse::CreateFromCode() {
    const QFontMetrics fm(font());
    // Only sizes left at 0 or below are filled in; sizes the caller has set stay.
    if (nRowHeight <= 0)
        nRowHeight = fm.height() + 6;
    if (nHeaderHeight <= 0)
        nHeaderHeight = fm.height() + 8;
    for (TXBrwColumn* col : aCols) {
        if (col->nWidth > 0)
            continue;
        int w = fm.horizontalAdvance(QString::fromStdString(col->cHeader)) + 12;
        // One row is measured, not the whole table, so longer values in other rows do not widen
        // the column. A header of 30 pixels and a text of 50 give max(42, 62) = 62; a result under
        // 40 is raised to 40.
        if (source_ && source_->KeyCount() > 0)
            w = std::max(w, fm.horizontalAdvance(QString::fromStdString(col->Text())) + 12);
        col->nWidth = std::max(w, 40);
    }
    // Heights and widths must be settled before these calls: Normalize uses them to count the rows
    // that fit and to bring the selected column into view, and the background is made for the data
    // area that the header leaves.
    LayoutScrollBars();
    Normalize();
    RebuildBackground();
    show();
    update();
}

// ---- geometry ----

QRect TXBrowse::ClientRect() const {
    // Cell coordinates are relative to this rectangle, so mouse points have its top-left corner
    // subtracted and cell rectangles have it added. A widget of 200 x 100 with a border and two
    // bars of 17 pixels gives (1, 1) with size 181 x 81. The max keeps a very small widget from
    // getting a negative size.
    const int b = lBorder ? 1 : 0;
    const int extent = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    const int vs = lVScroll ? extent : 0;
    const int hs = lHScroll ? extent : 0;
    return QRect(b, b, std::max(0, width() - 2 * b - vs), std::max(0, height() - 2 * b - hs));
}

XBrwFrame TXBrowse::Frame() const {
    const QRect client = ClientRect();
    const QFontMetrics fm(font());
    XBrwFrame f;
    f.nClientWidth = client.width();
    f.nClientHeight = client.height();
    f.lHeader = lHeader;
    // The fallback heights here and below must match those in CreateFromCode, or the layout would
    // shift when that method stores them.
    f.nHeaderHeight = nHeaderHeight > 0 ? nHeaderHeight : fm.height() + 8;
    f.lRecordSelector = lRecordSelector;
    f.nRecSelWidth = nRecSelWidth;
    f.lDrawBorder = lDrawBorder;
    f.nRowHeight = nRowHeight > 0 ? nRowHeight : fm.height() + 6;
    return f;
}

int TXBrowse::StretchPlace() const {
    // nStretchCol counts from 1 over aCols, -1 means the last column, and other values mean none.
    // The result counts from 0 among the columns from colOffset_ on, and is -1 for a column
    // scrolled off to the left. Column 4 with colOffset_ 2 gives idx 3 and place 1.
    int idx = -1;
    if (nStretchCol == -1)
        idx = static_cast<int>(aCols.size()) - 1;
    else if (nStretchCol > 0)
        idx = nStretchCol - 1;
    return idx >= colOffset_ ? idx - colOffset_ : -1;
}

std::vector<XBrwColumnPlace> TXBrowse::Places() const {
    // Places start at the first column not scrolled off, so places[i] belongs to aCols[colOffset_
    // + i]. The list goes on past the right edge of the client; the painting and PlaceAt stop
    // there themselves.
    std::vector<int> widths;
    for (size_t i = colOffset_; i < aCols.size(); ++i)
        widths.push_back(aCols[i]->nWidth);
    return XBrwColumnPlaces(Frame(), widths, StretchPlace());
}

std::array<int, 4> TXBrowse::aCellCoor(int nRow, int nCol) const {
    const XBrwFrame f = Frame();
    const auto places = Places();
    // nCol counts places from 1, not columns of aCols. A place out of range gives a cell of width
    // 0 but still the right row, which RefreshCurrent needs when there are no columns.
    if (nCol < 1 || nCol > static_cast<int>(places.size()))
        return XBrwCellCoor(f, nRow, XBrwFirstColX(f), 0);
    return XBrwCellCoor(f, nRow, places[nCol - 1].x, places[nCol - 1].width);
}

int TXBrowse::nRowCount() const {
    return XBrwFullRows(Frame());
}

QSize TXBrowse::DataAreaSize() const {
    const XBrwFrame f = Frame();
    return QSize(f.nClientWidth - XBrwRecSelWidth(f), f.nClientHeight - XBrwFirstRowTop(f));
}

int TXBrowse::RowAt(int y) const {
    const XBrwFrame f = Frame();
    const int top = XBrwFirstRowTop(f);
    // With the first row at 20 and rows of 18 pixels, y 37 is row 1 and y 38 is row 2. The header
    // and points below the client give 0. The row returned may lie past the last row of data, so a
    // caller has to check that it exists.
    if (y < top || y >= f.nClientHeight)
        return 0;
    return (y - top) / f.nRowHeight + 1;
}

int TXBrowse::PlaceAt(int x) const {
    const XBrwFrame f = Frame();
    const auto places = Places();
    // The 2 extra pixels hold the divider and the gap after a column, so a click there counts for
    // the column on its left: x 20 and width 50 take in 20 to 71.
    for (size_t i = 0; i < places.size() && places[i].x < f.nClientWidth; ++i)
        if (x >= places[i].x && x < places[i].x + places[i].width + 2 && x < f.nClientWidth)
            return static_cast<int>(i) + 1;
    return 0;
}

QRect TXBrowse::CellScreenRect(const TXBrwColumn& oCol) const {
    const auto it = std::find(aCols.begin(), aCols.end(), &oCol);
    if (it == aCols.end())
        return {};
    // A column scrolled off to the left gets a place below 1 and so an empty rectangle.
    const int place = static_cast<int>(it - aCols.begin()) - colOffset_ + 1;
    if (place < 1 || place > static_cast<int>(Places().size()))
        return {};
    const QRect local = ToQRect(aCellCoor(nRowSel, place)).adjusted(0, 0, 1, 1);
    return QRect(mapToGlobal(local.topLeft() + ClientRect().topLeft()), local.size());
}

void TXBrowse::LayoutScrollBars() {
    const int b = lBorder ? 1 : 0;
    const QRect client = ClientRect();
    vScroll_->setVisible(lVScroll);
    hScroll_->setVisible(lHScroll);
    // Each bar fills the strip between the client and the border. A widget 200 pixels wide with a
    // border and 17-pixel bars has client.right() 181, so the bar starts at 182 and is 200 - 1 -
    // 181 - 1 = 17 wide.
    if (lVScroll)
        vScroll_->setGeometry(client.right() + 1, b, width() - b - client.right() - 1,
                              client.height());
    if (lHScroll)
        hScroll_->setGeometry(b, client.bottom() + 1, client.width(),
                              height() - b - client.bottom() - 1);
}

void TXBrowse::SyncScrollBars() {
    // Here the bars follow the cursor, so their signals are held back while range and value
    // change.
    const QSignalBlocker bv(vScroll_);
    const QSignalBlocker bh(hScroll_);
    const long count = KeyCount();
    // The range is in rows, so a slider position is a row number that GoToKey can take. An empty
    // source still gets the range 1 to 1.
    vScroll_->setRange(1, static_cast<int>(std::max(1L, count)));
    vScroll_->setPageStep(nRowCount());
    vScroll_->setValue(static_cast<int>(KeyNo()));
    hScroll_->setRange(0, std::max(0, static_cast<int>(aCols.size()) - 1));
    hScroll_->setPageStep(1);
    hScroll_->setValue(colSel_);
}

// ---- colours ----

void TXBrowse::SetColor(long nClrTextIn, long nClrPaneIn) {
    clrText_ = nClrTextIn;
    clrPane_ = nClrPaneIn;
    update();
}

void TXBrowse::SetFont(const TFont& oFont) {
    // Heights and widths already stored by CreateFromCode stay as they are, so the font has to be
    // set before that call if they are to fit it.
    setFont(oFont.Font());
    update();
}

void TXBrowse::SetBackGround(const std::string& cFile, int nMode) {
    // An empty name changes only the mode and keeps the loaded picture. When a named file yields
    // no bitmap, bgPicture_ is null while bgFile_ is set, and PaintGrid takes that pair as a
    // missing picture.
    if (cFile.empty()) {
        if (nMode == bgMode_)
            return;
        bgMode_ = nMode;
    } else {
        bgFile_ = cFile;
        bgMode_ = nMode;
        HBITMAP bmp = GDIP_IMAGEFROMFILE(cFile, false);
        bgPicture_ = bmp ? *bmp : QImage();
    }
    RebuildBackground();
    update();
}

void TXBrowse::RebuildBackground() {
    // The result depends on the picture, the mode and the data area, so this has to run again when
    // one of them changes.
    bgImage_ = XBrwBackgroundImage(bgPicture_, bgMode_, DataAreaSize());
}

// ---- cursor ----

void TXBrowse::GoCursor() const {
    // The method is const for the grid's own fields, yet it moves the source.
    if (source_ && cursorBm_ != 0)
        source_->GoToBookmark(cursorBm_);
}

long TXBrowse::KeyNo() const {
    if (!source_)
        return 0;
    // While painting, a jump to the cursor row would make the next Skip(1) in PaintGrid start from
    // the wrong row.
    if (!painting_)
        GoCursor();
    return source_->KeyNo();
}

long TXBrowse::KeyCount() const {
    return source_ ? source_->KeyCount() : 0;
}

int TXBrowse::nAt() const {
    // The place of the selected column counted from 1: colSel_ 3 with colOffset_ 2 gives 2.
    return colSel_ - colOffset_ + 1;
}

TXBrwColumn* TXBrowse::SelectedCol() {
    return aCols.empty() ? nullptr : aCols[colSel_];
}

const TXBrwColumn* TXBrowse::SelectedCol() const {
    return aCols.empty() ? nullptr : aCols[colSel_];
}

bool TXBrowse::SelectCol(const TXBrwColumn* oCol) {
    const auto it = std::find(aCols.begin(), aCols.end(), oCol);
    if (it == aCols.end())
        return false;
    colSel_ = static_cast<int>(it - aCols.begin());
    EnsureColVisible();
    SyncScrollBars();
    update();
    return true;
}

void TXBrowse::Normalize() {
    colSel_ = std::clamp(colSel_, 0, std::max(0, static_cast<int>(aCols.size()) - 1));
    colOffset_ = std::clamp(colOffset_, 0, colSel_);
    EnsureColVisible();
    if (!source_ || source_->KeyCount() == 0) {
        nRowSel = 1;
        cursorBm_ = 0;
    } else {
        // Rows may have arrived since the grid was last empty; the cursor then starts at the first
        // one.
        if (cursorBm_ == 0)
            source_->GoTop();
        else
            source_->GoToBookmark(cursorBm_);
        cursorBm_ = source_->Bookmark();
        // A view that would end in blank rows while rows lie above it shows those rows.
        const int rows = nRowCount();
        // std::clamp requires rows to be at least 1.
        nRowSel = std::clamp(nRowSel, 1, rows);
        // Skip returns the rows really moved, with their sign. With 10 screen rows, nRowSel 4 and
        // only 2 rows below, Skip(6) gives 2 and nRowSel becomes 4 + (6 - 2) = 8, which leaves
        // places 9 and 10 for those two. If only 3 rows lie above, the next step's Skip(-7) gives
        // -3 and nRowSel ends at 4.
        const long below = source_->Skip(rows - nRowSel);
        source_->GoToBookmark(cursorBm_);
        nRowSel += static_cast<int>((rows - nRowSel) - below);
        // The cursor row never lies lower on the screen than there are rows above it.
        nRowSel = static_cast<int>(-source_->Skip(-(nRowSel - 1))) + 1;
        source_->GoToBookmark(cursorBm_);
    }
    SyncScrollBars();
}

void TXBrowse::EnsureColVisible() {
    if (colSel_ < colOffset_)
        colOffset_ = colSel_;
    const int clientWidth = ClientRect().width();
    // Scrolls one column at a time until the right edge of the selected one fits. The places are
    // worked out anew each time because every step shifts them. A column wider than the client
    // ends up as the first one shown, cut off on the right.
    while (colOffset_ < colSel_) {
        const auto places = Places();
        const auto& p = places[colSel_ - colOffset_];
        if (p.x + p.width <= clientWidth)
            break;
        ++colOffset_;
    }
}

void TXBrowse::AfterMove(long oldBookmark) {
    // The caller leaves the source on the new row and passes the bookmark from before the move.
    // The new bookmark has to be read before Normalize, which sends the source to cursorBm_.
    if (source_ && source_->KeyCount() > 0)
        cursorBm_ = source_->Bookmark();
    Normalize();
    update();
    // A move that was stopped at the first or last row, or that only changed the column, does not
    // run bChange. The callback comes last, when cursor, view and scroll bars already agree.
    if (cursorBm_ != oldBookmark && bChange) {
        GoCursor();
        bChange();
    }
}

void TXBrowse::GoDown(int n) {
    if (!source_ || source_->KeyCount() == 0)
        return;
    const long old = cursorBm_;
    GoCursor();
    const long moved = source_->Skip(n);
    // The sum may pass the screen, and that is how the view scrolls: on screen row 10 of 10 a step
    // down gives 11, Normalize clamps it to 10, and the rows shift up by one. GoUp comes here with
    // a negative n.
    nRowSel += static_cast<int>(moved);
    AfterMove(old);
}

void TXBrowse::GoUp(int n) {
    GoDown(-n);
}

void TXBrowse::PageDown() {
    if (!source_ || source_->KeyCount() == 0)
        return;
    const long old = cursorBm_;
    const int rows = nRowCount();
    GoCursor();
    const long moved = source_->Skip(rows);
    // After a full page the cursor keeps its screen row and the data scrolls under it. A shorter
    // move means the last row was reached: 4 rows moved out of 10 take nRowSel from 3 to 7, and
    // Normalize then puts the last row at the foot of the screen if enough rows lie above it.
    if (moved < rows)
        nRowSel += static_cast<int>(moved);
    AfterMove(old);
}

void TXBrowse::PageUp() {
    if (!source_ || source_->KeyCount() == 0)
        return;
    const long old = cursorBm_;
    const int rows = nRowCount();
    GoCursor();
    // Skip returns a negative count when going up, so the sign is turned. If only 4 of 10 rows
    // could be moved, the first row was reached, and Normalize brings nRowSel to 1 because no rows
    // lie above.
    const long moved = -source_->Skip(-rows);
    if (moved < rows)
        nRowSel -= static_cast<int>(moved);
    AfterMove(old);
}

void TXBrowse::GoTop() {
    if (!source_ || source_->KeyCount() == 0)
        return;
    const long old = cursorBm_;
    source_->GoTop();
    nRowSel = 1;
    AfterMove(old);
}

void TXBrowse::GoBottom() {
    if (!source_ || source_->KeyCount() == 0)
        return;
    const long old = cursorBm_;
    source_->GoBottom();
    // The foot of the screen is only a first value: with 3 rows of data on 10 screen rows,
    // Normalize finds 2 rows above and sets nRowSel to 3.
    nRowSel = nRowCount();
    AfterMove(old);
}

void TXBrowse::GoToKey(long nKey) {
    if (!source_ || source_->KeyCount() == 0)
        return;
    const long old = cursorBm_;
    // Read before the jump, since KeyNo() puts the source back on the cursor row. After the jump
    // the source is asked directly for the same reason.
    const long before = KeyNo();
    source_->GoToKey(nKey);
    // Adding the distance keeps the view still while the target is on the screen: from key 20 on
    // screen row 5, key 23 gives row 8. Key 200 gives 185, which Normalize clamps to the last
    // screen row.
    nRowSel += static_cast<int>(source_->KeyNo() - before);
    AfterMove(old);
}

void TXBrowse::GoLeft() {
    // Column moves touch neither the source nor bChange, which reports a change of row only.
    if (colSel_ > 0) {
        --colSel_;
        EnsureColVisible();
        SyncScrollBars();
        update();
    }
}

void TXBrowse::GoRight() {
    if (colSel_ + 1 < static_cast<int>(aCols.size())) {
        ++colSel_;
        EnsureColVisible();
        SyncScrollBars();
        update();
    }
}

void TXBrowse::MoveCol(int nFrom, int nTo) {
    const int n = static_cast<int>(aCols.size());
    if (nFrom < 1 || nFrom > n || nTo < 1 || nTo > n || nFrom == nTo)
        return;
    // The selection stays with its column, not with its place, so the column is remembered here
    // and looked up again after the move.
    TXBrwColumn* selected = SelectedCol();
    TXBrwColumn* moving = aCols[nFrom - 1];
    aCols.erase(aCols.begin() + (nFrom - 1));
    // nTo is the final place even though the list is one shorter after the erase: moving 1 to 3 in
    // A B C D gives B C D, then B C A D.
    aCols.insert(aCols.begin() + (nTo - 1), moving);
    colSel_ = static_cast<int>(std::find(aCols.begin(), aCols.end(), selected) - aCols.begin());
    EnsureColVisible();
    SyncScrollBars();
    update();
}

void TXBrowse::Refresh() {
    // Fits the cursor and the scroll bars to the rows the source has now, for use after rows were
    // added or removed outside the grid.
    Normalize();
    update();
}

void TXBrowse::RefreshCurrent() {
    const auto c = aCellCoor(nRowSel, 1);
    // Limits what is copied to the screen to the cursor row, across the full width so that the
    // record selector is included. paintEvent still draws the whole surface.
    update(QRect(0, c[0], width(), nRowHeight).translated(ClientRect().topLeft()));
}

void TXBrowse::Paint() {
    // A request, not a paint in place: a page's paint callback calls it while the page paints.
    update();
}

// ---- editing ----

void TXBrowse::EditCell(int nKey) {
    // The edit type picks the way: toggle a check, run the edit block, or open the line editor;
    // other types do nothing. nKey is the typed character, VK_RETURN, or 0 from a double click.
    TXBrwColumn* col = SelectedCol();
    if (col == nullptr || !source_ || source_->KeyCount() == 0)
        return;
    if (col->IsCheck() && col->nEditType == kEditToggle) {
        ToggleCheck(*col);
        return;
    }
    if (col->nEditType == kEditButton) {
        RunEditBlock(*col, nKey);
        return;
    }
    if (col->nEditType == kEditGetButton) {
        // A typed character replaces the cell's text and becomes the start of the new one, while
        // Enter and a double click open the editor with the present text.
        const bool typed = nKey >= 32 && nKey != VK_RETURN;
        OpenEditor(typed ? QString(QChar(nKey)) : QString::fromStdString(col->Text()));
    }
}

void TXBrowse::PressCellButton() {
    TXBrwColumn* col = SelectedCol();
    if (col == nullptr || !col->HasButton() || !source_ || source_->KeyCount() == 0)
        return;
    // The button runs the edit block whatever the edit type, so in a kEditGetButton column it does
    // something other than EditCell, which opens the line editor there.
    RunEditBlock(*col, 0);
}

void TXBrowse::RunEditBlock(TXBrwColumn& oCol, int nKey) {
    const auto c = aCellCoor(nRowSel, nAt());
    GoCursor();
    // The block gets a point near the foot of the cell, in client coordinates: a top of 40 with
    // rows of 20 pixels gives 57.
    const dbf::Value result = oCol.bEditBlock
                                  ? oCol.bEditBlock(c[0] + Frame().nRowHeight - 3, c[1], oCol, nKey)
                                  : dbf::Value();
    // A nil result, also the one from a column without a block, is posted as Escape: nothing is
    // stored, but bOnPostEdit still runs.
    PostEdit(oCol, result, result.IsNil() ? VK_ESCAPE : VK_RETURN);
}

void TXBrowse::PostEdit(TXBrwColumn& oCol, const dbf::Value& xValue, int nKey) {
    // Every edit ends here. Escape, a nil value or a column without a field number skips the
    // write; bOnPostEdit runs in these cases too and can tell them apart by nKey and the value.
    if (nKey != VK_ESCAPE && source_ && oCol.nField > 0 && !xValue.IsNil()) {
        GoCursor();
        source_->FieldPut(oCol.nField, xValue);
    }
    // The callback has to find the source on the cursor row, whatever the write did to its
    // position.
    GoCursor();
    if (oCol.bOnPostEdit)
        oCol.bOnPostEdit(oCol, xValue, nKey);
    RefreshCurrent();
}

void TXBrowse::ToggleCheck(TXBrwColumn& oCol) {
    GoCursor();
    PostEdit(oCol, dbf::Value(!oCol.Value().AsLogical()), VK_RETURN);
}

void TXBrowse::OpenEditor(const QString& text) {
    TXBrwColumn* col = SelectedCol();
    if (col == nullptr || editor_ != nullptr)
        return;
    // Column and old value are kept until CloseEditor, which passes the old value on after Escape
    // and otherwise uses it to decide the type of the new one.
    editCol_ = col;
    editOld_ = col->Value();
    const XBrwFrame f = Frame();
    const auto c = aCellCoor(nRowSel, nAt());
    // The coordinates are top, left, bottom, right with both ends counted, so left 20 and right 69
    // make a width of 50.
    const XBrwRect area = XBrwTextArea(c[0], c[1], c[3] - c[1] + 1, f.nRowHeight, nRowDividerStyle,
                                       HasBackGround(), f.nClientWidth, col->HasButton());
    editor_ = new QLineEdit(this);
    editor_->setFrame(false);
    editor_->setFont(font());
    editor_->setText(text);
    editor_->setGeometry(ToQRect(area).translated(ClientRect().topLeft()));
    editor_->installEventFilter(this);
    editor_->show();
    editor_->setFocus();
    // Puts the caret behind the text without marking it, so that the next key adds to the first
    // typed character instead of replacing it.
    editor_->end(false);
}

void TXBrowse::CloseEditor(int nKey) {
    if (editor_ == nullptr)
        return;
    QLineEdit* ed = editor_;
    TXBrwColumn* col = editCol_;
    // Cleared before the editor is hidden, because the loss of focus that follows comes back
    // through eventFilter and would otherwise post the edit a second time.
    editor_ = nullptr;
    editCol_ = nullptr;
    const QString text = ed->text();
    ed->removeEventFilter(this);
    ed->hide();
    // The call may come from inside an event of the editor itself, so it must live until that
    // event has been dealt with.
    ed->deleteLater();
    setFocus();
    const char type = source_ ? source_->FieldType(col->nField) : 'C';
    // After Escape the old value goes along with VK_ESCAPE, and PostEdit does not write it.
    const dbf::Value value = nKey == VK_ESCAPE ? editOld_ : ValueFromText(text, editOld_, type);
    PostEdit(*col, value, nKey);
}

bool TXBrowse::eventFilter(QObject* watched, QEvent* event) {
    if (editor_ != nullptr && watched == editor_) {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                CloseEditor(VK_RETURN);
                // The key is used up here, so Enter and Escape reach neither the line editor nor a
                // dialog around the grid.
                return true;
            }
            if (key->key() == Qt::Key_Escape) {
                CloseEditor(VK_ESCAPE);
                return true;
            }
        } else if (event->type() == QEvent::FocusOut) {
            // Leaving the editor keeps what was typed, as Enter does.
            CloseEditor(VK_RETURN);
        }
    }
    return QWidget::eventFilter(watched, event);
}

// ---- input ----

void TXBrowse::keyPressEvent(QKeyEvent* event) {
    const int vk = XBrwVirtualKey(*event);
    // The callback sees the key first, and the grid then acts on it all the same. The selected
    // column is fetched only afterwards, since the callback may have changed it.
    if (bKeyDown) {
        GoCursor();
        bKeyDown(vk, 0);
    }
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    TXBrwColumn* col = SelectedCol();
    switch (event->key()) {
    case Qt::Key_Up:
        GoUp();
        return;
    case Qt::Key_Down:
        GoDown();
        return;
    case Qt::Key_Left:
        GoLeft();
        return;
    case Qt::Key_Right:
        GoRight();
        return;
    case Qt::Key_PageUp:
        PageUp();
        return;
    case Qt::Key_PageDown:
        PageDown();
        return;
    case Qt::Key_Home:
        // With Ctrl, Home and End move between rows; without it they select the first or last
        // column.
        if (ctrl)
            GoTop();
        else if (!aCols.empty())
            SelectCol(aCols.front());
        return;
    case Qt::Key_End:
        if (ctrl)
            GoBottom();
        else if (!aCols.empty())
            SelectCol(aCols.back());
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter stays with the grid, so a dialog around it does not take it as its default
        // button.
        if (col != nullptr && col->HasButton())
            EditCell(VK_RETURN);
        return;
    case Qt::Key_Escape:
        // Left to the parent, so a dialog around the grid can close on Escape.
        event->ignore();
        return;
    case Qt::Key_Space:
        // In a toggling check column Space changes the value; in other columns it goes on below as
        // a typed character.
        if (col != nullptr && col->IsCheck() && col->nEditType == kEditToggle) {
            ToggleCheck(*col);
            return;
        }
        break;
    default:
        break;
    }
    const QString text = event->text();
    if (col != nullptr && col->HasButton() && !text.isEmpty() && text.at(0).isPrint() && !ctrl) {
        EditCell(text.at(0).unicode());
        return;
    }
    event->ignore();
}

void TXBrowse::mousePressEvent(QMouseEvent* event) {
    setFocus();
    if (event->button() != Qt::LeftButton)
        return;
    // An open editor has to be posted before the cursor moves, because PostEdit writes to the
    // cursor row.
    CloseEditor(VK_RETURN);
    const QPoint pt = event->position().toPoint() - ClientRect().topLeft();
    const XBrwFrame f = Frame();
    const int place = PlaceAt(pt.x());
    if (lHeader && pt.y() >= 0 && pt.y() < XBrwFirstRowTop(f)) {
        // dragFrom_ is an index from 0 into aCols, and a negative value means no drag. A press on
        // the header does not move the cursor.
        if (place > 0 && lAllowColSwapping)
            dragFrom_ = colOffset_ + place - 1;
        return;
    }
    const int row = RowAt(pt.y());
    if (row == 0 || place == 0 || !source_ || source_->KeyCount() == 0)
        return;
    // Tested against the cell selected before this click, as only that one shows a button. A first
    // click on another cell therefore only selects it.
    if (OnCellButton(pt)) {
        PressCellButton();
        return;
    }
    const long old = cursorBm_;
    GoCursor();
    const long wanted = row - nRowSel;
    // From screen row 3 a click on row 7 asks for 4 rows. If only 2 follow, Skip returns 2 and the
    // click fell below the data.
    const long moved = source_->Skip(wanted);
    if (moved != wanted) {
        GoCursor(); // below the last row: the cursor stays
        return;
    }
    nRowSel = row;
    colSel_ = colOffset_ + place - 1;
    // Called for a click within the cursor row too, so that the new column is brought into view;
    // bChange stays quiet then.
    AfterMove(old);
    if (bLClicked) {
        GoCursor();
        bLClicked(pt.y(), pt.x(), 0);
    }
}

bool TXBrowse::OnCellButton(const QPoint& pt) const {
    const TXBrwColumn* col = SelectedCol();
    if (col == nullptr || !col->HasButton() || RowAt(pt.y()) != nRowSel || PlaceAt(pt.x()) != nAt())
        return false;
    const XBrwFrame f = Frame();
    const auto c = aCellCoor(nRowSel, nAt());
    // These calls must use the same measures as PaintCell, or the sensitive area would not lie
    // where the button is drawn.
    const XBrwRect area = XBrwTextArea(c[0], c[1], c[3] - c[1] + 1, f.nRowHeight, nRowDividerStyle,
                                       HasBackGround(), f.nClientWidth, true);
    const XBrwRect button =
        XBrwButtonRect(area, c[0], XBrwCellHeight(f.nRowHeight, nRowDividerStyle, false));
    return ToQRect(button).contains(pt);
}

void TXBrowse::mouseReleaseEvent(QMouseEvent* event) {
    if (dragFrom_ < 0)
        return;
    const int from = dragFrom_;
    // Reset before the checks, so that a release outside the header also ends the drag.
    dragFrom_ = -1;
    const QPoint pt = event->position().toPoint() - ClientRect().topLeft();
    if (pt.y() < 0 || pt.y() >= XBrwFirstRowTop(Frame()))
        return;
    const int place = PlaceAt(pt.x());
    // MoveCol counts from 1. With colOffset_ 2, a drag from place 1 to place 3 has from 2 and
    // calls MoveCol(3, 5). A plain click gives equal numbers, which MoveCol ignores.
    if (place > 0)
        MoveCol(from + 1, colOffset_ + place);
}

void TXBrowse::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint pt = event->position().toPoint() - ClientRect().topLeft();
    // A double click on the button is left out, because its first press has already run the edit
    // block.
    if (RowAt(pt.y()) == 0 || PlaceAt(pt.x()) == 0 || OnCellButton(pt))
        return;
    // The first press of a double click has moved the cursor already; a double click that
    // arrives alone moves it here.
    if (RowAt(pt.y()) != nRowSel || PlaceAt(pt.x()) != nAt())
        mousePressEvent(event);
    // Asked again because the press above may have left the cursor where it was, as below the last
    // row.
    if (RowAt(pt.y()) == nRowSel && PlaceAt(pt.x()) == nAt())
        EditCell(0);
}

void TXBrowse::wheelEvent(QWheelEvent* event) {
    // One wheel notch is 120, so 240 gives 2 notches and GoUp(6). Anything smaller than a notch
    // gives 0 and moves nothing.
    const int notches = event->angleDelta().y() / 120;
    if (notches > 0)
        GoUp(kWheelRows * notches);
    else if (notches < 0)
        GoDown(-kWheelRows * notches);
    // Accepted even at the first or last row, so that a scrolling parent does not move instead.
    event->accept();
}

void TXBrowse::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    // The cursor row has one pair of colours with focus and another without, so a change of focus
    // needs a repaint.
    update();
}

void TXBrowse::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}

bool TXBrowse::HasFocusMark() const {
    // While a cell is edited the focus is in the child editor, and the cursor row still keeps its
    // focus colours.
    return hasFocus() || (editor_ != nullptr && editor_->hasFocus());
}

void TXBrowse::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Both later steps measure the new area. Fewer rows may fit now: with nRowSel 9 and only 6
    // rows left, Normalize clamps it to 6 and the view scrolls with the cursor.
    LayoutScrollBars();
    RebuildBackground();
    Normalize();
}

// ---- painting ----

void TXBrowse::paintEvent(QPaintEvent* event) {
    const QRect client = ClientRect();
    // The surface is kept between paints and made again only for a new client size. An empty
    // client gives a null image, and then nothing is drawn on it.
    if (surface_.size() != client.size())
        surface_ = QImage(client.size(), QImage::Format_RGB32);
    if (!surface_.isNull()) {
        QPainter p(&surface_);
        PaintGrid(p);
        if (bPainted) {
            GoCursor();
            // The callback gets the repainted area in surface coordinates, cut to the surface.
            bPainted(&p, event->rect().translated(-client.topLeft()) & surface_.rect(), *this);
        }
    }
    QPainter screen(this);
    // The widget painter is clipped to the repainted region already.
    screen.drawImage(client.topLeft(), surface_);
    if (lVScroll && lHScroll)
        screen.fillRect(QRect(client.right() + 1, client.bottom() + 1, width(), height()),
                        ColorFromNumber(kClrButtonFace));
    if (lBorder) {
        screen.setPen(ColorFromNumber(kClrLine));
        screen.drawRect(0, 0, width() - 1, height() - 1);
    }
}

void TXBrowse::PaintGrid(QPainter& p) {
    const XBrwFrame f = Frame();
    const int W = f.nClientWidth;
    const int top = XBrwFirstRowTop(f);
    const int rsw = XBrwRecSelWidth(f);
    const bool picture = !bgImage_.isNull();
    const QColor line = ColorFromNumber(kClrLine);
    // A picture was asked for but could not be loaded: the cells keep no colour of their own
    // (a grid made for a picture gives them none worth showing) and the parent's colour shows
    // behind the rows instead.
    const bool pictureMissing = bgPicture_.isNull() && !bgFile_.empty();
    const QColor pane = pictureMissing && parentWidget() != nullptr
                            ? parentWidget()->palette().color(QPalette::Window)
                            : ColorFromNumber(clrPane_);

    p.fillRect(QRect(0, 0, W, f.nClientHeight), pane);
    if (picture)
        p.drawImage(rsw, top, bgImage_);
    if (rsw > 0)
        p.fillRect(QRect(0, top, rsw, f.nClientHeight - top), ColorFromNumber(nRecSelColor));
    p.setFont(font());
    p.setBackgroundMode(Qt::TransparentMode);

    const auto places = Places();
    // Counts the places that begin left of the client's edge; the last of them may be cut off.
    int shown = 0;
    while (shown < static_cast<int>(places.size()) && places[shown].x < W)
        ++shown;
    // One pixel more than the column, so row dividers also cover the column divider: x 20 and
    // width 50 end at 71, and the last pixel filled is 70.
    const int rowEnd = shown > 0 ? places[shown - 1].x + places[shown - 1].width + 1 : rsw;
    const int cellH = XBrwCellHeight(f.nRowHeight, nRowDividerStyle, picture);
    // The button keeps the height it has without a picture, and OnCellButton relies on the same
    // value.
    const int buttonH = XBrwCellHeight(f.nRowHeight, nRowDividerStyle, false);
    const bool focus = HasFocusMark();

    int rows = 0;
    if (source_ && source_->KeyCount() > 0) {
        painting_ = true;
        source_->GoToBookmark(cursorBm_);
        // Goes to the first shown row and corrects nRowSel if fewer rows lie above than it says:
        // when Skip(-4) returns -2, nRowSel becomes 3.
        nRowSel = static_cast<int>(-source_->Skip(-(nRowSel - 1))) + 1;
        const int visible = XBrwVisibleRows(f);
        for (int r = 1; r <= visible; ++r) {
            // Row 1 is where the source stands already. A Skip that moves nothing means the data
            // has ended, and the rest of the client keeps the pane or the picture.
            if (r > 1 && source_->Skip(1) != 1)
                break;
            rows = r;
            const int T = XBrwCellCoor(f, r, 0, 0)[0];
            const bool cursorRow = r == nRowSel;
            const bool highlight = cursorRow && nMarqueeStyle == kMarqueeRow;
            const auto& selClr = focus ? bClrSelFocus : bClrSel;
            // The pair is fetched once for the whole row. Without a callback the row is white on
            // dark blue.
            const ClrPair rowClr =
                highlight ? (selClr ? selClr() : ClrPair{0xFFFFFF, 0x800000}) : ClrPair{};
            for (int i = 0; i < shown; ++i) {
                const CellPaint cell{.top = T,
                                     .left = places[i].x,
                                     .width = places[i].width,
                                     .height = cellH,
                                     .buttonHeight = buttonH,
                                     .picture = picture,
                                     .pictureMissing = pictureMissing,
                                     .highlight = highlight,
                                     .selected = cursorRow && colOffset_ + i == colSel_,
                                     .rowClr = rowClr};
                PaintCell(p, f, *aCols[colOffset_ + i], cell);
            }
            if (rsw > 0) {
                if (bRecSelData) {
                    p.setPen(line);
                    // The text area starts at 10, clear of the cursor arrow, whose tip is at 7.
                    DRAWTEXTEX(&p, bRecSelData(), {T + 2, 10, T + cellH - 2, rsw - 4},
                               Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine);
                }
                if (cursorRow) {
                    const int mid = T + cellH / 2;
                    const QPoint arrow[3] = {{3, mid - 4}, {3, mid + 4}, {7, mid}};
                    p.setPen(line);
                    p.setBrush(line);
                    p.drawPolygon(arrow, 3);
                    p.setBrush(Qt::NoBrush);
                }
            }
            if (nRowDividerStyle > 0) {
                // The divider takes the last pixel line of the row: a top of 40 with rows of 20
                // gives y 59, and from style 5 on y 58 as well.
                const int y = T + f.nRowHeight - 1;
                p.fillRect(QRect(0, y, rowEnd, 1), line);
                if (nRowDividerStyle >= 5)
                    p.fillRect(QRect(0, y - 1, rowEnd, 1), line);
            }
        }
        source_->GoToBookmark(cursorBm_);
        painting_ = false;
    }
    rowsPainted_ = rows;

    if (lHeader)
        PaintHeader(p, f, places);

    // Drawn after the header, whose fill would otherwise cover the part of the dividers that runs
    // through it.
    if (nColDividerStyle > 0) {
        const int y0 = lHeader ? 0 : top;
        // Dividers that are not complete stop under the last painted row: a top of 20 and 3 rows
        // of 18 end at 74.
        const int y1 = lColDividerComplete ? f.nClientHeight : top + rows * f.nRowHeight;
        if (rsw > 0)
            p.fillRect(QRect(rsw - 1, y0, 1, y1 - y0), line);
        for (int i = 0; i < shown; ++i)
            p.fillRect(QRect(places[i].x + places[i].width, y0, 1, y1 - y0), line);
    }
    if (lDrawBorder) {
        p.setPen(line);
        p.setBrush(Qt::NoBrush);
        p.drawRect(0, 0, W - 1, f.nClientHeight - 1);
    }
}

void TXBrowse::PaintCell(QPainter& p, const XBrwFrame& f, TXBrwColumn& col, const CellPaint& c) {
    const int W = f.nClientWidth;
    const QColor line = ColorFromNumber(kClrLine);
    const int T = c.top;
    const int L = c.left;
    const int w = c.width;
    ClrPair clr = c.highlight ? c.rowClr : (col.bClrStd ? col.bClrStd() : col.aClrDefault);
    // Over a picture only the highlighted row is filled, so that the picture shows through the
    // others. The 2 extra pixels close the gap to the next column.
    if ((!c.picture && !c.pictureMissing) || c.highlight)
        p.fillRect(QRect(L, T, w + 2, c.height), ColorFromNumber(clr[1]));
    if (lContrastClr)
        clr[0] = ContrastText(clr[0], clr[1]);
    if (col.IsCheck()) {
        const QImage& bmp = col.CheckPicture(source_->FieldGet(col.nField).AsLogical());
        if (!bmp.isNull())
            p.drawImage(L + (w - bmp.width()) / 2, T + (c.height - bmp.height()) / 2, bmp);
    } else {
        // Room for the button is kept in every row of such a column, though only the selected cell
        // shows one, so the text does not shift when the cursor arrives.
        const XBrwRect area =
            XBrwTextArea(T, L, w, f.nRowHeight, nRowDividerStyle, c.picture, W, col.HasButton());
        // Set before bPaintText runs, so the callback can draw with the same alignment.
        col.nDataStyle = AlignFlags(col.DataAlign()) | Qt::AlignVCenter | Qt::TextSingleLine;
        const std::string text = XBrwValueText(source_->FieldGet(col.nField));
        p.setPen(ColorFromNumber(clr[0]));
        // The callback takes over the text drawing completely and is called for an empty text too.
        // Saving the painter keeps its pen or font changes out of the next cells.
        if (col.bPaintText) {
            p.save();
            col.bPaintText(col, &p, text, area, clr, c.highlight, c.selected);
            p.restore();
        } else if (!text.empty()) {
            DRAWTEXTEX(&p, text, area, col.nDataStyle);
        }
    }
    // Drawn after the text, so that the button lies on top of it.
    if (c.selected && col.HasButton()) {
        const XBrwRect area =
            XBrwTextArea(T, L, w, f.nRowHeight, nRowDividerStyle, c.picture, W, true);
        const QRect b = ToQRect(XBrwButtonRect(area, T, c.buttonHeight));
        p.fillRect(b, ColorFromNumber(kClrButtonFace));
        p.setPen(ColorFromNumber(kClrShadow));
        p.drawRect(b.adjusted(0, 0, -1, -1));
        p.setPen(line);
        // The dots lie 2, 5 and 8 pixels from the button's left edge.
        for (int dot = 0; dot < 3; ++dot)
            p.drawPoint(b.left() + 2 + 3 * dot, b.center().y());
    }
    if (c.selected && nMarqueeStyle == kMarqueeDotted) {
        p.setPen(QPen(line, 0, Qt::DotLine));
        p.drawRect(L, T, w - 1, c.height - 1);
    }
}

void TXBrowse::PaintHeader(QPainter& p, const XBrwFrame& f,
                           const std::vector<XBrwColumnPlace>& places) {
    const int H = XBrwFirstRowTop(f);
    const int rsw = XBrwRecSelWidth(f);
    p.fillRect(QRect(0, 0, f.nClientWidth, H), ColorFromNumber(kClrButtonFace));
    // The header's lowest pixel line separates it from the rows, in black to match the row
    // dividers or in grey when there are none.
    p.fillRect(QRect(0, H - 1, f.nClientWidth, 1),
               ColorFromNumber(nRowDividerStyle > 0 ? kClrLine : kClrShadow));
    p.setPen(ColorFromNumber(kClrLine));
    const int flagsV = Qt::AlignVCenter | Qt::TextSingleLine;
    if (rsw > 0 && bRecSelHeader)
        DRAWTEXTEX(&p, bRecSelHeader(), {2, 2, H - 2, rsw - 2}, Qt::AlignHCenter | flagsV);
    for (size_t i = 0; i < places.size() && places[i].x < f.nClientWidth; ++i) {
        const TXBrwColumn* col = aCols[colOffset_ + i];
        // A negative alignment in the column means that the grid's own header alignment holds.
        const int align = col->nHeadStrAlign >= 0 ? col->nHeadStrAlign : nHeadStrAligns;
        const int L = places[i].x;
        // The title keeps 3 pixels free on both sides: x 20 and width 50 leave 23 to 67.
        DRAWTEXTEX(&p, col->cHeader, {2, L + 3, H - 2, L + places[i].width - 3},
                   AlignFlags(align) | flagsV);
    }
}

} // namespace kit
