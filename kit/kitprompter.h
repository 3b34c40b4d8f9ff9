#pragma once
#include "dbf/prompts.h"

namespace kit {

// The table engine's alerts and questions answered with the kit's message boxes: the alert box,
// the retry/cancel box and the wait cursor during the pause between attempts.
class KitPrompter : public dbf::Prompter {
public:
    void Alert(const std::string& text, const std::string& title) override;
    bool RetryCancel(const std::string& text, const std::string& title) override;
    void Wait(int milliseconds) override;
};

// Makes the kit's prompter the table engine's prompter for the rest of the run.
void InstallKitPrompter();

} // namespace kit
