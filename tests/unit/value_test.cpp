// Value: shared texts that are copied only when a shared one changes.
#include "support/value.hpp"

#include <gtest/gtest.h>

#include <string>

TEST(Value, CopiesShareUntilOneChanges) {
  Value a("hello");
  Value b = a;
  EXPECT_TRUE(a.shares(b));
  b.edit().append(" world");
  EXPECT_EQ(a.str(), "hello");
  EXPECT_EQ(b.str(), "hello world");
  EXPECT_FALSE(a.shares(b));
  Value c = a;
  c.assign("other");
  EXPECT_EQ(a.str(), "hello");
  c = a;
  c.take(std::string("taken"));
  EXPECT_EQ(a.str(), "hello");
  EXPECT_EQ(c.str(), "taken");
  c = a;
  c.clear();
  EXPECT_EQ(a.str(), "hello");
  EXPECT_TRUE(c.empty());
}

TEST(Value, AssignFromAPieceOfItself) {
  Value a("abcdefgh");
  a.assign(std::string_view(a.str()).substr(2, 3));  // unshared: in place
  EXPECT_EQ(a.str(), "cde");
  Value b("0123456789");
  Value keep = b;
  b.assign(std::string_view(b.str()).substr(5));  // shared: a new text, the other kept
  EXPECT_EQ(b.str(), "56789");
  EXPECT_EQ(keep.str(), "0123456789");
}

TEST(Value, EmptyAndMoved) {
  Value none;
  EXPECT_TRUE(none.empty());
  EXPECT_EQ(none.str(), "");
  EXPECT_EQ(none.size(), 0u);
  none.edit() = "made";
  EXPECT_EQ(none.str(), "made");
  Value moved = std::move(none);
  EXPECT_EQ(moved.str(), "made");
  // Released texts are reused: many values made and dropped keep their own contents.
  for (int k = 0; k < 1000; k++) {
    Value v(std::to_string(k));
    Value w = v;
    w.edit().push_back('x');
    ASSERT_EQ(v.str(), std::to_string(k));
    ASSERT_EQ(w.str(), std::to_string(k) + "x");
  }
}
