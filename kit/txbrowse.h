#pragma once
#include "dbf/value.h"
#include "kit/hdc.h"
#include "kit/txbrwcolumn.h"
#include "kit/xbrwgeometry.h"
#include "kit/xbrwsource.h"

#include <QImage>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QLineEdit;
class QScrollBar;

namespace dbf {
class TDataBase;
}

namespace kit {

class TFont;

// Cursor marking of a grid.
enum XBrwMarquee {
    kMarqueeNone = 0,   // neither the cursor cell nor the cursor row is marked
    kMarqueeDotted = 1, // a dotted focus frame on the cursor cell, which keeps its colours
    kMarqueeRow = 5     // the cursor row highlighted over its whole width
};

// The kit's data grid: rows of a table object or of an array, one column per field, painted by
// the grid itself. Rows and columns count from 1; positions are pixels of the client area (the
// widget less its window border and scroll bars). Every paint draws the whole grid into an
// off-screen image first, hands it to bPainted, and then puts it on the screen.
//
// Set up as the kit does it: construct, choose a data source (it makes the columns), change
// settings and columns, then CreateFromCode.
class TXBrowse : public QWidget {
    Q_OBJECT
public:
    using ClrPair = TXBrwColumn::ClrPair;

    // Placed at top, left in the parent's client pixels with the given outer size.
    TXBrowse(QWidget* parent, int nTop, int nLeft, int nWidth, int nHeight);
    ~TXBrowse() override;

    // Data sources. Each one replaces the columns: a table object gives every field as a column
    // in field order headed by its name, or the chosen fields (matched without regard to case)
    // headed as given; an array of plain values gives one column, an array of rows one column per
    // element of its longest row.
    void SetDataBase(dbf::TDataBase& oDbf, const std::vector<std::string>& aFields = {});
    void SetArray(const std::vector<dbf::Value>& aItems);
    void SetArray(std::vector<std::vector<dbf::Value>> aRows);
    // Any source, with the columns for the given fields and headers.
    void SetSource(std::unique_ptr<XBrwSource> source, const std::vector<int>& aFields,
                   const std::vector<std::string>& aHeaders);
    XBrwSource* Source() { return source_.get(); }

    // Adds a column showing field nField at the end of aCols.
    TXBrwColumn* AddCol(int nField = 0, const std::string& cHeader = {});

    // Ends the set-up: fills in the sizes left unset from the font, lays out the scroll bars,
    // builds the background picture and shows the grid.
    void CreateFromCode();

    // ---- geometry ----
    bool lHeader = true;
    int nHeaderHeight = 0; // 0 until CreateFromCode: then from the font
    bool lRecordSelector = true;
    int nRecSelWidth = kRecSelMinWidth; // at least 25 is used
    int nRowHeight = 0;                 // 0 until CreateFromCode: then from the font
    bool lBorder = true;                // the window's own one-pixel border, outside the client
    bool lDrawBorder = false;           // a one-pixel frame drawn inside the client area
    int nRowDividerStyle = 0;           // 0 none, 1 to 4 one solid line, 5 and above two
    int nColDividerStyle = 0;           // 0 none, else one solid line
    bool lColDividerComplete = false;   // column dividers down to the bottom of the grid
    int nStretchCol = 0;                // 0 none, -1 the last column, k the k-th of aCols
    bool lHScroll = true;
    bool lVScroll = true;
    bool lAllowColSwapping = true; // a header drag moves a column

    // The cell of screen row nRow at display place nCol: {top, left, bottom, right}.
    std::array<int, 4> aCellCoor(int nRow, int nCol) const;
    // Rows that fit whole and so can hold the cursor.
    int nRowCount() const;
    // The client area in the widget's pixels.
    QRect ClientRect() const;

    // Outer window rectangle in the parent's client pixels.
    int nTop() const { return y(); }
    int nLeft() const { return x(); }
    int nWidth() const { return width(); }
    int nHeight() const { return height(); }

    // ---- colours and fonts ----
    // The grid's colours: the back of the area without rows, and the colours of columns added
    // from now on.
    void SetColor(long nClrText, long nClrPane);
    long nClrText() const { return clrText_; }
    long nClrPane() const { return clrPane_; }
    void SetFont(const TFont& oFont);
    // Replaces a text colour that hardly stands out from its back by black or white.
    bool lContrastClr = true;
    int nMarqueeStyle = kMarqueeDotted;
    std::function<ClrPair()> bClrSel;      // the highlighted row without keyboard focus
    std::function<ClrPair()> bClrSelFocus; // the highlighted row with keyboard focus
    int nHeadStrAligns = kAlignLeft;       // the header alignment of columns that have none
    long nRecSelColor;
    std::function<std::string()> bRecSelHeader;
    std::function<std::string()> bRecSelData; // evaluated on each row being painted

    // Background picture of the data area in mode 0 tiled, 1 stretched, 2 filled. With no file
    // the present picture is rebuilt for a changed mode only; a file that cannot be loaded
    // leaves the grid without picture.
    void SetBackGround(const std::string& cFile, int nMode);
    bool HasBackGround() const { return !bgPicture_.isNull(); }
    int nBackGroundMode() const { return bgMode_; }

