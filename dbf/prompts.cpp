/*
 * Hands the engine one shared prompter, which SetPrompter swaps without taking ownership, and
 * supplies a console version that refuses each retry, so a loop that asks ends at its first
 * question.
 */
#include "dbf/prompts.h"

#include <chrono>
#include <iostream>
#include <thread>

namespace dbf {

namespace {

class DefaultPrompter : public Prompter {
public:
    void Alert(const std::string& text, const std::string& title) override {
        std::cerr << title << ": " << text << '\n';
    }
    bool RetryCancel(const std::string& text, const std::string& title) override {
        std::cerr << title << ": " << text << " (cancelled)\n";
        return false;
    }
    void Wait(int milliseconds) override {
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    }
};

DefaultPrompter default_prompter;
Prompter* current = &default_prompter;

} // namespace

Prompter& CurrentPrompter() {
    return *current;
}

Prompter* SetPrompter(Prompter* prompter) {
    // The default is reported as nullptr, so handing the result back to SetPrompter restores it.
    Prompter* previous = current == &default_prompter ? nullptr : current;
    current = prompter ? prompter : &default_prompter;
    return previous;
}

} // namespace dbf
