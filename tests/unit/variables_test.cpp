// Tests of the variable core: value sizes on every assignment path, links that
// always read their target, removed targets, chained links, and links to array
// elements.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/array.hpp"
#include "core/interp.hpp"
#include "support/hash_table.hpp"

namespace {

// Each test gets a new interpreter; the global interpreter pointer is saved here and put back in
// TearDown, so no test leaves it changed.
class VariablesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_interp_ = _pglobal_interp;
    orvelCreateInterp(&interp_);
    i = &interp_;
  }
  void TearDown() override {
    while (i->frame != i->global.get()) orvelDropCallFrame(i);
    frames_.clear();
    _pglobal_interp = saved_interp_;
  }
  // Pushes a procedure frame the way a call does.
  void push_frame(const char* procname) {
    // frames_ owns each pushed frame, and the interpreter holds only a raw pointer; level is one
    // above the caller's, which orvel_frame_at_level relies on.
    auto f = std::make_unique<CallFrame>();
    f->level = i->frame->level + 1;
    f->parent = i->frame;
    f->procname = procname;
    f->has_procname = true;
    i->frame = f.get();
    frames_.push_back(std::move(f));
  }
  void pop_frame() {
    // The interpreter leaves the frame first, and only then is the frame freed.
    orvelDropCallFrame(i);
    frames_.pop_back();
  }
  std::string read(const char* name) {
    Var* v = orvelGetVar(i, name, -1);
    // "<missing>" keeps an absent variable apart from one whose value is empty.
    return v ? v->value() : "<missing>";
  }

  Interp interp_;
  Interp* i = nullptr;
  std::vector<std::unique_ptr<CallFrame>> frames_;
  Interp* saved_interp_ = nullptr;
};

void expect_size_matches(Var* v) {
  ASSERT_NE(v, nullptr);
  // The stored size must equal the length of the current text after every kind of assignment,
  // including one that shortens it.
  EXPECT_EQ(v->size, static_cast<int>(v->value().size())) << "variable " << v->name;
}

TEST_F(VariablesTest, SizeFollowsEveryAssignmentPath) {
  ASSERT_EQ(orvelSet(i, "a", "hello", 1), ORVEL_OK);
  expect_size_matches(orvelGetVar(i, "a", -1));
  ASSERT_EQ(orvelSet(i, "a", "hi", 1), ORVEL_OK);
  expect_size_matches(orvelGetVar(i, "a", -1));
  ASSERT_EQ(set_var(i, "b", "a longer value"), 0);
  expect_size_matches(orvelGetVar(i, "b", -1));
  ASSERT_EQ(set_var(i, "b", ""), 0);
  expect_size_matches(orvelGetVar(i, "b", -1));
  ASSERT_EQ(orvelSetConst(i, "c", "constant", 0, 0), 0);
  expect_size_matches(orvelGetVar(i, "c", -1));
  ASSERT_EQ(orvelSetConst(i, "c", "x", 0, 1), 0);
  expect_size_matches(orvelGetVar(i, "c", -1));
  orvel_set_global(i, "errorMsg", "a message");
  // The second message is shorter, so a size left over from the first would fail the check below.
  orvel_set_global(i, "errorMsg", "m");
  expect_size_matches(orvelGetVar(i, "::errorMsg", 0));

  // Through a link, the target's size follows too.
  push_frame("p");
  // Makes "la" in the current frame a link to "a" in the global frame, so writes to "la" land in
  // ::a.
  orvel_link_var(i, i->global.get(), "a", "la");
  ASSERT_EQ(orvelSet(i, "la", "written through", 1), ORVEL_OK);
  expect_size_matches(orvelGetVar(i, "la", -1));
  expect_size_matches(orvelGetVar(i, "::a", 0));
  ASSERT_EQ(set_var(i, "la", "w"), 0);
  expect_size_matches(orvelGetVar(i, "::a", 0));
  EXPECT_EQ(read("::a"), "w");
}

