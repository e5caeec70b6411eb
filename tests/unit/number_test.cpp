// Unit tests of the number recognisers, readers, value-kind names and float formatting.
#include "lang/number.hpp"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>
#include <cstdio>
#include <string_view>

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct IntCase {
  const char* text;
  int64_t value;
};

struct ReaderCase {
  const char* text;
  int64_t value;
  int consumed;  // characters up to *end
};

// The cases show the decimal reader skipping the six C whitespace characters and taking one
// optional sign. It then reads digits up to the first non-digit, so "3.9", "1e5" and "0x10" stop
// after one character. When no digit follows, the end pointer stays at the start. Overflow wraps
// modulo 2^64: for example, "99999999999999999999" minus 5 × 2^64 gives 7766279631452241919, and
// "-18446744073709551615" negates the wrapped -1 to 1.
TEST(NumberDecimalReader, ReadsWrapsAndStops) {
  const ReaderCase cases[] = {
      {"0", 0, 1},
      {"42", 42, 2},
      {"-7", -7, 2},
      {"+3", 3, 2},
      {"012", 12, 3},
      {" \t\n\v\f\r5", 5, 7},
      {"12abc", 12, 2},
      {"3.9", 3, 1},
      {"1e5", 1, 1},
      {"0x10", 0, 1},
      {"abc", 0, 0},
      {"", 0, 0},
      {"-", 0, 0},
      {"+-5", 0, 0},
      {"- 5", 0, 0},
      {"5 ", 5, 1},
      {"9223372036854775807", INT64_MAX, 19},
      {"9223372036854775808", INT64_MIN, 19},
      {"-9223372036854775808", INT64_MIN, 20},
      {"-9223372036854775809", INT64_MAX, 20},
      {"18446744073709551615", -1, 20},
      {"18446744073709551616", 0, 20},
      {"18446744073709551617", 1, 20},
      {"-18446744073709551615", 1, 21},
      {"99999999999999999999", 7766279631452241919LL, 20},
  };
  for (const ReaderCase& c : cases) {
    // Each case checks the stop position as well as the value, so a reader that returns the right
    // number but misplaces the end still fails.
    const char* end = nullptr;
    EXPECT_EQ(read_int64_decimal(c.text, &end), c.value) << '"' << c.text << '"';
    EXPECT_EQ(end - c.text, c.consumed) << '"' << c.text << '"';
  }
  // A null text reads as 0, and the end-pointer argument can be left out.
  EXPECT_EQ(read_int64_decimal(nullptr), 0);
}

// The 32-bit result is the low word of the 64-bit reading. "6442450944" is 0x180000000, whose low
// 32 bits 0x80000000 give INT32_MIN. "9223372036854775808" reads as 0x8000000000000000 in 64 bits,
// so its low word is 0.
TEST(NumberDecimalReader, ThirtyTwoBitReadingWrapsThe64BitValue) {
  const IntCase cases[] = {
      {"2147483647", INT32_MAX},
      {"2147483648", INT32_MIN},
      {"-2147483648", INT32_MIN},
      {"-2147483649", INT32_MAX},
      {"4294967295", -1},
      {"4294967296", 0},
      {"4294967297", 1},
      {"6442450944", INT32_MIN},
      {"-1", -1},
      {"  +17x", 17},
      {"9223372036854775808", 0},
      {"18446744073709551615", -1},
      {"junk", 0},
  };
  for (const IntCase& c : cases) EXPECT_EQ(read_int32_decimal(c.text), c.value) << '"' << c.text << '"';
  EXPECT_EQ(read_int32_decimal(nullptr), 0);
}

