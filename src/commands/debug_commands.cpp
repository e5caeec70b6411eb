// The debugger's commands: trace and watch lists, the debug switch, and the probes
// walk, tokenise, dummy and leakmem.
#include <algorithm>
#include <cinttypes>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/interp.hpp"
#include "core/output.hpp"
#include "core/settings.hpp"
#include "core/subcommand.hpp"
#include "lang/list_model.hpp"
#include "lang/number.hpp"
#include "lang/wildcard.hpp"
#include "platform/platform.hpp"
#include "preproc/preprocessor.hpp"
#include "support/text_format.hpp"


static const std::string kRule(75, '-');

// ---- The name lists behind trace and watch ----

// Adds a name unless the list holds it already.
static void list_add(std::vector<std::string>& names, const char* name) {
  for (const std::string& n : names)
    if (n == name) return;
  names.emplace_back(name);
}

// Removes one name, or every name for "*"; true when the list is empty afterwards.
static bool list_remove(std::vector<std::string>& names, const char* name) {
  if (std::strcmp(name, "*") == 0)
    names.clear();
  else
    std::erase(names, std::string(name));
  return names.empty();
}

// "No traces registered" or one "trace N: 'name'" line per name.
static void list_print(const std::vector<std::string>& names, const char* label, const char* none) {
  if (names.empty()) {
    orvel_print(none);
    return;
  }
  for (size_t k = 0; k < names.size(); k++)
    orvel_print(format_text("%s %i: '", label, static_cast<int>(k)) + names[k] + "'\n");
}

// ---- trace ----

using DebugFn = ReturnCode (*)(Interp* i, int argc, char** argv);

static ReturnCode trace_list(Interp* i, int, char**) {
  list_print(i->breakpoint_names, "trace", "No traces registered\n");
  return ORVEL_OK;
}

static ReturnCode trace_add(Interp* i, int, char** argv) {
  i->breakpoints_on = true;
  list_add(i->breakpoint_names, argv[2]);
  return ORVEL_OK;
}

static ReturnCode trace_remove(Interp* i, int, char** argv) {
  if (list_remove(i->breakpoint_names, argv[2])) i->breakpoints_on = false;
  return ORVEL_OK;
}

// add and remove need the name: a shorter line reaches no row after list.
constexpr SubcommandRow<DebugFn> kTraceSubcommands[] = {
    {"list", trace_list},
    {"add", trace_add, 3},
    {"remove", trace_remove, 3},
};

// trace add name | trace remove name | trace remove * | trace list
static ReturnCode orvelCommandTrace(Interp* i, int argc, char** argv, void*) {
  const SubcommandRow<DebugFn>* row = nullptr;
  switch (orvel_match_subcommand(kTraceSubcommands, argc, argv[1], row)) {
    case SubcommandMatch::found:
      return row->fn(i, argc, argv);
    case SubcommandMatch::too_few_words:
      // Only add and remove come here; another word is an unknown subcommand.
      if (orvel_iequals(argv[1], "add") || orvel_iequals(argv[1], "remove")) return orvelArityError(i, argc, argv);
      break;
    case SubcommandMatch::unknown:
      break;
  }
  orvelReport(i, "%s: Use trace add or trace remove\n", argv[0]);
  return ORVEL_OK;
}

// ---- watch ----

static ReturnCode watch_list(Interp* i, int, char**) {
  list_print(i->watch_names, "watch", "No watches registered\n");
  return ORVEL_OK;
}

static ReturnCode watch_on(Interp* i, int, char**) {
  i->watch_on = true;
  return ORVEL_OK;
}

static ReturnCode watch_off(Interp* i, int, char**) {
  i->watch_on = false;
  return ORVEL_OK;
}

static ReturnCode watch_add(Interp* i, int, char** argv) {
  i->watch_on = true;
  list_add(i->watch_names, argv[2]);
  return ORVEL_OK;
}

static ReturnCode watch_remove(Interp* i, int, char** argv) {
  if (list_remove(i->watch_names, argv[2])) i->watch_on = false;
  return ORVEL_OK;
}

