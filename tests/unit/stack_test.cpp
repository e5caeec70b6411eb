// Unit tests of the fixed-capacity Stack in both flavours.
#include "support/stack.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

// Any capacity below one becomes 100 in both flavours, and defaulted() reports that this happened.
TEST(Stack, CapacityBelowOneMeansOneHundred) {
  Stack s(0, true);
  EXPECT_TRUE(s.is_valid());
  EXPECT_TRUE(s.defaulted());
  EXPECT_EQ(s.capacity(), 100);
  Stack t(-5, false);
  EXPECT_EQ(t.capacity(), 100);
  Stack u(3, true);
  EXPECT_FALSE(u.defaulted());
  EXPECT_EQ(u.capacity(), 3);
}

// A stack that owns texts answers a push with the new item's index, or -1 for an empty text or a
// full stack. A plain value gets -2 when there is room. peek and item return null when empty or
// out of range.
TEST(Stack, OwnedTextsPushPopAndRefuseValues) {
  Stack s(2, true);
  EXPECT_EQ(s.pushstr(""), -1);  // empty texts are not pushed
  EXPECT_EQ(s.push(7), -2);      // plain values go only on a stack that does not own its items
  EXPECT_EQ(s.pushstr("a"), 0);
  EXPECT_EQ(s.pushstr("b"), 1);
  EXPECT_EQ(s.pushstr("c"), -1);  // full
  EXPECT_EQ(s.push(7), -1);       // full is reported before the flavour
  EXPECT_EQ(s.count(), 2);
  ASSERT_NE(s.peek(), nullptr);
  EXPECT_EQ(*s.peek(), "b");
  EXPECT_EQ(*s.item(0), "a");
  EXPECT_EQ(s.item(2), nullptr);
  EXPECT_EQ(s.item(-1), nullptr);
  std::string top;
  EXPECT_TRUE(s.pop(top));
  EXPECT_EQ(top, "b");
  EXPECT_TRUE(s.pop(top));
  EXPECT_EQ(top, "a");
  EXPECT_FALSE(s.pop(top));
  EXPECT_TRUE(s.is_empty());
  EXPECT_EQ(s.peek(), nullptr);
}

// A stack of plain values refuses texts with -1. value() gives 0 out of range, the same as a
// pushed 0, and item() is always null here.
TEST(Stack, PlainValuesPushPopAndRefuseTexts) {
  Stack s(3, false);
  EXPECT_EQ(s.pushstr("x"), -1);
  EXPECT_EQ(s.push(0), 0);
  EXPECT_EQ(s.push(42), 1);
  EXPECT_EQ(s.peek_value(), 42);
  EXPECT_EQ(s.value(0), 0);
  EXPECT_EQ(s.value(5), 0);
  EXPECT_EQ(s.item(0), nullptr);
  intptr_t v = -1;
  EXPECT_TRUE(s.pop_value(v));
  EXPECT_EQ(v, 42);
  EXPECT_TRUE(s.pop_value(v));
  EXPECT_EQ(v, 0);
  EXPECT_FALSE(s.pop_value(v));
}

// clear keeps the stack usable. After destroy every push is refused until init makes it valid
// again.
TEST(Stack, ClearKeepsTheStackDestroyMakesItInvalid) {
  Stack s(4, true);
  s.pushstr("a");
  s.pushstr("b");
  s.clear();
  EXPECT_EQ(s.count(), 0);
  EXPECT_TRUE(s.is_valid());
  EXPECT_EQ(s.pushstr("c"), 0);
  s.destroy();
  EXPECT_FALSE(s.is_valid());
  EXPECT_EQ(s.count(), 0);
  EXPECT_EQ(s.pushstr("d"), -1);
  EXPECT_TRUE(s.init(1, true));
  EXPECT_EQ(s.pushstr("e"), 0);
}

// Two billion as a capacity still gives a valid stack that takes a push.
TEST(Stack, HugeCapacityCostsNothingUntilUsed) {
  Stack s(2000000000, true);
  EXPECT_TRUE(s.is_valid());
  EXPECT_EQ(s.pushstr("only"), 0);
  EXPECT_EQ(s.count(), 1);
}

}  // namespace
