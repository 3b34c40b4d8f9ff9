/*
 * Turns a fatal error into a report and ends the program with exit code 1. InstallErrorHandler
 * routes unhandled exceptions and Qt's fatal messages to RaiseError, which collects the stack,
 * writes error.log, shows a dialog where one is possible and does not return. CallList makes raw
 * stack symbols readable, and ErrorReport lays out the text. A shared atomic flag lets just the
 * first error through; a later one quits without a report.
 */
#include "kit/errorhandler.h"

#include <QApplication>
#include <QDateTime>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cxxabi.h>
#include <exception>
#include <execinfo.h>
#include <filesystem>
#include <fstream>
#include <memory>

namespace kit {

namespace {

// Set by the first error and never cleared, since the program does not go on after it.
std::atomic<bool> handling{false};
// The Qt handler that was active before this one; it still receives the messages that are not
// fatal.
QtMessageHandler previousHandler = nullptr;

// _Exit runs no destructors or exit functions, which might fail again in a broken state. It need
// not flush streams either, so that is done by hand first.
[[noreturn]] void Quit() {
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(1);
}

// The function and source line of an address in a module, asked of addr2line (the program's
// own functions are not in the dynamic symbol table); "" when it cannot tell.
std::string LookUp(const std::string& module, const std::string& offset) {
    // With -f the tool prints the function on one line and the source place on the next, hence the
    // two reads below; -C demangles the name.
    const std::string command = "addr2line -f -C -e '" + module + "' " + offset + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return "";
    char function[1024] = {}, where[1024] = {};
    const bool read =
        std::fgets(function, sizeof function, pipe) && std::fgets(where, sizeof where, pipe);
    pclose(pipe);
    std::string name = function, line = where;
    while (!name.empty() && name.back() == '\n')
        name.pop_back();
    while (!line.empty() && line.back() == '\n')
        line.pop_back();
    if (!read || name.empty() || name == "??")
        return "";
    return line.rfind("??", 0) == 0 ? name : name + " (" + line + ")";
}

// "module(mangled+0x1f) [0x...]" as a function name and source line where they can be found.
std::string Readable(const char* symbol) {
    std::string line = symbol;
    // Each search starts at the hit before it. A failed one gives npos, from which the next finds
    // nothing, so a single test can cover all three.
    const auto open = line.find('(');
    const auto plus = line.find('+', open);
    const auto close = line.find(')', plus);
    if (open == std::string::npos || plus == std::string::npos || close == std::string::npos)
        return line;
    // Nothing between "(" and "+" means there is no symbol name, just an offset into the module:
    // "app(+0x1f)" is looked up at 0x1e.
    if (plus == open + 1) {
        // A return address points just past its call; one byte back lies inside the call.
        const unsigned long long address =
            std::strtoull(line.substr(plus + 1, close - plus - 1).c_str(), nullptr, 16);
        char offset[32];
        std::snprintf(offset, sizeof offset, "0x%llx", address > 0 ? address - 1 : 0);
        const std::string found = LookUp(line.substr(0, open), offset);
        return found.empty() ? line : found;
    }
    // In "app(_Z3foov+0x1f)" this is "_Z3foov"; the line comes back as "app(foo()+0x1f)".
    const std::string mangled = line.substr(open + 1, plus - open - 1);
    int status = 0;
    // The demangler allocates its result with malloc, so free must release it. A name it cannot
    // demangle leaves the line as it was.
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status), std::free);
    if (status != 0 || !name)
        return line;
    return line.substr(0, open + 1) + name.get() + line.substr(plus);
}

