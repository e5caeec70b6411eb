// Unit tests of condition evaluation in expression mode, the truth tests,
// the waiting commands (they sleep, they do not spin) and the evaluator's stack trace.
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <string>
#include <vector>

#include "app/shared/app.hpp"
#include "commands/condition.hpp"
#include "core/interp.hpp"
#include "core/settings.hpp"
#include "core/stacktrace.hpp"

namespace {

// An interpreter with every built-in; reports are not printed.
class Interpreter : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_interp_ = _pglobal_interp;
    saved_settings_ = orvel_settings;
    orvel_settings.verbose = false;
    orvelCreateInterp(&interp_);
    orvel_register_builtins(&interp_);
  }
  void TearDown() override {
    orvelFreeInterp(&interp_);
    _pglobal_interp = saved_interp_;
    orvel_settings = saved_settings_;
  }
  ReturnCode eval(const char* script) { return orvelEval(&interp_, script, 0, 0); }
  std::string error_message() {
    Var* v = orvelGetVar(&interp_, "::errorMsg", 0);
    return v ? v->value() : "";
  }
  Interp interp_;
  Interp* saved_interp_ = nullptr;
  OrvelSettings saved_settings_;
};

TEST_F(Interpreter, IfTrimsItsConditionInExpressionMode) {
  orvel_settings.expression = true;
  std::string value;
  // `if` trims blanks and line breaks from both ends and drops the line breaks
  // inside; the engine substitutes $a itself.
  eval("set a 5");
  EXPECT_EQ(orvel_eval_condition(&interp_, " \r\n$a ==\r\n 5 \t", value, ConditionForm::Trimmed), ORVEL_OK);
  EXPECT_EQ(value, "1");
  EXPECT_EQ(orvel_result(&interp_), "1");
  EXPECT_EQ(eval("if {\n  $a == 6\n} {set r yes} else {set r no}"), ORVEL_OK);
  EXPECT_EQ(orvel_result(&interp_), "no");
  // A condition that trims to nothing is an empty value, and `if` takes it as false.
  EXPECT_EQ(orvel_eval_condition(&interp_, " \r\n", value, ConditionForm::Trimmed), ORVEL_OK);
  EXPECT_EQ(value, "");
  EXPECT_EQ(orvel_result(&interp_), "");
  EXPECT_EQ(eval("if { } {set r yes} else {set r no}"), ORVEL_OK);
  EXPECT_EQ(orvel_result(&interp_), "no");
}

TEST(Truth, IfWhileAndIntegerReadings) {
  struct Case {
    const char* value;
    bool number;   // if
    bool text;     // while in command mode
    int32_t integer;  // for, do, while in expression mode
  };
  const Case cases[] = {
      {"", false, false, 0},        {"0", false, false, 0},      {"0.0", false, false, 0},
      {"-0", false, false, 0},      {"+.-0", false, false, 0},   {"0.5", true, true, 0},
      {"1", true, true, 1},         {"abc", false, true, 0},     {" 7 days", true, true, 7},
      {"-3", true, true, -3},       {"1e3", true, true, 1},      {"4294967297", true, true, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(orvel_truth_number(c.value), c.number) << c.value;
    EXPECT_EQ(orvel_truth_text(c.value), c.text) << c.value;
    EXPECT_EQ(orvel_condition_int(c.value), c.integer) << c.value;
  }
}

// The waits use the platform's sleep: they take the time asked for and almost no
// processor time.
TEST_F(Interpreter, WaitsSleepWithoutSpinning) {
  struct Case {
    const char* script;
    long min_ms;
  };
  const Case cases[] = {
      {"sleep 120", 120},
      {"after 120 set r done", 120},
      {"const frozen 1; vwait frozen 120", 120},
      {"vwait missing 60", 60},
  };
  for (const Case& c : cases) {
    auto wall0 = std::chrono::steady_clock::now();
    std::clock_t cpu0 = std::clock();
    EXPECT_EQ(eval(c.script), ORVEL_OK) << c.script;
    double cpu_ms = 1000.0 * static_cast<double>(std::clock() - cpu0) / CLOCKS_PER_SEC;
    auto wall_ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - wall0).count();
    // The waits count whole milliseconds of the platform clock, so the start may
    // fall late in its millisecond: up to one less is still the full wait.
    EXPECT_GE(wall_ms, c.min_ms - 1) << c.script;
    // A spinning wait would burn about as much processor time as the wall time; a
    // margin below that keeps a loaded machine's start-up work from failing the test.
    EXPECT_LT(cpu_ms, c.min_ms * 0.75) << c.script;
  }
  // A variable whose changed flag is set ends the wait at once.
  auto wall0 = std::chrono::steady_clock::now();
  EXPECT_EQ(eval("set fresh 1; vwait fresh 5000"), ORVEL_OK);
  EXPECT_LT(std::chrono::steady_clock::now() - wall0, std::chrono::milliseconds(4000));
}

std::vector<size_t> g_trace_sizes;
std::vector<std::string> g_trace_last;

// Records the stack trace as it stands while this command runs.
ReturnCode probe(Interp*, int, char**, void*) {
  std::vector<std::string> lines = orvel_stack_trace_lines();
  g_trace_sizes.push_back(lines.size());
  g_trace_last.push_back(lines.empty() ? "" : lines.back());
  return ORVEL_OK;
}

TEST_F(Interpreter, StackTraceHoldsOneHundredLinesAndStaysBalanced) {
  orvelRegisterCommand(&interp_, "probe", probe, nullptr, 0);
  orvel_settings.stacktrace = true;
  g_trace_sizes.clear();
  g_trace_last.clear();
  // Each level of r holds two active lines (r and its if), so 150 levels
  // pass the capacity of 100 lines.
  ASSERT_EQ(eval("proc r {n} {if {> $n 0} {r [- $n 1]} else {probe}}\n"
                 "proc outer {} {r 150; probe}\n"
                 "outer"),
            ORVEL_OK);
  ASSERT_EQ(g_trace_sizes.size(), 2u);
  EXPECT_EQ(g_trace_sizes[0], 100u);
  // Back at the level of outer, the lines of the levels below are gone and outer's
  // own line is still there.
  EXPECT_EQ(g_trace_sizes[1], 2u);
  EXPECT_EQ(g_trace_last[1], "probe");
  EXPECT_TRUE(orvel_stack_trace_lines().empty());
}

}  // namespace
