// Interpreter settings and standard globals: the configuration file reader,
// orvelSetGlobals and orvelFreeInterp.
#include "core/settings.hpp"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <string_view>

#include "core/interp.hpp"
#include "core/array.hpp"
#include "lang/path_escape.hpp"
#include "platform/platform.hpp"

// The date the library was configured, "YYYY/MM/DD@HH:MM:SS" (a generated source).
extern const char orvel_build_date[];

// ---- Configuration file ----

static std::string_view trim(std::string_view s, std::string_view set) {
  // Returns an empty view when every character of s is in set; otherwise both ends are cut, e.g.
  // trim("  ab \t", " \t") gives b = 2, e = 3 and so "ab".
  size_t b = s.find_first_not_of(set);
  if (b == std::string_view::npos) return {};
  size_t e = s.find_last_not_of(set);
  return s.substr(b, e - b + 1);
}

// Opens and scans the file again on each call and looks only inside sections named Config,
// compared case-insensitively. The first line whose key matches decides: yes, 1 or true give true,
// no, 0 or false give false. value is written only when the result is true. A missing path, a null
// key, a file that cannot be opened or an absent key all give false.
bool orvel_config_read(const char* key, bool& value) {
  if (orvel_settings.config_path.empty() || !key) return false;
  std::ifstream in(orvel_settings.config_path, std::ios::binary);
  if (!in) return false;
  bool in_section = false;
  std::string line;
  while (std::getline(in, line)) {
    std::string_view l = trim(line, " \t\r\n");
    // Blank lines and lines that begin with ';' or '#' are comments and never end a section.
    if (l.empty() || l[0] == ';' || l[0] == '#') continue;
    if (l[0] == '[') {
      size_t close = l.find(']');
      // The name runs up to the first ']', or to the end of the line if there is none, so "[
      // config ]" trims to "config" and opens the section.
      std::string_view name = l.substr(1, close == std::string_view::npos ? l.size() - 1 : close - 1);
      in_section = orvel_iequals(trim(name, " \t"), "Config");
      continue;
    }
    if (!in_section) continue;
    size_t eq = l.find('=');
    if (eq == std::string_view::npos || !orvel_iequals(trim(l.substr(0, eq), " \t"), key)) continue;
    // Quotes and semicolons are cut from both ends of the value, so a value written as "yes";
    // reads as yes.
    std::string_view v = trim(l.substr(eq + 1), " \t\"';");
    if (orvel_iequals(v, "yes") || v == "1" || orvel_iequals(v, "true")) {
      value = true;
      return true;
    }
    if (orvel_iequals(v, "no") || v == "0" || orvel_iequals(v, "false")) {
      value = false;
      return true;
    }
    // A matching key with any other value ends the search, so a later line with the same key is
    // never read.
    return false;
  }
  return false;
}

// ---- Standard globals ----

std::string orvel_build_date_text(const char* stamp) {
  // Replaces the two month digits with an abbreviation, e.g. "YYYY/03/DD@HH:MM:SS" becomes
  // "YYYY/Mar/DD@HH:MM:SS". A stamp of another shape comes back unchanged, and a null stamp
  // becomes "".
  static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  std::string s = stamp ? stamp : "";
  if (s.size() < 8 || s[4] != '/' || s[7] != '/') return s;
  // The month is computed before the digits are checked, but it is only used once the next line
  // has accepted both digits.
  int month = (s[5] - '0') * 10 + (s[6] - '0');
  if (s[5] < '0' || s[5] > '9' || s[6] < '0' || s[6] > '9' || month < 1 || month > 12) return s;
  return s.substr(0, 5) + kMonths[month - 1] + s.substr(7);
}

// The names orvelFreeInterp removes besides the error variables.
static const char* const kStandardGlobals[] = {
    "exe_name",  "argc",     "argv0", "argv",  "env",  "tcl_precision", "tcl_version",
    "tcl_config", "tcl_threaded", "tcl_cli", "tcl_date", "win64", "NAN", "pi",
    "qbf",       "eof",      "true",  "false", "autoexec_ran", "tcl_cgi"};

static void set_constant(Interp* i, const char* name, const std::string& value) {
  orvelSetConst(i, name, value.c_str(), 1, 1);
}

