/*
 * Sets up the designer's second folder page for tests and supplies helpers that click grid cells
 * and answer modal pickers. A picker blocks its caller, so WhenPickerOpens queues a poll on a
 * timer beforehand; the picker's own event loop then runs it, and the poll waits for the dialog,
 * lets the test act and closes whatever is left open.
 */
#include "tests/designer/page2_fixture.h"

#include "designer/pages.h"
#include "kit/tdialog.h"
#include "kit/tfolderex.h"
#include "kit/txbrowse.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace designertest {

// Start-up comes first because the page is built from the values it loads. The folder's height and
// separator are set before F_PAGE2 fills the page.
Page2::Page2(const std::function<void()>& beforeLoad) : DesignerFixture(beforeLoad) {
    StartUp(RecordInto(alerts));
    v.oBrw1 = std::make_shared<kit::TXBrowse>(nullptr, 0, 0, 300, 200);
    const std::vector<std::string> prompts = {"&Design", "&Selection",      "&Var defines",
                                              "&Dialog", "Border-function", "B&ox-function"};
    oFld = std::make_unique<kit::TFolderEx>(nullptr, 0, 0, 880, 590, prompts,
                                            std::vector<std::string>(prompts.size(), "Magic"));
    oFld->nFolderHeight = 30;
    oFld->nSeparator = 5;
    designer::F_PAGE2(v, *oFld);
    oFld->show();
    // Options count from 1 and aDialogs from 0, so option 2 is the page that Page() finds at index
    // 1.
    oFld->SetOption(2);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(oFld.get()));
}

Page2::~Page2() {
    // The page's controls go before Close, while the data they were built over still exists.
    oFld.reset();
    Close();
}

kit::TDialog& Page2::Page() const {
    return *oFld->aDialogs.at(1);
}

kit::TXBrowse& Page2::Brw2() const {
    return Child<kit::TXBrowse>("oBrw2");
}

kit::TXBrowse& Page2::Brw3() const {
    return Child<kit::TXBrowse>("oBrw3");
}

// With dx of 0 or more the point lies that far from the cell's left edge; a negative dx takes the
// middle. Vertically it is always the middle.
QPoint CellPoint(const kit::TXBrowse& oBrw, int nRow, int nPlace, int dx) {
    const auto c = oBrw.aCellCoor(nRow, nPlace);
    const int x = dx >= 0 ? c[1] + dx : (c[1] + c[3]) / 2;
    return oBrw.ClientRect().topLeft() + QPoint(x, (c[0] + c[2]) / 2);
}

void ClickCell(kit::TXBrowse& oBrw, int nRow, int nPlace) {
    // 5 pixels from the left also hits a cell whose right part is cut off.
    QTest::mouseClick(&oBrw, Qt::LeftButton, {}, CellPoint(oBrw, nRow, nPlace, 5));
}

namespace {

// Looks for the open picker every few milliseconds; the pending timer holds the poll alive.
struct PickerPoll : std::enable_shared_from_this<PickerPoll> {
    std::function<void(kit::TDialog&)> answer;
    bool* stillOpen = nullptr;
    int tries = 0;

    // Retries every 5 ms and gives up at the 400th miss, after about two seconds. In that case the
    // answer is never called and stillOpen keeps its value.
    void Run() {
        auto* dlg = qobject_cast<kit::TDialog*>(QApplication::activeModalWidget());
        if (dlg == nullptr || !dlg->isVisible()) {
            if (++tries < 400)
                QTimer::singleShot(5, [self = shared_from_this()] { self->Run(); });
            else
                ADD_FAILURE() << "the picker did not open";
            return;
        }
        EXPECT_EQ(dlg->objectName(), "oCellDlg");
        // Once the window system has made it the active window, its grid has the keyboard.
        EXPECT_TRUE(QTest::qWaitFor([dlg] { return QApplication::activeWindow() == dlg; }));
        EXPECT_EQ(QApplication::focusWidget(), dlg->findChild<kit::TXBrowse*>("oLbx"))
            << "the picker's grid has the keyboard focus when it opens";
        answer(*dlg);
        // Read before the reject below, so it tells whether the answer itself closed the picker.
        const bool open = dlg->isVisible();
        if (stillOpen)
            *stillOpen = open;
        // Ends the modal loop, without which the waiting caller would never return.
        if (open)
            dlg->reject();
    }
};

} // namespace

// Call it before opening the picker. stillOpen may be null; otherwise it must live until the
// picker has closed.
void WhenPickerOpens(std::function<void(kit::TDialog& oDlg)> answer, bool* stillOpen) {
    auto poll = std::make_shared<PickerPoll>();
    poll->answer = std::move(answer);
    poll->stillOpen = stillOpen;
    QTimer::singleShot(0, [poll] { poll->Run(); });
}

// Binary mode keeps the bytes unchanged. A file that cannot be opened gives an empty string, the
// same as an empty file.
std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

} // namespace designertest