// Hex reading accepts the 0x, 0X, &h and &H prefixes, or none, after spaces and tabs only, so a
// leading newline gives 0. It stops at the first non-hex character. More than 16 digits yields 0,
// and leading zeros count toward that limit. A prefix with no digit after it also yields 0.
TEST(NumberRadixReaders, ParseHex) {
  const IntCase cases[] = {
      {"0xFF", 255},
      {"0Xff", 255},
      {"&hFF", 255},
      {"&Hff", 255},
      {"FF", 255},
      {"  0x10", 16},
      {"\t&h10", 16},
      {"\n0x10", 0},
      {"0x1Fzz", 31},
      {"0x0123456789abcdef", 0x0123456789abcdefLL},
      {"0x7FFFFFFFFFFFFFFF", INT64_MAX},
      {"0x8000000000000000", INT64_MIN},
      {"0xFFFFFFFFFFFFFFFF", -1},
      {"0x10000000000000000", 0},   // 17 digits
      {"0x00000000000000001", 0},   // 17 digits, leading zeros count too
      {"0x", 0},
      {"0xg", 0},
      {"0x0x10", 0},
      {"", 0},
  };
  for (const IntCase& c : cases) EXPECT_EQ(parse_hex(c.text), c.value) << '"' << c.text << '"';
  // All sixteen F digits fill every bit; the cast shows the signed -1 is the unsigned maximum.
  EXPECT_EQ(static_cast<uint64_t>(parse_hex("0xFFFFFFFFFFFFFFFF")), UINT64_MAX);
  EXPECT_EQ(parse_hex(nullptr), 0);
}

// The 32-bit hex reader looks only at the first eight characters after the prefix. A ninth
// character, even a non-digit, is ignored, but a non-hex character inside the window makes the
// whole result 0 ("0x12G4"). Shorter runs such as "0x12" read normally as 18.
TEST(NumberRadixReaders, ParseHex32LooksAtEightCharacters) {
  const IntCase cases[] = {
      {"0x123456789", 0x12345678},
      {"0x12345678G", 0x12345678},
      {"0x1234567G", 0},
      {"0x12G4", 0},
      {"0x12", 18},
      {"&hFF", 255},
      {"  0x10", 16},
      {"12345678", 0x12345678},
      {"&h7FFFFFFF", INT32_MAX},
      {"0x80000000", INT32_MIN},
      {"0xFFFFFFFF", -1},
      {"0xFFFFFFFE", -2},
      {"0x", 0},
      {"", 0},
  };
  for (const IntCase& c : cases) EXPECT_EQ(parse_hex32(c.text), c.value) << '"' << c.text << '"';
  EXPECT_EQ(parse_hex32(nullptr), 0);
}

// Binary reading takes 0b, 0B, &b or &B, or no prefix. Unlike hex and octal, any character that is
// not 0 or 1 anywhere in the text, including a leading or trailing blank, makes the result 0.
TEST(NumberRadixReaders, ParseBinary) {
  // These three texts build the 64-bit edge cases: all bits set, only the top bit set, and 65
  // digits.
  const std::string ones64(64, '1');
  const std::string top_bit = "1" + std::string(63, '0');
  const std::string digits65 = "0" + ones64;
  const IntCase cases[] = {
      {"0b101", 5},
      {"&b101", 5},
      {"0B11", 3},
      {"&B11", 3},
      {"101", 5},
      {"0101", 5},
      {"0b102", 0},
      {"0b10 ", 0},
      {" 0b1", 0},
      {"0b", 0},
      {"", 0},
  };
  for (const IntCase& c : cases) EXPECT_EQ(parse_binary(c.text), c.value) << '"' << c.text << '"';
  EXPECT_EQ(parse_binary(("0b" + ones64).c_str()), -1);
  EXPECT_EQ(parse_binary(("&b" + top_bit).c_str()), INT64_MIN);
  // The limit is on the digit count, not the value: a leading 0 still pushes the run to 65 digits
  // and gives 0.
  EXPECT_EQ(parse_binary(("0b" + digits65).c_str()), 0);  // more than 64 digits
  EXPECT_EQ(parse_binary(nullptr), 0);
}

