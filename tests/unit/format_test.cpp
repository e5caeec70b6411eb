// Tests of the formatting engine where scripts cannot reach: NaN, the length cut of
// numeric conversions and the fault of an impossible string field.
#include "numeric/format.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

FormatSpec spec_of(char conversion, int64_t width = 0, int precision = -1) {
  FormatSpec s;
  s.conversion = conversion;
  s.width = width;
  s.precision = precision;
  return s;
}

TEST(FormatReal, NotANumber) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(format_real(spec_of('f'), nan), "-1.#IND00");
  EXPECT_EQ(format_real(spec_of('e'), nan), "-1.#IND00e+000");
  EXPECT_EQ(format_real(spec_of('g'), nan), "-1.#IND");
  EXPECT_EQ(format_real(spec_of('f', 0, 2), nan), "-1.#J");
}

TEST(FormatReal, ExponentDigits) {
  EXPECT_EQ(format_real(spec_of('e'), 1e300), "1.000000e+300");
  EXPECT_EQ(format_real(spec_of('e'), 1e-5), "1.000000e-005");
  EXPECT_EQ(format_real(spec_of('g'), 1e-300), "1e-300");
  EXPECT_EQ(format_real(spec_of('e', 0, 0), 5), "5e+000");
}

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

TEST(FormatText, StringsAreNotCut) {
  EXPECT_EQ(format_text(spec_of('s', 2000), "x"), std::string(1999, ' ') + "x");
  const std::string long_text(5000, 'a');
  EXPECT_EQ(format_text(spec_of('s'), long_text), long_text);
}

TEST(FormatWords, ImpossibleStringFieldFaults) {
  std::string out;
  const std::vector<std::string_view> args = {"7", "x"};
  EXPECT_EQ(format_words("a%d %999999999s", args, true, out), FormatStatus::Fault);
  EXPECT_EQ(out, "a7 ");
  EXPECT_EQ(format_words("%d|%67108864s|", {"1", "y"}, true, out), FormatStatus::Ok);
  EXPECT_EQ(out.size(), size_t{67108864} + 3);
}

}  // namespace
