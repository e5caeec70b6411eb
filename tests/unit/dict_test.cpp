// Tests of the dictionary layer: forming, the nested-key rewrite, the results and
// result marks the dict subcommands leave, and the info and debug reports.
#include "core/dict.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "app/shared/app.hpp"
#include "core/settings.hpp"
#include "quiet_interp.hpp"
#include "support/hash_table.hpp"

namespace {

TEST(DictForm, Element) {
  struct Row {
    const char* element;
    const char* formed;
  };
  const Row rows[] = {
      {"", "{}"},       {"a", "a"},           {"a b", "{a b}"}, {"a\tb", "{a\tb}"},
      {"{x", "{x"},     {"{x y}", "{{x y}}"}, {"a\\ b", "{a\\ b}"},
  };
  for (const Row& r : rows) EXPECT_EQ(dict_form_element(r.element), r.formed) << r.element;
  EXPECT_EQ(dict_form({"a", "", "b c"}), "a {} {b c}");
  EXPECT_EQ(dict_form({}), "");
}

TEST(DictForm, NestedText) {
  struct Row {
    std::vector<const char*> keys;
    const char* value;
    const char* text;
  };
  const Row rows[] = {
      {{"b"}, "v", "b v"},
      {{"b", "c"}, "v", "b {c v}"},
      {{"b", "c", "d"}, "v", "b {c {d v}}"},
      {{"x y", "c"}, "", "{x y} {c {}}"},
      {{"b"}, "p q", "b {p q}"},
  };
  for (const Row& r : rows)
    EXPECT_EQ(dict_nested_text(r.keys.data(), static_cast<int>(r.keys.size()), r.value), r.text) << r.text;
}

TEST(DictPathSet, Rewrites) {
  struct Row {
    const char* text;
    std::vector<const char*> keys;
    const char* value;
    std::optional<std::string> expected;
  };
  const Row rows[] = {
      {"b 1", {"b"}, "2", "b 2"},
      {"b 1 c 2", {"c"}, "x y", "b 1 c {x y}"},
      {"b 1", {"b"}, "", "b {}"},
      {"a {} b 1", {"b"}, "2", "a {} b 2"},
      {"b 1 b 2", {"b"}, "3", "b 3 b 2"},  // the first occurrence
      {"b {c 1}", {"b", "c"}, "2", "b {c 2}"},
      // The path stops inside: the rest is added where it stopped.
      {"b {c 1}", {"b", "d"}, "2", "b {c 1 d 2}"},
      {"b {c 1}", {"b", "d", "e"}, "2", "b {c 1 d {e 2}}"},
      {"b {}", {"b", "c"}, "v", "b {c v}"},
      {"b x", {"b", "c"}, "v", "b {x c v}"},
      // Elements holding a tab stay braced.
      {"k {a\tb} j 1", {"j"}, "2", "k {a\tb} j 2"},
      // Not there at all, or nothing to search.
      {"b 1", {"z"}, "v", std::nullopt},
      {"b", {"b"}, "v", std::nullopt},
      {"", {"b"}, "v", std::nullopt},
  };
  for (const Row& r : rows) {
    auto got = dict_path_set(r.text, r.keys.data(), static_cast<int>(r.keys.size()), r.value);
    EXPECT_EQ(got, r.expected) << r.text;
  }
  EXPECT_EQ(dict_path_set("b 1", nullptr, 0, "v"), std::nullopt);
}

class DictCommand : public QuietInterpTest {
 protected:
  // Output of a script, with every non-zero address shown as 0xA.
  std::string printed(const char* script) {
    testing::internal::CaptureStdout();
    eval(script);
    std::string out = testing::internal::GetCapturedStdout();
    return std::regex_replace(out, std::regex("0x[0-9a-f]*[1-9a-f][0-9a-f]*"), "0xA");
  }
};

// A failure marked "(empty)" clears the result; any other failure leaves it.
TEST_F(DictCommand, ResultAfterFailure) {
  struct Row {
    const char* script;
    ReturnCode code;
    const char* result;
  };
  const Row rows[] = {
      {"set x 5; dict create a 1 b", ORVEL_ERROR, "5"},
      {"set x 5; dict keys {a}", ORVEL_ERROR, "5"},
      {"set x 5; dict walk nosuch", ORVEL_ERROR, "5"},
      {"set x 5; dict unset nosuch", ORVEL_ERROR, "5"},
      {"set x 5; dict with nosuch {}", ORVEL_ERROR, "5"},
      {"set x 5; dict remove {a 1} z", ORVEL_ERROR, "5"},
      {"set p 1; dict lappend p k v", ORVEL_ERROR, "1"},
      {"set x 5; dict get {a 1} c", ORVEL_ERROR, ""},
      {"set x 5; dict for {k} {a 1} {}", ORVEL_ERROR, ""},
      {"set p 1; dict append p k v", ORVEL_ERROR, ""},
      // A loop's result is empty; an error in its body keeps the body's result.
      {"dict for {k v} {a 1} {set z 9}", ORVEL_OK, ""},
      {"dict for {k v} {a 1 b 2} {set z $k; error oops}", ORVEL_ERROR, "oops"},
      {"dict for {k v} {a 1 b 2} {set z $k; break}", ORVEL_BREAK, ""},
      // dict with hands back the body's result, also after -unset.
      {"set t {a 1}; dict with t -unset {set z $a}", ORVEL_OK, "1"},
      // walk, debug and info leave the result alone.
      {"dict set W k v; set x 5; dict info W", ORVEL_OK, "5"},
  };
  for (const Row& r : rows) {
    testing::internal::CaptureStdout();
    ReturnCode code = eval(r.script);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(code, r.code) << r.script;
    EXPECT_EQ(orvel_result(i()), r.result) << r.script;
  }
}

// Which results carry the dictionary mark that `set` acts on.
TEST_F(DictCommand, ResultKind) {
  struct Row {
    const char* script;
    int kind;
  };
  const Row rows[] = {
      {"dict create a 1", 7},
      {"dict create", 0},
      {"dict merge {a 1}", 7},
      {"dict merge {a 1} {b 2}", 7},
      {"dict merge {a 1} {b}", 0},
      {"dict remove {a 1}", 0},
      {"dict remove {a 1} a", 7},
      {"dict replace {a 1}", 0},
      {"dict replace {a 1} b 2", 7},
      {"dict map {k v} {a 1} {}", 7},
      {"dict set d k v", 0},
      {"dict unset d k", 7},
      {"dict lappend d k x", 7},
      {"dict append d k x", 7},
      {"dict get {a 1} a", 0},
      {"dict keys {a 1}", 0},
      {"dict size {a 1}", 0},
  };
  for (const Row& r : rows) {
    eval(r.script);
    EXPECT_EQ(i()->result_kind, r.kind) << r.script;
  }
}

TEST_F(DictCommand, TextForm) {
  eval("dict set d k {x y}");
  Var* v = orvelGetVar(i(), "d", -1);
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->type, VT_DICTIONARY);
  EXPECT_EQ(v->value(), "<dict>");
  std::string text;
  EXPECT_TRUE(dict_to_text(i(), v, text));
  EXPECT_EQ(text, "k {x y}");
  // An empty dictionary has no text form; neither has a plain variable.
  eval("dict unset d k");
  EXPECT_FALSE(dict_to_text(i(), v, text));
  EXPECT_EQ(text, "");
  eval("set p 1");
  EXPECT_FALSE(dict_to_text(i(), orvelGetVar(i(), "p", -1), text));
  EXPECT_FALSE(dict_to_text(i(), nullptr, text));
}

