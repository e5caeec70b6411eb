// Variable utilities: swap, type, is_empty, is_active, is_array, is_list, unwrap,
// empty, chain, enum, cset and sysfree.
#include <cstdio>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/array.hpp"
#include "core/output.hpp"
#include "core/interp.hpp"
#include "lang/list_model.hpp"
#include "lang/number.hpp"
#include "support/hash_table.hpp"
#include "support/stack.hpp"

namespace {

// Predicate commands end here, setting "1" or "0" and always returning ORVEL_OK, so a false answer
// is never an error.
ReturnCode truth(Interp* i, bool yes) {
  orvel_set_result(i, yes ? "1" : "0");
  return ORVEL_OK;
}

// swap name1 name2: the two records exchange their names.
ReturnCode orvelCommandSwap(Interp* i, int, char** argv, void*) {
  // Both names are looked up before the check so the message can name the missing one; when both
  // are missing, the first name is given.
  Var* a = orvelGetVar(i, argv[1], -1);
  Var* b = orvelGetVar(i, argv[2], -1);
  if (!a || !b) {
    orvel_print(std::string(argv[0]) + ": '" + (a ? argv[2] : argv[1]) + "' not found\n");
    return ORVEL_ERROR;
  }
  // A constant flag on either record, or the VT_CONST type, blocks the swap.
  if (a->is_constant || b->is_constant || a->type == VT_CONST || b->type == VT_CONST) {
    orvel_print(std::string(argv[0]) + ": Can't swap const values\n");
    return ORVEL_ERROR;
  }
  // Only the names move; each record keeps its value, type and flags, so to scripts the two
  // variables seem to trade every property at once.
  std::swap(a->name, b->name);
  // The frames are marked changed because their names now lead to different records; the global
  // frame is marked as well when it is not the current one.
  i->frame->changed();
  if (i->global && i->global.get() != i->frame) i->global->changed();
  return ORVEL_OK;
}

// type name-or-value ?-var?
ReturnCode orvelCommandType(Interp* i, int argc, char** argv, void*) {
  // -var matters only when no variable exists: it answers "undefined" instead of typing the word
  // as a value.
  bool by_name = argc > 2 && std::strcmp(argv[2], "-var") == 0;
  Var* v = orvelGetVar(i, argv[1], -1);
  if (v) {
    // Structured types answer with their type name, prefixed by "const " when flagged; auto,
    // unknown and list variables fall through to typing their value text.
    switch (v->type) {
      case VT_CONST:
      case VT_ARRAY:
      case VT_STRUCT:
      case VT_FIELD:
      case VT_POINTER:
      case VT_VARIANT:
      case VT_DICTIONARY:
      case VT_STACK:
        orvel_set_result(i, std::string(v->is_constant ? "const " : "") + orvel_vartype_name(v->type));
        return ORVEL_OK;
      case VT_AUTO:
      case VT_UNKNOWN:
      case VT_LIST:
        break;
    }
    // A constant plain variable answers just "const", without its value being typed.
    if (v->is_constant) {
      orvel_set_result(i, "const");
      return ORVEL_OK;
    }
  } else if (by_name) {
    orvel_set_result(i, "undefined");
    return ORVEL_OK;
  }
  // Without a variable of that name the word itself is typed, so "type 42" types the text "42"
  // when no variable 42 exists.
  std::string text = v ? v->value() : std::string(argv[1]);
  const char* kind = value_type_name(text.c_str());
  orvel_set_result(i, kind && kind[0] ? kind : "undefined");
  return ORVEL_OK;
}

// is_empty name
ReturnCode orvelCommandIsEmpty(Interp* i, int, char** argv, void*) {
  const char* name = argv[1];
  // An empty name counts as empty.
  if (!name[0]) return truth(i, true);
  ElementName element;
  // For an element name, a missing array or element answers 0, unlike a missing plain variable
  // below, which answers 1.
  if (orvel_element_name(name, element)) {
    std::string base(element.base), key(element.key), value;
    if (!orvel_element_read(i, base.c_str(), key.c_str(), value)) return truth(i, false);
    return truth(i, value.empty());
  }
  Var* v = orvelGetVar(i, name, -1);
  if (!v) return truth(i, true);
  // An array or dictionary is empty when the record it stands for, or its table, is missing or the
  // table holds no entries; a table with entries leaves the value test below to decide.
  if (v->type == VT_ARRAY || v->type == VT_DICTIONARY) {
    Var* real = orvel_link_target(i, v);
    if (!real || !real->table || real->table->count() < 1) return truth(i, true);
  }
  if (v->type == VT_STACK && v->stack && v->stack->is_empty()) return truth(i, true);
  return truth(i, v->value().empty());
}

// is_active procname
ReturnCode orvelCommandIsActive(Interp* i, int, char** argv, void*) {
  orvel_set_result_int(i, orvelActiveProc(i, argv[1]));
  return ORVEL_OK;
}

// is_array name
ReturnCode orvelCommandIsArray(Interp* i, int, char** argv, void*) {
  Var* v = orvelGetVar(i, argv[1], -1);
  return truth(i, v && v->type == VT_ARRAY);
}

// is_list text
ReturnCode orvelCommandIsList(Interp* i, int, char** argv, void*) {
  // The text counts as a list only when it splits into at least one item.
  return truth(i, list_split_count(argv[1]) >= 1);
}

// unwrap text: blanks around it and one level of braces removed.
ReturnCode orvelCommandUnwrap(Interp* i, int, char** argv, void*) {
  // Only spaces and tabs are trimmed, and one pair of braces is removed only when both ends are
  // braces: "  {a {b}} " gives "a {b}".
  std::string_view t(argv[1]);
  while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
  while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
  if (t.size() >= 2 && t.front() == '{' && t.back() == '}') t = t.substr(1, t.size() - 2);
  orvel_set_result(i, std::string(t));
  return ORVEL_OK;
}

// empty
ReturnCode orvelCommandEmpty(Interp* i, int, char**, void*) {
  orvel_result_clear(i);
  return ORVEL_OK;
}

// The outcome of dereferencing a text (see chain); false when there is none.
bool dereference(Interp* i, std::string text, std::string& out, int depth = 0) {
  // The depth cap ends recursion through repeated '$' prefixes; beyond 1000 levels there is no
  // outcome.
  if (depth > 1000) return false;
  // If the text holds a '{', only what lies inside the first balanced pair is kept, so "{x}"
  // becomes "x"; with no closing brace the rest after '{' is kept.
  size_t open = text.find('{');
  if (open != std::string::npos) {
    int level = 0;
    size_t k = open;
    for (; k < text.size(); k++) {
      if (text[k] == '{') level++;
      if (text[k] == '}' && --level == 0) break;
    }
    text = text.substr(open + 1, k - open - 1);
  }
  // A leading '$' adds one more level: the rest is dereferenced first and its outcome used as the
  // name, so "$p" with p holding "q" looks up q.
  if (!text.empty() && text[0] == '$') {
    std::string inner;
    if (!dereference(i, text.substr(1), inner, depth + 1)) return false;
    text = inner;
  }
  // orvelSet is called with no value and the interpreter result taken as the outcome; a return
  // other than ORVEL_OK means there is none.
  if (orvelSet(i, text.c_str(), nullptr, 0) != ORVEL_OK) return false;
  out = orvel_result(i);
  return true;
}

// chain name ?default? ?-depth n?
ReturnCode orvelCommandChain(Interp* i, int argc, char** argv, void*) {
  // A limit of 0 means no step limit, and a negative -depth is clamped to 0; -depth is looked for
  // from the third word on, wherever a word follows it.
  int32_t limit = 0;
  for (int k = 2; k + 1 < argc; k++)
    if (std::strcmp(argv[k], "-depth") == 0) limit = read_int32_decimal(argv[k + 1]);
  if (limit < 0) limit = 0;
  std::string text(argv[1]), out, last;
  // The starting name is seen first, so a chain leading back to it is caught as a circle.
  std::vector<std::string> seen{text};
  bool any = false;
  // Each step replaces the text by its dereferenced outcome until that fails; the last outcome
  // reached is the answer.
  for (int32_t steps = 0; limit == 0 || steps < limit; steps++) {
    if (!dereference(i, text, out)) break;
    any = true;
    last = out;
    text = out;
    // Circles are checked only without -depth, where a limit ends the loop; with a holding "b" and
    // b holding "a", the second step reaches "a", already seen, and fails.
    if (limit == 0) {
      for (const std::string& s : seen)
        if (s == text) {
          orvelReport(i, "%s: Circular reference at '%s'\n", argv[0], text.c_str());
          orvel_result_clear(i);
          return ORVEL_ERROR;
        }
      seen.push_back(text);
    }
  }
  if (any) {
    orvel_set_result(i, last);
    return ORVEL_OK;
  }
  // The default is used only when not even the first step gave an outcome.
  if (argc > 2) {
    orvel_set_result(i, argv[2]);
    return ORVEL_OK;
  }
  orvelReport(i, "%s: No intermediate variable '%s'\n", argv[0], argv[1]);
  orvel_result_clear(i);
  return ORVEL_ERROR;
}

// Leading blanks, an optional sign, one or more decimal digits and nothing else.
bool is_integer_result(const std::string& s) {
  size_t k = 0;
  while (k < s.size() && (s[k] == ' ' || s[k] == '\t')) k++;
  if (k < s.size() && (s[k] == '+' || s[k] == '-')) k++;
  size_t digits = k;
  while (k < s.size() && s[k] >= '0' && s[k] <= '9') k++;
  // " -12" passes, while "+" (no digits) and "12 " (trailing blank) fail.
  return k > digits && k == s.size();
}

// The message is both reported and left as the result.
ReturnCode enum_fail(Interp* i, const std::string& message) {
  orvelReport(i, "%s", message.c_str());
  orvel_set_result(i, message);
  return ORVEL_ERROR;
}

// enum name ?name ...? ?name = script? ... ?-nocomplain?
ReturnCode orvelCommandEnum(Interp* i, int argc, char** argv, void*) {
  // -nocomplain is recognised only as the last word.
  bool nocomplain = std::strcmp(argv[argc - 1], "-nocomplain") == 0;
  int last = nocomplain ? argc - 1 : argc;
  // Words are joined and split again as a list, so "enum {A B = 5 C}" and "enum A B = 5 C" are
  // read the same way.
  std::string joined;
  for (int k = 1; k < last; k++) {
    if (k > 1) joined += ' ';
    joined += argv[k];
  }
  std::vector<std::string> items = list_split(joined);
  int32_t counter = 0, made = 0;
  for (size_t k = 0; k < items.size(); k++) {
    const std::string& name = items[k];
    // A name is assigned only when "=" and a script both follow it.
    bool assigned = k + 2 < items.size() && items[k + 1] == "=";
    // An existing name fails the command unless -nocomplain is given; then it is skipped with its
    // "= script", does not advance the counter and is not counted.
    if (orvelGetVar(i, name.c_str(), -1)) {
      if (!nocomplain) return enum_fail(i, "enum: Const " + name + " already defined\n");
      if (assigned) k += 2;
      continue;
    }
    std::string value;
    if (assigned) {
      const std::string script = items[k + 2];
      k += 2;
      // The script's result must be a plain integer; the counter restarts from it, so "enum A B =
      // 10 C" gives A 0, B 10 and C 11.
      if (orvel_eval(i, script) != ORVEL_OK || !is_integer_result(orvel_result(i)))
        return enum_fail(i, "enum: Syntax error " + name + " = " + script + "\n");
      value = orvel_result(i);
      counter = read_int32_decimal(value.c_str());
    } else {
      value = std::to_string(counter);
    }
    orvelSetConst(i, name.c_str(), value.c_str(), 0, 0);
    // The increment goes through unsigned so the largest int32_t wraps to the smallest without
    // signed overflow.
    counter = static_cast<int32_t>(static_cast<uint32_t>(counter) + 1);
    made++;
  }
  // The result counts only the constants made here, not skipped names.
  orvel_set_result_int(i, made);
  return ORVEL_OK;
}

// cset varname text ?count?: the text written over the middle of the value.
ReturnCode orvelCommandCset(Interp* i, int argc, char** argv, void*) {
  Var* v = orvelGetVar(i, argv[1], -1);
  if (!v) {
    orvelReport(i, "%s: Variable '%s' not found\n", argv[0], argv[1]);
    return ORVEL_ERROR;
  }
  // Only plain auto variables that are neither constant nor pointers are edited.
  if (v->type != VT_AUTO || v->is_constant || v->is_pointer) {
    orvelReport(i, "%s: Variable type %s object '%s' not handled\n", argv[0],
                v->is_constant ? "const" : orvel_vartype_name(v->type), argv[1]);
    return ORVEL_ERROR;
  }
  const Value* w = orvel_word_value(i, argv, 2);
  std::string text = w ? w->str() : std::string(argv[2]);
  size_t n = text.size();
  if (argc > 3) {
    int32_t count = read_int32_decimal(argv[3]);
    // A count is used only when it is between 1 and the text length; otherwise the whole text is
    // written.
    if (count >= 1 && static_cast<size_t>(count) <= text.size()) n = static_cast<size_t>(count);
  }
  // An empty value is left alone and the result is "0".
  if (v->value().empty()) {
    orvel_set_result(i, "0");
    return ORVEL_OK;
  }
  // m is the smaller of n and the value length and the text is centred: value "abcdefgh" with "XY"
  // starts at (8 - 2) / 2 = 3 and gives "abcXYfgh".
  size_t m = n < v->value().size() ? n : v->value().size();
  orvel_var_edit(v, [&](std::string& value) { value.replace((value.size() - m) / 2, m, text, 0, m); });
  orvel_var_write_through(i, v);
  // The result is n, not m: writing "WXYZ" over "abc" puts "WXY" in place and answers 4.
  orvel_set_result_int(i, static_cast<int64_t>(n));
  return ORVEL_OK;
}

// sysfree name: no variable holds a platform string here, so nothing is released.
ReturnCode orvelCommandSysfree(Interp* i, int, char** argv, void*) {
  // sysfree always fails with result "0": an unknown name and an existing variable get different
  // messages.
  if (!orvelGetVar(i, argv[1], -1)) {
    orvelReport(i, "%s: Invalid variable name '%s'\n", argv[0], argv[1]);
    orvel_set_result(i, "0");
    return ORVEL_ERROR;
  }
  orvelReport(i, "%s: Variable '%s' holds no platform string\n", argv[0], argv[1]);
  orvel_set_result(i, "0");
  return ORVEL_ERROR;
}

constexpr CommandSpec kVarUtilityCommands[] = {
    {"chain", orvelCommandChain, 2, 0},
    {"cset", orvelCommandCset, 3, 0},
    {"empty", orvelCommandEmpty, 0, 0},
    {"enum", orvelCommandEnum, 2, 0},
    {"is_active", orvelCommandIsActive, 2, 0},
    {"is_array", orvelCommandIsArray, 2, 0},
    {"is_empty", orvelCommandIsEmpty, 2, 0},
    {"is_list", orvelCommandIsList, 2, 2},
    {"swap", orvelCommandSwap, 3, 3},
    {"sysfree", orvelCommandSysfree, 2, 2},
    {"type", orvelCommandType, 2, 0},
    {"unwrap", orvelCommandUnwrap, 2, 0},
};

}  // namespace

void register_var_utility_commands(Interp* i) {
  // Adds all twelve entries of kVarUtilityCommands to the interpreter.
  orvel_register_table(i, kVarUtilityCommands, std::size(kVarUtilityCommands));
}
