#pragma once
#include <string>

namespace kit {

// The clipboard object: plain text only (format 1), with no owner window. Line ends are placed
// as given, so CR LF stays CR LF.
class TClipBoard {
public:
    explicit TClipBoard(int format = 1) : format_(format) {}

    int nFormat() const { return format_; }
    // Empties the clipboard.
    void Clear();
    // Replaces the clipboard's content with the text. Bytes are taken one per character, except
    // a text that holds bytes of 128 or more and is well-formed UTF-8 throughout, which is
    // taken as UTF-8. Returns false when there is no clipboard to place it on.
    bool SetText(const std::string& text);
    // The clipboard's text as UTF-8.
    std::string GetText() const;
    // True when the clipboard holds exactly this text, taken as SetText takes it.
    bool HoldsText(const std::string& text) const;
    void End() {}

private:
    int format_;
};

// Tests only: while refused, the clipboard takes no change (as when another program holds it
// open), so Clear and SetText leave its content as it was and SetText returns false.
void SetClipboardRefused(bool refused);

} // namespace kit
