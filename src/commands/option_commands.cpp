// The commands that change the interpreter settings: option and autoexec.
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "core/interp.hpp"
#include "core/output.hpp"
#include "core/settings.hpp"
#include "platform/platform.hpp"

// ---- option ----

namespace {

// A setting managed by `option`: its name, value, save slot and configuration key.
struct OptionRow {
  // Matched case-insensitively against the first argument of option.
  const char* name;
  // Member of the live settings that option reads and changes.
  bool OrvelSettings::*value;
  // Member of the saved settings that push writes and pop reads back, one slot per option.
  bool OrvelSavedSettings::*slot;
  const char* key;  // null: reset reads nothing
};

// Names are distinct, so the lookup in orvelCommandOption finds at most one row. Breakpoint has no
// configuration key, so reset sets it on directly instead of reading it.
constexpr OptionRow kOptions[] = {
    {"autoexec", &OrvelSettings::autoexec, &OrvelSavedSettings::autoexec, "AutoExec"},
    {"echo", &OrvelSettings::echo, &OrvelSavedSettings::echo, "ConsoleEcho"},
    {"escape", &OrvelSettings::escape, &OrvelSavedSettings::escape, "BackslashEscapes"},
    {"expression", &OrvelSettings::expression, &OrvelSavedSettings::expression,
     "FlowControlUsesExpression"},
    {"preprocessor", &OrvelSettings::preprocessor, &OrvelSavedSettings::preprocessor,
     "EnablePreprocessor"},
    {"stacktrace", &OrvelSettings::stacktrace, &OrvelSavedSettings::stacktrace, "StackTrace"},
    {"breakpoint", &OrvelSettings::breakpoint, &OrvelSavedSettings::breakpoint, nullptr},
};

// Push, pop and reset are independent flags, so one command line can carry several of them.
struct Keywords {
  int set = -1;  // 1 on, 0 off, -1 neither; the later of the two words wins
  bool push = false, pop = false, reset = false;
};

}  // namespace

// Copies every current value into its save slot once, on the first option call, so a pop before
// any push restores the value as it stood at that first call.
static void fill_save_slots() {
  if (orvel_settings.saved_filled) return;
  for (const OptionRow& r : kOptions) orvel_settings.saved.*r.slot = orvel_settings.*r.value;
  orvel_settings.saved_filled = true;
}


static const char* on_off(bool b) { return b ? "on" : "off"; }

// Each row is formatted into a 160-byte buffer; %3s right-aligns the state, so "on" prints as "
// on".
static void print_option_table() {
  const OrvelSettings& s = orvel_settings;
  char buf[160];
  orvel_print("Option Settings:\n\n");
  orvel_print("Subcommand    Arg  Comment\n");
  orvel_print(std::string(75, '-').append("\n").c_str());
  std::snprintf(buf, sizeof buf, "autoexec      %3s: Autoexec unknown (disables CLI C-like escapes if ON)\n",
                on_off(s.autoexec));
  orvel_print(buf);
  std::snprintf(buf, sizeof buf, "echo          %3s: Echo command and error results\n", on_off(s.echo));
  orvel_print(buf);
  std::snprintf(buf, sizeof buf, "escape        %3s: C-like escapes. (Disabled in CLI by autoexec ON)\n",
                on_off(s.escape));
  orvel_print(buf);
  // The expression row also names the command that flow control uses under the current state.
  std::snprintf(buf, sizeof buf, "expression    %3s: Flow control uses %s\n", on_off(s.expression),
                s.expression ? "[expr]" : "[eval]");
  orvel_print(buf);
  std::snprintf(buf, sizeof buf, "preprocessor  %3s: Macro preprocessor\n", on_off(s.preprocessor));
  orvel_print(buf);
  std::snprintf(buf, sizeof buf, "stacktrace    %3s: Debug stack trace\n", on_off(s.stacktrace));
  orvel_print(buf);
  std::snprintf(buf, sizeof buf, "breakpoint    %3s: Debugging Breakpoints\n", on_off(s.breakpoint));
  orvel_print(buf);
}

