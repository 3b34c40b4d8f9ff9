/*
 * Turns the fixed-width bytes of one record field into a typed Value and back, choosing the format
 * by the field's type letter. DecodeField reports no errors: number, logical and date bytes that
 * make no sense become 0, false or the blank date. EncodeField makes its checks before it touches
 * the destination, so a refusal leaves the record as it was. Both apply the same date check, and
 * no state is kept between calls.
 */
#include "dbf/field_codec.h"

#include "dbf/code_page.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace dbf {

namespace {

std::string_view Trimmed(std::string_view s) {
    size_t b = s.find_first_not_of(' ');
    if (b == std::string_view::npos)
        return {};
    size_t e = s.find_last_not_of(' ');
    return s.substr(b, e - b + 1);
}

// Gives -1 at the first character that is not a digit, signs and blanks included; ValidDate then
// refuses it, as year, month and day start at 1. The callers pass at most four characters, so the
// result fits an int.
int Digits(std::string_view s) {
    int v = 0;
    for (char c : s) {
        if (c < '0' || c > '9')
            return -1;
        v = v * 10 + (c - '0');
    }
    return v;
}

bool ValidDate(const Date& d) {
    static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month must be tested before the day, because it indexes the table of month lengths.
    return d.year >= 1 && d.year <= 9999 && d.month >= 1 && d.month <= 12 && d.day >= 1 &&
           d.day <= kDays[d.month - 1];
}

std::string TypeName(char type) {
    switch (type) {
    case 'C':
        return "a text";
    case 'N':
    case 'F':
        return "a number";
    case 'L':
        return "a logical";
    case 'D':
        return "a date";
    default:
        return "raw text";
    }
}

// Uses the same wording as TypeName, so that a mismatch reads "takes a number, not a text".
std::string KindOf(const Value& v) {
    if (v.IsText())
        return "a text";
    if (v.IsNumber())
        return "a number";
    if (v.IsLogical())
        return "a logical";
    if (v.IsDate())
        return "a date";
    return "no value";
}

} // namespace

Value DecodeField(const FieldInfo& field, const char* bytes, uint8_t code_page_mark) {
    std::string_view raw(bytes, static_cast<size_t>(field.length));
    switch (field.type) {
    case 'C':
        return Value(DecodeText(raw, code_page_mark));
    case 'N':
    case 'F': {
        std::string_view t = Trimmed(raw);
        double v = 0;
        // std::from_chars accepts a minus sign but no plus sign, so "+5" would otherwise read as
        // 0.
        if (!t.empty() && t.front() == '+')
            t.remove_prefix(1);
        auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
        // The whole trimmed text must be used up: "12 34" stops at the inner blank and gives 0,
        // not 12.
        if (ec != std::errc() || end != t.data() + t.size())
            v = 0; // blanks, or the asterisks some programs write for an overflow
        return Value::Num(v, field.decimals);
    }
    case 'L': {
        char c = raw.empty() ? ' ' : raw[0];
        return Value(c == 'T' || c == 't' || c == 'Y' || c == 'y');
    }
    case 'D': {
        if (raw.size() != 8)
            return Value(Date{});
        // "20240307" splits into 2024, 3 and 7. Eight blanks give -1 three times and so the blank
        // date.
        Date d{Digits(raw.substr(0, 4)), Digits(raw.substr(4, 2)), Digits(raw.substr(6, 2))};
        return Value(ValidDate(d) ? d : Date{});
    }
    default:
        return Value(DecodeText(raw, code_page_mark));
    }
}

std::string EncodeField(const FieldInfo& field, const Value& value, char* dest,
                        uint8_t code_page_mark) {
    const size_t width = static_cast<size_t>(field.length);
    if (!IsWritableType(field.type))
        return "field " + field.name + " has type " + field.type +
               ", which this engine reads as raw text and does not write";
    auto mismatch = [&] {
        return "field " + field.name + " (type " + field.type + ") takes " + TypeName(field.type) +
               ", not " + KindOf(value);
    };
    switch (field.type) {
    case 'C': {
        if (!value.IsText())
            return mismatch();
        std::string bytes = EncodeText(value.AsText(), code_page_mark);
        // The width counts stored bytes, so cutting and padding come after the encoding.
        bytes.resize(width, ' ');
        std::memcpy(dest, bytes.data(), width);
        return "";
    }
    case 'N':
    case 'F': {
        if (!value.IsNumber())
            return mismatch();
        if (!std::isfinite(value.AsNumber()))
            return "field " + field.name + " takes no infinite or undefined number";
        // The length is checked on the formatted text, since the field's decimals add to it.
        std::string text = FormatNumber(Number{value.AsNumber(), field.decimals});
        if (text.size() > width)
            return "the number " + text + " does not fit field " + field.name + " (" +
                   std::to_string(field.length) + " characters)";
        std::memset(dest, ' ', width);
        // Numbers stand at the right: "12.50" in a field of 8 gets three blanks before it.
        std::memcpy(dest + width - text.size(), text.data(), text.size());
        return "";
    }
    case 'L':
        if (!value.IsLogical())
            return mismatch();
        dest[0] = value.AsLogical() ? 'T' : 'F';
        return "";
    case 'D': {
        if (!value.IsDate())
            return mismatch();
        Date d = value.AsDate();
        // The blank date has to be let through before ValidDate.
        if (d.IsBlank()) {
            std::memset(dest, ' ', 8);
            return "";
        }
        if (!ValidDate(d))
            return "field " + field.name + " takes no date " + std::to_string(d.year) + "-" +
                   std::to_string(d.month) + "-" + std::to_string(d.day);
        // snprintf ends the text with a null byte; copying just 8 bytes keeps that out of the
        // record.
        char buf[32];
        std::snprintf(buf, sizeof buf, "%04d%02d%02d", d.year, d.month, d.day);
        std::memcpy(dest, buf, 8);
        return "";
    }
    }
    // Reached only if IsWritableType accepts a type that has no case above.
    return mismatch();
}

Value BlankValue(const FieldInfo& field) {
    switch (field.type) {
    case 'N':
    case 'F':
        return Value::Num(0, field.decimals);
    case 'L':
        return Value(false);
    case 'D':
        return Value(Date{});
    default:
        return Value(std::string(static_cast<size_t>(field.length), ' '));
    }
}

bool IsBlank(const Value& value) {
    if (value.IsText())
        return Trimmed(value.AsText()).empty();
    if (value.IsNumber())
        return value.AsNumber() == 0;
    if (value.IsLogical())
        return !value.AsLogical();
    if (value.IsDate())
        return value.AsDate().IsBlank();
    return true;
}

} // namespace dbf
