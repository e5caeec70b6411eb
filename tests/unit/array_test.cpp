// Tests of the array layer: reference splitting, element operations by name and by
// reference, flags, setint, indirect references and discarding an array.
#include "core/array.hpp"

#include <gtest/gtest.h>

#include <string>

#include "app/shared/app.hpp"
#include "core/settings.hpp"
#include "quiet_interp.hpp"
#include "support/hash_table.hpp"

namespace {

// Fixture whose helpers read interpreter state back: error_msg gives the text of the global
// ::errorMsg, or an empty string when that variable is unset, and get fetches one element as text.
class ArrayLayer : public QuietInterpTest {
 protected:
  std::string error_msg() {
    Var* v = orvelGetVar(i(), "::errorMsg", 0);
    return v ? v->value() : std::string();
  }
  std::string get(const char* name, const char* key) {
    std::string out;
    // The "<missing>" marker lets a test tell an absent element from one stored as an empty text.
    return orvel_array_get_text(i(), name, key, out) ? out : std::string("<missing>");
  }
};

TEST(ArrayRef, Split) {
  struct Row {
    const char* ref;
    bool ok;
    const char* name;
    const char* key;
  };
  // Each row gives the expected split. A leading $ is skipped. The key runs to the matching close
  // parenthesis, with nesting counted and anything after it dropped. Without a closing one, the
  // key takes the rest of the text. A reference with no `(`, or one that starts with it, is
  // refused.
  const Row rows[] = {
      {"a(b)", true, "a", "b"},
      {"$a(b)", true, "a", "b"},
      {"a(f(x))y", true, "a", "f(x)"},  // nested parentheses counted
      {"a(b", true, "a", "b"},          // no closing one: to the end
      {"a()", true, "a", ""},
      {"(x)", false, "", ""},           // `(` must not come first
      {"$(x)", false, "", ""},
      {"plain", false, "", ""},
  };
  for (const Row& r : rows) {
    std::string name, key;
    EXPECT_EQ(orvel_array_split_ref(r.ref, name, key), r.ok) << r.ref;
    // Only the return value is checked for refused references.
    if (!r.ok) continue;
    EXPECT_EQ(name, r.name) << r.ref;
    EXPECT_EQ(key, r.key) << r.ref;
  }
}

// A first write creates the array variable itself, with kArrayDefaultBuckets buckets and "<array>"
// as its plain value. Reads match keys exactly, so "K" misses "k".
TEST_F(ArrayLayer, WriteCreatesAndReadFinds) {
  EXPECT_EQ(orvel_array_set(i(), "a", "k", "v"), 0);
  Var* a = orvelGetVar(i(), "a", -1);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->type, VT_ARRAY);
  EXPECT_EQ(a->value(), "<array>");
  ASSERT_NE(a->table, nullptr);
  EXPECT_EQ(a->table->size(), kArrayDefaultBuckets);
  EXPECT_EQ(get("a", "k"), "v");
  EXPECT_EQ(get("$a", "k"), "v");  // a leading $ is skipped
  EXPECT_EQ(get("a", "K"), "<missing>");
  EXPECT_EQ(get("a", ""), "<missing>");
  EXPECT_EQ(get("", "k"), "<missing>");
  // A null value is stored as an empty text, not an absent one.
  EXPECT_EQ(orvel_array_set(i(), "a", "n", nullptr), 0);
  const std::string* value = nullptr;
  ASSERT_TRUE(orvel_array_get(i(), "a", "n", &value));
  ASSERT_NE(value, nullptr);
  EXPECT_EQ(*value, "");
  // Empty names and keys are refused; nothing is created.
  EXPECT_EQ(orvel_array_set(i(), "", "k", "v"), 1);
  EXPECT_EQ(orvel_array_set(i(), "b", "", "v"), 1);
  EXPECT_EQ(orvelGetVar(i(), "b", -1), nullptr);
}

// An array created with the last argument true matches keys whatever their case. An ordinary array
// does so only when a read passes true itself, or after orvel_array_make_nocase converts it; that
// call returns 1 for an unknown name.
TEST_F(ArrayLayer, NocaseReadsScan) {
  ASSERT_EQ(orvel_array_set(i(), "n", "Jan", "1", true), 0);
  EXPECT_EQ(get("n", "JAN"), "1");
  ASSERT_EQ(orvel_array_set(i(), "e", "Jan", "1"), 0);
  EXPECT_EQ(get("e", "JAN"), "<missing>");
  std::string out;
  EXPECT_TRUE(orvel_array_get_text(i(), "e", "jan", out, true));  // asked for
  EXPECT_EQ(out, "1");
  EXPECT_EQ(orvel_array_make_nocase(i(), "e"), 0);
  EXPECT_EQ(get("e", "JAN"), "1");
  EXPECT_EQ(orvel_array_make_nocase(i(), "nosuch"), 1);
}

