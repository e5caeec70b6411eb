// The assert command: a value checked by a test script run with the value in a
// temporary variable; failures in red, successes (with -v) in green on the console.
#include <cinttypes>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "core/interp.hpp"
#include "host/console.hpp"
#include "lang/number.hpp"
#include "preproc/preprocessor.hpp"

namespace {

// Removes the test variable as `unset name -nocomplain` does; false when that fails.
bool remove_test_var(Interp* i, const std::string& name) {
  // The words are copied into local strings because the argv array takes mutable char pointers
  // from data(); the trailing nullptr ends the array like a command's argv.
  std::string w0 = "unset", w1 = name, w2 = "-nocomplain";
  char* words[] = {w0.data(), w1.data(), w2.data(), nullptr};
  ReturnCode rc = ORVEL_ERROR;
  // A false return means no `unset` command ran; otherwise its own code is ignored, and success is
  // judged only by whether the variable can still be found.
  if (!orvel_invoke_named(i, "unset", 3, words, rc)) return false;
  return orvelGetVar(i, name.c_str(), -1) == nullptr;
}

// assert value ?test? ?-var name? ?-line n? ?-v? ?-crlf? ?-trace? ?-unescape?
ReturnCode orvelCommandAssert(Interp* i, int argc, char** argv, void*) {
  // With assertions switched off nothing is parsed, set or evaluated, and the interpreter result
  // is left untouched.
  if (!orvel_assertions_enabled) return ORVEL_OK;
  std::string var_name = "_";
  int32_t line = 0;
  bool verbose = false, crlf = false, trace = false, unescape = false;
  std::vector<int> plain;
  // Options count only from argv[2] on, so the value may itself look like an option: `assert -v`
  // checks the text -v. A -var or -line given as the last word lands in plain, and plain always
  // starts with index 1.
  for (int k = 1; k < argc; k++) {
    const char* w = argv[k];
    if (k > 1 && std::strcmp(w, "-var") == 0 && k + 1 < argc) {
      var_name = argv[++k];
    } else if (k > 1 && std::strcmp(w, "-line") == 0 && k + 1 < argc) {
      line = read_int32_decimal(argv[++k]);
    } else if (k > 1 && std::strcmp(w, "-v") == 0) {
      verbose = true;
    } else if (k > 1 && std::strcmp(w, "-crlf") == 0) {
      crlf = true;
    } else if (k > 1 && std::strcmp(w, "-trace") == 0) {
      trace = true;
    } else if (k > 1 && std::strcmp(w, "-unescape") == 0) {
      unescape = true;
    } else {
      plain.push_back(k);
    }
  }
  std::string value(argv[1]);
  if (unescape) orvel_unescape_inplace(value);
  if (trace) {
    console_printf("assert trace: lvalue '%.40s'...\n", value.c_str());
    console_printf("assert trace: setting var '%.40s'... to lvalue\n", var_name.c_str());
  }
  // An existing variable or constant of the same name is refused before anything is set, so the
  // temporary never overwrites a caller's value.
  if (Var* existing = orvelGetVar(i, var_name.c_str(), -1)) {
    const char* kind = existing->is_constant || existing->type == VT_CONST ? "constant" : "variable";
    orvelReport(i, "%s: Local %s '%s' already exists\n", argv[0], kind, var_name.c_str());
    return ORVEL_ERROR;
  }
  if (set_var(i, var_name.c_str(), value.c_str()) != 0) {
    orvelReport(i, "%s: Failed to set local variable '%s'\n", argv[0], var_name.c_str());
    return ORVEL_ERROR;
  }
  // The test is the second plain word, and plain words after it are ignored. written_test keeps
  // the text from before unescaping for the error message.
  const std::string written_test = plain.size() >= 2 ? argv[plain[1]] : "!= $_ 0";
  std::string test = written_test;
  if (unescape) orvel_unescape_inplace(test);
  if (trace) console_printf("assert trace: rvalue: '%.40s'...\n", test.c_str());
  ReturnCode rc = orvel_eval(i, test);
  // Only a result of exactly "1" passes, so "2" or "true" fail. The result is read before
  // remove_test_var, whose unset call can replace it.
  const bool holds = orvel_result(i) == "1";
  if (crlf) SafeWriteFile("\r\n");
  // Once the variable is set, it is removed on every path. A failed removal is reported in place
  // of an evaluation error or of the pass or fail outcome.
  bool removed = remove_test_var(i, var_name);
  if (rc != ORVEL_OK) {
    if (!removed) {
      orvelReport(i, "assert: Failed to unset temporary variable '%s'\n", var_name.c_str());
      return ORVEL_ERROR;
    }
    std::string message = "assert: Failed to evaluate '" + written_test + "'";
    if (line) message += " at line " + std::to_string(line);
    orvelReport(i, "%s\n", message.c_str());
    return ORVEL_ERROR;
  }
  if (!removed) {
    orvelReport(i, "assert: Failed to unset temporary var '%s'\n", var_name.c_str());
    return ORVEL_ERROR;
  }
  int saved = get_text_attribute();
  if (holds) {
    if (verbose) {
      set_text_attribute(10);
      SafeWriteFile("assert: ");
      if (line) console_printf("Line %" PRId32 ": ", line);
      console_printf("PASS '%s'\r\n", test.c_str());
      set_text_attribute(saved);
    }
    orvel_set_result(i, "1");
    return ORVEL_OK;
  }
  // The failure line shows the raw argv[1], not the unescaped value, against the unescaped test.
  // The command result is not set on this path.
  set_text_attribute(12);
  if (line)
    console_printf("%s: Line %" PRId32 ": Assertion failed: '%s' != '%s'\n", argv[0], line, argv[1], test.c_str());
  else
    console_printf("%s: Assertion failed: '%s' != '%s'\n", argv[0], argv[1], test.c_str());
  set_text_attribute(saved);
  return ORVEL_ERROR;
}

constexpr CommandSpec kAssertCommands[] = {
    {"assert", orvelCommandAssert, 2, 0},
};

}  // namespace

void register_assert_command(Interp* i) {
  orvel_register_table(i, kAssertCommands, std::size(kAssertCommands));
}