// Octal reading takes 0o or 0O, or no prefix, after leading spaces, and stops at the first
// non-octal digit, so "0o19" reads 1. Values wrap modulo 2^64 with no digit limit. For example, 2
// followed by 21 zeros is 2 × 8^21 = 2^64, which wraps to 0, and 1 followed by 21 sevens is 2^64 −
// 1, which reads -1.
TEST(NumberRadixReaders, ParseOctal) {
  const IntCase cases[] = {
      {"0o17", 15},
      {"0O17", 15},
      {"17", 15},
      {"  0o7", 7},
      {"0o17x", 15},
      {"0o19", 1},
      {"0o8", 0},
      {"0o", 0},
      {"", 0},
      {"0o777777777777777777777", INT64_MAX},
      {"0o1000000000000000000000", INT64_MIN},
      {"0o1777777777777777777777", -1},
      {"0o2000000000000000000000", 0},  // 2^64 wraps
      {"0o2000000000000000000001", 1},
  };
  for (const IntCase& c : cases) EXPECT_EQ(parse_octal(c.text), c.value) << '"' << c.text << '"';
  // Runs of any length wrap modulo 2^64: the last digit still counts after 42 others.
  EXPECT_EQ(parse_octal(("0o" + std::string(42, '0') + "5").c_str()), 5);
  EXPECT_EQ(parse_octal(nullptr), 0);
}

// The operand reader picks a reader from the first characters: 0x/&h for hex, 0b/&b for binary, 0o
// for octal, and decimal otherwise. Any other text starting with & sets the unknown-type flag and
// gives 0. A leading blank forces the decimal path, so " 0x10" reads the 0 and stops at x.
// "&hello" reads hex "e" = 14 before stopping at l.
TEST(NumberOperandReader, ChoosesReaderByPrefix) {
  struct Case {
    const char* text;
    int64_t value;
    bool unknown_type;
  };
  const Case cases[] = {
      {"0xFF", 255, false},
      {"0Xff", 255, false},
      {"&hFF", 255, false},
      {"&Hff", 255, false},
      {"0b101", 5, false},
      {"&b101", 5, false},
      {"0B101", 5, false},
      {"&B101", 5, false},
      {"0o17", 15, false},
      {"0O17", 15, false},
      {"0o", 0, false},
      {"0x", 0, false},
      {"012", 12, false},
      {"0", 0, false},
      {"1e5", 1, false},
      {" 7", 7, false},
      {" 0x10", 0, false},
      {"-5", -5, false},
      {"+5", 5, false},
      {"abc", 0, false},
      {"", 0, false},
      {"&hello", 14, false},
      {"0xFFFFFFFFFFFFFFFF", -1, false},
      {"18446744073709551615", -1, false},
      {"9223372036854775808", INT64_MIN, false},
      {"&o17", 0, true},
      {"&", 0, true},
      {"&x1", 0, true},
  };
  for (const Case& c : cases) {
    // The flag starts at the opposite of the expected answer, so the check proves the reader
    // writes it in both directions.
    bool unknown = !c.unknown_type;
    EXPECT_EQ(read_int_operand(c.text, &unknown), c.value) << '"' << c.text << '"';
    EXPECT_EQ(unknown, c.unknown_type) << '"' << c.text << '"';
    // The flag pointer is optional, and leaving it out must not change the value.
    EXPECT_EQ(read_int_operand(c.text), c.value) << '"' << c.text << '"';
  }
}

