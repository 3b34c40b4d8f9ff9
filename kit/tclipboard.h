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
    void End() {}

private:
    int format_;
};

} // namespace kit