void ShowDialog(const std::string& description, const std::string& calls) {
    QDialog dialog(QApplication::activeWindow());
    dialog.setWindowTitle("Error");
    dialog.setModal(true);
    auto* layout = new QVBoxLayout(&dialog);
    auto* text = new QLabel(QString::fromStdString("Error description: " + description));
    text->setWordWrap(true);
    // Lets the user select the description and copy it.
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(text);
    auto* list = new QPlainTextEdit(QString::fromStdString(calls));
    list->setReadOnly(true);
    list->setLineWrapMode(QPlainTextEdit::NoWrap);
    list->setMinimumSize(560, 240);
    layout->addWidget(list);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* quit = new QPushButton("&Quit");
    quit->setDefault(true);
    buttons->addWidget(quit);
    layout->addLayout(buttons);
    // The button ends the process from within the click. If the dialog is closed in another way,
    // exec returns and RaiseError quits instead.
    QObject::connect(quit, &QPushButton::clicked, [] { Quit(); });
    dialog.exec();
}

void OnTerminate() {
    std::string description = "Unhandled error";
    // Terminate can also come without an exception, for example when a joinable std::thread is
    // destroyed; the first description then stands.
    if (std::exception_ptr error = std::current_exception()) {
        try {
            // Rethrowing is how the stored exception's type, and with it its text, is reached.
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            description = e.what();
        } catch (...) {
            description = "Unknown exception";
        }
    }
    RaiseError(description);
}

void OnQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    // RaiseError does not return, so a fatal message is not passed on to the previous handler.
    if (type == QtFatalMsg)
        RaiseError(message.toStdString());
    if (previousHandler)
        previousHandler(type, context, message);
    else
        std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
}

} // namespace

std::vector<std::string> CallList(int skip) {
    // At most 64 frames are taken; a deeper stack loses its outermost calls.
    void* frames[64];
    const int count = backtrace(frames, 64);
    std::vector<std::string> calls;
    char** symbols = backtrace_symbols(frames, count);
    if (!symbols)
        return calls;
    // Frame 0 is this function.
    for (int i = 1 + skip; i < count; ++i)
        calls.push_back(Readable(symbols[i]));
    // The strings lie in the same block as the array, so this one call frees them all.
    std::free(symbols);
    return calls;
}

std::string ErrorReport(const std::string& description, const std::vector<std::string>& calls) {
    std::string report;
    report += "Application\r\n===========\r\n";
    // An error may come before the application object exists; the path is then left empty.
    const QString exe =
        QCoreApplication::instance() ? QCoreApplication::applicationFilePath() : QString();
    report += "   Path and name: " + exe.toStdString() + "\r\n";
    report +=
        "   Time: " + QDateTime::currentDateTime().toString("yyyy-MM-dd hh:mm:ss").toStdString() +
        "\r\n";
    report += "\r\nError description: " + description + "\r\n";
    report += "\r\nStack Calls\r\n===========\r\n";
    for (const std::string& call : calls)
        report += "   Called from: " + call + "\r\n";
    return report;
}

void RaiseError(const std::string& description) {
    // An error inside the handler itself ends the program at once.
    if (handling.exchange(true))
        Quit();
    // Skips RaiseError's own frame besides that of CallList, so the list starts with its caller.
    const std::vector<std::string> calls = CallList(1);
    const std::string report = ErrorReport(description, calls);
    {
        // Written before the dialog opens and closed by the block, because Quit runs no destructor
        // that would flush it. Each report replaces the last, and binary mode keeps the "\r\n" as
        // written.
        std::ofstream log(std::filesystem::current_path() / "error.log", std::ios::binary);
        log << report;
    }
    std::fprintf(stderr, "Error: %s (see error.log)\n", description.c_str());
    // Widgets may be used on the GUI thread only. On another thread, or without a QApplication,
    // the log and stderr carry the report.
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (app && QThread::currentThread() == app->thread()) {
        std::string list;
        for (const std::string& call : calls)
            list += "Called from: " + call + "\n";
        ShowDialog(description, list);
    }
    Quit();
}

// To be called once: a second call would store OnQtMessage as its own previous handler, and a
// message that is not fatal would then recurse without end.
void InstallErrorHandler() {
    std::set_terminate(OnTerminate);
    previousHandler = qInstallMessageHandler(OnQtMessage);
}

} // namespace kit