// A plain integer is read as every reader reads it, and no recogniser takes it for
// a float or a prefixed literal; anything else is refused.
TEST(NumberPlainInteger, AgreesWithTheOperandReader) {
  struct Case {
    const char* text;
    bool plain;
    int64_t value;
  };
  const Case cases[] = {
      {"0", true, 0},
      {"7", true, 7},
      {"-7", true, -7},
      {"+5", true, 5},
      {"007", true, 7},
      {"-0", true, 0},
      {"9223372036854775807", true, INT64_MAX},
      {"-9223372036854775808", true, INT64_MIN},
      {"9223372036854775808", true, INT64_MIN},
      {"18446744073709551617", true, 1},
      {"", false, 0},
      {"-", false, 0},
      {"+", false, 0},
      {"+-5", false, 0},
      {" 7", false, 0},
      {"7 ", false, 0},
      {"1.5", false, 0},
      {"5.", false, 0},
      {"1e3", false, 0},
      {"0x10", false, 0},
      {"0b1", false, 0},
      {"&h1", false, 0},
      {"12a", false, 0},
  };
  for (const Case& c : cases) {
    // The 42 sentinel shows that a refused text leaves the output untouched.
    int64_t value = 42;
    EXPECT_EQ(read_plain_integer(c.text, value), c.plain) << '"' << c.text << '"';
    if (!c.plain) {
      EXPECT_EQ(value, 42) << '"' << c.text << '"';
      continue;
    }
    EXPECT_EQ(value, c.value) << '"' << c.text << '"';
    // Each accepted text is cross-checked against the other readers and recognisers, including
    // wrapped values such as "9223372036854775808" becoming INT64_MIN.
    EXPECT_EQ(read_int_operand(c.text), c.value) << '"' << c.text << '"';
    EXPECT_EQ(read_int64_decimal(c.text), c.value) << '"' << c.text << '"';
    EXPECT_EQ(numeric_class(c.text), NC_INTEGER) << '"' << c.text << '"';
    EXPECT_FALSE(is_float_literal(c.text)) << '"' << c.text << '"';
  }
  // The text ends where the view ends, not at a NUL.
  int64_t value = 0;
  // Only the three characters in the view count, so "123" is read from a longer buffer.
  EXPECT_TRUE(read_plain_integer(std::string_view("123456", 3), value));
  EXPECT_EQ(value, 123);
  // An embedded NUL inside the view is treated as a non-digit and refused, rather than ending the
  // text early.
  EXPECT_FALSE(read_plain_integer(std::string_view("12\0" "3", 4), value));
}

// Short binary fractions are written without the general conversion; every value
// must read exactly as printf's "%.15f" writes it.
TEST(NumberFormat, FifteenDecimalsAgreeWithPrintf) {
  // The fixed values cover signed zeros, exact binary fractions, non-terminating decimals, and
  // values near 2^51 and 2^52, where the fraction spacing reaches 0.5 and then 1. They also
  // include values far from 1 in both directions.
  std::vector<double> values = {0.0, -0.0, 1.0, -1.0, 0.5, -0.5, 0.125, -3.25, 1.0 / 32768, -1.0 / 32768,
                                1.0 / 65536, 0.1, 0.2 + 0.1, 2.0 / 3, 1e15 + 0.25, 0x1p51 + 0.5, 0x1p52,
                                -0x1p52 - 2, 1e300, 123456789.0078125, 9007199254740991.0, 1e-20};
  // k runs over 572 values from -2000 to 2000 in steps of 7, each adding four values. Eighths and
  // 1024ths are exact binary fractions, tenths are not, and the products are large values with
  // fractions in 4096ths.
  for (int k = -2000; k <= 2000; k += 7) {
    values.push_back(k / 8.0);
    values.push_back(k / 1024.0);
    values.push_back(k / 10.0);
    values.push_back(k * 1103515245.0 / 4096);
  }
  for (double v : values) {
    // 400 bytes fits the longest value here: 1e300 prints as 301 integer digits, a dot and 15
    // decimals, which is 317 characters.
    char expected[400];
    std::snprintf(expected, sizeof expected, "%.15f", v);
    EXPECT_EQ(format_float(v), expected) << v;
  }
}

// The third argument formats the same bits as unsigned, so -1 becomes 18446744073709551615. The
// 24-byte buffer holds the longest text, 20 characters, plus its terminator.
TEST(NumberFormat, IntegerTexts) {
  const int64_t values[] = {0, 1, 9, 10, 99, 100, 101, 12345, -1, -10, -99, -100, 1000000007,
                            INT64_MAX, INT64_MIN, INT64_MIN + 1};
  for (int64_t v : values) {
    char buf[24];
    EXPECT_EQ(format_int(buf, v), std::to_string(v));
    EXPECT_EQ(format_int(buf, v, true), std::to_string(static_cast<uint64_t>(v)));
  }
}

