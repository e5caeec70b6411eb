// Tests of the in-place trimming helpers and the character strippers behind the
// string commands.
#include "text/strings.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Selects which helper a case runs; its int value is printed in failure messages, so mode 0 is
// Both, 1 is Left and 2 is Right.
enum class Trim { Both, Left, Right };

struct TrimCase {
  Trim which;
  std::string text;
  // The characters to remove, each on its own: "+-" strips both '+' and '-' in any order, so
  // "-+x+-" becomes "x".
  std::string set;
  std::string expected;
};

TEST(StringHelpers, Trimming) {
  const std::vector<TrimCase> cases = {
      {Trim::Both, "  x  ", " ", "x"},
      {Trim::Both, "--x--", "-", "x"},
      {Trim::Both, "-+x+-", "+-", "x"},
      {Trim::Both, "x", " ", "x"},
      {Trim::Both, "----", "-", ""},
      {Trim::Both, "", "-", ""},
      {Trim::Both, " x ", "", " x "},
      {Trim::Left, "\tx", " ", "\tx"},
      {Trim::Left, "  x  ", " ", "x  "},
      {Trim::Left, "  x", "", "  x"},
      {Trim::Left, "    ", " ", ""},
      {Trim::Left, "", " ", ""},
      {Trim::Right, "  x  ", " ", "  x"},
      {Trim::Right, "x\r\n", "\r\n", "x"},
      {Trim::Right, "x  ", "", "x  "},
      {Trim::Right, "    ", " ", ""},
  };
  for (const TrimCase& c : cases) {
    // A copy is needed because the helpers change their argument and each case is const.
    std::string t = c.text;
    switch (c.which) {
      case Trim::Both:
        trim_inplace(t, c.set);
        break;
      case Trim::Left:
        trimleft_inplace(t, c.set);
        break;
      case Trim::Right:
        trimright_inplace(t, c.set);
        break;
    }
    EXPECT_EQ(t, c.expected) << "text '" << c.text << "' set '" << c.set << "' mode "
                             << static_cast<int>(c.which);
  }
}

TEST(StringHelpers, StripCharacter) {
  // Only the run at the front goes: "xxabcxx" becomes "abcxx", and the trailing x's wait for
  // strip_trailing_char.
  std::string t = "xxabcxx";
  strip_leading_char(t, 'x');
  EXPECT_EQ(t, "abcxx");
  strip_trailing_char(t, 'x');
  EXPECT_EQ(t, "abc");
  // A character that is not at the end leaves the text as it is.
  strip_trailing_char(t, 'z');
  EXPECT_EQ(t, "abc");
  std::string all = "////";
  strip_leading_char(all, '/');
  EXPECT_EQ(all, "");
  std::string all2 = "////";
  strip_trailing_char(all2, '/');
  EXPECT_EQ(all2, "");
}

TEST(StringHelpers, CaseFoldingIsAscii) {
  // The bytes \xe9 and \xc9 lie outside ASCII and must come through both calls unchanged, while
  // only a-z and A-Z fold.
  std::string t = "aZ09_\xe9\xc9";
  upper_inplace(t);
  EXPECT_EQ(t, "AZ09_\xe9\xc9");
  lower_inplace(t);
  EXPECT_EQ(t, "az09_\xe9\xc9");
}

}  // namespace
