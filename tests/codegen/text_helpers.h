#pragma once
#include <algorithm>
#include <string>
#include <vector>

namespace codegen_test {

// The lines of a generated text, split at CR LF; a final CR LF ends the last line rather than
// starting an empty one.
inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

inline size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

inline size_t Tabs(const std::string& text) {
    return static_cast<size_t>(std::count(text.begin(), text.end(), '\t'));
}

// True when every CR is followed by LF and every LF follows a CR.
inline bool LineEndsArePairs(const std::string& text) {
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))
            return false;
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
            return false;
    }
    return true;
}

// True when every character is printable ASCII, TAB, CR or LF.
inline bool PlainAscii(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) {
        const unsigned char u = static_cast<unsigned char>(c);
        return (u >= 0x20 && u < 0x7f) || c == '\t' || c == '\r' || c == '\n';
    });
}

} // namespace codegen_test