    // ---- cursor ----
    std::vector<TXBrwColumn*> aCols; // current order
    int nRowSel = 1;                 // screen row of the cursor
    int nAt() const;                 // display place of the selected column
    TXBrwColumn* SelectedCol();
    const TXBrwColumn* SelectedCol() const;
    // Place of the row the source stands on in its order: while painting the row being
    // painted, otherwise the cursor row; for an array the element index.
    long KeyNo() const;
    long KeyCount() const;
    // Moves the selection to the column (a pointer of aCols); false when it is not there.
    bool SelectCol(const TXBrwColumn* oCol);

    void GoUp(int n = 1);
    void GoDown(int n = 1);
    void GoLeft();
    void GoRight();
    void PageUp();
    void PageDown();
    void GoTop();
    void GoBottom();
    void GoToKey(long nKey);
    // Moves a column from place nFrom to place nTo of aCols (1-based), as a header drag does.
    void MoveCol(int nFrom, int nTo);

    // Recounts the rows and repaints the whole grid.
    void Refresh();
    // Repaints the cursor row.
    void RefreshCurrent();
    // Asks for a paint of the whole grid.
    void Paint();

    // Edits of the selected column as a key, a double click or the cell button start them.
    void EditCell(int nKey);
    // Runs the selected column's cell button: bEditBlock, then PostEdit.
    void PressCellButton();
    // Ends an edit: writes the value unless nKey is 27, then runs the column's bOnPostEdit.
    void PostEdit(TXBrwColumn& oCol, const dbf::Value& xValue, int nKey);

    // The cursor cell of a column in screen pixels (an empty rectangle when the column is not
    // shown).
    QRect CellScreenRect(const TXBrwColumn& oCol) const;

    // ---- hooks ----
    // Last in every paint: the off-screen surface with the whole grid drawn, the repainted part
    // of the client area, the grid.
    std::function<void(HDC hDC, const QRect& rcPaint, TXBrowse& oBrw)> bPainted;
    std::function<void()> bChange; // the cursor moved to another row
    // A left-button press in a data cell, after the cursor moved there: (y, x, key flags).
    std::function<void(int nRow, int nCol, int nFlags)> bLClicked;
    // Every key pressed while the grid has the focus, before the grid acts on it: (Windows key
    // code, key flags).
    std::function<void(int nKey, int nFlags)> bKeyDown;

#ifdef BD_CHECK_INVARIANTS
    // What is broken of the cursor's invariants, one sentence each, "" when all hold: the cursor
    // row lies within the screen rows and the rows above it, the selected column within aCols
    // and not before the first shown column, and outside a paint the source stands on the
    // cursor row. Built for the tests (CMake option BD_CHECK_INVARIANTS), which check it after
    // every move.
    std::string CheckInvariants() const;
#endif

    // Draws the whole grid without bPainted into the image (client size).
    void PaintGrid(QPainter& p);
    // Number of rows read from the source by the last paint.
    int nRowsPainted() const {
        return rowsPainted_;
    }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class TXBrwColumn;

    XBrwFrame Frame() const;
    std::vector<XBrwColumnPlace> Places() const;
    int StretchPlace() const;
    int FirstShown() const {
        return colOffset_;
    }
    void GoCursor() const;
    // Keeps the cursor row, the column selection and the scroll bars consistent with the rows.
    void Normalize();
    void AfterMove(long oldBookmark);
    void EnsureColVisible();
    void LayoutScrollBars();
    void SyncScrollBars();
    void RebuildBackground();
    QSize DataAreaSize() const;
    bool HasFocusMark() const;
    // Row (1-based) and place (1-based) of a client point; 0 when outside.
    int RowAt(int y) const;
    int PlaceAt(int x) const;
    bool OnCellButton(const QPoint& pt) const;
    void ToggleCheck(TXBrwColumn& oCol);
    void RunEditBlock(TXBrwColumn& oCol, int nKey);
    void OpenEditor(const QString& text);
    void CloseEditor(int nKey);
    void PaintHeader(QPainter& p, const XBrwFrame& f, const std::vector<XBrwColumnPlace>& places);
    // One data cell of the row being painted; the source stands on that row.
    struct CellPaint {
        int top, left, width, height, buttonHeight;
        bool picture;        // a background picture shows through cells that are not highlighted
        bool pictureMissing; // one was asked for but not loaded: the parent's colour shows
        bool highlight;      // the cursor row of a row marquee, in rowClr
        bool selected;       // the cursor cell
        ClrPair rowClr;
    };
    void PaintCell(QPainter& p, const XBrwFrame& f, TXBrwColumn& col, const CellPaint& c);

    std::unique_ptr<XBrwSource> source_;
    std::vector<std::unique_ptr<TXBrwColumn>> owned_;
    int colSel_ = 0;    // index in aCols of the selected column
    int colOffset_ = 0; // index in aCols of the first shown column
    long cursorBm_ = 0;
    mutable bool painting_ = false;
    int rowsPainted_ = 0;

    long clrText_ = 0;
    long clrPane_ = 0xFFFFFF;

    std::string bgFile_;
    int bgMode_ = 0;
    QImage bgPicture_;
    QImage bgImage_;

    QScrollBar* vScroll_ = nullptr;
    QScrollBar* hScroll_ = nullptr;
    QLineEdit* editor_ = nullptr;
    TXBrwColumn* editCol_ = nullptr;
    dbf::Value editOld_;
    int dragFrom_ = -1; // place in aCols of a header being dragged
    QImage surface_;
};

} // namespace kit