// Words are read from argv[2] on; unknown words are ignored without error. For "option echo on
// off", set ends at 0, because the later word wins.
static Keywords read_keywords(int argc, char** argv) {
  Keywords k;
  for (int n = 2; n < argc; n++) {
    const char* w = argv[n];
    if (orvel_iequals(w, "on")) {
      k.set = 1;
    } else if (orvel_iequals(w, "off")) {
      k.set = 0;
    } else if (orvel_iequals(w, "push")) {
      k.push = true;
    } else if (orvel_iequals(w, "pop")) {
      k.pop = true;
    } else if (orvel_iequals(w, "reset")) {
      k.reset = true;
    }
  }
  return k;
}

// Applies the keywords to one setting; the special rules of echo, escape and
// breakpoint follow.
static void apply_keywords(const OptionRow& row, const Keywords& k) {
  OrvelSettings& s = orvel_settings;
  // References into orvel_settings, so the assignments below change the live setting and its save
  // slot directly.
  bool& value = s.*row.value;
  bool& slot = s.saved.*row.slot;
  bool is_breakpoint = row.value == &OrvelSettings::breakpoint;
  // Reset ignores push, pop, on and off given on the same line.
  if (k.reset) {
    if (row.key) orvel_config_read(row.key, value);
    // Resetting echo also rereads the Verbose setting.
    if (row.value == &OrvelSettings::echo) orvel_config_read("Verbose", s.verbose);
    // A reset breakpoint is always on, which the check below then turns into echo and stacktrace
    // on.
    if (is_breakpoint) value = true;
    // Escape and autoexec are kept apart: escape coming back on from reset turns autoexec off.
    if (row.value == &OrvelSettings::escape && value) s.autoexec = false;
  } else {
    // Order is push, then pop, then set. With echo off, "option echo push on" saves off in the
    // slot and then turns echo on; "push pop" leaves the value unchanged.
    if (k.push) slot = value;
    if (k.pop) value = slot;
    if (k.set >= 0) value = k.set == 1;
    // Only an explicit on clears autoexec; a pop that restores escape to on leaves autoexec as it
    // was.
    if (row.value == &OrvelSettings::escape && k.set == 1) s.autoexec = false;
  }
  // Runs on every call for the breakpoint row, even with no keywords, so "option breakpoint" while
  // it is on forces echo and stacktrace on again.
  if (is_breakpoint && value) {
    s.echo = true;
    s.stacktrace = true;
  }
}

// option ?name ?on|off|push|pop|reset ...??
static ReturnCode orvelCommandOption(Interp* i, int argc, char** argv, void*) {
  // Must run before any keyword is applied, so that the first pop has a filled slot to read.
  fill_save_slots();
  if (argc < 2) {
    print_option_table();
    return ORVEL_OK;
  }
  const OptionRow* row = nullptr;
  // The loop keeps going after a match and keeps the last one.
  for (const OptionRow& r : kOptions)
    if (orvel_iequals(argv[1], r.name)) row = &r;
  if (!row) {
    std::string msg = std::string(argv[0]) + ": Unknown option '" + argv[1] + "'\n";
    orvelReport(i, "%s", msg.c_str());
    orvel_set_result(i, msg);
    return ORVEL_ERROR;
  }
  apply_keywords(*row, read_keywords(argc, argv));
  // With keywords given, the result is left untouched; only a bare query sets ON or OFF.
  if (argc == 2) orvel_set_result(i, orvel_settings.*row->value ? "ON" : "OFF");
  return ORVEL_OK;
}

// autoexec ?on|off?
static ReturnCode orvelCommandAutoexec(Interp*, int argc, char** argv, void*) {
  // Any count other than exactly one argument only prints the state, so "autoexec on off" changes
  // nothing.
  if (argc != 2) {
    orvel_print(orvel_settings.autoexec ? "Autoexec is ON\n" : "Autoexec is OFF\n");
    return ORVEL_OK;
  }
  // Only ON, in any case, turns it on; any other word, a misspelling included, turns it off.
  if (orvel_iequals(argv[1], "ON")) {
    orvel_settings.autoexec = true;
    return ORVEL_OK;
  }
  orvel_settings.autoexec = false;
  // Turning autoexec off rereads escape from the same key that an escape reset uses.
  orvel_config_read("BackslashEscapes", orvel_settings.escape);
  return ORVEL_OK;
}

constexpr CommandSpec kOptionCommands[] = {
    {"autoexec", orvelCommandAutoexec},
    {"option", orvelCommandOption},
};

void register_option_commands(Interp* i) {
  orvel_register_table(i, kOptionCommands, std::size(kOptionCommands));
}
