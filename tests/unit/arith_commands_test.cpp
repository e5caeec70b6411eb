// Unit tests of what scripts cannot observe of the arithmetic commands: the result and
// code a failing command leaves.
#include <gtest/gtest.h>

#include <string>

#include "app/shared/app.hpp"
#include "core/interp.hpp"
#include "core/settings.hpp"
#include "quiet_interp.hpp"

namespace {

// The fixture adds nothing; every case evaluates directly in the interp_ that QuietInterpTest
// provides.
class ArithCommands : public QuietInterpTest {};

// Each script first sets the result to "keep" with setresult, so a case can tell whether the
// failing command replaced the result or left it; only the divisions by zero are expected to write
// "0".
TEST_F(ArithCommands, FailuresLeaveTheirResult) {
  struct Case {
    const char* script;
    ReturnCode code;
    const char* result;
  };
  const Case cases[] = {
      // Divisions by zero set the result "0".
      {"setresult keep; / 1 0", ORVEL_ERROR, "0"},
      {"setresult keep; / 1.5 0", ORVEL_ERROR, "0"},
      {"setresult keep; / 2 0.0", ORVEL_ERROR, "0"},
      // Exception reports leave the result as it was.
      {"setresult keep; % 1 0", ORVEL_ERROR, "keep"},
      {"setresult keep; % 1.5 0", ORVEL_ERROR, "keep"},
      {"setresult keep; ** 2 63", ORVEL_ERROR, "keep"},
      {"setresult keep; ** 0 -3", ORVEL_ERROR, "keep"},
      {"setresult keep; << 1 -1", ORVEL_ERROR, "keep"},
      {"setresult keep; >> 1 -1 8", ORVEL_ERROR, "keep"},
      // So do reported failures of the assigning commands.
      {"setresult keep; /= 5 0", ORVEL_ERROR, "keep"},
      {"setresult keep; &= 5 1.5", ORVEL_ERROR, "keep"},
      {"setresult keep; ++ nosuch", ORVEL_ERROR, "keep"},
      {"set amp &x; setresult keep; +++ amp", ORVEL_ERROR, "keep"},
      {"const k 1; setresult keep; += k 1", ORVEL_ERROR, "keep"},
  };
  // All cases run in order in the same interpreter, so variables made by one script, such as amp
  // and k, stay for the cases after it.
  for (const Case& c : cases) {
    EXPECT_EQ(orvelEval(&interp_, c.script), c.code) << c.script;
    // The result is read right after the failing eval, before any other command could replace it.
    EXPECT_EQ(orvel_result(&interp_), c.result) << c.script;
  }
}

TEST_F(ArithCommands, FailuresReportThroughErrorMsg) {
  struct Case {
    const char* script;
    const char* message;
  };
  // Each message must match exactly, including its trailing newline.
  const Case cases[] = {
      {"/ 7 0", "Integer division by zero (7 / 0)\n"},
      {"/ 7 0.0", "Float division by zero (7 / 0.0)\n"},
      {"set x 1; /= x 0", "/=: Division by zero\n"},
      {"^= 1.0 1", "^=: Unhandled float operator\n"},
      {"decr 1x", "decr: Argument '1x' is neither scalar variable or number\n"},
      {"array set a {k z}; incr a(k)", "incr: Array argument 'a(k)' is not a number\n"},
      {"array set b {k 1}; -= b 1", "-=: Variable type array object 'b' not handled\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(orvelEval(&interp_, c.script), ORVEL_ERROR) << c.script;
    Var* m = orvelGetVar(&interp_, "::errorMsg", 0);
    // ASSERT ends the whole test at the first case that leaves no ::errorMsg, so the later cases
    // are not checked.
    ASSERT_NE(m, nullptr) << c.script;
    EXPECT_EQ(m->value(), c.message) << c.script;
  }
}

}  // namespace