// Fills a global array through the array layer and makes it a protected constant.
// fill calls put(key, value) with
// NUL-terminated texts; elements after the first go straight into the array found.
template <typename Fill>
static void make_constant_array(Interp* i, const char* name, Fill fill) {
  // Clears is_constant on an existing variable first so the writes below can replace its elements.
  // The first put creates the array by name. Once that succeeds, later puts write straight into
  // the Var found. If the first write fails, the next put tries by name again. The variable is
  // then marked constant and protected, even when fill put nothing into it.
  if (Var* old = orvelGetVar(i, name, 0)) old->is_constant = 0;
  Var* array = nullptr;
  fill([&](const char* key, const char* value) {
    if (array) {
      orvel_element_write_in(i, array, key, value);
      return;
    }
    if (orvel_element_write(i, name, key, value) == ORVEL_OK)
      array = orvelGetVar(i, name, 0);
  });
  if (Var* v = orvelGetVar(i, name, 0)) {
    v->is_constant = 1;
    v->is_protected = 1;
  }
}

// Whether double_backslashes changes a text (it escapes exactly these characters).
static bool needs_escapes(std::string_view text) {
  // Lets env values that contain none of these characters be passed as they are, without building
  // an escaped copy.
  for (char c : text)
    if (c == '\\' || c == '$' || c == '[' || c == ']' || c == '{' || c == '}') return true;
  return false;
}

// Makes the global frame current so every set below lands in global scope, and restores the
// caller's frame at the end. Does nothing when there is no interpreter or no global frame.
void orvelSetGlobals(Interp* i, int argc, char** argv) {
  if (!i || !i->global) return;
  CallFrame* saved = i->frame;
  i->frame = i->global.get();

  std::string exe = plat::exe_path();
  if (!exe.empty()) set_constant(i, "exe_name", double_backslashes(exe));
  if (argc > 0 && argv) {
    // Counts and lists only the words after argv[0]. For {prog, a.tcl, x}, argc is "2", argv0 is
    // "a.tcl", argv(0) is "a.tcl" and argv(1) is "x". A null entry becomes "".
    set_constant(i, "argc", std::to_string(argc - 1));
    set_constant(i, "argv0", argc > 1 && argv[1] ? argv[1] : "");
    make_constant_array(i, "argv", [&](auto put) {
      for (int k = 1; k < argc; k++)
        put(std::to_string(k - 1).c_str(), double_backslashes(argv[k] ? argv[k] : "").c_str());
    });
  } else {
    set_constant(i, "argc", "0");
    set_constant(i, "argv0", "");
  }
  make_constant_array(i, "env", [&](auto put) {
    std::string key;
    // An entry with no '=' or with '=' first is skipped; the key ends at the first '=', so "A=b=c"
    // gives key A and value b=c.
    for (const char* const* e = plat::env_block(); e && *e; e++) {
      const char* eq = std::strchr(*e, '=');
      if (!eq || eq == *e) continue;
      key.assign(*e, static_cast<size_t>(eq - *e));
      const char* value = eq + 1;
      if (needs_escapes(value))
        put(key.c_str(), double_backslashes(value).c_str());
      else
        put(key.c_str(), value);
    }
  });
  set_constant(i, "tcl_precision", "2");
  set_constant(i, "tcl_version", "1.26");
  if (!orvel_settings.config_path.empty())
    set_constant(i, "tcl_config", double_backslashes(orvel_settings.config_path));
  set_constant(i, "tcl_threaded", "0");
  set_constant(i, "tcl_cli", "0");
  set_constant(i, "tcl_date", orvel_build_date_text(orvel_build_date));
  // The process is 64-bit.
  set_constant(i, "win64", "True");
  set_constant(i, "NAN", "-1.#IND00000000000");
  set_constant(i, "pi", "3.14159265358979323");
  set_constant(i, "qbf", "The quick brown fox jumps over the lazy dog");
  set_constant(i, "eof", "-1");
  set_constant(i, "true", "1");
  set_constant(i, "false", "0");
  // These two are set as plain globals, not constants, so scripts can assign them.
  orvel_set_global(i, "autoexec_ran", "0");
  orvel_set_global(i, "tcl_cgi", "0");

  i->frame = saved;
}

// Empties the global frame in two steps. It first removes each standard global and error variable,
// dropping its table and stack before the removal. It then clears whatever variables remain and
// signals changed(). After that it empties the command table, clears the result and resets the
// whole Interp to its default state.
void orvelFreeInterp(Interp* i) {
  if (!i) return;
  if (CallFrame* g = i->global.get()) {
    auto remove = [g](const char* name) {
      if (auto v = g->find(name)) {
        v->table.reset();
        v->stack.reset();
        g->remove(v.get());
      }
    };
    for (const char* name : kStandardGlobals) remove(name);
    for (const char* name : {"errorCode", "errorInfo", "errorLine", "errorMsg"}) remove(name);
    g->vars.clear();
    g->changed();
  }
  // Procedure definitions go with their command records.
  i->commands.clear();
  orvel_command_generation++;
  orvel_result_clear(i);
  *i = Interp();
}
