// Commands that raise, trap and inspect result codes: error, catch, try, cmdcount
// and result.
#include <cstdio>
#include <cstring>
#include <string>

#include "core/interp.hpp"
#include "lang/number.hpp"

static void reset_error_vars(Interp* i) {
  orvel_set_global(i, "errorInfo", "");
  orvel_set_global(i, "errorCode", "0");
  orvel_set_global(i, "errorLine", "0");
}

// Evaluates a script with the next report suppressed when asked; the flag is
// cleared afterwards whether or not a report used it.
static ReturnCode eval_quietly(Interp* i, char** argv, int k, bool quiet) {
  if (quiet) orvel_suppress_next_report = true;
  ReturnCode rc = orvel_eval_word(i, argv, k);
  orvel_suppress_next_report = false;
  return rc;
}

// error message ?info? ?code? ?line?
static ReturnCode orvelCommandError(Interp* i, int argc, char** argv, void*) {
  ReturnCode code = ORVEL_ERROR;
  orvel_set_global(i, "errorMsg", argv[1]);
  if (argc > 2) orvel_set_global(i, "errorInfo", argv[2]);
  if (argc > 3) {
    orvel_set_global(i, "errorCode", argv[3]);
    code = static_cast<ReturnCode>(read_int32_decimal(argv[3]));
  }
  if (argc > 4) orvel_set_global(i, "errorLine", argv[4]);
  orvel_set_result(i, argv[1]);
  return code;
}

// catch script ?varname? ?-quiet?
static ReturnCode orvelCommandCatch(Interp* i, int argc, char** argv, void*) {
  std::string var = argc > 2 ? argv[2] : "";
  bool named = argc > 2;
  bool quiet = orvel_has_word(argc, argv, 2, "-quiet");
  if (named) orvelSet(i, var.c_str(), "", 1);
  if (i == _pglobal_interp) reset_error_vars(i);
  // Whether a report (or error) wrote ::errorMsg while the script ran.
  if (Var* m = orvelGetVar(i, "::errorMsg", 0)) m->changed = 0;
  ReturnCode rc = eval_quietly(i, argv, 1, quiet);
  std::string result = orvel_result(i);
  if (rc != ORVEL_OK) {
    // The message reported (or raised by error) while the script ran; without one,
    // the script's result (return -code error text). Taking the result first would
    // lose the message whenever the failing command left an older result behind.
    std::string value = result;
    Var* m = orvelGetVar(i, "::errorMsg", 0);
    if (m && m->changed) value = m->value();
    orvel_set_global(i, "errorMsg", value);
    if (named) orvelSet(i, var.c_str(), value.empty() ? "catch: Exception trapped setting variable arg" : value.c_str(), 1);
  } else if (named && !result.empty()) {
    orvelSet(i, var.c_str(), result.c_str(), 1);
  }
  orvel_set_result_int(i, rc);
  return ORVEL_OK;
}

// try script catch handler ?-quiet?
static ReturnCode orvelCommandTry(Interp* i, int argc, char** argv, void*) {
  if (std::strcmp(argv[2], "catch") != 0) {
    orvelReport(i, "%s: Error: Syntax is: try {code} catch {code}\n", argv[0]);
    return ORVEL_ERROR;
  }
  bool quiet = orvel_has_word(argc, argv, 4, "-quiet");

  set_var(i, "errorInfo", "");
  set_var(i, "errorCode", "0");
  set_var(i, "errorLine", "0");
  ReturnCode rc = eval_quietly(i, argv, 1, quiet);
  if (rc != ORVEL_ERROR && rc != ORVEL_STOP) return rc;
  return eval_quietly(i, argv, 3, quiet);
}

// cmdcount ?-reset? | cmdcount script ?varname?
static ReturnCode orvelCommandCmdcount(Interp* i, int argc, char** argv, void*) {
  if (argc == 1) {
    orvel_set_result_int(i, i->cmd_count);
    return ORVEL_OK;
  }
  if (orvel_has_word(argc, argv, 1, "-reset")) {
    i->cmd_count = 0;
    orvel_set_result(i, "0");
    return ORVEL_OK;
  }
  std::string var = argc > 2 ? argv[2] : "";
  bool named = argc > 2;
  if (named) orvelSet(i, var.c_str(), "", 1);
  reset_error_vars(i);
  uint32_t before = i->cmd_count;
  ReturnCode rc = orvel_eval_word(i, argv, 1);
  uint32_t count = i->cmd_count - before;
  if (named) {
    std::string value = orvel_result(i);
    if (rc != ORVEL_OK) {
      Var* m = orvelGetVar(i, "::errorMsg", 0);
      if (m) {
        value = m->value();
      } else {
        char buf[200];
        std::snprintf(buf, sizeof buf, "%s: Exception (Code %i)", argv[0], static_cast<int>(rc));
        value = buf;
      }
    }
    orvelSet(i, var.c_str(), value.c_str(), 1);
  }
  orvel_set_result_int(i, static_cast<int32_t>(count));
  return ORVEL_OK;
}

// result ?-code?
static ReturnCode orvelCommandResult(Interp* i, int argc, char** argv, void*) {
  long code = i->last_bracket_code;
  if (argc > 1) {
    if (std::strcmp(argv[1], "-code") != 0) {
      orvelReport(i, "%s: Unknown option '%s'\n", argv[0], argv[1]);
      return ORVEL_ERROR;
    }
    orvel_set_result_int(i, code);
    return ORVEL_OK;
  }
  const char* name = orvel_code_name(static_cast<int>(code));
  if (!name) {
    orvelReport(i, "%s: Unknown error code %li\n", argv[0], code);
    orvel_set_result(i, "");
    return ORVEL_ERROR;
  }
  orvel_set_result(i, name);
  return ORVEL_OK;
}

constexpr CommandSpec kErrorCommands[] = {
    {"catch", orvelCommandCatch, 2, 0},   {"cmdcount", orvelCommandCmdcount}, {"error", orvelCommandError, 2, 0},
    {"result", orvelCommandResult}, {"try", orvelCommandTry, 4, 0},
};

void register_error_commands(Interp* i) {
  orvel_register_table(i, kErrorCommands, std::size(kErrorCommands));
}
