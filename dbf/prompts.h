#pragma once
#include <string>

namespace dbf {

// The alerts and questions the engine puts to the user (missing table, retry of an open or a
// record lock) and the pause between attempts. The GUI kit answers them with message boxes and
// the wait cursor; tests answer them with a script.
class Prompter {
public:
    virtual ~Prompter() = default;
    // An alert box with one button: text and title as given.
    virtual void Alert(const std::string& text, const std::string& title) = 0;
    // A retry/cancel question; true for Retry.
    virtual bool RetryCancel(const std::string& text, const std::string& title) = 0;
    // The pause after a failed attempt, shown with the wait cursor.
    virtual void Wait(int milliseconds) = 0;
};

// The prompter in use; until one is set, alerts go to standard error, questions are answered
// Cancel and waits sleep.
Prompter& CurrentPrompter();
// Sets the prompter in use (nullptr restores the default); returns the previous one.
Prompter* SetPrompter(Prompter* prompter);

} // namespace dbf
