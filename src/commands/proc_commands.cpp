// The procedure commands: proc, return, apply, alias, rename, undef, clearprocs,
// defined and call.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "commands/function_names.hpp"
#include "core/interp.hpp"
#include "core/output.hpp"
#include "core/settings.hpp"
#include "lang/list_model.hpp"
#include "lang/number.hpp"
#include "lang/wildcard.hpp"
#include "platform/platform.hpp"

// Drops one leading "::": "::foo" becomes "foo", while ":foo" is left unchanged.
static std::string_view strip_global(std::string_view n) {
  if (n.size() >= 2 && n[0] == ':' && n[1] == ':') n.remove_prefix(2);
  return n;
}

// proc name args body
static ReturnCode orvelCommandProc(Interp* i, int, char** argv, void*) {
  // argv[0] is passed along as the command name used in messages, followed by name, argument list
  // and body.
  return orvel_define_proc(i, argv[0], argv[1], argv[2], argv[3]);
}

// A word's position in this table is the code that code_of returns, so "error" gives 1 and "break"
// gives 3.
static const char* const kCodeWords[] = {"ok",   "error", "return", "break",  "continue",
                                         "exit", "stop",  "goto",   "defined"};

// A word not in the table is parsed as a decimal number, so "7" gives code 7.
static int code_of(const char* word) {
  for (int k = 0; k < 9; k++)
    if (orvel_iequals(word, kCodeWords[k])) return k;
  return read_int32_decimal(word);
}

// return ?value? ?-code code?
static ReturnCode orvelCommandReturn(Interp* i, int argc, char** argv, void*) {
  const char* value = "";
  const char* code_word = nullptr;
  // Two orders are accepted: "return -code break x" gives result x with code 3, and "return x
  // -code break" gives the same. With no -code, the code is return.
  if (argc > 1 && std::strcmp(argv[1], "-code") == 0) {
    code_word = argc > 2 ? argv[2] : nullptr;
    value = argc > 3 ? argv[3] : "";
  } else {
    if (argc > 1) value = argv[1];
    if (argc > 2 && std::strcmp(argv[2], "-code") == 0) code_word = argc > 3 ? argv[3] : nullptr;
  }
  orvel_set_result(i, value);
  // A "-code" without its word leaves the code at return.
  return static_cast<ReturnCode>(code_word ? code_of(code_word) : ORVEL_RETURN);
}

// apply {args body ?namespace?} ?arg ...?
static ReturnCode orvelCommandApply(Interp* i, int argc, char** argv, void*) {
  // The lambda must parse as a list of two or three elements: arguments, body and an optional
  // namespace.
  std::vector<std::string> lambda = list_parse(argv[1]);
  if (lambda.size() != 2 && lambda.size() != 3) {
    orvelReport(i, "apply: 1st argument must be a list pair ?namespace?\n");
    return ORVEL_ERROR;
  }
  // The temporary proc gets a fresh guid for its name, prefixed "ns::" when a namespace is given.
  std::string name = orvel_new_guid();
  if (lambda.size() == 3) name = lambda[2] + "::" + name;
  ReturnCode rc = orvel_define_proc(i, argv[0], name.c_str(), lambda[0].c_str(), lambda[1].c_str());
  if (rc != ORVEL_OK) return rc;
  // The call words are rebuilt with the temporary name in place of argv[0] and argv[1]. For "apply
  // {x body} 5" (argc 3), the words are name and "5", count 2, followed by a null end marker.
  std::vector<char*> words;
  words.push_back(name.data());
  for (int k = 2; k < argc; k++) words.push_back(argv[k]);
  words.push_back(nullptr);
  rc = orvel_invoke(i, orvelGetCommand(i, name.c_str()), argc - 1, words.data());
  // The temporary proc is removed whatever the invocation returned; if removal fails, that error
  // replaces the lambda's code.
  if (!orvelUnregisterCommand(i, name.c_str())) {
    orvelReport(i, "apply: Failed to undefine temporary proc %s\n", name.c_str());
    return ORVEL_ERROR;
  }
  // A return inside the lambda ends the lambda, not the script that applied it.
  return rc == ORVEL_RETURN ? ORVEL_OK : rc;
}

// alias newname existing
static ReturnCode orvelCommandAlias(Interp* i, int, char** argv, void*) {
  // Checks run in order: the target exists, the new name is free, and the target has a handler.
  Command* c = orvelGetCommand(i, argv[2]);
  if (!c) {
    orvelReport(i, "%s: Command '%s' not found\n", "alias", argv[2]);
    return ORVEL_ERROR;
  }
  if (orvelGetCommand(i, argv[1])) {
    orvelReport(i, "alias: Alias '%s' already exists\n", argv[1]);
    return ORVEL_ERROR;
  }
  if (!c->handler) {
    orvelReport(i, "%s: Error retrieving '%s'\n", "alias", argv[2]);
    return ORVEL_ERROR;
  }
  // An alias of a procedure shares its definition.
  std::string n(strip_global(argv[1]));
  // The copy is registered under the name with a leading "::" stripped; a nonzero return means
  // failure.
  if (orvel_register_copy(i, n.c_str(), *c) != 0) {
    orvelReport(i, "alias: Failed to register '%s' as alias for '%s'\n", argv[1], argv[2]);
    return ORVEL_ERROR;
  }
  return ORVEL_OK;
}

