// Tests of the formatting engine where scripts cannot reach: NaN, the length cut of
// numeric conversions and the fault of an impossible string field.
#include "numeric/format.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

// Builds a spec with only conversion, width and precision set; every other flag keeps its default,
// and a precision of -1 means none was given.
FormatSpec spec_of(char conversion, int64_t width = 0, int precision = -1) {
  FormatSpec s;
  s.conversion = conversion;
  s.width = width;
  s.precision = precision;
  return s;
}

// The expected NaN texts are fixed per conversion; a precision of 2 gives a shorter 'f' result
// than the default.
TEST(FormatReal, NotANumber) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(format_real(spec_of('f'), nan), "-1.#IND00");
  EXPECT_EQ(format_real(spec_of('e'), nan), "-1.#IND00e+000");
  EXPECT_EQ(format_real(spec_of('g'), nan), "-1.#IND");
  EXPECT_EQ(format_real(spec_of('f', 0, 2), nan), "-1.#J");
}

// The exponent always has at least three digits: 1e-5 gives "e-005" while 1e300 keeps "e+300".
// Precision 0 drops the decimal point, so 5 gives "5e+000".
TEST(FormatReal, ExponentDigits) {
  EXPECT_EQ(format_real(spec_of('e'), 1e300), "1.000000e+300");
  EXPECT_EQ(format_real(spec_of('e'), 1e-5), "1.000000e-005");
  EXPECT_EQ(format_real(spec_of('g'), 1e-300), "1e-300");
  EXPECT_EQ(format_real(spec_of('e', 0, 0), 5), "5e+000");
}

TEST(FormatInteger, PrecisionSignAndPadding) {
  struct Row {
    char conversion;
    bool left, zero, wide;
    int64_t width;
    int precision;
    int64_t value;
    const char* expected;
  };
  // The left, zero and wide flags are set per row after spec_of. Without wide the value is read as
  // 32 bits: 4294967297 keeps only its low word and prints as 1, and -1 prints as 4294967295
  // unsigned.
  const Row rows[] = {
      // The precision is the least number of digits; a zero with precision 0 has none.
      {'d', false, false, false, 0, 0, 0, ""},
      {'d', false, false, false, 5, 0, 0, "     "},
      {'x', false, false, false, 0, 0, 0, ""},
      {'d', false, false, false, 0, 3, -7, "-007"},
      // A precision turns zero padding off; "-" pads on the right.
      {'d', false, true, false, 6, 3, -7, "  -007"},
      {'d', true, false, false, 6, 3, 7, "007   "},
      {'d', true, true, false, 4, -1, 7, "7   "},
      {'d', false, true, false, 5, -1, -42, "-0042"},
      {'u', false, true, false, 5, -1, 42, "00042"},
      // 32-bit readings unless the specifier is 64-bit.
      {'d', false, true, false, 8, -1, INT32_MIN, "-2147483648"},
      {'i', false, false, false, 0, -1, 4294967297LL, "1"},
      {'u', false, false, false, 0, -1, -1, "4294967295"},
      {'x', false, false, false, 0, -1, -1, "ffffffff"},
      {'X', false, false, true, 0, -1, -1, "FFFFFFFFFFFFFFFF"},
      {'d', false, false, true, 0, -1, INT64_MIN, "-9223372036854775808"},
      {'u', false, false, true, 0, -1, -1, "18446744073709551615"},
      {'o', false, false, false, 0, -1, 8, "10"},
      {'o', false, false, true, 0, 4, 8, "0010"},
      {'X', false, false, false, 6, -1, 48879, "  BEEF"},
  };
  // The failure message prints the row's fields so that a failing row can be told apart from the
  // others in the table.
  for (const Row& r : rows) {
    FormatSpec spec = spec_of(r.conversion, r.width, r.precision);
    spec.left = r.left;
    spec.zero = r.zero;
    spec.wide = r.wide;
    EXPECT_EQ(format_integer(spec, r.value), r.expected)
        << r.conversion << " width " << r.width << " precision " << r.precision << " value " << r.value;
  }
}