// References go through the same split as orvel_array_split_ref, so "$r(f(x))" reads what
// "r(f(x))" wrote. "q()" splits but has an empty key, which the write refuses just as
// orvel_array_set refuses "" as a key.
TEST_F(ArrayLayer, ByReference) {
  ASSERT_EQ(orvel_array_set_ref(i(), "r(f(x))", "1"), 0);
  const std::string* value = nullptr;
  ASSERT_TRUE(orvel_array_get_ref(i(), "$r(f(x))", &value));
  EXPECT_EQ(*value, "1");
  EXPECT_FALSE(orvel_array_get_ref(i(), "r(g)", &value));
  // A failed lookup also resets the out pointer to null.
  EXPECT_EQ(value, nullptr);
  // orvel_array_of_ref finds the array variable even when the named element does not exist.
  EXPECT_EQ(orvel_array_of_ref(i(), "r(zz)"), orvelGetVar(i(), "r", -1));
  EXPECT_EQ(orvel_array_of_ref(i(), "nosuch(zz)"), nullptr);
  EXPECT_EQ(orvel_array_of_ref(i(), "(zz)"), nullptr);
  for (const char* bad : {"noparen", "(x)", "q()"}) {
    EXPECT_EQ(orvel_array_set_ref(i(), bad, "1"), 1) << bad;
    EXPECT_EQ(error_msg(), "array: Error in set array\n") << bad;
  }
}

// A constant array refuses writes and keeps its old value until orvel_array_clear_const lifts the
// flag. Both flag calls return 1 for an unknown name.
TEST_F(ArrayLayer, ConstFlags) {
  ASSERT_EQ(orvel_array_set(i(), "c", "k", "1"), 0);
  EXPECT_EQ(orvel_array_make_const(i(), "c"), 0);
  EXPECT_EQ(orvel_array_set(i(), "c", "k", "2"), 1);
  EXPECT_EQ(error_msg(), "Can't assign to const array 'c'\n");
  EXPECT_EQ(get("c", "k"), "1");
  EXPECT_EQ(orvel_array_clear_const(i(), "c"), 0);
  EXPECT_EQ(orvel_array_set(i(), "c", "k", "2"), 0);
  EXPECT_EQ(get("c", "k"), "2");
  EXPECT_EQ(orvel_array_make_const(i(), "nosuch"), 1);
  EXPECT_EQ(orvel_array_clear_const(i(), "nosuch"), 1);
}

TEST_F(ArrayLayer, CreateKeepsItsBucketCount) {
  struct Row {
    int32_t requested;
    int32_t size;
  };
  // Requests below one bucket are raised to one, so 0 and -5 both give a table of size 1.
  const Row rows[] = {{10, 10}, {1, 1}, {0, 1}, {-5, 1}};
  int n = 0;
  for (const Row& r : rows) {
    std::string name = "d" + std::to_string(n++);
    Var* v = orvel_array_create(i(), name, r.requested);
    ASSERT_NE(v, nullptr) << r.requested;
    EXPECT_EQ(v->table->size(), r.size) << r.requested;
  }
  // A taken name is refused; so is an empty one.
  EXPECT_EQ(orvel_array_create(i(), "d0", 5), nullptr);
  EXPECT_EQ(orvel_array_create(i(), "", 5), nullptr);
  // Tables under 200 buckets never grow, however full.
  for (int k = 0; k < 100; k++) ASSERT_EQ(orvel_array_set(i(), "d0", std::to_string(k), "x"), 0);
  EXPECT_EQ(orvel_array_table(i(), orvelGetVar(i(), "d0", -1))->size(), 10);
}

// The _in calls take the Var itself instead of a name. remove returns 1 when the key is absent, so
// a second remove of "b" fails. After make_nocase, "A" removes "a", leaving a count of 0.
TEST_F(ArrayLayer, ElementsInAndOut) {
  ASSERT_EQ(orvel_array_set(i(), "t", "a", "1"), 0);
  Var* t = orvelGetVar(i(), "t", -1);
  EXPECT_EQ(orvel_array_set_in(i(), t, "b", "2"), 0);
  std::string out;
  EXPECT_TRUE(orvel_array_get_in(i(), t, "b", out));
  EXPECT_EQ(out, "2");
  EXPECT_FALSE(orvel_array_get_in(i(), t, "B", out));
  EXPECT_EQ(orvel_array_remove(i(), t, "B"), 1);  // exact for an ordinary array
  EXPECT_EQ(orvel_array_remove(i(), t, "b"), 0);
  EXPECT_EQ(orvel_array_remove(i(), t, "b"), 1);
  EXPECT_EQ(orvel_array_make_nocase(i(), "t"), 0);
  EXPECT_TRUE(orvel_array_get_in(i(), t, "A", out));
  EXPECT_EQ(orvel_array_remove(i(), t, "A"), 0);
  EXPECT_EQ(t->table->count(), 0);
  // A plain variable has no elements.
  ASSERT_EQ(set_var(i(), "p", "1"), 0);
  Var* p = orvelGetVar(i(), "p", -1);
  EXPECT_EQ(orvel_array_set_in(i(), p, "k", "v"), 1);
  EXPECT_FALSE(orvel_array_get_in(i(), p, "k", out));
  EXPECT_EQ(orvel_array_remove(i(), p, "k"), 1);
}

