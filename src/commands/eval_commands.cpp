// Commands that re-enter the evaluator or inspect the command table.
#include <cstring>
#include <string>

#include "core/interp.hpp"
#include "lang/wildcard.hpp"

// eval arg ?arg ...?
static ReturnCode orvelCommandEval(Interp* i, int argc, char** argv, void*) {
  // One plain word is the script itself, run from the word's value.
  if (argc == 2 && argv[1][0] && argv[1][0] != '{') return orvel_eval_word(i, argv, 1);
  // The words are joined with single spaces. A word that opens with a brace adds only the text
  // between that brace and its matching close, with nesting counted, so "{puts {a}}" adds "puts
  // {a}". Without a matching close it adds everything after the opening brace.
  std::string text;
  for (int k = 1; k < argc; k++) {
    std::string_view a(argv[k]);
    if (!text.empty()) text += ' ';
    if (!a.empty() && a[0] == '{') {
      int depth = 0;
      size_t close = a.size();
      for (size_t j = 0; j < a.size(); j++) {
        if (a[j] == '{') depth++;
        if (a[j] == '}' && --depth == 0) {
          close = j;
          break;
        }
      }
      text.append(a.substr(1, close > 0 ? close - 1 : 0));
    } else {
      text.append(a);
    }
  }
  // Nothing is evaluated when the joined text is empty (for example a lone "{}"); the result is
  // cleared instead.
  if (text.empty()) {
    orvel_set_result(i, "");
    return ORVEL_OK;
  }
  return orvelEval(i, text.c_str(), 0, 0);
}

// concat ?arg ...?
static ReturnCode orvelCommandConcat(Interp* i, int argc, char** argv, void*) {
  // Spaces and tabs are trimmed from both ends of each word. A word that is all blanks still gets
  // its separating space, so " a ", "  ", "b" gives "a  b".
  std::string out;
  for (int k = 1; k < argc; k++) {
    std::string_view a(argv[k]);
    size_t b = a.find_first_not_of(" \t");
    size_t e = a.find_last_not_of(" \t");
    a = b == std::string_view::npos ? std::string_view() : a.substr(b, e - b + 1);
    if (k > 1) out += ' ';
    out.append(a);
  }
  orvel_set_result(i, out);
  return ORVEL_OK;
}

// is_command name
static ReturnCode orvelCommandIsCommand(Interp* i, int, char** argv, void*) {
  orvel_set_result(i, orvelGetCommand(i, argv[1]) ? "1" : "0");
  return ORVEL_OK;
}

// Names are space-separated in the table's order and are not braced. With procs_only, only
// commands whose flags equal 1 are kept. A pattern is matched with the flag 1, as callers
// elsewhere pass for -nocase.
static ReturnCode list_commands(Interp* i, int argc, char** argv, bool procs_only) {
  std::string out;
  const char* pattern = argc > 1 ? argv[1] : nullptr;
  for (const Command& c : i->commands) {
    if (procs_only && c.flags != 1) continue;
    if (pattern && !wildcard_match(c.name.c_str(), pattern, 1)) continue;
    if (!out.empty()) out += ' ';
    out += c.name;
  }
  orvel_set_result(i, out);
  return ORVEL_OK;
}

// commands ?pattern?
static ReturnCode orvelCommandCommands(Interp* i, int argc, char** argv, void*) {
  return list_commands(i, argc, argv, false);
}

// procs ?pattern?
static ReturnCode orvelCommandProcs(Interp* i, int argc, char** argv, void*) {
  return list_commands(i, argc, argv, true);
}

// Gives the index of the close character that balances the open character at open, counting nested
// pairs, or npos when the text ends first.
static size_t matching(std::string_view s, size_t open, char o, char c) {
  int depth = 0;
  for (size_t k = open; k < s.size(); k++) {
    if (s[k] == o) depth++;
    if (s[k] == c && --depth == 0) return k;
  }
  return std::string_view::npos;
}

