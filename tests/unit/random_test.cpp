// Unit tests of the Mersenne Twister, its range helper, random texts and the C runtime generator.
#include "numeric/random.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

namespace {

TEST(RandomTwister, TenThousandthOutputOfTheDefaultSeed) {
  mt_seed(5489);
  uint32_t y = 0;
  for (int k = 0; k < 10000; k++) y = mt_next();
  EXPECT_EQ(y, 4123659995u);
}

// The range helper against a reference generator with the same seed: a draw y gives
// lo + y mod (hi - lo + 1), with the bounds taken in either order.
TEST(RandomRange, ReducesEachDrawIntoTheRange) {
  struct Case {
    int32_t lo, hi;
  };
  const Case cases[] = {{1, 10},      {10, 1},          {-7, -3},         {-3, -7},
                        {0, 1},       {-5, 5},          {0, 2147483647},  {-2147483647 - 1, 0},
                        {'A', 'Z'},   {100, 100000000}, {-2147483647, 2147483647}};
  mt_seed(20240101);
  std::mt19937 reference(20240101);
  for (const Case& c : cases) {
    for (int n = 0; n < 50; n++) {
      int64_t lo = c.lo < c.hi ? c.lo : c.hi;
      int64_t hi = c.lo < c.hi ? c.hi : c.lo;
      uint64_t y = reference();
      int64_t expected = lo + static_cast<int64_t>(y % static_cast<uint64_t>(hi - lo + 1));
      int32_t got = random_range(c.lo, c.hi);
      ASSERT_EQ(got, expected) << c.lo << ".." << c.hi << " draw " << n;
    }
  }
}

TEST(RandomRange, EqualBoundsDrawNothingAndTheFullRangeGivesZero) {
  mt_seed(77);
  std::mt19937 reference(77);
  EXPECT_EQ(random_range(5, 5), 5);
  EXPECT_EQ(random_range(-9, -9), -9);
  // The full 32-bit range still draws, then answers 0.
  EXPECT_EQ(random_range(-2147483647 - 1, 2147483647), 0);
  reference();
  EXPECT_EQ(mt_next(), reference());
}

TEST(RandomText, EachKindDrawsFromItsCharacterSet) {
  struct Case {
    int32_t kind;
    const char* set;
  };
  const Case cases[] = {
      {0, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"},
      {1, "abcdefghijklmnopqrstuvwxyz"},
      {2, "ABCDEFGHIJKLMNOPQRSTUVWXYZ"},
      {3, "0123456789"},
      {4, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"},
      {6, "0123456789ABCDEF"},
      {7, "01"},
      {8, "01"},
      {9, "01"},
      {10, "0123456789abcdef"},
      {12, "0123456789ABCDEFabcdef"},
      {13, "01234567"},
      {14, "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.-:#"},
      {15, "abcdefghijkmnopqrstuvwxyzACDEFGHIJKLMNPRSTUVWXYZ0123456789"},
      {16, "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"},
      {-3, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"},
  };
  mt_seed(4242);
  for (const Case& c : cases) {
    std::string s = random_text(3000, c.kind);
    ASSERT_EQ(s.size(), 3000u) << "kind " << c.kind;
    std::string seen;
    for (char ch : s) {
      ASSERT_NE(std::string(c.set).find(ch), std::string::npos) << "kind " << c.kind << " char " << int(ch);
      if (seen.find(ch) == std::string::npos) seen += ch;
    }
    // Every character of the set turns up in 3000 draws.
    EXPECT_EQ(seen.size(), std::string(c.set).size()) << "kind " << c.kind;
  }
}

TEST(RandomText, PrintableKindNeverGivesTheGraveAccent) {
  mt_seed(99);
  std::string s = random_text(20000, 11);
  for (char ch : s) {
    ASSERT_GE(ch, 33);
    ASSERT_LE(ch, 126);
    ASSERT_NE(ch, '`');
  }
}

TEST(RandomText, WeightedBinaryKindsFavourOneDigitThreeToOne) {
  mt_seed(1234);
  std::string zeros_first = random_text(8000, 8);
  std::string ones_first = random_text(8000, 9);
  auto share = [](const std::string& s, char c) {
    size_t n = 0;
    for (char ch : s) n += ch == c;
    return static_cast<double>(n) / static_cast<double>(s.size());
  };
  EXPECT_NEAR(share(zeros_first, '0'), 0.75, 0.03);
  EXPECT_NEAR(share(ones_first, '1'), 0.75, 0.03);
}

TEST(RandomText, ByteKindStopsAtADrawnZeroAndShortLengthsAreEmpty) {
  mt_seed(5);
  bool shortened = false;
  for (int n = 0; n < 50; n++) {
    std::string s = random_text(2000, 5);
    ASSERT_LE(s.size(), 2000u);
    ASSERT_EQ(s.find('\0'), std::string::npos);
    shortened = shortened || s.size() < 2000;
  }
  // A zero byte is drawn about once in 256: some of 50 texts of 2000 end early.
  EXPECT_TRUE(shortened);
  EXPECT_EQ(random_text(0, 3), "");
  EXPECT_EQ(random_text(-4, 3), "");
}

// The 32-bit Windows runtime's rand() after srand(1).
TEST(RuntimeGenerator, MatchesTheWindowsRuntimeSequence) {
  runtime_srand(1);
  const int32_t expected[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464};
  for (int32_t e : expected) EXPECT_EQ(runtime_rand(), e);
  runtime_srand(1);
  EXPECT_EQ(runtime_rand(), 41);
}

}  // namespace
