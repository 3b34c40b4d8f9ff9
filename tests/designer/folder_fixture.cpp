#include "tests/designer/folder_fixture.h"

#include "designer/folder.h"
#include "designer/fonts.h"
#include "designer/main_window.h"
#include "designer/window_size.h"
#include "kit/tfolderex.h"
#include "kit/txbrowse.h"
#include "store/store.h"
#include "tests/designer/tables.h"

#include <QCoreApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace designertest {

FolderWindow::FolderWindow(const std::function<void()>& beforeLoad, bool show, int bkMode) {
    dir.Enter();
    MakeTables(bkMode);
    if (beforeLoad)
        beforeLoad();
    previous_ = kit::SetMessageHook([this](const kit::MessageBoxCall& call) {
        alerts.push_back(call);
        return false;
    });
    store::StartUpLoad(v, QCoreApplication::applicationFilePath().toStdString());
    designer::CreateFonts(v);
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
    store::CloseAll(v);
    kit::SetMessageHook(previous_);
}

QImage Shot(QWidget& w) {
    return w.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace designertest