// watch trace pattern ?-nocase? ?-value? ?-halt? ?-line text?
// Prints the variables of the current frame (newest first) whose name, or value with
// -value, matches; with -halt the first match stops the script.
static ReturnCode watch_trace(Interp* i, int argc, char** argv) {
  bool nocase = false, by_value = false, halt = false;
  const char* line = nullptr;
  for (int k = 3; k < argc; k++) {
    if (std::strcmp(argv[k], "-nocase") == 0) nocase = true;
    if (std::strcmp(argv[k], "-value") == 0) by_value = true;
    if (std::strcmp(argv[k], "-halt") == 0) halt = true;
    if (std::strcmp(argv[k], "-line") == 0 && k + 1 < argc) line = argv[++k];
  }
  // The frame's list may change while a line is printed (never here, but a copy
  // costs little and keeps every record alive).
  const std::vector<std::shared_ptr<Var>> vars = i->frame->vars;
  for (auto it = vars.rbegin(); it != vars.rend(); ++it) {
    const Var& v = **it;
    const std::string& value = v.value();
    if (!wildcard_match(by_value ? value : v.name, argv[2], nocase ? 1 : 0)) continue;
    plat::console_set_attr(13);
    // The command word, the line text and the name are written whole; the value is cut.
    if (line)
      orvel_print(std::string(argv[0]) + ": Line " + line + ": '" + v.name + "' -> '" + value.substr(0, 70) + "'");
    else
      orvel_print(std::string(argv[0]) + ": '" + v.name + "' -> '" + (value.empty() ? "<empty>" : value.substr(0, 60)) +
                  "'...");
    if (halt) {
      orvel_print(" (* Break *)\n");
      plat::console_reset();
      orvel_set_result(i, by_value ? value : v.name);
      return ORVEL_STOP;
    }
    orvel_print("\n");
    plat::console_reset();
  }
  return ORVEL_OK;
}

// on, off and list take no name; add, remove and trace need a third word.
constexpr SubcommandRow<DebugFn> kWatchSubcommands[] = {
    {"list", watch_list},          {"on", watch_on},        {"off", watch_off},
    {"add", watch_add, 3},         {"remove", watch_remove, 3}, {"trace", watch_trace, 3},
};

// watch add name | remove name | remove * | list | on | off | trace pattern ?options?
static ReturnCode orvelCommandWatch(Interp* i, int argc, char** argv, void*) {
  const SubcommandRow<DebugFn>* row = nullptr;
  switch (orvel_match_subcommand(kWatchSubcommands, argc, argv[1], row)) {
    case SubcommandMatch::found:
      return row->fn(i, argc, argv);
    case SubcommandMatch::too_few_words:
      if (orvel_iequals(argv[1], "add") || orvel_iequals(argv[1], "remove") || orvel_iequals(argv[1], "trace"))
        return orvelArityError(i, argc, argv);
      break;
    case SubcommandMatch::unknown:
      break;
  }
  return ORVEL_OK;
}

// ---- debug ----

// debug print ?text?: the text (a copy, unescaped when escapes are on) and a line
// feed; nothing while the macro ndebug is defined.
static ReturnCode debug_print(int argc, char** argv) {
  if (!orvel_assertions_enabled) return ORVEL_OK;
  std::string text = argc > 2 ? argv[2] : "";
  if (orvel_settings.escape) orvel_unescape_inplace(text);
  orvel_print(text + "\n");
  return ORVEL_OK;
}

// debug ?on|off? ?-quiet?  or  debug print ?text?
static ReturnCode orvelCommandDebug(Interp* i, int argc, char** argv, void*) {
  if (argc > 1 && orvel_iequals(argv[1], "print")) return debug_print(argc, argv);
  bool quiet = false;
  for (int k = 1; k < argc; k++) {
    if (std::strcmp(argv[k], "-quiet") == 0) quiet = true;
    if (orvel_iequals(argv[k], "on") || orvel_iequals(argv[k], "off")) {
      orvel_settings.debug = orvel_iequals(argv[k], "on");
      quiet = true;
    }
  }
  if (!quiet) orvel_print(orvel_settings.debug ? "Debug is ON\n" : "Debug is OFF\n");
  orvel_set_result(i, orvel_settings.debug ? "1" : "0");
  return ORVEL_OK;
}

// ---- walk ----

