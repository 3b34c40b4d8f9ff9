#pragma once
#include <functional>
#include <string>

namespace kit {

// A modal message box with the warning icon, the text and the title, and one OK button.
void MsgAlert(const std::string& text, const std::string& title = "Alert");
// A modal retry/cancel question with the question icon; true for Retry.
bool MsgRetryCancel(const std::string& text, const std::string& title);

// A message box as it is asked for, handed to the message hook.
struct MessageBoxCall {
    enum class Kind { Alert, RetryCancel };
    Kind kind;
    std::string text;
    std::string title;
};
// While a hook is set, message boxes are not shown: the hook gets each one and its result is
// the answer (Retry for true). Tests answer the boxes this way. Returns the previous hook.
using MessageHook = std::function<bool(const MessageBoxCall&)>;
MessageHook SetMessageHook(MessageHook hook);

} // namespace kit