TEST_F(VariablesTest, LinkReadsItsTargetWhateverChangedIt) {
  orvel_set_global(i, "g", "orig");
  push_frame("p");
  orvel_link_var(i, i->global.get(), "g", "g");
  EXPECT_EQ(read("g"), "orig");
  // Another procedure changes ::g.
  push_frame("q");
  // The change is made by name from another frame, so the link sees it only if it reads its target
  // on each access.
  ASSERT_EQ(orvelSet(i, "::g", "changed", 1), ORVEL_OK);
  pop_frame();
  EXPECT_EQ(read("g"), "changed");
  // A null value reads the variable and leaves its text in the interpreter's result.
  EXPECT_EQ(orvelSet(i, "g", nullptr, 0), ORVEL_OK);
  EXPECT_EQ(orvel_result(i), "changed");
}

TEST_F(VariablesTest, RemovedTargetReadsMissingAndAssignmentRemakesIt) {
  orvel_set_global(i, "g", "1");
  push_frame("p");
  orvel_link_var(i, i->global.get(), "g", "g");
  // With the record freed, the link finds nothing: orvelGetVar gives null and a read fails.
  i->global->remove(i->global->find("g").get());  // unset ::g: the record is freed
  EXPECT_EQ(orvelGetVar(i, "g", -1), nullptr);
  EXPECT_EQ(orvelSet(i, "g", nullptr, 0), ORVEL_ERROR);
  // A new global of that name is found again.
  orvel_set_global(i, "g", "again");
  EXPECT_EQ(read("g"), "again");
  // Removed again, an assignment through the link makes the global anew.
  i->global->remove(i->global->find("g").get());
  // An assignment through a link whose target is gone makes the global again.
  ASSERT_EQ(orvelSet(i, "g", "remade", 1), ORVEL_OK);
  EXPECT_EQ(read("::g"), "remade");
  EXPECT_EQ(read("g"), "remade");
}

TEST_F(VariablesTest, ChainedLinksReachTheFirstVariable) {
  push_frame("a");
  ASSERT_EQ(set_var(i, "base", "1"), 0);
  push_frame("b");
  // Level 1 is frame "a", where "base" lives; "leaf" links to "mid", which links to "base".
  orvel_link_var(i, orvel_frame_at_level(i, 1), "base", "mid");
  push_frame("c");
  orvel_link_var(i, orvel_frame_at_level(i, 2), "mid", "leaf");
  EXPECT_EQ(read("leaf"), "1");
  ASSERT_EQ(orvelSet(i, "leaf", "2", 1), ORVEL_OK);
  Var* mid = orvelGetVar(i, "leaf", -1);
  ASSERT_NE(mid, nullptr);
  // The link target is followed through the whole chain to "base", not only to "mid".
  EXPECT_EQ(orvel_link_target(i, mid)->name, "base");
  pop_frame();
  EXPECT_EQ(read("mid"), "2");
  pop_frame();
  EXPECT_EQ(read("base"), "2");
}

TEST_F(VariablesTest, LinkToConstantRefusesAssignment) {
  ASSERT_EQ(orvelSetConst(i, "k", "1", 0, 0), 0);
  push_frame("p");
  orvel_link_var(i, i->global.get(), "k", "k");
  // The write fails and the constant keeps its value.
  EXPECT_EQ(orvelSet(i, "k", "2", 0), ORVEL_ERROR);
  EXPECT_EQ(read("::k"), "1");
}

