#pragma once
#include "dbf/prompts.h"

#include <string>
#include <vector>

// Helpers of the engine's tests: a prompter that answers from a script and records what it was
// asked, and the bytes of a file.
namespace dbftest {

class ScriptedPrompter : public dbf::Prompter {
public:
    void Alert(const std::string& text, const std::string& title) override {
        alerts.push_back(title + "|" + text);
    }
    bool RetryCancel(const std::string& text, const std::string& title) override {
        questions.push_back(title + "|" + text);
        if (on_question)
            on_question();
        bool retry = !answers.empty() && answers.front();
        if (!answers.empty())
            answers.erase(answers.begin());
        return retry;
    }
    void Wait(int milliseconds) override { waits.push_back(milliseconds); }

    std::vector<std::string> alerts;
    std::vector<std::string> questions;
    std::vector<int> waits;
    std::vector<bool> answers; // Retry (true) or Cancel, in turn; Cancel when used up
    void (*on_question)() = nullptr;
};

std::string FileBytes(const std::string& path);

} // namespace dbftest
