// Commands that create, link, read and remove variables, and the small tests on
// variables and values. The listing commands inspect and vars live in
// var_info_commands.cpp.
#include <cstring>
#include <string>
#include <vector>

#include "core/interp.hpp"
#include "core/dict.hpp"
#include "core/array.hpp"
#include "lang/number.hpp"
#include "support/wrapping.hpp"
#include "lang/wildcard.hpp"

// True only for a name of at least two characters that starts with "::"; a lone ":" or an empty
// name never counts as global.
static bool has_global_prefix(std::string_view n) { return n.size() >= 2 && n[0] == ':' && n[1] == ':'; }

// Returns a view into the caller's text with the two prefix characters dropped, so the result must
// not outlive that text.
static std::string_view strip_global(std::string_view n) {
  if (has_global_prefix(n)) n.remove_prefix(2);
  return n;
}

// The frame a plain name lives in, the name losing a leading "::".
static CallFrame* frame_of(Interp* i, std::string_view& name) {
  // A name without the prefix is looked up only in the current frame, never also in the global
  // one; with the prefix the caller's view is shortened in place, so later lookups use the bare
  // name.
  if (!has_global_prefix(name)) return i->frame;
  name.remove_prefix(2);
  return i->global.get();
}

// A level word: "@n" is absolute, "n" counts up from the current level; below 0 is 0.
static bool is_level_word(const char* w) { return w[0] == '@' || is_integer_text(w); }

static int level_of(Interp* i, const char* w) {
  // Relative words count up from the current level: "1" at level 3 gives 2, "@0" gives 0, and "5"
  // at level 3 gives -2, which the next line raises to 0.
  int level = w[0] == '@' ? read_int32_decimal(w + 1) : wrap_sub32(i->frame->level, read_int32_decimal(w));
  return level < 0 ? 0 : level;
}

// set name ?value?  (also = and variable)
static ReturnCode orvelCommandSet(Interp* i, int argc, char** argv, void*) {
  // set is registered without word counts, so it checks them itself: a name alone, or a name and a
  // value.
  if (argc != 2 && argc != 3) return orvelArityError(i, argc, argv);
  // A name of "-" does nothing and leaves the previous result in place.
  if (std::strcmp(argv[1], "-") == 0) return ORVEL_OK;
  if (!argv[1][0]) {
    orvelReport(i, "%s: Variable name is empty\n", "set");
    return ORVEL_ERROR;
  }
  // A value given while the result kind is 7 goes to orvel_dict_from_result instead of a plain
  // assignment.
  if (argc == 3 && i->result_kind == 7 )
    return orvel_dict_from_result(i, argv[1], argv[2]);
  // With only a name, the value passed is null.
  return orvelSet(i, argv[1], argc == 3 ? argv[2] : nullptr, 1);
}

// ---- unset ----

struct UnsetOptions {
  // glob, nocomplain, const and nocase come from the flags anywhere on the line and apply to every
  // name, wherever they stand; nocase affects only -glob matching and the array lookup for element
  // names.
  bool glob = false;
  bool nocomplain = false;
  bool konst = false;
  bool nocase = false;
};

// Removes an array through `array unset`; directly while no array layer exists.
static bool unset_array(Interp* i, CallFrame* f, const std::shared_ptr<Var>& v, const UnsetOptions& o) {
  // Without an array command, the variable is taken out of its frame with nothing else done.
  Command* c = orvelGetCommand(i, "array");
  if (!c) {
    f->remove(v.get());
    return true;
  }
  // Handler, private data and the shared keep reference are copied out first, so the call does not
  // rest on c itself.
  CommandHandler h = c->handler;
  void* pd = c->privdata;
  std::shared_ptr<void> keep = c->keep;
  // When the array lives in the global frame but a proc is running, the name gets "::" so `array
  // unset` resolves the global one; inside a proc, unsetting "::a" passes "::a".
  std::string w0 = "array", w1 = "unset", w2 = f == i->global.get() && f != i->frame ? "::" + v->name : v->name;
  std::string w3 = "-nocomplain", w4 = "-const";
  std::vector<char*> words = {w0.data(), w1.data(), w2.data()};
  if (o.nocomplain) words.push_back(w3.data());
  if (o.konst) words.push_back(w4.data());
  // The count excludes the null pointer pushed next, which only ends the word list.
  int n = static_cast<int>(words.size());
  words.push_back(nullptr);
  // Only whether the handler returned OK comes back; whatever result text it set stays.
  return h(i, n, words.data(), pd) == ORVEL_OK;
}