// Refuses to touch a running procedure; true when the name is free to change.
static bool check_inactive(Interp* i, const char* cmd, const char* verb, const char* name, bool report) {
  int active = orvelActiveProc(i, name);
  if (active && report) {
    if (active == 1)
      orvelReport(i, "%s: Can't %s the active proc '%s'\n", cmd, verb, name);
    else
      orvelReport(i, "%s: Can't %s active proc's parent: '%s'\n", cmd, verb, name);
  }
  return active == 0;
}

// Output appears only in debug or verbose mode and never touches the result.
static void print_direct(const std::string& s) {
  if (orvel_settings.debug || orvel_settings.verbose) orvel_print(s);
}

// rename old new ?-nocomplain?
static ReturnCode orvelCommandRename(Interp* i, int argc, char** argv, void*) {
  bool nocomplain = false;
  for (int k = 3; k < argc; k++)
    if (std::strcmp(argv[k], "-nocomplain") == 0) nocomplain = true;
  // The active check comes before the lookup, so it applies even to a name that turns out not to
  // exist.
  if (!check_inactive(i, argv[0], "rename", argv[1], true)) return ORVEL_ERROR;
  Command* c = orvelGetCommand(i, argv[1]);
  std::string to(strip_global(argv[2]));
  // Succeeds when the old name exists and the new name is either empty or unused. An empty new
  // name deletes the command; an existing target name fails.
  if (c && (to.empty() || !orvelGetCommand(i, to.c_str()))) {
    if (to.empty()) {
      orvelUnregisterCommand(i, argv[1]);
    } else {
      // The name is changed in place, and the command list is re-sorted afterwards.
      c->name = to;
      orvel_resort_commands(i);
    }
    orvel_set_result(i, "1");
    return ORVEL_OK;
  }
  // Failure always gives result 0 and an error; -nocomplain only suppresses the message, which
  // prints only in debug or verbose mode anyway.
  orvel_set_result(i, "0");
  if (!nocomplain) {
    char buf[300];
    std::snprintf(buf, sizeof buf, "%s: Command %.200s not found\n", argv[0], argv[1]);
    print_direct(buf);
  }
  return ORVEL_ERROR;
}

// undef name ?name ...? ?-proc? ?-glob pattern? ?-nocomplain?
static ReturnCode orvelCommandUndef(Interp* i, int argc, char** argv, void*) {
  int last = argc;
  // -nocomplain is recognised only as the last word.
  bool nocomplain = std::strcmp(argv[argc - 1], "-nocomplain") == 0;
  if (nocomplain) last--;
  bool procs_only = false, glob = false;
  std::string pattern;
  for (int k = 1; k < last; k++) {
    if (std::strcmp(argv[k], "-proc") == 0) procs_only = true;
    if (std::strcmp(argv[k], "-glob") == 0) {
      glob = true;
      // -glob takes the next word as its pattern; with none left, the pattern is empty, which is
      // an error below.
      pattern = k + 1 < last ? argv[++k] : "";
    }
  }
  if (glob) {
    if (pattern.empty()) {
      orvelReport(i, "%s: -glob requires a filter argument\n", argv[0]);
      return ORVEL_ERROR;
    }
    std::vector<std::string> names;
    // Matching names are collected first and removed afterwards, so unregistering does not change
    // i->commands while it is being iterated. With -proc, only commands whose flags equal 1 are
    // taken.
    for (const Command& c : i->commands)
      if ((!procs_only || c.flags == 1) && wildcard_match(c.name, pattern, 1)) names.push_back(c.name);
    std::vector<std::string> removed;
    for (const std::string& n : names) {
      // An active proc is skipped under -nocomplain; otherwise the result lists the names removed
      // so far and the command fails.
      if (!check_inactive(i, argv[0], "undef", n.c_str(), !nocomplain)) {
        if (nocomplain) continue;
        orvel_set_result(i, list_form(removed));
        return ORVEL_ERROR;
      }
      if (orvelUnregisterCommand(i, n.c_str())) removed.push_back(n);
    }
    orvel_set_result(i, list_form(removed));
    return ORVEL_OK;
  }
  // Without -glob, every word except -proc is taken as a name to remove.
  for (int k = 1; k < last; k++) {
    const char* name = argv[k];
    if (std::strcmp(name, "-proc") == 0) continue;
    if (!check_inactive(i, argv[0], "undef", name, !nocomplain)) {
      if (nocomplain) continue;
      return ORVEL_ERROR;
    }
    // A name that fails to unregister is an error unless -nocomplain is set.
    if (!orvelUnregisterCommand(i, name) && !nocomplain) {
      std::string msg = std::string("undef: Error unregistering proc '") + name + "'\n";
      orvelReport(i, "%s", msg.c_str());
      orvel_set_result(i, msg);
      return ORVEL_ERROR;
    }
  }
  return ORVEL_OK;
}

