#pragma once
#include <string>
#include <vector>

namespace kit {

// The last-resort error handler. An error that nothing handles (an uncaught exception, a Qt
// fatal message, or RaiseError) writes the report "error.log" into the current directory with
// the error and the list of calls, then shows a modal dialog with the same; its "&Quit" ends
// the program at once with exit code 1.
void InstallErrorHandler();

// Hands an error to the handler; does not return.
[[noreturn]] void RaiseError(const std::string& description);

// The list of calls leading here, innermost first, without the handler's own frames.
std::vector<std::string> CallList(int skip = 0);

// The report text written to "error.log".
std::string ErrorReport(const std::string& description, const std::vector<std::string>& calls);

} // namespace kit