// A struct goes with its members and its block, through `struct unset`.
static ReturnCode unset_struct(Interp* i, CallFrame* f, const std::shared_ptr<Var>& v, const char* name) {
  std::string w0 = "struct", w1 = "unset", w2 = name;
  char* words[] = {w0.data(), w1.data(), w2.data(), nullptr};
  ReturnCode rc = ORVEL_OK;
  // When orvel_invoke_named reports false, the variable is removed from its frame directly and OK
  // is returned; otherwise the struct command's own code is passed on.
  if (!orvel_invoke_named(i, "struct", 3, words, rc)) {
    f->remove(v.get());
    return ORVEL_OK;
  }
  return rc;
}

// One name without -glob; ORVEL_OK to go on with the next name.
static ReturnCode unset_name(Interp* i, const char* cmd, const char* name, const UnsetOptions& o, bool& missing) {
  std::string_view n(name);
  CallFrame* f = frame_of(i, n);
  auto v = f->find(n);
  // A missing name does not stop the loop: it sets missing, and the caller fails only after all
  // the names have been handled.
  if (!v) {
    if (!o.nocomplain) orvelReport(i, "%s: '%s' not found\n", cmd, name);
    missing = true;
    return ORVEL_OK;
  }
  if (v->is_link) {  // only the link goes; what it stands for stays
    f->remove(v.get());
    return ORVEL_OK;
  }
  // A field is never unset on its own; the error is recorded under code 6 with the command word.
  if (v->type == VT_FIELD) {
    orvelRecordError(i, 6, cmd);
    return ORVEL_ERROR;
  }
  // -nocomplain only silences the message here: a constant without -const still makes the command
  // fail with result 0.
  if (v->is_constant && !o.konst) {
    if (!o.nocomplain) orvelReport(i, "%s %s: Can't unset const '%s' (use -const)\n", cmd, name, v->name.c_str());
    orvel_set_result(i, "0");
    return ORVEL_ERROR;
  }
  switch (v->type) {
    case VT_ARRAY:
      if (unset_array(i, f, v, o)) return ORVEL_OK;
      orvelReport(i, "%s: Failed to unset array '%s'\n", cmd, name);
      orvel_set_result(i, "0");
      return ORVEL_ERROR;
    // The dictionary's table is released before the variable leaves its frame.
    case VT_DICTIONARY:
      v->table.reset();
      f->remove(v.get());
      return ORVEL_OK;
    case VT_STRUCT:
      return unset_struct(i, f, v, name);
    case VT_AUTO:
    case VT_POINTER:
      f->remove(v.get());
      return ORVEL_OK;
    // These types reach the unhandled report; stack unset switches its variable to VT_AUTO before
    // invoking unset, so it reaches the VT_AUTO case instead.
    case VT_CONST:
    case VT_FIELD:
    case VT_VARIANT:
    case VT_STACK:
    case VT_UNKNOWN:
    case VT_LIST:
      break;
  }
  orvelReport(i, "%s: Unhandled var type '%s' for '%s'\n", cmd, orvel_vartype_name(v->type), name);
  return ORVEL_ERROR;
}

// Every variable of the frame matching a pattern; returns ORVEL_CONTINUE to go on.
static ReturnCode unset_glob(Interp* i, const char* cmd, const char* pattern, const UnsetOptions& o, bool& matched) {
  std::string_view pat(pattern);
  CallFrame* f = frame_of(i, pat);
  // The shared pointers are copied in reverse order, newest first, so removing from f->vars inside
  // the loop neither disturbs the iteration nor frees a variable still being looked at.
  std::vector<std::shared_ptr<Var>> snapshot(f->vars.rbegin(), f->vars.rend());
  matched = false;
  for (const auto& v : snapshot) {
    if (!wildcard_match(v->name, pat, o.nocase)) continue;
    matched = true;
    if (v->is_link) {
      f->remove(v.get());
      continue;
    }
    if (v->is_constant && !o.konst) {
      orvel_set_result(i, "0");
      // With -nocomplain, a constant ends the whole unset with OK and result 0; the names after
      // this pattern are then not handled.
      if (o.nocomplain) return ORVEL_OK;
      orvelReport(i, "%s %s: Can't unset const '%s' (use -const)\n", cmd, pattern, v->name.c_str());
      return ORVEL_ERROR;
    }
    // Arrays never go through -glob: they are skipped quietly with -nocomplain and are an error
    // without it.
    if (v->type == VT_ARRAY) {
      if (o.nocomplain) continue;
      orvelReport(i, "%s: Can't unset array '%s' (use array unset)\n", cmd, v->name.c_str());
      orvel_set_result(i, "0");
      return ORVEL_ERROR;
    }
    // Only plain and pointer variables are removed; dictionaries, structs, stacks and the other
    // kinds that match stay without any message.
    if (v->type == VT_AUTO || v->type == VT_POINTER) f->remove(v.get());
  }
  if (!matched && !o.nocomplain) orvelReport(i, "%s: '%s' not found\n", cmd, pattern);
  // CONTINUE, not OK, tells the caller to go on, since OK returned above means the command ends
  // there.
  return ORVEL_CONTINUE;
}

