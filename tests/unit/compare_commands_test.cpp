// Unit tests of the conditional ? in expression mode, where its condition goes to the
// expression engine, seen through a stand-in engine.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/shared/app.hpp"
#include "commands/condition.hpp"
#include "core/interp.hpp"
#include "core/settings.hpp"

namespace {

// Collects every text passed to stand_in_engine. Tests clear it and then check that the engine was
// called exactly once, and with which condition.
std::vector<std::string> g_conditions;

// Stand-in engine: "fail" fails without a value, "empty" gives no text, anything else
// gives the text after "=" ("x=0" gives 0).
ReturnCode stand_in_engine(Interp*, const char* text, std::string& value) {
  g_conditions.emplace_back(text);
  const std::string t(text);
  if (t == "fail") return ORVEL_ERROR;
  // Leaves value untouched and reports success, giving the conditional an empty value.
  if (t == "empty") return ORVEL_OK;
  // Text without "=" makes find return npos, and npos + 1 wraps to 0, so "abc" gives all of "abc".
  value = t.substr(t.find('=') + 1);
  return ORVEL_OK;
}

class ConditionalInExpressionMode : public ::testing::Test {
 protected:
  void SetUp() override {
    // The settings and the hook are global, so they are saved here and restored in TearDown.
    saved_verbose_ = orvel_settings.verbose;
    saved_expression_ = orvel_settings.expression;
    saved_hook_ = orvel_expression_hook;
    orvel_settings.verbose = false;
    orvel_create_program_interp(&interp_);
    // Expression mode is switched on only after the interpreter has been created.
    orvel_settings.expression = true;
    // Every condition of ? now goes to stand_in_engine.
    orvel_expression_hook = stand_in_engine;
    g_conditions.clear();
  }
  void TearDown() override {
    orvel_settings.verbose = saved_verbose_;
    orvel_settings.expression = saved_expression_;
    orvel_expression_hook = saved_hook_;
  }
  Interp interp_;
  bool saved_verbose_ = true;
  bool saved_expression_ = false;
  ExpressionHook saved_hook_ = nullptr;
};

TEST_F(ConditionalInExpressionMode, TheEngineDecidesTheBranch) {
  struct Case {
    const char* script;
    ReturnCode code;
    const char* result;
    const char* condition;  // what the engine received
  };
  // "x=0.0" must count as false like "x=0", and "x=2.5e-1" as true. An empty value runs neither
  // branch, and a failing engine gives an error with an empty result.
  const Case cases[] = {
      {"? {x=1} {concat T} {concat F}", ORVEL_OK, "T", "x=1"},
      {"? {x=0} {concat T} : {concat F}", ORVEL_OK, "F", "x=0"},
      {"? {x=0.0} {concat T} {concat F}", ORVEL_OK, "F", "x=0.0"},
      {"? {x=2.5e-1} {concat T} {concat F}", ORVEL_OK, "T", "x=2.5e-1"},
      {"? {empty} {concat T} {concat F}", ORVEL_OK, "", "empty"},
      {"? {fail} {concat T} {concat F}", ORVEL_ERROR, "", "fail"},
  };
  for (const Case& c : cases) {
    g_conditions.clear();
    EXPECT_EQ(orvelEval(&interp_, c.script), c.code) << c.script;
    EXPECT_EQ(orvel_result(&interp_), c.result) << c.script;
    // ASSERT stops the case before g_conditions[0] is read if the engine was not called.
    ASSERT_EQ(g_conditions.size(), 1u) << c.script;
    EXPECT_EQ(g_conditions[0], c.condition) << c.script;
  }
}

TEST_F(ConditionalInExpressionMode, CommandModeRunsTheConditionAsAScript) {
  orvel_settings.expression = false;
  EXPECT_EQ(orvelEval(&interp_, "? {== 1 1} {concat T} {concat F}"), ORVEL_OK);
  EXPECT_EQ(orvel_result(&interp_), "T");
  // In command mode the condition runs as a script, so stand_in_engine is never called.
  EXPECT_TRUE(g_conditions.empty());
}

}  // namespace
