// Value: shared texts that are copied only when a shared one changes.
#include "support/value.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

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

namespace {
struct Marker : ValueReading {
  explicit Marker(int n) : n(n) {}
  int n;
};
const char kReader = 0;
}  // namespace

// A reading is seen by every holder of the same text and by none after a change.
TEST(Value, ReadingsFollowTheText) {
  Value a("12 34");
  a.keep_int(&kReader, 12);
  a.keep_reading(ReadingKind::List, std::make_shared<Marker>(2));
  Value b = a;
  int64_t n = 0;
  ASSERT_TRUE(b.cached_int(&kReader, n));
  EXPECT_EQ(n, 12);
  ASSERT_NE(b.reading<Marker>(ReadingKind::List), nullptr);
  EXPECT_EQ(b.reading<Marker>(ReadingKind::List)->n, 2);
  EXPECT_EQ(b.reading<Marker>(ReadingKind::Script), nullptr);  // another kind
  EXPECT_FALSE(b.cached_int(&n, n));                            // another reader

  b.edit().append(" 56");  // shared: b gets a text of its own, without readings
  EXPECT_FALSE(b.cached_int(&kReader, n));
  EXPECT_EQ(b.reading<Marker>(ReadingKind::List), nullptr);
  EXPECT_TRUE(a.cached_int(&kReader, n));  // a's text did not change

  // Every way of changing an unshared text drops its readings.
  auto changes = std::vector<void (*)(Value&)>{
      [](Value& v) { v.edit().push_back('x'); }, [](Value& v) { v.assign("other"); },
      [](Value& v) { v.assign(std::string_view(v.str()).substr(1)); }, [](Value& v) { v.take(std::string("t")); },
      [](Value& v) { v.clear(); }};
  for (auto change : changes) {
    Value v("99");
    v.keep_int(&kReader, 99);
    v.keep_reading(ReadingKind::Expression, std::make_shared<Marker>(1));
    change(v);
    EXPECT_FALSE(v.cached_int(&kReader, n));
    EXPECT_EQ(v.reading<Marker>(ReadingKind::Expression), nullptr);
  }
}

// A reading held by a user outlives the text's change.
TEST(Value, HeldReadingSurvivesAChange) {
  Value a("x");
  a.keep_reading(ReadingKind::Script, std::make_shared<Marker>(7));
  std::shared_ptr<const Marker> held = a.reading<Marker>(ReadingKind::Script);
  a.assign("y");
  EXPECT_EQ(a.reading<Marker>(ReadingKind::Script), nullptr);
  EXPECT_EQ(held->n, 7);
}

TEST(Value, IntegerTextIsWrittenWhenRead) {
  static const char reader = 0;
  int64_t n = 0;
  Value v("old text");
  v.set_int(&reader, -42);
  EXPECT_FALSE(v.empty());
  EXPECT_TRUE(v.cached_int(&reader, n));
  EXPECT_EQ(n, -42);
  EXPECT_TRUE(v.exact_int(&reader, n));
  EXPECT_FALSE(v.exact_int(&n, n));  // another reader's integer is not this one
  EXPECT_EQ(v.size(), 3u);
  EXPECT_EQ(v.str(), "-42");
  // A copy shares the number; setting the copy leaves the original alone.
  Value w = v;
  w.set_int(&reader, 7);
  EXPECT_EQ(v.str(), "-42");
  EXPECT_EQ(w.str(), "7");
  // Every change of the text ends the integer reading.
  w.edit().append("5");
  EXPECT_EQ(w.str(), "75");
  EXPECT_FALSE(w.exact_int(&reader, n));
  EXPECT_FALSE(w.cached_int(&reader, n));
  w.set_int(&reader, 9);
  w.assign("old");
  EXPECT_EQ(w.str(), "old");
  EXPECT_FALSE(w.exact_int(&reader, n));
  w.set_int(&reader, INT64_MIN);
  EXPECT_EQ(w.str(), "-9223372036854775808");
  w.set_int(&reader, 0);
  w.clear();
  EXPECT_TRUE(w.empty());
  EXPECT_FALSE(w.cached_int(&reader, n));
}
