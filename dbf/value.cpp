/*
 * Reads a Value's variant without throwing: a getter asked for a kind the value does not hold
 * returns false, zero, empty text or a default Date, so a caller that must tell these from real
 * data tests the kind first.
 */
#include "dbf/value.h"

#include <cmath>
#include <cstdio>

namespace dbf {

bool Value::AsLogical() const {
    const bool* b = std::get_if<bool>(&v_);
    return b ? *b : false;
}

double Value::AsNumber() const {
    const Number* n = std::get_if<Number>(&v_);
    return n ? n->value : 0.0;
}

int Value::Decimals() const {
    const Number* n = std::get_if<Number>(&v_);
    return n ? n->decimals : 0;
}

Number Value::AsNumberWithPlaces() const {
    const Number* n = std::get_if<Number>(&v_);
    return n ? *n : Number{};
}

const std::string& Value::AsText() const {
    // Static because the returned reference must outlive the call.
    static const std::string empty;
    const std::string* s = std::get_if<std::string>(&v_);
    return s ? *s : empty;
}

Date Value::AsDate() const {
    const Date* d = std::get_if<Date>(&v_);
    return d ? *d : Date{};
}

bool Value::operator==(const Value& other) const {
    if (v_.index() != other.v_.index())
        return false;
    // Decimals are left out of the comparison: 1 with 0 places equals 1 with 2.
    if (IsNumber())
        return AsNumber() == other.AsNumber();
    return v_ == other.v_;
}

std::string FormatNumber(const Number& n) {
    int places = n.decimals < 0 ? 0 : n.decimals;
    double v = n.value;
    // Avoid "-0" for values that round to zero.
    double scale = std::pow(10.0, places);
    // With 2 places, -0.004 scales to -0.4 and rounds to zero, so it prints as 0.00.
    if (std::round(v * scale) == 0)
        v = 0;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", places, v);
    return buf;
}

} // namespace dbf