TEST_F(ArrayLayer, ElementOperations) {
  EXPECT_EQ(orvel_element_write(i(), "h", "k", "v"), ORVEL_OK);
  std::string out;
  EXPECT_TRUE(orvel_element_read(i(), "h", "k", out));
  EXPECT_EQ(out, "v");
  EXPECT_EQ(orvel_element_remove(i(), orvelGetVar(i(), "h", -1), "k"), 0);
  EXPECT_FALSE(orvel_element_read(i(), "h", "k", out));
}

// The list "a {b c} d" gives three items, with the braced one kept as a single element. They are
// stored under consecutive integer keys from the start 7, that is 7, 8 and 9. This call also
// leaves the array constant, with kArraySetIntBuckets buckets and an empty interpreter result.
TEST_F(ArrayLayer, SetInt) {
  int32_t count = -1;
  ASSERT_EQ(orvelArraySetInt(i(), "s", "a {b c} d", &count, 7, true, false), 0);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(get("s", "7"), "a");
  EXPECT_EQ(get("s", "8"), "b c");
  EXPECT_EQ(get("s", "9"), "d");
  Var* s = orvelGetVar(i(), "s", -1);
  EXPECT_EQ(s->table->size(), kArraySetIntBuckets);
  EXPECT_EQ(s->is_constant, 1);
  EXPECT_EQ(orvel_result(i()), "");
  // A constant array, an empty list and a plain variable are refused.
  EXPECT_EQ(orvelArraySetInt(i(), "s", "x", &count, 0, false, false), 1);
  EXPECT_EQ(error_msg(), "array setint: Can't assign to const 's'\n");
  // An empty list reports a count of 0 and creates no variable.
  EXPECT_EQ(orvelArraySetInt(i(), "e", "", &count, 0, false, false), 1);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(orvelGetVar(i(), "e", -1), nullptr);
  ASSERT_EQ(set_var(i(), "p", "1"), 0);
  EXPECT_EQ(orvelArraySetInt(i(), "p", "x", &count, 0, false, false), 1);
  EXPECT_EQ(error_msg(), "array setint: 'p' exists and is not an array\n");
}

// Discarding works even on a constant array. The shared table is emptied, so any other holder of
// that shared_ptr sees no elements. A second discard of the removed name returns 1.
TEST_F(ArrayLayer, Discard) {
  ASSERT_EQ(orvel_array_set(i(), "argv", "0", "x"), 0);
  ASSERT_EQ(orvel_array_make_const(i(), "argv"), 0);
  std::shared_ptr<hash_table> table = orvelGetVar(i(), "argv", -1)->table;
  EXPECT_EQ(orvel_array_discard(i(), "argv"), 0);
  EXPECT_EQ(orvelGetVar(i(), "argv", -1), nullptr);
  EXPECT_EQ(table->count(), 0);  // emptied, not left behind
  EXPECT_EQ(orvel_array_discard(i(), "argv"), 1);
  // A new array of that name starts empty.
  ASSERT_EQ(orvel_array_set(i(), "argv", "1", "y"), 0);
  EXPECT_EQ(get("argv", "0"), "<missing>");
  EXPECT_EQ(get("argv", "1"), "y");
}

TEST_F(ArrayLayer, IndirectReferences) {
  // Sets up the array a and the plain variables i, n and s that the rows below read through.
  ASSERT_EQ(eval("array set a {1 one k kay {two words} two}; set i 1; set n a; set s k"), ORVEL_OK);
  struct Row {
    const char* text;
    bool ok;
    const char* value;
  };
  const Row rows[] = {
      {"$a(1)", true, "one"},
      {"$a($i)", true, "one"},             // a $ subscript is resolved
      {"$a(\"k\")", true, "kay"},          // surrounding quotes go
      {"$a( \tk \t\")", true, "kay"},      // blanks and a trailing quote are trimmed
      {"$a(two words)", true, "two"},
      {"a(1)", false, ""},                 // must start with $
      {"${n}(1)", true, "one"},            // ${n} becomes a
      {"$${n}(1)", true, "one"},           // ${n} becomes a
      {"$a(9)", true, ""},                 // a missing element reads empty
      {"$i", true, "1"},                   // a plain variable gives its value
      {"$a", true, "$a"},                  // an array name gives the text back
      {"$nosuch", false, ""},
  };
  for (const Row& r : rows) {
    // Starting from "junk" shows that every call overwrites the output, leaving an empty text when
    // it fails.
    std::string out = "junk";
    EXPECT_EQ(orvel_array_resolve_indirect(i(), r.text, out), r.ok) << r.text;
    EXPECT_EQ(out, r.value) << r.text;
  }
  // The error text left at the end is that of the last failing row, "$nosuch".
  EXPECT_EQ(error_msg(), "array: 'nosuch' not found in the current scope\n");
}

}  // namespace
