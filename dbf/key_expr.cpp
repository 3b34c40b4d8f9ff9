/*
 * Turns an index key expression into a list of byte ranges in the raw record and builds keys by
 * copying those ranges. Compile runs the parser, which appends one part per field name, flagged
 * when the name stands inside UPPER( ), then merges touching parts and checks the total length.
 * Evaluate walks the finished parts, so no text is parsed per record. The two upper-case tables
 * are shared, and a compiled expression points at one of them.
 */
#include "dbf/key_expr.h"

#include "dbf/bytes.h"
#include "dbf/cdx_file.h"

#include <array>
#include <cctype>
#include <cstring>

namespace dbf {

namespace {

using UpperTable = std::array<unsigned char, 256>;

// Starts from a table that raises only a to z; other bytes map to themselves unless the Windows
// 1252 letters are added.
UpperTable MakeUpperTable(bool windows1252) {
    UpperTable t{};
    for (int c = 0; c < 256; ++c)
        t[std::size_t(c)] = std::uint8_t(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    if (windows1252) {
        // Here the capitals lie 0x20 lower, so 0xE9 becomes 0xC9. 0xF7 is the division sign;
        // mapping it would turn it into 0xD7, the multiplication sign.
        for (int c = 0xE0; c <= 0xFE; ++c)
            if (c != 0xF7)
                t[std::size_t(c)] = std::uint8_t(c - 0x20);
        // These four letters have capitals that do not lie 0x20 lower.
        t[0x9A] = 0x8A;
        t[0x9C] = 0x8C;
        t[0x9E] = 0x8E;
        t[0xFF] = 0x9F;
    }
    return t;
}

const UpperTable kUpperAscii = MakeUpperTable(false);
const UpperTable kUpper1252 = MakeUpperTable(true);

// Recursive-descent parser over: expr := term { '+' term }; term := NAME | UPPER '(' expr ')'.
class Parser {
public:
    struct Part {
        int offset;
        int length;
        bool upper;
    };

    Parser(std::string_view text, const std::vector<FieldInfo>& fields)
        : text_(text), fields_(fields) {}

    // Succeeds only when the whole text is used up: "A B" parses as the field A and is then
    // refused for the leftover B. After a failure `parts` may hold entries already.
    bool Parse(std::vector<Part>* parts) {
        if (!Expr(false, parts))
            return false;
        Skip();
        if (pos_ != text_.size())
            return Unknown();
        return true;
    }
    const std::string& Error() const { return error_; }

private:
    void Skip() {
        while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_])))
            ++pos_;
    }
    bool Unknown() {
        error_ = "The index key expression \"" + std::string(text_) +
                 "\" cannot be used: only field names, UPPER( ) and + are understood.";
        return false;
    }
    // `upper` goes unchanged to each term, so a name is flagged however deep it is nested inside
    // UPPER( ). "A+" fails in Term, which finds no name after the plus.
    bool Expr(bool upper, std::vector<Part>* parts) {
        if (!Term(upper, parts))
            return false;
        for (;;) {
            Skip();
            if (pos_ >= text_.size() || text_[pos_] != '+')
                return true;
            ++pos_;
            if (!Term(upper, parts))
                return false;
        }
    }
    // What follows the name decides its meaning: an opening parenthesis makes it a function call,
    // anything else a field. A field called UPPER therefore still works.
    bool Term(bool upper, std::vector<Part>* parts) {
        Skip();
        const std::size_t start = pos_;
        while (pos_ < text_.size() &&
               (std::isalnum(static_cast<unsigned char>(text_[pos_])) || text_[pos_] == '_'))
            ++pos_;
        if (pos_ == start)
            return Unknown();
        const std::string name = bytes::AsciiUpper(text_.substr(start, pos_ - start));
        Skip();
        if (pos_ < text_.size() && text_[pos_] == '(') {
            if (name != "UPPER")
                return Unknown();
            ++pos_;
            if (!Expr(true, parts))
                return false;
            Skip();
            if (pos_ >= text_.size() || text_[pos_] != ')')
                return Unknown();
            ++pos_;
            return true;
        }
        // Byte 0 of the record is the deleted flag, so fields start at 1. After fields of 10 and 5
        // bytes the third one lies at 1 + 10 + 5 = 16.
        int offset = 1;
        for (const FieldInfo& f : fields_) {
            if (bytes::AsciiUpper(f.name) == name) {
                if (f.type != 'C') {
                    error_ = "The index key expression \"" + std::string(text_) +
                             "\" uses the field " + name + ", which is not a text field.";
                    return false;
                }
                parts->push_back({offset, f.length, upper});
                return true;
            }
            offset += f.length;
        }
        error_ = "The index key expression \"" + std::string(text_) + "\" names the field " + name +
                 ", which the table does not have.";
        return false;
    }

    std::string_view text_;
    const std::vector<FieldInfo>& fields_;
    std::size_t pos_ = 0;
    std::string error_;
};

} // namespace

std::optional<KeyExpr> KeyExpr::Compile(std::string_view text, const std::vector<FieldInfo>& fields,
                                        std::string* error, std::uint8_t codePageMark) {
    Parser parser(text, fields);
    std::vector<Parser::Part> parsed;
    if (!parser.Parse(&parsed)) {
        *error = parser.Error();
        return std::nullopt;
    }
    KeyExpr expr;
    expr.text_ = std::string(text);
    // Both tables last as long as the program, so copies of the expression can share the pointer.
    expr.upperTable_ = (codePageMark == 0x03 ? kUpper1252 : kUpperAscii).data();
    for (const Parser::Part& p : parsed) {
        // Neighbouring parts with the same case treatment are copied in one go.
        if (!expr.parts_.empty()) {
            Part& last = expr.parts_.back();
            // Parts at offset 1 (10 bytes) and 11 (5 bytes) become one copy of 15 bytes. Named in
            // the opposite order they stay apart, as 11 + 5 is not 1.
            if (last.upper == p.upper && last.offset + last.length == p.offset) {
                last.length += p.length;
                expr.length_ += p.length;
                continue;
            }
        }
        expr.parts_.push_back({p.offset, p.length, p.upper});
        expr.length_ += p.length;
    }
    if (expr.length_ < 1 || expr.length_ > kCdxMaxKeyLength) {
        *error = "The index key expression \"" + std::string(text) + "\" gives keys of " +
                 std::to_string(expr.length_) + " bytes; an index key holds 1 to " +
                 std::to_string(kCdxMaxKeyLength) + ".";
        return std::nullopt;
    }
    return expr;
}

void KeyExpr::Evaluate(const char* record, char* out) const {
    for (const Part& p : parts_) {
        const char* src = record + p.offset;
        if (p.upper) {
            // The cast keeps bytes from 0x80 up from becoming negative indexes where char is
            // signed.
            for (int i = 0; i < p.length; ++i)
                out[i] = char(upperTable_[static_cast<unsigned char>(src[i])]);
        } else {
            std::memcpy(out, src, std::size_t(p.length));
        }
        out += p.length;
    }
}

} // namespace dbf
