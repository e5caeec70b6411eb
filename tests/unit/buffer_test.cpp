// The staging Buffer and the dynamic string helpers.
#include "support/buffer.hpp"

#include <gtest/gtest.h>

// With a chunk size of 4, ten characters flush two full chunks; detach flushes the last two
// characters as a third. One addstr call counts as one add.
TEST(Buffer, FlushesEveryFullChunk) {
  Buffer b(4);
  b.addstr("abcdefghij");
  EXPECT_EQ(b.flush_count(), 2u);
  EXPECT_EQ(b.detach(), "abcdefghij");
  EXPECT_EQ(b.flush_count(), 3u);
  EXPECT_EQ(b.add_count(), 1u);
}

TEST(Buffer, EmptyAppendsAndDetach) {
  Buffer b;
  EXPECT_EQ(b.detach(), "");
  b.addstr("");
  EXPECT_EQ(b.add_count(), 1u);
  b.addchar('x');
  EXPECT_EQ(b.detach(), "x");
}

TEST(DynamicStrings, Helpers) {
  std::string s;
  strcat_dynamic(s, "hello", 3);
  EXPECT_EQ(s, "hel");
  // A length of 0 appends the whole text, and a null text appends nothing.
  strcat_dynamic(s, "xy", 0);
  EXPECT_EQ(s, "helxy");
  strcat_dynamic(s, nullptr, 0);
  EXPECT_EQ(s, "helxy");

  struct Rep {
    const char* in;
    const char* from;
    const char* to;
    const char* out;
  };
  const Rep reps[] = {{"a-b-c", "-", "+", "a+b+c"},
                      {"abc", "x", "y", "abc"},
                      {"aaa", "a", "", "aaa"},  // an empty outcome leaves the text
                      {"abc", "", "y", "abc"}};
  // replaces_all_dynamic keeps its input when the result would be empty, unlike replace_all.
  for (const Rep& r : reps) {
    std::string t = r.in;
    EXPECT_EQ(replaces_all_dynamic(t, r.from, r.to), r.out) << r.in;
  }
  EXPECT_EQ(replace_all("aaa", "a", ""), "");

  std::string t = "a--b";
  EXPECT_EQ(replace_inplace(t, "--", "-", 0), "a-b");
  t = "ab";
  // replace_inplace leaves the text unchanged when the replacement is longer than the pattern; a
  // last argument of 1 ignores case.
  EXPECT_EQ(replace_inplace(t, "a", "xyz", 0), "ab");
  t = "xAx";
  EXPECT_EQ(replace_inplace(t, "a", "b", 1), "xbx");

  // Positions are 1-based, with 0 for no match. An empty pattern gives 0 from strfind but 1 from
  // strfindi.
  EXPECT_EQ(strfind("abcabc", "ca"), 3);
  EXPECT_EQ(strfind("abc", ""), 0);
  EXPECT_EQ(strfindi("abc", ""), 1);
  EXPECT_EQ(strfindi("aBc", "BC"), 2);
  EXPECT_EQ(strfindi("ab", "abc"), 0);
  // A count of 0 still yields one character.
  EXPECT_EQ(makestr(0, '*'), "*");
  EXPECT_EQ(makestr(3, '-'), "---");
}
