#include "tests/designer/folder_fixture.h"

#include "designer/folder.h"
#include "designer/main_window.h"
#include "designer/window_size.h"
#include "kit/tfolderex.h"
#include "kit/txbrowse.h"

#include <QTest>
#include <gtest/gtest.h>

namespace designertest {

FolderWindow::FolderWindow(const std::function<void()>& beforeLoad, bool show, int bkMode)
    : DesignerFixture(beforeLoad, bkMode) {
    StartUp(RecordInto(alerts));
    oWnd = designer::CreateMainWindow(v, designer::MainWindowSize(QSize(1920, 1017)));
    designer::BuildFolder(v, *oWnd);
    if (show) {
        oWnd->Activate(false);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(oWnd.get()));
    }
}

FolderWindow::~FolderWindow() {
    // The grid and the folder are child widgets of the window: they go first.
    v.oBrw1.reset();
    v.oFld1.reset();
    oWnd.reset();
    Close();
}

} // namespace designertest