// Integer text may have leading spaces or tabs but no newline and no trailing blank. A float
// literal needs a dot and at least one digit, so "." fails and "5." passes. A number is either of
// the two, and keeps the leading blanks the float test refuses (" 3.5"). looks_numeric refuses
// every blank yet accepts empty text and several sign-and-dot strings that the other three refuse.
TEST(NumberRecognisers, IntegerFloatNumberAndLooksNumeric) {
  struct Case {
    const char* text;
    bool integer, float_literal, number, looks;
  };
  const Case cases[] = {
      {"42", true, false, true, true},
      {"007", true, false, true, true},
      {"-7", true, false, true, true},
      {"+3", true, false, true, true},
      {"  5", true, false, true, false},
      {"\t5", true, false, true, false},
      {"\n5", false, false, false, false},
      {"5 ", false, false, false, false},
      {"- 5", false, false, false, false},
      {"+-5", false, false, false, true},
      {"5-", false, false, false, true},
      {"+-+", false, false, false, true},
      {"", false, false, false, true},
      {"+", false, false, false, true},
      {"3.5", false, true, true, true},
      {"-.5", false, true, true, true},
      {"+.5", false, true, true, true},
      {"5.", false, true, true, true},
      {" 3.5", false, false, true, false},
      {".", false, false, false, true},
      {"-.", false, false, false, true},
      {".5.", false, false, false, true},
      {"1.2.3", false, false, false, false},
      {"1e5", false, false, false, false},
      {"0x1F", false, false, false, false},
      {"abc", false, false, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(is_integer_text(c.text), c.integer) << '"' << c.text << '"';
    EXPECT_EQ(is_float_literal(c.text), c.float_literal) << '"' << c.text << '"';
    EXPECT_EQ(is_number_text(c.text), c.number) << '"' << c.text << '"';
    EXPECT_EQ(looks_numeric(c.text), c.looks) << '"' << c.text << '"';
  }
  // Each recogniser answers false for a null text.
  EXPECT_FALSE(is_integer_text(nullptr));
  EXPECT_FALSE(is_float_literal(nullptr));
  EXPECT_FALSE(is_number_text(nullptr));
  EXPECT_FALSE(looks_numeric(nullptr));
}

// numeric_class does not agree with the recognisers above, so the cases pin it down one by one.
// "0x1F", "1.2.3", "1b1" and "2r101" are NC_INTEGER, while "0xFF", "1.2x" and "0B1" are NC_NONE.
// Leading blanks are allowed and trailing ones are not. A 24-digit run is still NC_INTEGER
// whatever its range.
TEST(NumberRecognisers, NumericClass) {
  struct Case {
    const char* text;
    NumericClass cls;
  };
  const Case cases[] = {
      {"12", NC_INTEGER},  {"1.5", NC_FLOAT},   {".5", NC_FLOAT},     {"-3", NC_INTEGER},
      {"0x1F", NC_INTEGER}, {"0X1", NC_INTEGER}, {"0xFF", NC_NONE},   {"1.2.3", NC_INTEGER},
      {"1.2.x", NC_INTEGER}, {"1.2x", NC_NONE},  {"abc", NC_NONE},    {"", NC_NONE},
      {"   ", NC_NONE},    {"  7", NC_INTEGER},   {"-.5", NC_FLOAT},    {"5.", NC_FLOAT},
      {"1b1", NC_INTEGER}, {"0o7", NC_INTEGER},   {"2r101", NC_INTEGER}, {"0B1", NC_NONE},
      {"1x", NC_NONE},     {"-", NC_NONE},        {".", NC_NONE},       {"+.", NC_NONE},
      {"7 ", NC_NONE},     {"1e5", NC_NONE},      {"123456789012345678901234", NC_INTEGER},
  };
  for (const Case& c : cases) EXPECT_EQ(numeric_class(c.text), c.cls) << '"' << c.text << '"';
  EXPECT_EQ(numeric_class(nullptr), NC_NONE);
}

// A scientific literal needs a digit before the e or E, may have a sign after it, and must end
// there. The cases accept "1e-" but refuse "1e", and refuse any leading blank or trailing
// character.
TEST(NumberRecognisers, SciLiteralAndDigitSets) {
  struct Case {
    const char* text;
    bool sci;
  };
  const Case sci_cases[] = {
      {"1e5", true},  {"1E5", true},    {"1.5e-3", true}, {"-2e+10", true}, {"1e-", true},
      {"e5", false},  {"1e", false},    {"1e5x", false},  {"1x5", false},   {"1e5e5", false},
      {"", false},    {" 1e5", false},
  };
  for (const Case& c : sci_cases) EXPECT_EQ(is_sci_literal(c.text), c.sci) << '"' << c.text << '"';
  EXPECT_FALSE(is_sci_literal(nullptr));

  // Each digit-set predicate is true for empty text, and a prefix such as "0x" is not made of
  // digits.
  EXPECT_TRUE(all_hex_digits(""));
  EXPECT_TRUE(all_hex_digits("0123456789abcdefABCDEF"));
  EXPECT_FALSE(all_hex_digits("12g"));
  EXPECT_FALSE(all_hex_digits("0x1"));
  EXPECT_TRUE(all_binary_digits(""));
  EXPECT_TRUE(all_binary_digits("0101"));
  EXPECT_FALSE(all_binary_digits("012"));
  EXPECT_TRUE(all_octal_digits(""));
  EXPECT_TRUE(all_octal_digits("01234567"));
  EXPECT_FALSE(all_octal_digits("78"));

  // The refused characters sit right next to the accepted ranges ('/', ':', '@', '`'), so any
  // off-by-one bound is caught. NUL and a byte above 0x7F, which as a plain char may be negative,
  // are refused too.
  const struct {
    char c;
    int value;
  } digit_cases[] = {
      {'0', 0},   {'9', 9},   {'a', 10},  {'f', 15},  {'A', 10}, {'F', 15}, {'g', -1},
      {'G', -1},  {'/', -1},  {':', -1},  {'@', -1},  {'`', -1}, {'\0', -1}, {'\xC3', -1},
  };
  // The character is printed as a number because NUL and high bytes would not show in the message.
  for (const auto& d : digit_cases) EXPECT_EQ(hex_digit_value(d.c), d.value) << "char " << int(d.c);
}

// Each text gets one name from the first test it passes. Prefixed texts are named hexint, binary
// or octal even with no digits ("0x", "0b"), but a bad digit makes them string. Decimal text in
// the 32-bit range, leading zeros included, is integer, and wider text is int64.
// "18446744073709551616" stays int64 even though 64-bit reading wraps it to 0.
TEST(NumberValueTypeName, FirstMatchingTestDecides) {
  struct Case {
    const char* text;
    const char* name;
  };
  const Case cases[] = {
      {"", "empty"},
      {"2.5", "float"},
      {"-.5", "float"},
      {"5.", "float"},
      {"0x1f", "hexint"},
      {"&HFF", "hexint"},
      {"0x", "hexint"},
      {"0xg", "string"},
      {"0b", "binary"},
      {"0B101", "binary"},
      {"&b1", "binary"},
      {"0b102", "string"},
      {"0o17", "octal"},
      {"0O", "octal"},
      {"0o8", "string"},
      {"123", "integer"},
      {"  42", "integer"},
      {"-2147483648", "integer"},
      {"2147483647", "integer"},
      {"00000000002147483647", "integer"},
      {"2147483648", "int64"},
      {"-2147483649", "int64"},
      {"3000000000", "int64"},
      {"18446744073709551616", "int64"},  // wraps to 0 in 64 bits, still out of range
      {"{a b}", "list"},
      {"{}", "list"},
      {"{", "string"},
      {"1e5", "sci"},
      {"0e5", "sci"},
      {"1.2.3", "string"},
      {"+", "string"},
      {"abc", "string"},
  };
  for (const Case& c : cases) EXPECT_STREQ(value_type_name(c.text), c.name) << '"' << c.text << '"';
  // A null text is named like an empty one.
  EXPECT_STREQ(value_type_name(nullptr), "empty");
}

// The double reader takes decimal notation only. Hex, inf and nan stop at the first character or
// consume nothing. An exponent is consumed only when a digit follows its optional sign, so "1e+"
// stops after the 1. Overflow gives ±infinity but still consumes the whole text: ".0001e400" is
// 1e396, which is infinity. "10000e-330" is 1e-326, which lies below the smallest subnormal and
// reads as 0.
TEST(NumberDoubleReader, DecimalNotationOnly) {
  struct Case {
    const char* text;
    double value;
    int consumed;
  };
  const Case cases[] = {
      {"3.5", 3.5, 3},
      {"-.5", -0.5, 3},
      {"+.5e1", 5.0, 5},
      {"5.", 5.0, 2},
      {"0.1", 0.1, 3},
      {"1e5", 100000.0, 3},
      {"1E+2", 100.0, 4},
      {"2.5e-1", 0.25, 6},
      {"100e-2", 1.0, 6},
      {"  \t7.25xyz", 7.25, 7},
      {"1.5.5", 1.5, 3},
      {"1e", 1.0, 1},
      {"1e+", 1.0, 1},
      {"1ex", 1.0, 1},
      {"0x10", 0.0, 1},
      {"0x1p3", 0.0, 1},
      {"inf", 0.0, 0},
      {"-inf", 0.0, 0},
      {"infinity", 0.0, 0},
      {"nan", 0.0, 0},
      {".", 0.0, 0},
      {"-", 0.0, 0},
      {"", 0.0, 0},
      {"123456789012345678901234567890", 123456789012345678901234567890.0, 30},
      {"1e-320", 1e-320, 6},
      {"1e400", kInf, 5},
      {"-1e400", -kInf, 6},
      {".0001e400", kInf, 9},
      {"1e5000000000000", kInf, 15},
      {"1e-400", 0.0, 6},
      {"10000e-330", 0.0, 10},
  };
  for (const Case& c : cases) {
    const char* end = nullptr;
    // The comparison is exact, so texts such as "0.1" and the 30-digit integer must round to the
    // same double as the compiler's literal.
    EXPECT_EQ(read_double(c.text, &end), c.value) << '"' << c.text << '"';
    EXPECT_EQ(end - c.text, c.consumed) << '"' << c.text << '"';
  }
  // The sign survives both a negative zero and an underflow of a negative value.
  EXPECT_TRUE(std::signbit(read_double("-0")));
  EXPECT_TRUE(std::signbit(read_double("-1e-400")));
  EXPECT_EQ(read_double(nullptr), 0.0);
}

// Conversion truncates toward zero. Any value whose truncation leaves the target range, and any
// NaN or infinity, gives the type's minimum instead. So 2147483647.9 becomes INT32_MAX, while
// 2147483648.0 becomes INT32_MIN. -2147483648.9 truncates to exactly INT32_MIN.
TEST(NumberDoubleConversion, TruncatesOrGivesMinimum) {
  const struct {
    double value;
    int32_t expected;
  } cases32[] = {
      {0.0, 0},
      {1.9, 1},
      {-1.9, -1},
      {2147483647.0, INT32_MAX},
      {2147483647.9, INT32_MAX},
      {-2147483647.5, -2147483647},
      {-2147483648.9, INT32_MIN},
      {2147483648.0, INT32_MIN},
      {-2147483649.0, INT32_MIN},
      {3e9, INT32_MIN},
      {kNaN, INT32_MIN},
      {kInf, INT32_MIN},
      {-kInf, INT32_MIN},
  };
  for (const auto& c : cases32) EXPECT_EQ(double_to_int32(c.value), c.expected) << c.value;

  const struct {
    double value;
    int64_t expected;
  } cases64[] = {
      {123.7, 123},
      {-123.7, -123},
      {4294967296.5, 4294967296LL},
      {9223372036854774784.0, 9223372036854774784LL},  // largest double below 2^63
      {-0x1p63, INT64_MIN},
      {0x1p63, INT64_MIN},
      {1e19, INT64_MIN},
      {-1e19, INT64_MIN},
      {kNaN, INT64_MIN},
      {kInf, INT64_MIN},
      {-kInf, INT64_MIN},
  };
  for (const auto& c : cases64) EXPECT_EQ(double_to_int64(c.value), c.expected) << c.value;
}

// Values are written with 15 decimals. Every NaN, whatever its sign, becomes "-1.#IND" and
// infinities become "1.#INF". Zeros pad the text to 15 places after the dot, so "#INF" takes four
// places and eleven zeros follow.
TEST(NumberFormat, FifteenDecimalsAndNonFiniteTexts) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {3.5, "3.500000000000000"},
      {0.0, "0.000000000000000"},
      {-0.0, "-0.000000000000000"},
      {-42.0, "-42.000000000000000"},
      {0.1, "0.100000000000000"},
      {0.1 + 0.2, "0.300000000000000"},
      {1.0 / 3.0, "0.333333333333333"},
      {2.0 / 3.0, "0.666666666666667"},
      {0.0000000000000016, "0.000000000000002"},
      {1e-16, "0.000000000000000"},
      {1e20, "100000000000000000000.000000000000000"},
      {kNaN, "-1.#IND00000000000"},
      {-kNaN, "-1.#IND00000000000"},
      {kInf, "1.#INF00000000000"},
      {-kInf, "-1.#INF00000000000"},
  };
  for (const auto& c : cases) EXPECT_EQ(format_float(c.value), c.text);

  // DBL_MAX has 309 integer digits, so the text is 309 + 1 + 15 = 325 characters. Only its leading
  // digits and its fraction are checked.
  const std::string largest = format_float(DBL_MAX);
  EXPECT_EQ(largest.size(), 309u + 1 + 15);
  EXPECT_EQ(largest.substr(0, 18), "179769313486231570");
  EXPECT_EQ(largest.substr(309), ".000000000000000");
}