// Space, tab and parentheses count as name characters, so an unbraced "$a b" reads the name
// through the space.
static bool is_subst_name_char(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ' ' ||
         c == '\t' || c == ':' || c == '&' || c == '_' || c == '.' || c == '(' || c == ')';
}

// subst ?-nobackslashes? ?-nocommands? ?-novariables? text
static ReturnCode orvelCommandSubst(Interp* i, int argc, char** argv, void*) {
  bool nobs = false, nocmd = false, novar = false;
  const char* text = nullptr;
  // Only the last non-option word is kept as the text; earlier ones are overwritten.
  for (int k = 1; k < argc; k++) {
    if (std::strcmp(argv[k], "-nobackslashes") == 0)
      nobs = true;
    else if (std::strcmp(argv[k], "-nocommands") == 0)
      nocmd = true;
    else if (std::strcmp(argv[k], "-novariables") == 0)
      novar = true;
    else
      text = argv[k];
  }
  if (!text) {
    orvel_set_result(i, "");
    return ORVEL_OK;
  }
  std::string_view s(text);
  std::string out;
  for (size_t k = 0; k < s.size();) {
    char c = s[k];
    // A '$' as the final character fails the length test and is copied as is. A braced reference
    // keeps its braces in ref. If the brace is never closed, next runs past the end and the loop
    // stops.
    if (c == '$' && !novar && k + 1 < s.size()) {
      std::string ref;
      size_t next;
      bool braced = s[k + 1] == '{';
      if (braced) {
        size_t close = matching(s, k + 1, '{', '}');
        if (close == std::string_view::npos) close = s.size();
        ref = "$" + std::string(s.substr(k + 1, close - k));
        next = close + 1;
      } else {
        size_t e = k + 1;
        while (e < s.size() && is_subst_name_char(s[e])) e++;
        // Example: "x$-y" gives "xy".
        if (e == k + 1) {  // no name: both characters are dropped
          k += 2;
          continue;
        }
        ref = std::string(s.substr(k, e - k));
        next = e;
      }
      std::string value;
      // The report names the variable without its '$', and the partial output is discarded.
      if (!orvelResolveRef(i, ref.c_str(), value)) {
        orvelReport(i, "%s: Variable '%s' not found\n", "subst", ref.c_str() + 1);
        orvel_set_result(i, "");
        return ORVEL_ERROR;
      }
      // Every value is unescaped except a braced reference under -nobackslashes.
      if (!(braced && nobs)) orvel_unescape_inplace(value);
      out += value;
      k = next;
      continue;
    }
    // A '[' after a backslash is copied literally, and the backslash before it stays in the
    // output.
    if (c == '[' && !nocmd && !(k > 0 && s[k - 1] == '\\')) {
      size_t close = matching(s, k, '[', ']');
      if (close == std::string_view::npos) close = s.size();
      std::string cmd(s.substr(k + 1, close - k - 1));
      ReturnCode rc = orvelEval(i, cmd.c_str(), 0, 0);
      // Any code other than OK, RETURN or CONTINUE ends substitution with an empty result.
      if (rc != ORVEL_OK && rc != ORVEL_RETURN && rc != ORVEL_CONTINUE) {
        orvel_set_result(i, "");
        return ORVEL_ERROR;
      }
      out += orvel_result(i);
      k = close + 1;
      continue;
    }
    out += c;
    k++;
  }
  orvel_set_result(i, out);
  return ORVEL_OK;
}

constexpr CommandSpec kEvalCommands[] = {
    {"commands", orvelCommandCommands}, {"concat", orvelCommandConcat}, {"eval", orvelCommandEval, 2, 0},
    {"is_command", orvelCommandIsCommand, 2, 2}, {"procs", orvelCommandProcs}, {"subst", orvelCommandSubst, 2, 0},
};

// Adds the six commands of kEvalCommands to the interpreter.
void register_eval_commands(Interp* i) {
  orvel_register_table(i, kEvalCommands, std::size(kEvalCommands));
}
