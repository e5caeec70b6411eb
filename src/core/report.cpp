// The common error reporter, recorded error kinds and the exception reporter.
#include <cstdio>
#include <cstring>
#include <string>

#include "core/interp.hpp"
#include "core/output.hpp"
#include "core/settings.hpp"
#include "core/stacktrace.hpp"
#include "platform/platform.hpp"

void orvel_print(std::string_view text) { plat::write_stdout(text.data(), text.size()); }

// orvel_vreport saves this and restores it on every path, so reporting never changes it.
long orvel_last_line = 0;
bool orvel_suppress_next_report = false;

static const char* const kCodeNames[] = {"ok",   "error", "return", "break",  "continue",
                                         "exit", "stop",  "goto",   "defined"};
static const char* const kErrorKinds[] = {"No error",
                                          "Syntax error",
                                          "Expected integer",
                                          "Stack overflow",
                                          "Error calling Velement",
                                          "Memory allocation",
                                          "Can't unset a struct member",
                                          "Error"};

// Valid codes are 0 to 8; any other code gives null.
const char* orvel_code_name(int code) {
  if (code < 0 || code > 8) return nullptr;
  return kCodeNames[code];
}

// Records errorCode only for a named code; an unknown code gives "Unhandled error" and leaves
// errorCode as it was.
const char* orvelCodeName(Interp* i, int code) {
  const char* n = orvel_code_name(code);
  if (!n) return "Unhandled error";
  if (i) orvel_set_global(i, "errorCode", std::to_string(code));
  return n;
}


// Prints the last entry first, labelled "At:", then the earlier ones as "In:", each with trailing
// blanks and line breaks removed.
static void print_stack_trace() {
  const auto& lines = orvel_stack_trace_lines();
  for (size_t k = lines.size(); k-- > 0;) {
    bool innermost = k + 1 == lines.size();
    plat::console_set_attr(innermost ? 14 : 6);
    orvel_print(innermost ? "   At:" : "   In:");
    plat::console_reset();
    std::string line = lines[k];
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n' || line.back() == '\t' ||
                             line.back() == ' '))
      line.pop_back();
    std::string text = " " + line;
    orvel_print(text.c_str());
    plat::console_clear_eol();
    orvel_print("\n");
  }
}

// The message is cut to 1023 characters and always stored in errorMsg. A pending suppression skips
// the display once and clears the flag. The display happens only in single-step, debug or verbose
// mode, and a final line feed is printed after the attribute reset.
void orvel_vreport(Interp* i, const char* format, va_list ap) {
  long saved = orvel_last_line;
  char buf[1024];
  std::vsnprintf(buf, sizeof buf, format, ap);
  if (i) orvel_set_global(i, "errorMsg", buf);
  if (orvel_suppress_next_report) {
    orvel_suppress_next_report = false;
    orvel_last_line = saved;
    return;
  }
  if (orvel_settings.single_step || orvel_settings.debug || orvel_settings.verbose) {
    if (orvel_settings.single_step) {
      plat::console_set_attr(224);
      orvel_print("Breakpoint ");
    } else if (orvel_settings.stacktrace) {
      plat::console_set_attr(79);
      orvel_print("Error: ");
    } else {
      plat::console_set_attr(7);
    }
    std::string msg(buf);
    bool final_lf = !msg.empty() && msg.back() == '\n';
    if (final_lf) msg.pop_back();
    msg += ' ';
    orvel_print(msg.c_str());
    plat::console_reset();
    if (final_lf) orvel_print("\n");
    if (orvel_settings.stacktrace) {
      orvel_print("\n");
      print_stack_trace();
    }
    plat::console_reset();
  }
  orvel_last_line = saved;
}

void orvelReport(Interp* i, const char* format, ...) {
  if (!format || !*format) return;
  va_list ap;
  va_start(ap, format);
  orvel_vreport(i, format, ap);
  va_end(ap);
}

// Kinds 0 to 7 have texts. errorCode is set for any kind, but errorMsg only for a known one, and
// the message is printed only for a known kind.
void orvelRecordError(Interp* i, int kind, const char* message) {
  bool known = kind >= 0 && kind <= 7;
  if ((orvel_settings.debug || orvel_settings.verbose) && message && known) {
    std::string s = std::string(message) + ": " + kErrorKinds[kind] + "\n";
    orvel_print(s.c_str());
  }
  if (i) {
    orvel_set_global(i, "errorCode", std::to_string(kind));
    if (known) orvel_set_global(i, "errorMsg", kErrorKinds[kind]);
  }
}

// Prints only in verbose or debug mode; a title too long for the 600-byte buffer is cut.
void orvelReportException(const char* title, const char* detail) {
  if (!orvel_settings.verbose && !orvel_settings.debug) return;
  plat::console_set_attr(12);
  char buf[600];
  std::snprintf(buf, sizeof buf, "\nException in '%s' at line %ld", title ? title : "",
                orvel_last_line);
  orvel_print(buf);
  if (detail && *detail) {
    std::snprintf(buf, sizeof buf, " (%s)", detail);
    orvel_print(buf);
  }
  plat::console_reset();
  orvel_print("\n");
}
