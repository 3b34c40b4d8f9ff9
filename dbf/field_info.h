#pragma once
#include <string>

namespace dbf {

// One field of a table as its descriptor gives it.
struct FieldInfo {
    std::string name; // upper case as stored
    char type = 'C';  // C, N, F, L, D, or another letter read as raw text
    int length = 0;
    int decimals = 0;
    int offset = 0; // byte offset in the raw record (byte 0 is the deleted flag)
};

// True for the field types the engine reads and writes as values; others are raw text.
inline bool IsWritableType(char type) {
    return type == 'C' || type == 'N' || type == 'F' || type == 'L' || type == 'D';
}

} // namespace dbf
