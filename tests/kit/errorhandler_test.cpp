/*
 * Checks that an error ends the process with exit code 1 and leaves an error.log behind. As the
 * handler does not return, the parent test starts its own executable again for each way of raising
 * an error, filtered down to the child test, and reads the log afterwards. BD_ERROR_CHILD selects
 * the way, and without it the child test skips itself.
 */
#include "kit/errorhandler.h"
#include "tests/support/test_support.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <stdexcept>

namespace {

// Run as a child of ErrorHandler.EndsWithErrorLogAndExitCode1 (BD_ERROR_CHILD names the way the
// error arises); it presses "&Quit" on the error dialog as soon as it shows.
TEST(ErrorHandlerChild, RaiseAndQuit) {
    const QByteArray mode = qgetenv("BD_ERROR_CHILD");
    if (mode.isEmpty())
        GTEST_SKIP() << "run by ErrorHandler.EndsWithErrorLogAndExitCode1";
    kit::InstallErrorHandler();
    QTimer pressQuit;
    // Started before the error is raised, because control does not come back from there. It fires
    // every 20 ms and does nothing until a modal dialog is up.
    QObject::connect(&pressQuit, &QTimer::timeout, [] {
        if (QWidget* dialog = QApplication::activeModalWidget())
            for (auto* button : dialog->findChildren<QAbstractButton*>())
                if (button->text() == "&Quit")
                    button->click();
    });
    pressQuit.start(20);
    if (mode == "raise") {
        kit::RaiseError("Argument error: array access");
    } else {
        // Thrown from within the event loop, so the exception leaves a callback while TestBody is
        // still on the call stack below it.
        QTimer::singleShot(0, [] { throw std::runtime_error("Unhandled in a callback"); });
        QApplication::exec();
    }
    FAIL() << "the error handler returned";
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(ErrorHandler, EndsWithErrorLogAndExitCode1) {
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    struct Case {
        std::string mode, description;
    };
    for (const Case& c : {Case{"raise", "Argument error: array access"},
                          Case{"throw", "Unhandled in a callback"}}) {
        testsupport::TempDir dir;
        int status = 0;
        // The child works inside the temporary folder because error.log is looked for there.
        // GoogleTest must not catch exceptions, or the thrown one would be reported as a test
        // failure.
        testsupport::RunCommand(
            "cd '" + dir.path().string() + "' && BD_ERROR_CHILD=" + c.mode +
                " QT_QPA_PLATFORM=offscreen '" + self +
                "' --gtest_filter=ErrorHandlerChild.RaiseAndQuit --gtest_catch_exceptions=0 "
                ">/dev/null 2>&1",
            &status);
        // A failed GoogleTest run usually ends with 1 as well, so it is the log that tells the
        // handler's exit from a failure.
        EXPECT_EQ(status, 1) << c.mode;
        const std::string log = ReadFile(dir / "error.log");
        EXPECT_NE(log.find("Error description: " + c.description), std::string::npos) << log;
        EXPECT_NE(log.find("Called from: "), std::string::npos) << log;
        EXPECT_NE(log.find("ErrorHandlerChild_RaiseAndQuit_Test::TestBody"), std::string::npos)
            << log;
    }
}

} // namespace
