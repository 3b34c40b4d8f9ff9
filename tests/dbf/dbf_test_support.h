#pragma once
#include "dbf/prompts.h"

#include <functional>
#include <string>
#include <vector>

// Helpers of the engine's tests: a prompter that answers from a script and records what it was
// asked, and small file helpers.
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
    std::vector<bool> answers; // Retry (true) or Cancel, in turn; Cancel once used up
    std::function<void()> on_question;
};

// Sets a scripted prompter for the life of the object.
class PrompterScope {
public:
    explicit PrompterScope(dbf::Prompter& p) : previous_(dbf::SetPrompter(&p)) {}
    ~PrompterScope() { dbf::SetPrompter(previous_); }

private:
    dbf::Prompter* previous_;
};

std::string FileBytes(const std::string& path);
void WriteBytes(const std::string& path, const std::string& bytes);

// Runs `dbf_dump` on `path` and checks that it shows every record with the values the engine
// reads, and that the header count and the file size agree.
void ExpectDbfDumpAgrees(const std::string& path);

// Every entry of `tag` in the index file at `path` as the engine's reader finds it, in the
// form `index_dump --type=char` prints: one "KEY recno" line each, trailing blanks dropped.
// The Windows build, which cannot run index_dump, compares with this.
std::string TagListing(const std::string& path, const std::string& tag);

} // namespace dbftest