// clearprocs ?pattern? ?-nocomplain?
static ReturnCode orvelCommandClearprocs(Interp* i, int argc, char** argv, void*) {
  // The pattern defaults to "*"; argv[1] is the pattern unless it is -nocomplain.
  bool nocomplain = argc > 1 && std::strcmp(argv[argc - 1], "-nocomplain") == 0;
  std::string pattern = argc > 1 && std::strcmp(argv[1], "-nocomplain") != 0 ? argv[1] : "*";
  std::vector<std::string> names;
  for (const Command& c : i->commands)
    if (c.flags == 1 && wildcard_match(c.name, pattern, 1)) names.push_back(c.name);
  long removed = 0;
  for (std::string& n : names) {
    std::string w0 = "rename", w2, w3 = "-nocomplain";
    // Each proc is removed by calling rename with an empty new name, so active procs are refused
    // by the same check. The word count is 4 when -nocomplain is passed on, otherwise 3.
    char* words[] = {w0.data(), n.data(), w2.data(), nocomplain ? w3.data() : nullptr, nullptr};
    if (orvelCommandRename(i, nocomplain ? 4 : 3, words, nullptr) == ORVEL_OK) removed++;
  }
  // The result is how many renames succeeded.
  orvel_set_result_int(i, removed);
  return ORVEL_OK;
}

// defined -funct checks these names by exact, case-sensitive match.
const char* const kExprFunctionNames[kFunctionCount] = {
    "abs",   "acos",     "asin", "atan", "bool",  "ceil",    "decr",  "div",   "cos",   "cosh",
    "degrees", "double", "exp",  "fib",  "fix",   "floor",   "fmod",  "fraction", "hypot", "incr",
    "int",   "integral", "log",  "log10", "max",  "min",     "mul",   "pow",   "rand",  "rnd",
    "round", "sgn",      "sin",  "sinh", "sqr",   "sqrt",    "srand", "tan",   "tanh",  "wide",
};

// defined name ?-proc? ?-command? ?-funct?
static ReturnCode orvelCommandDefined(Interp* i, int argc, char** argv, void*) {
  bool want_proc = false, want_command = false, want_funct = false;
  for (int k = 2; k < argc; k++) {
    if (std::strcmp(argv[k], "-proc") == 0) want_proc = true;
    if (std::strcmp(argv[k], "-command") == 0) want_command = true;
    if (std::strcmp(argv[k], "-funct") == 0) want_funct = true;
  }
  bool yes = false;
  // -funct takes priority: when it is given, the command list is not consulted.
  if (want_funct) {
    for (const char* f : kExprFunctionNames)
      if (std::strcmp(f, argv[1]) == 0) yes = true;
  } else {
    Command* c = orvelGetCommand(i, argv[1]);
    // -proc requires flags equal to 1 and -command requires any other value, so giving both always
    // yields 0.
    yes = c && (!want_proc || c->flags == 1) && (!want_command || c->flags != 1);
  }
  orvel_set_result(i, yes ? "1" : "0");
  return ORVEL_OK;
}

// call name ?arg ...?
static ReturnCode orvelCommandCall(Interp* i, int argc, char** argv, void*) {
  Command* c = orvelGetCommand(i, argv[1]);
  // A procedure is invoked with the arguments shifted by one word. Every code other than error,
  // return and break included, becomes OK.
  if (c && c->flags == 1) return orvel_invoke(i, c, argc - 1, argv + 1) == ORVEL_ERROR ? ORVEL_ERROR : ORVEL_OK;
  std::string text;
  // Any other command, or an unknown name, has its words joined with single spaces and evaluated
  // again as a script.
  for (int k = 1; k < argc; k++) {
    if (k > 1) text += ' ';
    text += argv[k];
  }
  // The joined text can be empty only when the name and all arguments are empty.
  if (text.empty()) {
    orvelReport(i, "call: Error calling command\n");
    return ORVEL_ERROR;
  }
  return orvelEval(i, text.c_str(), 0, 0);
}

constexpr CommandSpec kProcCommands[] = {
    {"alias", orvelCommandAlias, 3, 0},
    {"apply", orvelCommandApply, 3, 0},
    {"call", orvelCommandCall, 2, 0},
    {"clearprocs", orvelCommandClearprocs},
    {"defined", orvelCommandDefined, 2, 0},
    {"proc", orvelCommandProc, 4, 0},
    {"rename", orvelCommandRename, 3},
    {"return", orvelCommandReturn, 0, 4},
    {"undef", orvelCommandUndef, 2, 0},
};

void register_proc_commands(Interp* i) {
  orvel_register_table(i, kProcCommands, std::size(kProcCommands));
}