// unset name ?name ...? ?-nocomplain? ?-const? ?-glob? ?-nocase?
static ReturnCode orvelCommandUnset(Interp* i, int argc, char** argv, void*) {
  UnsetOptions o;
  // The first word is always a name, even when it begins with "-"; unknown flags later on are
  // ignored.
  std::vector<const char*> names{argv[1]};
  for (int k = 2; k < argc; k++) {
    const char* w = argv[k];
    if (w[0] != '-') {
      names.push_back(w);
      continue;
    }
    if (std::strcmp(w, "-glob") == 0) o.glob = true;
    if (std::strcmp(w, "-nocomplain") == 0) o.nocomplain = true;
    if (std::strcmp(w, "-const") == 0) o.konst = true;
    if (std::strcmp(w, "-nocase") == 0) o.nocase = true;
  }
  bool missing = false;
  for (const char* name : names) {
    std::string base, key;
    bool syntax_ok = false;
    // An element name settles the whole command: after one element, OK or an error returns at once
    // and any further names are not handled.
    if (orvel_split_element(name, base, key, syntax_ok)) {
      Var* a = syntax_ok ? orvelGetVarGlob(i, base.c_str(), o.nocase, -1) : nullptr;
      // A link is followed first, so the element is removed from the array it stands for.
      Var* array = a ? orvel_link_target(i, a) : nullptr;
      if (array && orvel_element_remove(i, array, key.c_str()) == 0) {
        orvel_set_result(i, "1");
        return ORVEL_OK;
      }
      if (!o.nocomplain) orvelReport(i, "%s: %s unsetting array element '%s'\n", argv[0], "Error", name);
      orvel_set_result(i, "0");
      return ORVEL_ERROR;
    }
    if (o.glob) {
      bool matched = false;
      ReturnCode rc = unset_glob(i, argv[0], name, o, matched);
      if (rc != ORVEL_CONTINUE) return rc;
      missing = !matched;
      continue;
    }
    ReturnCode rc = unset_name(i, argv[0], name, o, missing);
    if (rc != ORVEL_OK) return rc;
  }
  // Missing names fail only at the end, with result 0; their messages were already reported unless
  // -nocomplain was given.
  if (missing && !o.nocomplain) {
    orvel_set_result(i, "0");
    return ORVEL_ERROR;
  }
  orvel_set_result(i, "1");
  return ORVEL_OK;
}

// ---- Links: upvar, global, static ----

// Links local in the current frame to the plain variable other at the target level.
static ReturnCode link_plain(Interp* i, const char* cmd, int level, bool explicit_level, const char* other,
                             std::string_view local, bool nocomplain) {
  local = strip_global(local);
  std::string_view target_name = strip_global(other);
  // Any other variable already holding the local name, linked or not, blocks the link.
  if (auto existing = i->frame->find(local)) {
    // A second `global x` or `static x` for the same variable changes nothing.
    if (existing->is_link && !existing->has_subscript && existing->target_level == level &&
        existing->target_name == target_name)
      return ORVEL_OK;
    std::string l(local);
    orvelReport(i, "%s: '%s' already exists at level %i (check proc args)\n", cmd, l.c_str(), i->frame->level);
    return ORVEL_ERROR;
  }
  // An explicit nonzero level together with a "::" name is refused: at level 3, "upvar 1 ::x y"
  // asks for level 2 and fails here.
  if (has_global_prefix(other) && explicit_level && level != 0) {
    orvelReport(i, "%s: Conflict between requested level %i and global var prefix '%s'\n", cmd, level, other);
    return ORVEL_ERROR;
  }
  CallFrame* target = orvel_frame_at_level(i, level);
  if (!target) {
    // With -nocomplain, a missing frame returns OK and no link is made.
    if (nocomplain) return ORVEL_OK;
    orvelReport(i, "%s: Variable '%s' not found at uplevel %i \n", cmd, other, level);
    return ORVEL_ERROR;
  }
  orvel_link_var(i, target, target_name, local);
  return ORVEL_OK;
}

