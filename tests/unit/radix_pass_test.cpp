// Unit tests of the radix-literal pass over script texts.
#include "lang/radix_pass.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

// A script and the text it should become after the pass.
struct PassCase {
  std::string script;
  std::string expected;
};

// Each script is copied first because convert_radix_literals rewrites the string in place. The
// script is printed with any mismatch.
void expect_pass(const PassCase* begin, const PassCase* end) {
  for (const PassCase* c = begin; c != end; ++c) {
    std::string text = c->script;
    convert_radix_literals(text);
    EXPECT_EQ(text, c->expected) << "script: " << c->script;
  }
}

// All four prefixes are accepted in either letter case, with "&" forms for hex and binary. Hex and
// binary give unsigned 64-bit values, while octal is written signed. So 0o777777777777777777777 is
// 2^63 - 1, and one more leading 1 makes 2^64 - 1, shown as -1. Leading zeros change nothing.
TEST(RadixPass, RewritesEveryBaseAndPrefix) {
  const PassCase cases[] = {
      {"set x 0x1F", "set x 31"},
      {"set x 0X1f", "set x 31"},
      {"set x &hFF", "set x 255"},
      {"set x &H1F", "set x 31"},
      {"set m &b101", "set m 5"},
      {"set m 0b101", "set m 5"},
      {"set m 0B11", "set m 3"},
      {"set m &B11", "set m 3"},
      {"+ 0o17 1", "+ 15 1"},
      {"+ 0O17 1", "+ 15 1"},
      {"0x10", "16"},
      {"0xFFFFFFFFFFFFFFFF", "18446744073709551615"},
      {"0x8000000000000000", "9223372036854775808"},
      {"0b" + std::string(64, '1'), "18446744073709551615"},
      {"0o777777777777777777777", "9223372036854775807"},
      {"0o1777777777777777777777", "-1"},  // octal is written signed
      {"0o0001777777777777777777777", "-1"},
      {"set a 0x10\nset b \"0x10\"\nset c 0b11", "set a 16\nset b \"0x10\"\nset c 3"},
      {"", ""},
      {"puts hello", "puts hello"},
  };
  expect_pass(std::begin(cases), std::end(cases));
}

// A literal must end at a token boundary: a following letter, dot, "$", "&", "_", "::" or
// non-ASCII byte keeps the text as it was. "&o" is no prefix. Digits outside the base, or a bare
// prefix, are kept too.
TEST(RadixPass, LeavesTextThatIsNoWholeLiteral) {
  const PassCase cases[] = {
      {"0xyz", "0xyz"},
      {"&o17", "&o17"},
      {"&hello", "&hello"},
      {"0x1Fzz", "0x1Fzz"},
      {"0o19", "0o19"},
      {"0b102", "0b102"},
      {"0x", "0x"},
      {"0x ", "0x "},
      {"&h", "&h"},
      {"0x0x10", "0x0x10"},
      {"0x1F.5", "0x1F.5"},
      {"0x10$x", "0x10$x"},
      {"0x10&h1", "0x10&h1"},
      {"0x10_a", "0x10_a"},
      {"0x10::a", "0x10::a"},
      {"0x10\xC3\xA9", "0x10\xC3\xA9"},
      // Too large for 64 bits: kept rather than rewritten to a wrong number.
      {"0x10000000000000000", "0x10000000000000000"},
      {"0b1" + std::string(64, '0'), "0b1" + std::string(64, '0')},
      {"0o2000000000000000000000", "0o2000000000000000000000"},
  };
  expect_pass(std::begin(cases), std::end(cases));
}

// A literal must also start a token. After a letter, digit, "_", "$", ".", "&", ":" or non-ASCII
// byte it is left alone. After a blank, bracket, parenthesis, brace, "-", "=", "," or a backslash
// it is converted.
TEST(RadixPass, OnlyLiteralsThatStartAToken) {
  const PassCase cases[] = {
      {"10x5", "10x5"},
      {"$var0b1", "$var0b1"},
      {"puts a0x1 _0x1 Z0x1 90x1", "puts a0x1 _0x1 Z0x1 90x1"},
      {"$0x1 .0x1 &0x1 ::0x1 x:0b1", "$0x1 .0x1 &0x1 ::0x1 x:0b1"},
      {"&&h10", "&&h10"},
      {"\xC3\xA9" "0x10", "\xC3\xA9" "0x10"},
      {"[expr 0x10+0x20]", "[expr 16+32]"},
      {"(0x10)", "(16)"},
      {"a(0x10)", "a(16)"},
      {"{0x10}", "{16}"},
      {"-0x10", "-16"},
      {"x=0x10,0xA;", "x=16,10;"},
      {"\t0x10\n0b1", "\t16\n1"},
      {"\\0x10", "\\16"},
  };
  expect_pass(std::begin(cases), std::end(cases));
}

TEST(RadixPass, DoubleQuotesProtectLiterals) {
  // Braces give no protection of their own, but a quoted stretch inside them still does. An
  // unclosed quote protects everything to the end.
  const PassCase cases[] = {
      {"puts \"0x1F\"", "puts \"0x1F\""},
      {"\"0x10\" 0x10", "\"0x10\" 16"},
      {"puts \"a\"0x10", "puts \"a\"16"},
      {"{\"0x10\"}", "{\"0x10\"}"},
      // A backslash before a quote keeps it from opening or closing.
      {"puts \\\"0x10", "puts \\\"16"},
      {"puts \"a\\\"0x10\"", "puts \"a\\\"0x10\""},
      {"\\\"0x10\\\"", "\\\"16\\\""},
      // A backslash pair is a unit and does not escape the quote after it.
      {"puts \"a\\\\\" 0x10", "puts \"a\\\\\" 16"},
      {"\\\\\"0x10\"", "\\\\\"0x10\""},
      {"a\\\\\\\"0x10", "a\\\\\\\"16"},
      // A quote right after a literal still opens a quoted stretch.
      {"0x10\"0x10\" 0x10", "16\"0x10\" 16"},
      {"\"unclosed 0x10", "\"unclosed 0x10"},
  };
  expect_pass(std::begin(cases), std::end(cases));
}

// The text is walked by its length, so an embedded NUL does not stop the pass. A backslash as the
// last character is kept.
TEST(RadixPass, KeepsEmbeddedNulAndTrailingBackslash) {
  const PassCase cases[] = {
      {std::string("0x10\0 0x10", 10), std::string("16\0 16", 6)},
      {"0x10\\", "16\\"},
      {"0x10 \\", "16 \\"},
  };
  expect_pass(std::begin(cases), std::end(cases));
}

}  // namespace
