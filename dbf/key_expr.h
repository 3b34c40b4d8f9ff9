#pragma once
#include "dbf/field_info.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dbf {

// An index key expression compiled against a table's fields. Understood: a text field's name,
// UPPER( ) of a text expression, and text expressions joined with +. The key is built straight
// from the raw record bytes, so building a key costs a copy and a table look-up per byte.
class KeyExpr {
public:
    // Compiles `text`; on failure returns nothing and sets `error` to a message that names the
    // expression. `codePageMark` is the table's header byte 29: for 0x03 (Windows 1252) UPPER
    // also raises the accented letters, for any other code page only a to z.
    static std::optional<KeyExpr> Compile(std::string_view text,
                                          const std::vector<FieldInfo>& fields, std::string* error,
                                          std::uint8_t codePageMark = 0x03);

    const std::string& Text() const { return text_; }
    int Length() const { return length_; }

    // Writes the Length() key bytes of a raw record (deleted flag first, then the fields in
    // their order) to `out`.
    void Evaluate(const char* record, char* out) const;

private:
    struct Part {
        int offset = 0; // in the raw record
        int length = 0;
        bool upper = false;
    };
    std::string text_;
    std::vector<Part> parts_;
    int length_ = 0;
    const unsigned char* upperTable_ = nullptr;
};

} // namespace dbf
