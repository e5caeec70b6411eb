// Tests of the wildcard matcher: stars, question marks, backtracking and case folding.
#include "lang/wildcard.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

struct MatchCase {
  std::string text;
  std::string pattern;
  int nocase;
  int expected;
};

void check_cases(const std::vector<MatchCase>& cases) {
  for (const auto& c : cases) {
    EXPECT_EQ(wildcard_match(c.text.c_str(), c.pattern.c_str(), c.nocase), c.expected)
        << "text '" << c.text << "' pattern '" << c.pattern << "' nocase " << c.nocase;
    EXPECT_EQ(wildcard_match(std::string_view(c.text), std::string_view(c.pattern), c.nocase),
              c.expected)
        << "(view) text '" << c.text << "' pattern '" << c.pattern << "' nocase " << c.nocase;
  }
}

TEST(WildcardMatch, StarAndQuestionMark) {
  check_cases({
      {"abc", "a*c", 0, 1},
      {"abc", "a?c", 0, 1},
      {"abc", "*", 0, 1},
      {"ac", "a*c", 0, 1},
      {"ac", "a?c", 0, 0},
      {"abc", "a*", 0, 1},
      {"abc", "*c", 0, 1},
      {"abc", "*b", 0, 0},
      {"abc", "?*", 0, 1},
      {"abc", "*?", 0, 1},
      {"abc", "???", 0, 1},
      {"abc", "??", 0, 0},
      {"abc", "????", 0, 0},
      {"ab", "ab***", 0, 1},
      {"ab", "*a*b*", 0, 1},
      {"ab", "a*?*b", 0, 0},
  });
}

TEST(WildcardMatch, WholeTextAgainstWholePattern) {
  check_cases({
      {"ab", "abc", 0, 0},
      {"abc", "ab", 0, 0},
      {"abc", "abc", 0, 1},
      {"abc", "abd", 0, 0},
      {"abc", "xabc", 0, 0},
      {"abc", "a?", 0, 0},
  });
}

TEST(WildcardMatch, EmptyTextAndPattern) {
  check_cases({
      {"", "", 0, 1},
      {"", "*", 0, 1},
      {"", "**", 0, 1},
      {"", "?", 0, 0},
      {"", "*?", 0, 0},
      {"", "a", 0, 0},
      {"a", "", 0, 0},
      {"a", "a*", 0, 1},
      {"a", "a**", 0, 1},
      {"a", "*a*", 0, 1},
      {"a", "**a", 0, 1},
  });
}

// A mismatch after a star retries the rest of the pattern one character further on.
TEST(WildcardMatch, Backtracking) {
  check_cases({
      {"abcbc", "a*bc", 0, 1},
      {"abcbd", "a*bc", 0, 0},
      {"aaa", "a*a", 0, 1},
      {"aa", "a*aa", 0, 0},
      {"mississippi", "*sip*", 0, 1},
      {"mississippi", "m*iss*ppi", 0, 1},
      {"mississippi", "m*iss*iss*ppi", 0, 1},
      {"mississippi", "m*x*", 0, 0},
      {"abababxc", "*ab?c", 0, 1},
      {"ababaxc", "*ab?c", 0, 0},
      {"xaaab", "x*a?b", 0, 1},
      {"ab.txt.bak", "*.txt", 0, 0},
      {"ab.bak.txt", "*.txt", 0, 1},
  });
}

TEST(WildcardMatch, CaseFolding) {
  check_cases({
      {"ABC", "a*c", 0, 0},
      {"ABC", "a*c", 1, 1},
      {"aBc", "AbC", 1, 1},
      {"aBc", "AbC", 0, 0},
      {"ABC", "abd", 1, 0},
      {"Mississippi", "m*SIP*", 1, 1},
      {"x", "X", 1, 1},
      {"z", "Z", 1, 1},
  });
}

// Only A to Z fold: bytes 0x20 apart that are not letters stay distinct.
TEST(WildcardMatch, CaseFoldingIsAsciiLettersOnly) {
  check_cases({
      {"[", "{", 1, 0},
      {"@", "`", 1, 0},
      {"]", "}", 1, 0},
      {"^", "~", 1, 0},
      {"\xC4", "\xE4", 1, 0},
      {"\xC4", "\xC4", 1, 1},
      {"1", "1", 1, 1},
  });
}

// No escapes and no classes: a literal star or question mark in the text can only
// be matched by a wildcard, and brackets and backslashes are ordinary characters.
TEST(WildcardMatch, NoEscapesOrClasses) {
  check_cases({
      {"a*b", "a*b", 0, 1},
      {"a?", "a?", 0, 1},
      {"a?", "a\\?", 0, 0},
      {"a\\x", "a\\?", 0, 1},
      {"a", "[a]", 0, 0},
      {"[a]", "[a]", 0, 1},
      {"b", "[a-c]", 0, 0},
  });
}

TEST(WildcardMatch, CountedTextsStopAtTheirLength) {
  const std::string text = "abcdef";
  const std::string pattern = "a*c*";
  EXPECT_EQ(wildcard_match(std::string_view(text).substr(0, 3), "a*c", 0), 1);
  EXPECT_EQ(wildcard_match(std::string_view(text).substr(0, 3), "abcd", 0), 0);
  EXPECT_EQ(wildcard_match("abc", std::string_view(pattern).substr(0, 3), 0), 1);
  EXPECT_EQ(wildcard_match("abcx", std::string_view(pattern).substr(0, 3), 0), 0);
}

TEST(WildcardMatch, NullReadsAsEmpty) {
  EXPECT_EQ(wildcard_match(nullptr, "*", 0), 1);
  EXPECT_EQ(wildcard_match(nullptr, "?", 0), 0);
  EXPECT_EQ(wildcard_match("a", nullptr, 0), 0);
  EXPECT_EQ(wildcard_match(static_cast<const char*>(nullptr), nullptr, 0), 1);
}

// A long text against a pattern that fails only at its end still finishes.
TEST(WildcardMatch, LongTexts) {
  const std::string text(5000, 'a');
  EXPECT_EQ(wildcard_match(text, "*a*a*a*b", 0), 0);
  EXPECT_EQ(wildcard_match(text, "*a*a*a", 0), 1);
  EXPECT_EQ(wildcard_match(text + "b", "a*b", 0), 1);
}

}  // namespace