// Links local (or the element text) to the array element other = base(key).
static ReturnCode link_element(Interp* i, const char* cmd, int level, const char* other, std::string_view local) {
  std::string base, key;
  bool syntax_ok = false;
  orvel_split_element(other, base, key, syntax_ok);
  if (!syntax_ok) {
    orvelReport(i, "%s: Invalid array subscript '%s'\n", cmd, other);
    return ORVEL_ERROR;
  }
  CallFrame* target = orvel_frame_at_level(i, level);
  if (!target) {
    orvelReport(i, "%s: Error processing %s\n", cmd, other);
    orvel_set_result(i, "");
    return ORVEL_ERROR;
  }
  base = std::string(strip_global(base));
  // The frame is switched to the target so the element read and write resolve there, and it is
  // restored before any return below.
  CallFrame* saved = i->frame;
  i->frame = target;
  std::string value;
  bool exists = orvel_element_read(i, base.c_str(), key.c_str(), value);
  // A missing element is written as empty, so the link always has an element to stand for.
  bool created = exists || (orvel_element_write(i, base.c_str(), key.c_str(), "") == ORVEL_OK);
  i->frame = saved;
  if (!created) {
    orvelReport(i, "%s: Can't create new parent var '%s'\n", cmd, other);
    return ORVEL_ERROR;
  }
  auto array = target->find(base);
  if (!array) {
    orvelReport(i, "%s: Variable '%s' not found (could not be created)\n", cmd, base.c_str());
    return ORVEL_ERROR;
  }
  // An empty local name, or one holding "(", is replaced by the element text itself: "upvar 1 a(k)
  // b(x)" links as "a(k)".
  if (local.empty() || local.find('(') != std::string_view::npos) local = other;
  orvel_link_element(i, target, array, key, local);
  return ORVEL_OK;
}

// upvar ?level? other ?local? ?-nocomplain?
static ReturnCode orvelCommandUpvar(Interp* i, int argc, char** argv, void*) {
  bool nocomplain = false;
  std::vector<const char*> w;
  // -nocomplain may stand anywhere; it is taken out before the words are counted.
  for (int k = 1; k < argc; k++) {
    if (std::strcmp(argv[k], "-nocomplain") == 0)
      nocomplain = true;
    else
      w.push_back(argv[k]);
  }
  if (w.empty() || w.size() > 3) return orvelArityError(i, argc, argv);
  // Two words count as level and name only when the first looks like a level: "upvar 1 x" links x
  // to x one level up, while "upvar x y" links y to x.
  bool explicit_level = w.size() == 3 || (w.size() == 2 && is_level_word(w[0]));
  const char* other = explicit_level ? w[1] : w[0];
  const char* local = explicit_level ? (w.size() == 3 ? w[2] : w[1]) : (w.size() == 2 ? w[1] : w[0]);
  int level;
  if (explicit_level)
    level = level_of(i, w[0]);
  else
    level = has_global_prefix(other) ? 0 : (i->frame->level > 0 ? i->frame->level - 1 : 0);
  // Element links ignore -nocomplain: a missing frame or a bad subscript is always an error.
  if (std::strchr(other, '(')) return link_element(i, argv[0], level, other, local);
  return link_plain(i, argv[0], level, explicit_level, other, local, nocomplain);
}