TEST_F(DictCommand, ClearKeepsBuckets) {
  eval("dict set d k v");
  eval("set p 1");
  EXPECT_EQ(dict_clear(i(), "d"), 1);
  EXPECT_EQ(dict_clear(i(), "p"), 0);
  EXPECT_EQ(dict_clear(i(), "nosuch"), 0);
  EXPECT_EQ(dict_clear(i(), ""), 0);
  EXPECT_EQ(dict_clear(i(), nullptr), 0);
  Var* v = orvelGetVar(i(), "d", -1);
  ASSERT_TRUE(v && v->table);
  EXPECT_EQ(v->table->count(), 0);
  EXPECT_EQ(v->table->size(), kDictVarBuckets);
}

// Tables made by set have 50 buckets, and set of a new result refills the same table.
TEST_F(DictCommand, SetBuildsAndRefills) {
  eval("set d [dict create a 1 b 2]");
  Var* v = orvelGetVar(i(), "d", -1);
  ASSERT_TRUE(v && v->table);
  EXPECT_EQ(v->type, VT_DICTIONARY);
  EXPECT_EQ(v->table->size(), kDictAssignBuckets);
  EXPECT_EQ(v->table->count(), 2);
  const hash_table* table = v->table.get();
  eval("set d [dict create c 3]");
  EXPECT_EQ(v->table.get(), table);
  EXPECT_EQ(v->table->count(), 1);
  EXPECT_EQ(i()->result_kind, 0);  // used up
}

std::string rule() { return std::string(70, '-') + "\n"; }

std::string statistics_one_of_100() {
  std::string s = "1 entries in table, 100 bucket(s) (1.00% use)\n";
  s += "Buckets with  0 or more entries: 99\t(Total: 0)\n";
  s += "Buckets with  1 or more entries: 1\t(Total: 1)\n";
  for (int n = 2; n <= 9; n++) s += "Buckets with  " + std::to_string(n) + " or more entries: 0\t(Total: 0)\n";
  s += "Buckets with 10 or more entries: 0\t(Total: 0)\n";
  s += "Mean search distance per entry: 1.00\n";
  return s;
}

TEST_F(DictCommand, InfoReport) {
  eval("dict set W k v");
  EXPECT_EQ(printed("dict info W"), "Dictionary 'W' at address 0xA 1 item(s)\n" + statistics_one_of_100());
  EXPECT_EQ(printed("dict info nosuch"), "");
}

TEST_F(DictCommand, DebugReport) {
  eval("dict set W k v");
  std::string table =
      "table array:\t0xA\ntable size:\t100\nbucket_count:\t1\ntotal nodes:\t1\nmax_depth:\t0\n"
      "is_binary:\tFalse\nignore_case:\tTrue\n";
  EXPECT_EQ(printed("dict debug W 2"), rule() + "Dict object\t0xA (W)\n" + rule() +
                                           "this->next\t0xA\nthis->parent\t0x0\nthis->val\t<dict>\n"
                                           "this->table\t0xA\n" +
                                           table + "root node: 0->0x0 ''\nroot node: 1->0x0 ''\n" + rule());
  // A negative limit shows no bucket heads.
  EXPECT_EQ(printed("dict debug W -3"), rule() + "Dict object\t0xA (W)\n" + rule() +
                                            "this->next\t0xA\nthis->parent\t0x0\nthis->val\t<dict>\n"
                                            "this->table\t0xA\n" +
                                            table + rule());
  // Through a link the record names what it stands for.
  eval("proc show {} {upvar W d; dict debug d 0}");
  std::string through = printed("show");
  EXPECT_NE(through.find("this->parent\t0xA\n"), std::string::npos) << through;
  EXPECT_NE(through.find("Dict object\t0xA (d)\n"), std::string::npos) << through;
}

}  // namespace
