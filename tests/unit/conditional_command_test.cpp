// Unit tests of the conditional ? in expression mode, where its condition goes to the
// expression engine, and in command mode, where it runs as a script.
#include <gtest/gtest.h>

#include <string>

#include "app/shared/app.hpp"
#include "core/interp.hpp"
#include "core/settings.hpp"

namespace {

class Conditional : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_interp_ = _pglobal_interp;
    saved_verbose_ = orvel_settings.verbose;
    saved_expression_ = orvel_settings.expression;
    orvel_settings.verbose = false;
    orvel_create_program_interp(&interp_);
    orvel_settings.expression = true;
  }
  void TearDown() override {
    orvelFreeInterp(&interp_);
    _pglobal_interp = saved_interp_;
    orvel_settings.verbose = saved_verbose_;
    orvel_settings.expression = saved_expression_;
  }
  Interp interp_;
  Interp* saved_interp_ = nullptr;
  bool saved_verbose_ = false;
  bool saved_expression_ = false;
};

TEST_F(Conditional, TheExpressionDecidesTheBranch) {
  struct Case {
    const char* script;
    ReturnCode code;
    const char* result;
  };
  const Case cases[] = {
      {"? {1} {concat T} {concat F}", ORVEL_OK, "T"},
      {"? {0} {concat T} : {concat F}", ORVEL_OK, "F"},
      {"? {0.0} {concat T} {concat F}", ORVEL_OK, "F"},
      {"? {2.5e-1} {concat T} {concat F}", ORVEL_OK, "T"},
      {"? {3 > 2} {concat T} {concat F}", ORVEL_OK, "T"},
      // An empty value runs neither branch.
      {"? {\"\"} {concat T} {concat F}", ORVEL_OK, ""},
      // A failing expression runs neither branch and leaves an empty result.
      {"? {1 +} {concat T} {concat F}", ORVEL_ERROR, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(orvelEval(&interp_, c.script), c.code) << c.script;
    EXPECT_EQ(orvel_result(&interp_), c.result) << c.script;
  }
}

TEST_F(Conditional, CommandModeRunsTheConditionAsAScript) {
  orvel_settings.expression = false;
  EXPECT_EQ(orvelEval(&interp_, "? {== 1 1} {concat T} {concat F}"), ORVEL_OK);
  EXPECT_EQ(orvel_result(&interp_), "T");
  // In expression mode the same text is no expression.
  orvel_settings.expression = true;
  EXPECT_EQ(orvelEval(&interp_, "? {== 1 1} {concat T} {concat F}"), ORVEL_ERROR);
}

}  // namespace