// global name ?name ...? ?-value v?
static ReturnCode orvelCommandGlobal(Interp* i, int argc, char** argv, void*) {
  int last = argc;
  const char* value = nullptr;
  // -value counts only as the second-to-last word, and only when at least one name comes before
  // it.
  if (argc >= 4 && std::strcmp(argv[argc - 2], "-value") == 0) {
    value = argv[argc - 1];
    last = argc - 2;
  }
  CallFrame* g = i->global.get();
  for (int k = 1; k < last; k++) {
    std::string_view name = strip_global(argv[k]);
    size_t sep = name.rfind("::");
    // Only the part after the last "::" becomes the local name: "a::b" is linked locally as "b" to
    // the global "a::b".
    std::string_view local = sep == std::string_view::npos ? name : name.substr(sep + 2);
    bool existed = g->find(name) != nullptr;
    ReturnCode rc = ORVEL_OK;
    // Inside the global frame no link is made; a missing variable is simply created empty.
    if (i->frame == g) {
      // In the global frame the variable is already the global one.
      if (!existed) orvel_set_global(i, std::string(name).c_str(), "");
    } else {
      rc = link_plain(i, argv[0], 0, true, argv[k], local, false);
    }
    if (rc != ORVEL_OK) {
      orvelReport(i, "%s: %s setting variable '%s'\n", argv[0], "Error", argv[1]);
      orvel_set_result(i, "0");
      return ORVEL_ERROR;
    }
    // The value is written only when it is non-empty and the variable did not exist before, so a
    // second global never overwrites; inside a proc it goes through the local link.
    if (value && *value && !existed) set_var(i, std::string(i->frame == g ? name : local).c_str(), value);
  }
  orvel_set_result(i, "1");
  return ORVEL_OK;
}

// static name ?value?
static ReturnCode orvelCommandStatic(Interp* i, int argc, char** argv, void*) {
  std::string_view name = strip_global(argv[1]);
  std::string gname(name);
  // Inside a proc the global name is qualified by the proc name: "static n" in proc "p" keeps its
  // value in the global "p::n".
  if (i->frame->has_procname) gname = std::string(strip_global(i->frame->procname)) + "::" + gname;
  CallFrame* g = i->global.get();
  // The global is created only on the first call, with the given value or empty, so later calls
  // keep what earlier ones stored.
  if (!g->find(gname)) orvel_set_global(i, gname.c_str(), argc > 2 ? argv[2] : "");
  if (i->frame == g) return ORVEL_OK;
  // A repeated call finds the same link already in place, and link_plain returns OK without
  // changes.
  return link_plain(i, argv[0], 0, true, gname.c_str(), name, false);
}

// uplevel ?level? script
static ReturnCode orvelCommandUplevel(Interp* i, int argc, char** argv, void*) {
  if (argc != 2 && argc != 3) return orvelArityError(i, argc, argv);
  // Without a level word the script runs at level 0, the global frame, not one level up.
  int level = argc == 3 ? level_of(i, argv[1]) : 0;
  CallFrame* f = orvel_frame_at_level(i, level);
  if (!f) {
    orvelReport(i, "%s: Callframe %i not found\n", argv[0], level);
    return ORVEL_ERROR;
  }
  CallFrame* saved = i->frame;
  // The current frame is swapped for the script's run and restored before the script's return code
  // is passed on.
  i->frame = f;
  std::string script(argv[argc - 1]);
  ReturnCode rc = orvelEval(i, script.c_str(), 0, 0);
  i->frame = saved;
  return rc;
}

// level
static ReturnCode orvelCommandLevel(Interp* i, int, char**, void*) {
  orvel_set_result_int(i, i->frame->level);
  return ORVEL_OK;
}

// ---- Constants and small tests ----

// const name value ?-nocomplain?
static ReturnCode orvelCommandConst(Interp* i, int argc, char** argv, void*) {
  bool replace = false;
  // -nocomplain lets an existing constant be replaced instead of failing.
  for (int k = 3; k < argc; k++)
    if (std::strcmp(argv[k], "-nocomplain") == 0) replace = true;
  return orvelSetConst(i, argv[1], argv[2], 0, replace) == 0 ? ORVEL_OK : ORVEL_ERROR;
}

// varname name
static ReturnCode orvelCommandVarname(Interp* i, int, char** argv, void*) {
  std::string_view name = strip_global(argv[1]);
  // The "::" prefix and everything from the first "(" go: "::a(k)" gives "a".
  orvel_set_result(i, name.substr(0, name.find('(')));
  return ORVEL_OK;
}

// setresult text
static ReturnCode orvelCommandSetresult(Interp* i, int, char** argv, void*) {
  orvel_set_result(i, argv[1]);
  return ORVEL_OK;
}

static ReturnCode truth(Interp* i, bool b) {
  orvel_set_result(i, b ? "1" : "0");
  return ORVEL_OK;
}

// is_const name
static ReturnCode orvelCommandIsConst(Interp* i, int, char** argv, void*) {
  Var* v = orvelGetVar(i, argv[1], -1);
  // A missing variable counts as not constant, without any error.
  return truth(i, v && v->is_constant);
}

// is_null text
static ReturnCode orvelCommandIsNull(Interp* i, int, char** argv, void*) {
  return truth(i, argv[1][0] == 0);
}