TEST_F(VariablesTest, ElementLinkWritesAndReadsTheElement) {
  ASSERT_EQ(orvel_element_write(i, "arr", "k", "v1"), ORVEL_OK);
  push_frame("p");
  auto array = i->global->find("arr");
  // "e" becomes a link to element "k" of the global array "arr".
  orvel_link_element(i, i->global.get(), array, "k", "e");
  EXPECT_EQ(read("e"), "v1");
  ASSERT_EQ(orvelSet(i, "e", "v2", 1), ORVEL_OK);
  std::string out;
  ASSERT_TRUE(orvel_element_read_in(i, array.get(), "k", out));
  EXPECT_EQ(out, "v2");
  // A change made to the element elsewhere is seen through the link.
  orvel_element_write_in(i, array.get(), "k", "v3");
  EXPECT_EQ(read("e"), "v3");
  expect_size_matches(orvelGetVar(i, "e", -1));
  // The element removed: the link reads as missing.
  ASSERT_EQ(orvel_element_remove(i, array.get(), "k"), 0);
  EXPECT_EQ(orvelGetVar(i, "e", -1), nullptr);
  // The whole array removed: still missing; an assignment makes the array again.
  array.reset();
  i->global->remove(i->global->find("arr").get());
  EXPECT_EQ(orvelGetVar(i, "e", -1), nullptr);
  // This assignment makes "arr" and its element "k" again.
  ASSERT_EQ(orvelSet(i, "e", "v4", 1), ORVEL_OK);
  pop_frame();
  ASSERT_TRUE(orvel_element_read(i, "arr", "k", out));
  EXPECT_EQ(out, "v4");
}

TEST_F(VariablesTest, DroppedFrameReleasesItsVariablesAndLinks) {
  orvel_set_global(i, "g", "1");
  push_frame("p");
  ASSERT_EQ(set_var(i, "local", "x"), 0);
  std::weak_ptr<Var> local = i->frame->find("local");
  auto link = orvel_link_var(i, i->global.get(), "g", "g");
  // The weak pointers show whether the frame was the last owner; link.reset() gives up the test's
  // own reference first.
  std::weak_ptr<Var> weak_link = link;
  link.reset();
  pop_frame();
  EXPECT_TRUE(local.expired());
  EXPECT_TRUE(weak_link.expired());
  // Dropping the link leaves the global it pointed at unchanged.
  EXPECT_EQ(read("g"), "1");
}

TEST_F(VariablesTest, FrameAtLevelWalksTheParents) {
  EXPECT_EQ(orvel_frame_at_level(i, 0), i->global.get());
  push_frame("a");
  push_frame("b");
  EXPECT_EQ(orvel_frame_at_level(i, 1)->procname, "a");
  EXPECT_EQ(orvel_frame_at_level(i, 2), i->frame);
  // A level deeper than the current frame gives null.
  EXPECT_EQ(orvel_frame_at_level(i, 3), nullptr);
}

TEST_F(VariablesTest, SplitElement) {
  std::string base, key;
  bool ok = false;
  // Without parentheses the name is not an element. ok is false for an empty key or for a missing
  // ")".
  EXPECT_FALSE(orvel_split_element("plain", base, key, ok));
  ASSERT_TRUE(orvel_split_element("a(b)", base, key, ok));
  EXPECT_TRUE(ok);
  EXPECT_EQ(base, "a");
  EXPECT_EQ(key, "b");
  // A quoted key has its quotes removed, and the backslash before the space is dropped.
  ASSERT_TRUE(orvel_split_element("a(\"x\\ y\")", base, key, ok));
  EXPECT_EQ(key, "x y");
  ASSERT_TRUE(orvel_split_element("a()", base, key, ok));
  EXPECT_FALSE(ok);
  ASSERT_TRUE(orvel_split_element("a(b", base, key, ok));
  EXPECT_FALSE(ok);
  // The key ends at the ")" that matches the first "(".
  ASSERT_TRUE(orvel_split_element("a(f(x))", base, key, ok));
  EXPECT_TRUE(ok);
  EXPECT_EQ(key, "f(x)");
  ASSERT_TRUE(orvel_split_element("a(f(x)", base, key, ok));
  EXPECT_FALSE(ok);
}

}  // namespace