// walk ?count? ?-level n?
static ReturnCode orvelCommandWalk(Interp* i, int argc, char** argv, void*) {
  int32_t limit = 0;
  if (argc > 1 && argv[1][0] != '-') limit = std::max<int32_t>(read_int32_decimal(argv[1]), 0);
  CallFrame* frame = i->frame;
  for (int k = 1; k + 1 < argc; k++) {
    if (!orvel_iequals(argv[k], "-level")) continue;
    frame = orvel_frame_at_level(i, std::max<int32_t>(read_int32_decimal(argv[k + 1]), 0));
    break;
  }
  if (!frame) return ORVEL_ERROR;
  plat::console_set_attr(14);
  orvel_print(argv[0] + format_text(": Level %" PRId32 "\n\n", static_cast<int32_t>(frame->level)));
  plat::console_reset();
  plat::console_set_attr(14);
  orvel_print("    Type Address   Name                    Value\n" + kRule + "\n");
  plat::console_reset();
  if (frame->vars.empty()) {
    orvel_print("\n");
    return ORVEL_OK;
  }
  const std::vector<std::shared_ptr<Var>> vars = frame->vars;
  int32_t listed = 0;
  for (auto it = vars.rbegin(); it != vars.rend(); ++it) {
    if (limit > 0 && listed++ >= limit) break;
    const Var& v = **it;
    std::string row = v.is_constant ? std::string("   const") : format_text("%8s", orvel_vartype_name(v.type));
    // Scripts see the address handed out for the record (0 when none was).
    row += format_text(" 0x%x ", v.address);
    row += v.name.size() < 23 ? format_text("%-22.22s ", v.name.c_str()) : format_text("%-20.20s...", v.name.c_str());
    row += format_text("'%-.35s'\n", v.value().c_str());
    orvel_print(row);
  }
  orvel_print("\n");
  return ORVEL_OK;
}

// ---- tokenise, dummy, leakmem ----

// tokenise text
static ReturnCode orvelCommandTokenise(Interp*, int argc, char** argv, void*) {
  if (argc < 2) return ORVEL_ERROR;
  const std::vector<std::string> tokens = list_parse(argv[1], false);
  std::string out = format_text("%" PRId32 " token(s)\n", static_cast<int32_t>(tokens.size())) + kRule + "\n";
  for (size_t k = 0; k < tokens.size(); k++) out += format_text("%i: '", static_cast<int>(k)) + tokens[k] + "'\n";
  orvel_print(out);
  return ORVEL_OK;
}

// dummy ?word ...? ?-return? ?-list?
static ReturnCode orvelCommandDummy(Interp* i, int argc, char** argv, void*) {
  if (orvel_has_word(argc, argv, 1, "-return")) {
    std::string out;
    for (int k = 1; k < argc; k++) {
      if (std::strcmp(argv[k], "-return") != 0) out += argv[k];
      if (k < argc - 1) out += ' ';
    }
    orvel_set_result(i, out);
    return ORVEL_OK;
  }
  if (orvel_has_word(argc, argv, 1, "-list")) {
    orvel_set_result(i, list_form(argv + 1, static_cast<size_t>(argc - 1)));
    return ORVEL_OK;
  }
  std::string out = "Enter: [" + std::string(argv[0]) + format_text("] argc == %i\n", argc);
  for (int k = 0; k < argc; k++) out += format_text("\t%i='", k) + argv[k] + "'\n";
  orvel_print(out);
  orvel_set_result_int(i, argc);
  return static_cast<ReturnCode>(i->last_bracket_code);
}

// The largest block leakmem hands out: a leak probe needs no more, and a script must
// not make the process take gigabytes it never gives back. A larger size fails as a
// refused allocation does.
constexpr int32_t kLeakMemLimit = 64 * 1024 * 1024;

// leakmem ?bytes?
// The block is never released, on purpose, so that leak detectors have something
// to find. (The sanitizer test run suppresses this one allocation by name.)
static ReturnCode orvelCommandLeakMem(Interp* i, int argc, char** argv, void*) {
  int32_t bytes = argc > 1 ? read_int32_decimal(argv[1]) : 8192;
  if (bytes < 1) bytes = 1;
  void* block = bytes <= kLeakMemLimit ? std::malloc(static_cast<size_t>(bytes)) : nullptr;
  if (!block) {
    orvelReport(i, "%s: Cannot allocate %" PRId32 " bytes\n", argv[0], bytes);
    return ORVEL_ERROR;
  }
  // One byte written keeps the compiler from dropping an allocation nobody reads.
  static_cast<volatile char*>(block)[0] = 0;
  return ORVEL_OK;
}

constexpr CommandSpec kDebugCommands[] = {
    {"debug", orvelCommandDebug},
    {"dummy", orvelCommandDummy},
    {"leakmem", orvelCommandLeakMem},
    {"tokenise", orvelCommandTokenise},
    {"trace", orvelCommandTrace, 2, 0},
    {"walk", orvelCommandWalk},
    {"watch", orvelCommandWatch, 2, 0},
};

void register_debug_commands(Interp* i) { orvel_register_table(i, kDebugCommands, std::size(kDebugCommands)); }