// is_numeric text
static ReturnCode orvelCommandIsNumeric(Interp* i, int, char** argv, void*) {
  // Empty text is never numeric, whatever is_number_text would say.
  return truth(i, argv[1][0] != 0 && is_number_text(argv[1]));
}

// is_pointer name
static ReturnCode orvelCommandIsPointer(Interp* i, int, char** argv, void*) {
  // An empty name is 0 at once; any other missing name is an error, unlike is_const.
  if (!argv[1][0]) return truth(i, false);
  Var* v = orvelGetVar(i, argv[1], -1);
  if (!v) {
    orvelReport(i, "%s: Variable '%s' not found\n", argv[0], argv[1]);
    return ORVEL_ERROR;
  }
  return truth(i, v->is_pointer);
}

// is_proc name
static ReturnCode orvelCommandIsProc(Interp* i, int, char** argv, void*) {
  Command* c = orvelGetCommand(i, argv[1]);
  // Only commands whose flags equal exactly 1 count.
  return truth(i, c && c->flags == 1);
}

// sizeof typename
static ReturnCode orvelCommandSizeof(Interp* i, int, char** argv, void*) {
  const char* t = argv[1];
  const char* size = "4";
  // Names match without regard to case; any name not listed, known or not, gives 4.
  if (orvel_iequals(t, "char") || orvel_iequals(t, "byte"))
    size = "1";
  else if (orvel_iequals(t, "short"))
    size = "2";
  else if (orvel_iequals(t, "float") || orvel_iequals(t, "double") || orvel_iequals(t, "int64"))
    size = "8";
  orvel_set_result(i, size);
  return ORVEL_OK;
}

// setat var text start length
static ReturnCode orvelCommandSetat(Interp* i, int, char** argv, void*) {
  std::string_view text(argv[2]);
  int32_t start = read_int32_decimal(argv[3]);
  int32_t length = read_int32_decimal(argv[4]);
  // Start counts from 1, and a start below 1 counts as 1: text "hello", start 2, length 3 gives
  // "ell"; a start past the end or a negative length gives an empty part.
  size_t from = start < 1 ? 0 : static_cast<size_t>(start) - 1;
  if (from > text.size()) from = text.size();
  size_t n = length < 0 ? 0 : static_cast<size_t>(length);
  std::string part(text.substr(from, n));
  std::string base, key;
  bool syntax_ok = false;
  bool element = orvel_split_element(argv[1], base, key, syntax_ok);
  // A missing plain variable is created empty before the assignment; element names skip this check
  // and go straight to orvelSet.
  if (!element && !orvelGetVar(i, argv[1], -1) && set_var(i, argv[1], "") != 0) {
    orvelReport(i, "%s: Variable '%s' not found\n", argv[0], argv[1]);
    return ORVEL_ERROR;
  }
  return orvelSet(i, argv[1], part.c_str(), 1);
}

// set, = and variable share one handler and one flag; set, uplevel and upvar check their own word
// counts.
constexpr CommandSpec kVarCommands[] = {
    {"=", orvelCommandSet, 0, 0, CMD_TAKES_RESULT_KIND},
    {"const", orvelCommandConst, 3, 0},
    {"global", orvelCommandGlobal, 2, 0},
    {"is_const", orvelCommandIsConst, 2, 2},
    {"is_null", orvelCommandIsNull, 2, 2},
    {"is_numeric", orvelCommandIsNumeric, 2, 2},
    {"is_pointer", orvelCommandIsPointer, 2, 2},
    {"is_proc", orvelCommandIsProc, 2, 2},
    {"level", orvelCommandLevel},
    {"set", orvelCommandSet, 0, 0, CMD_TAKES_RESULT_KIND},
    {"setat", orvelCommandSetat, 5, 0},
    {"setresult", orvelCommandSetresult, 2, 2},
    {"sizeof", orvelCommandSizeof, 2, 2},
    {"static", orvelCommandStatic, 2, 0},
    {"unset", orvelCommandUnset, 2, 0},
    {"uplevel", orvelCommandUplevel},
    {"upvar", orvelCommandUpvar},
    {"variable", orvelCommandSet, 0, 0, CMD_TAKES_RESULT_KIND},
    {"varname", orvelCommandVarname, 2, 2},
};

// The commands are added to the interpreter from this table.
void register_var_commands(Interp* i) {
  orvel_register_table(i, kVarCommands, std::size(kVarCommands));
}
