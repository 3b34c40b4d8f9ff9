#pragma once
#include "dbf/field_info.h"
#include "dbf/value.h"

#include <cstdint>
#include <string>

namespace dbf {

// The value that `field.length` bytes of a raw record hold. Text comes back in UTF-8 with its
// trailing blanks, numbers with the field's decimal places; blank numbers read as 0, blank
// logicals as false, blank dates as the blank date. Fields of other types read as raw text.
// Text is in the code page that the table's code page mark names (see code_page.h).
Value DecodeField(const FieldInfo& field, const char* bytes, uint8_t code_page_mark = 0x03);

// Writes `value` as the field's bytes into `dest` (field.length bytes). Text is cut or padded
// with blanks to the field width. Returns "" or why the value cannot be written there (a value
// of another type, a number too wide, a field type the engine does not write); `dest` is then
// unchanged.
std::string EncodeField(const FieldInfo& field, const Value& value, char* dest,
                        uint8_t code_page_mark = 0x03);

// The blank value of the field: blanks, 0, false, the blank date; raw blanks for other types.
Value BlankValue(const FieldInfo& field);

// True for a value that an appended record need not hold: nil, blank text, 0, false, no date.
bool IsBlank(const Value& value);

} // namespace dbf
