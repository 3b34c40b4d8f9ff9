#include "designer/main_entry.h"
#include "kit/errorhandler.h"
#include "kit/kitprompter.h"
#include "kit/tbtnbmp.h"
#include "kit/twindow.h"
#include "tests/designer/tables.h"
#include "tests/support/test_support.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <stdexcept>

namespace {

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The main window once its init callback has run (its region is set), else nullptr.
kit::TWindow* ShownMainWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* wnd = qobject_cast<kit::TWindow*>(w);
            wnd && wnd->isVisible() && !wnd->mask().isEmpty())
            return wnd;
    return nullptr;
}

// What the shutdown leaves, one line per value.
std::string ShutdownState(const store::Values& v) {
    std::ostringstream s;
    auto open = [](const std::unique_ptr<dbf::TDataBase>& db) {
        return db && db->IsOpen() ? "open" : "closed";
    };
    s << "fonts " << (v.oFontNormal || v.oFontBold || v.oFontTitle ? "held" : "released") << "\n"
      << "clipboard " << (v.oClipboard ? "held" : "released") << "\n"
      << "SYSTEM " << open(v.oSystem) << "\nIMAGES " << open(v.oImage) << "\nCUSTOMER "
      << open(v.oCustomer) << "\n"
      << "windows " << (ShownMainWindow() ? "shown" : "none") << "\n";
    return s.str();
}

// Run as a child of the tests below, in a folder with the tables: starts the tool as its
// executable does (error handler, prompter, MAIN) and, once the window is up, does what
// BD_DESIGNER_CHILD says: click the button of that name, or raise a run-time error. After
// MAIN returns it writes what the shutdown left into "shutdown.txt".
TEST(DesignerChild, Run) {
    const QByteArray mode = qgetenv("BD_DESIGNER_CHILD");
    if (mode.isEmpty())
        GTEST_SKIP() << "run by the MAIN tests";
    kit::InstallErrorHandler();
    kit::InstallKitPrompter();
    // Two timers: Qt never runs a timer again while its own timeout is still running, and the
    // error dialog's loop runs inside the timeout that raised the error.
    QTimer pressQuit;
    QObject::connect(&pressQuit, &QTimer::timeout, [] {
        if (QWidget* dialog = QApplication::activeModalWidget())
            for (auto* button : dialog->findChildren<QAbstractButton*>())
                if (button->text() == "&Quit")
                    button->click();
    });
    pressQuit.start(20);
    QTimer act;
    QObject::connect(&act, &QTimer::timeout, [&] {
        kit::TWindow* wnd = ShownMainWindow();
        if (!wnd)
            return;
        act.stop();
        if (mode == "error")
            throw std::runtime_error("Bound error: array access");
        auto* button = wnd->findChild<kit::TBtnBmp*>(QString::fromLatin1(mode));
        ASSERT_NE(button, nullptr) << mode.constData();
        QTest::mouseClick(button, Qt::LeftButton);
    });
    act.start(20);
    store::Values v;
    designer::MAIN(v, QCoreApplication::applicationFilePath().toStdString());
    std::ofstream("shutdown.txt") << ShutdownState(v);
}

struct ChildRun {
    int status = -1;
    std::string shutdown, errorLog;
};

ChildRun RunChild(const std::string& mode) {
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    testsupport::TempDir dir;
    ChildRun run;
    {
        const auto previous = std::filesystem::current_path();
        std::filesystem::current_path(dir.path());
        designertest::MakeTables();
        std::filesystem::current_path(previous);
    }
    testsupport::RunCommand("cd '" + dir.path().string() + "' && BD_DESIGNER_CHILD=" + mode +
                                " QT_QPA_PLATFORM=offscreen '" + self +
                                "' --gtest_filter=DesignerChild.Run --gtest_catch_exceptions=0 "
                                ">/dev/null 2>&1",
                            &run.status);
    run.shutdown = ReadFile(dir / "shutdown.txt");
    run.errorLog = ReadFile(dir / "error.log");
    return run;
}

TEST(Main, CloseButtonAndExitButtonEndInTheSameShutdownWithExitCode0) {
    const ChildRun close = RunChild("oBtnClose");
    const ChildRun exit = RunChild("oBtnExit");
    EXPECT_EQ(close.status, 0);
    EXPECT_EQ(exit.status, 0);
    const std::string expected = "fonts released\nclipboard released\nSYSTEM closed\n"
                                 "IMAGES closed\nCUSTOMER closed\nwindows none\n";
    EXPECT_EQ(close.shutdown, expected);
    EXPECT_EQ(exit.shutdown, expected);
    EXPECT_EQ(close.errorLog, "");
    EXPECT_EQ(exit.errorLog, "");
}

TEST(Main, RunTimeErrorWritesErrorLogAndEndsWithExitCode1) {
    const ChildRun run = RunChild("error");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.errorLog.find("Bound error: array access"), std::string::npos) << run.errorLog;
    EXPECT_EQ(run.shutdown, ""); // "&Quit" ends at once, without the shutdown
}

} // namespace
