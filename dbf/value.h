#pragma once
#include <string>
#include <variant>

namespace dbf {

// A number as a table holds it: the value and the decimal places of its field, so that 5 read
// from a field with two decimals is written out again as "5.00".
struct Number {
    double value = 0;
    int decimals = 0;
    bool operator==(const Number&) const = default;
};

// A calendar date; year 0 is the blank date of an empty D field.
struct Date {
    int year = 0;
    int month = 0;
    int day = 0;
    bool IsBlank() const { return year == 0; }
    bool operator==(const Date&) const = default;
};

// A field value or a module-wide value that may be unset: nil, logical, number, text or date.
class Value {
public:
    Value() = default;
    Value(bool b) : v_(b) {}
    Value(int n) : v_(Number{static_cast<double>(n), 0}) {}
    Value(Number n) : v_(n) {}
    Value(std::string s) : v_(std::move(s)) {}
    Value(const char* s) : v_(std::string(s)) {}
    Value(Date d) : v_(d) {}

    // A number with the given decimal places.
    static Value Num(double value, int decimals = 0) { return Value(Number{value, decimals}); }

    bool IsNil() const { return std::holds_alternative<std::monostate>(v_); }
    bool IsLogical() const { return std::holds_alternative<bool>(v_); }
    bool IsNumber() const { return std::holds_alternative<Number>(v_); }
    bool IsText() const { return std::holds_alternative<std::string>(v_); }
    bool IsDate() const { return std::holds_alternative<Date>(v_); }

    // Each accessor gives the blank value of its type (false, 0, "", blank date) for a value of
    // another type.
    bool AsLogical() const;
    double AsNumber() const;
    int Decimals() const;
    Number AsNumberWithPlaces() const;
    const std::string& AsText() const;
    Date AsDate() const;

    // Same type and same value; numbers compare by value only, whatever their decimal places.
    bool operator==(const Value& other) const;

private:
    std::variant<std::monostate, bool, Number, std::string, Date> v_;
};

// A number written with exactly its decimal places: "5.00", "255.0", "-3", "16777215".
std::string FormatNumber(const Number& n);

} // namespace dbf