TEST(NumberFormat, FixedDecimalsAndExponentForm) {
  const struct {
    double value;
    int decimals;
    const char* text;
  } fixed[] = {
      {2.0, 6, "2.000000"},
      {-2.5, 6, "-2.500000"},
      {1.0 / 3.0, 6, "0.333333"},
      {0.0000006, 6, "0.000001"},
      {0.0000004, 6, "0.000000"},
      {2.5, 0, "2"},
      {3.5, 0, "4"},
      {1.0 / 3.0, 15, "0.333333333333333"},
      {kInf, 6, "1.#INF00"},
      {-kInf, 6, "-1.#INF00"},
      {kNaN, 6, "-1.#IND00"},
      {kInf, 15, "1.#INF00000000000"},
      {kInf, 2, "1.#INF"},
  };
  for (const auto& c : fixed) EXPECT_EQ(format_fixed(c.value, c.decimals), c.text) << c.value;

  const struct {
    double value;
    int decimals;
    const char* text;
  } exponent[] = {
      {1.5, 6, "1.500000e+000"},
      {0.0, 6, "0.000000e+000"},
      {-12345.678, 2, "-1.23e+004"},
      {1e-5, 3, "1.000e-005"},
      {1e300, 6, "1.000000e+300"},
      {1e-310, 6, "1.000000e-310"},
      {123456789.0, 6, "1.234568e+008"},
      {kInf, 6, "1.#INF00e+000"},
      {-kInf, 6, "-1.#INF00e+000"},
      {kNaN, 6, "-1.#IND00e+000"},
  };
  for (const auto& c : exponent) EXPECT_EQ(format_exponent(c.value, c.decimals), c.text) << c.value;
}

}  // namespace
