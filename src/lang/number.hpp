// Number texts: recognisers, integer and float readers, value-kind names and float formatting.
#pragma once

#include "support/value.hpp"

#include <cstdint>
#include <string>
#include <string_view>

// Every function here takes a NUL-terminated text, looks only at ASCII (no
// locale) and never fails: a null text is no number and reads as 0.

// Answers of numeric_class.
enum NumericClass : int {
  NC_NONE = 0,
  NC_INTEGER = 1,
  NC_FLOAT = 2,
};

// Leading spaces/tabs, then an optional sign and one or more digits; nothing after.
bool is_integer_text(const char* text);
// Optional sign, then digits and exactly one point, at least one digit; no blanks.
bool is_float_literal(const char* text);
// Leading spaces/tabs, optional sign followed by a digit or point, digits with at
// most one point, at least one digit.
bool is_number_text(const char* text);
// Weak test: only digits, signs and points, fewer than two points after the first
// character. The empty text passes.
bool looks_numeric(const char* text);
// Integer, float or no number, as the comparison commands classify operands. A digit
// followed by b/o/x/X/r and another digit makes an integer ("0x1F"), and a second
// point ends the scan with NC_INTEGER ("1.2.3").
NumericClass numeric_class(const char* text);
// Digits, signs and points, then "e"/"E", then at least one digit, sign or point;
// both runs non-empty.
bool is_sci_literal(const char* text);
// Every character in the set; the empty text passes.
bool all_hex_digits(const char* text);
bool all_binary_digits(const char* text);
bool all_octal_digits(const char* text);
// 0-15 for a hexadecimal digit, else -1.
int hex_digit_value(char c);

// Blanks, one "0x"/"&h" prefix (any case), then the run of hex digits; a run of
// more than 16 digits gives 0. What follows the run is ignored.
int64_t parse_hex(const char* text);
// Blanks and one "0x"/"&h" prefix, then the next eight characters (fewer at the end
// of the text): all hex digits give their 32-bit value (8-F first sets the sign),
// anything else gives 0.
int32_t parse_hex32(const char* text);
// One optional "0b"/"&b" prefix (any case), then only "0" and "1" up to the end, else
// 0; more than 64 digits give 0. No blanks are skipped.
int64_t parse_binary(const char* text);
// Blanks, one optional "0o" prefix (any case), then the run of digits 0-7, each worth
// three bits; the value wraps modulo 2^64 however long the run. No digit gives 0.
int64_t parse_octal(const char* text);

// C-style decimal reading: white space, optional sign, digits up to the first
// non-digit, wrapping modulo 2^64 (no overflow check). No digit gives 0. When end is
// given it receives the character after the digits, or text itself if none were read.
int64_t read_int64_decimal(const char* text, const char** end = nullptr);
// The 64-bit decimal reading wrapped to 32 bits: what the program read as a C long.
int32_t read_int32_decimal(const char* text);
// A plain integer text: an optional sign and one or more decimal digits, nothing
// before or after them. True with its value (wrapping as read_int64_decimal does);
// every reader above gives that same value for such a text, and no recogniser
// takes it for a float or for a prefixed literal.
bool read_plain_integer(std::string_view text, int64_t& value);
// read_plain_integer of a value's text, kept with the value so that a number read
// again and again (a loop counter) is read once.
bool read_plain_integer(const Value& v, int64_t& value);
// Makes v the decimal text of value, read back as value without being read.
void set_plain_integer(Value& v, int64_t value);
// True when v was made by set_plain_integer and not changed since: its text is the
// decimal text of value.
bool exact_plain_integer(const Value& v, int64_t& value);

// The operand reader of the arithmetic, comparison, increment and cast commands:
// "0x"/"&h" → hex, "0b"/"&b" → binary, "0o" → octal (any case), other → decimal.
// A word starting with "&" and no known prefix reads 0 and sets *unknown_type (the
// commands that check report it); otherwise *unknown_type is cleared.
int64_t read_int_operand(const char* text, bool* unknown_type = nullptr);

// The decimal text of a value (of its 64 bits read as unsigned with as_unsigned),
// written into buf; the view points into buf.
std::string_view format_int(char (&buf)[24], int64_t value, bool as_unsigned = false);

// Decimal text-to-double: white space, optional sign, digits with an optional point,
// an optional exponent. No hex floats, "inf" or "nan". Overflow gives ±infinity,
// underflow ±0. No digits give 0.0 with *end == text.
double read_double(const char* text, const char** end = nullptr);
// Truncation toward zero; NaN and out-of-range values give INT32_MIN / INT64_MIN.
int32_t double_to_int32(double value);
int64_t double_to_int64(double value);

// "%.15f"; NaN is "-1.#IND00000000000", infinities "1.#INF00000000000" and
// "-1.#INF00000000000".
std::string format_float(double value);
// "%.*f" with the given number of decimals (0 to 40); NaN and infinities in the style
// of format_float, their zeros filling the decimals: "1.#INF00" for six.
std::string format_fixed(double value, int decimals);
// "%.*e" with an exponent of at least three digits ("1.500000e+000"); NaN and
// infinities as format_fixed writes them, followed by "e+000".
std::string format_exponent(double value, int decimals);

// The apparent kind of a value: "empty", "float", "hexint", "binary", "octal",
// "integer", "int64", "list", "sci" or "string". The returned text is static.
const char* value_type_name(const char* text);