TEST(FormatReal, RoundingAndSigns) {
  struct Row {
    char conversion;
    int precision;
    double value;
    const char* expected;
  };
  // Exact halves round to the even digit; others to the nearest (1.0635 and 9.995
  // lie just below their halves as doubles).
  const Row rows[] = {
      {'f', 2, 0.125, "0.12"},       {'f', 2, 0.375, "0.38"},
      {'f', 0, 2.5, "2"},            {'f', 0, 3.5, "4"},
      {'f', 1, 0.25, "0.2"},         {'f', 2, 2.675, "2.67"},
      {'e', 3, 1.0625, "1.062e+000"}, {'e', 3, 1.0635, "1.063e+000"},
      {'f', -1, -0.0, "-0.000000"},  {'f', 3, 1e20, "100000000000000000000.000"},
      {'g', -1, 0.0001, "0.0001"},   {'g', 0, 2.5, "2"},
      {'g', -1, 123456789, "1.23457e+008"}, {'g', -1, 100000, "100000"},
      {'e', 2, 9.995, "9.99e+000"},  {'e', 1, 9.96, "1.0e+001"},
  };
  // 'g' with precision 0 keeps one significant digit, so 2.5 rounds to the even digit and gives
  // "2". 123456789 goes to exponent form with the default precision.
  for (const Row& r : rows)
    EXPECT_EQ(format_real(spec_of(r.conversion, 0, r.precision), r.value), r.expected)
        << r.conversion << " precision " << r.precision << " value " << r.value;
}

// Width and precision of numeric conversions are capped so that the whole output is 1024
// characters. With zero padding the sign counts toward the cap: one '-' and 1023 zeros. With
// precision 5000, 'f' of 1.0 gives "1." and 1022 zeros.
TEST(FormatNumeric, OutputIsCutAt1024) {
  const std::string blanks = format_integer(spec_of('d', 2000), 1);
  EXPECT_EQ(blanks, std::string(1024, ' '));
  FormatSpec zero = spec_of('d', 100000000);
  zero.zero = true;
  EXPECT_EQ(format_integer(zero, -5), "-" + std::string(1023, '0'));
  FormatSpec left = spec_of('x', 3000);
  left.left = true;
  EXPECT_EQ(format_integer(left, 255), "ff" + std::string(1022, ' '));
  EXPECT_EQ(format_integer(spec_of('d', 0, 5000), 42), std::string(1024, '0'));
  EXPECT_EQ(format_real(spec_of('f', 0, 5000), 1.0), "1." + std::string(1022, '0'));
  EXPECT_EQ(format_real(spec_of('f', 3000), 2.5), std::string(1024, ' '));
}

// Text fields have no cap. A width of 2000 pads "x" with 1999 blanks, and a 5000-character text
// passes through unchanged.
TEST(FormatText, StringsAreNotCut) {
  EXPECT_EQ(format_text(spec_of('s', 2000), "x"), std::string(1999, ' ') + "x");
  const std::string long_text(5000, 'a');
  EXPECT_EQ(format_text(spec_of('s'), long_text), long_text);
}

// A string width that cannot be met gives Fault, and out keeps what came before the failing field
// ("a7 "). A width of 67108864 still succeeds. That output holds "1", the padded field and two
// '|', so 3 characters over the width. Its size shows that the earlier "a7 " was not kept in out.
TEST(FormatWords, ImpossibleStringFieldFaults) {
  std::string out;
  const std::vector<std::string_view> args = {"7", "x"};
  EXPECT_EQ(format_words("a%d %999999999s", args, true, out), FormatStatus::Fault);
  EXPECT_EQ(out, "a7 ");
  EXPECT_EQ(format_words("%d|%67108864s|", {"1", "y"}, true, out), FormatStatus::Ok);
  EXPECT_EQ(out.size(), size_t{67108864} + 3);
}

}  // namespace
