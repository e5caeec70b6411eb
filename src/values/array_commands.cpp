// The array commands: array with its subcommands, array_set, dim, array_foreach,
// array_to_list, list_to_array, array_to_string, string_to_array and args.
#include <algorithm>
#include <cinttypes>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include "core/interp.hpp"
#include "core/subcommand.hpp"
#include "core/output.hpp"
#include "core/settings.hpp"
#include "lang/number.hpp"
#include "platform/platform.hpp"
#include "support/buffer.hpp"
#include "support/hash_table.hpp"
#include "lang/list_model.hpp"
#include "lang/wildcard.hpp"
#include "core/array.hpp"

// Messages shown only while debugging or verbose.
static bool debug_or_verbose() { return orvel_settings.debug || orvel_settings.verbose; }

static std::string num_text(int64_t v) { return std::to_string(v); }

// A numeric key: the number as a 32-bit value, as the program's C long held it.
static std::string key_text(int64_t v) {
  // Only the low 32 bits of the number survive, read back as signed, so 4294967296 gives "0" and
  // 2147483648 gives "-2147483648".
  return std::to_string(static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v))));
}

// A count or position word: its 32-bit reading, negative counting as 0.
static int32_t non_negative(const char* word) {
  int32_t v = read_int32_decimal(word);
  return v < 0 ? 0 : v;
}


// ASCII case-insensitive order, as the C library's comparison in the C locale.
static int compare_nocase(const std::string& a, const std::string& b) {
  size_t n = std::min(a.size(), b.size());
  for (size_t k = 0; k < n; k++) {
    int ca = static_cast<unsigned char>(a[k]);
    int cb = static_cast<unsigned char>(b[k]);
    // Only the letters A to Z are folded; every other byte, including those above 127, is compared
    // by its unsigned value.
    if (ca >= 'A' && ca <= 'Z') ca += 32;
    if (cb >= 'A' && cb <= 'Z') cb += 32;
    if (ca != cb) return ca - cb;
  }
  // When one text is a prefix of the other, the shorter sorts first, so "ab" before "abc" gives
  // -1.
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// Removes an element named by a word name(key) the way `unset name(key)` does: the
// array is found by name pattern, the key loses one leading and one trailing quote
// and each "\ " becomes a space. 0 on success.
static int unset_element_word(Interp* i, const char* word, bool complain) {
  std::string base, key;
  bool syntax_ok = false;
  int rc = 1;
  // Both the split and its syntax flag must succeed; otherwise rc stays 1 and nothing is removed.
  if (orvel_split_element(word, base, key, syntax_ok) && syntax_ok) {
    Var* v = orvelGetVarGlob(i, base.c_str(), 0, -1);
    if (v && orvel_array_remove(i, v, key) == 0) rc = 0;
  }
  // rc is also 1 when the array is not found or orvel_array_remove refuses the key, and only a
  // complaining caller reports it.
  if (rc != 0 && complain) orvelReport(i, "%s: %s unsetting array element '%s'\n", "unset", "Error", word);
  return rc;
}

// Removes a variable or, for a name(key) word, an element.
static void unset_name(Interp* i, const char* name) {
  // Any '(' in the name takes the element path, which never complains, so a failed element removal
  // passes silently.
  if (std::strchr(name, '('))
    unset_element_word(i, name, false);
  else
    orvel_remove_variable(i, name);
}

// ---------------------------------------------------------------------------
// Stand-alone commands

// array_set name list ?-const? ?-nocase?
// array_set name key value ?key value ...?
static ReturnCode orvelCommandArraySet(Interp* i, int argc, char** argv, void*) {
  if (argc < 3) return orvelArityError(i, argc, argv);
  bool make_const = false, nocase = false;
  // Options are looked for from the fourth word on and matched case-insensitively, so "-CONST"
  // counts as well.
  for (int k = 3; k < argc; k++) {
    if (orvel_iequals(argv[k], "-const")) make_const = true;
    if (orvel_iequals(argv[k], "-nocase")) nocase = true;
  }
  // Each option found takes one word off the count, which assumes the options come after the
  // pairs: "array_set a {k v} -const" has argc 4 and gives words 3, the list form; "array_set a k
  // v" gives words 4, the key-value form.
  int words = argc - (make_const ? 1 : 0) - (nocase ? 1 : 0);
  const char* name = argv[1];
  Var* v = orvel_array_storage(i, orvelGetVar(i, name, -1));
  // A variable whose storage is constant refuses the whole call before any pair is read.
  if (v && v->is_constant) {
    orvelReport(i, "%s: Can't assign to const '%s'\n", "array set", name);
    return ORVEL_ERROR;
  }
  std::vector<std::string> pairs;
  if (words == 3)
    pairs = list_split(argv[2]);
  else
    for (int k = 2; k < words; k++) pairs.emplace_back(argv[k]);
  // An empty list or an odd number of words is refused before anything is written; "a b c" reports
  // a count of 3.
  if (pairs.empty() || pairs.size() % 2 != 0) {
    orvelReport(i, "array set: Bad list pair count (%d) for '%s'\n", static_cast<int>(pairs.size()), name);
    return ORVEL_ERROR;
  }
  // written counts only the pairs orvel_array_set accepts (returns 0); a refused pair is skipped,
  // so the result can be less than half the word count.
  int written = 0;
  for (size_t k = 0; k + 1 < pairs.size(); k += 2)
    if (orvel_array_set(i, name, pairs[k], pairs[k + 1].c_str(), nocase) == 0) written++;
  // Constness is set only after every pair is written, so the writes above are not refused by it.
  if (make_const) orvel_array_make_const(i, name);
  orvel_set_result(i, num_text(written));
  return ORVEL_OK;
}

// dim name size
static ReturnCode orvelCommandDim(Interp* i, int, char** argv, void*) {
  Var* v = orvelGetVar(i, argv[1], -1);
  // Any existing variable fails here, but only an existing array gets a message.
  if (v) {
    if (orvel_array_storage(i, v)->type == VT_ARRAY)
      orvelReport(i, "%s: Array '%s' already exists\n", argv[0], argv[1]);
    return ORVEL_ERROR;
  }
  int32_t size = read_int32_decimal(argv[2]);
  // Only the upper bound is checked; `array create` refuses sizes of 0 or less before it calls
  // this.
  if (size > hash_table::kMaxSize) {
    orvelReport(i, "%s: Array size %" PRId32 " is too large (at most %" PRId32 ")\n", argv[0], size,
                hash_table::kMaxSize);
    return ORVEL_ERROR;
  }
  return orvel_array_create(i, argv[1], size) ? ORVEL_OK : ORVEL_ERROR;
}

// array_foreach name valuevar ?keyvar? body
static ReturnCode orvelCommandArrayForeach(Interp* i, int argc, char** argv, void*) {
  if (argc < 4 || argc > 5) return orvelArityError(i, argc, argv);
  const char* name = argv[1];
  const char* value_var = argv[2];
  const char* key_var = argc == 5 ? argv[3] : nullptr;
  std::string body = argv[argc - 1];
  // Both iterators must be new names, because they are unset when the loop ends whatever happened.
  if (orvelGetVar(i, value_var, -1)) {
    orvelReport(i, "%s: Value iterator '%s' already exists\n", argv[0], value_var);
    return ORVEL_ERROR;
  }
  if (key_var && orvelGetVar(i, key_var, -1)) {
    orvelReport(i, "%s: Subscript iterator '%s' already exists\n", argv[0], key_var);
    return ORVEL_ERROR;
  }
  Var* s = orvel_array_storage(i, orvelGetVar(i, name, -1));
  if (!s || s->type != VT_ARRAY) {
    orvelReport(i, "%s: '%s' is not an array\n", argv[0], name);
    return ORVEL_ERROR;
  }
  if (!s->table) {
    orvelReport(i, "%s: Array '%s' does not exist\n", argv[0], name);
    return ORVEL_ERROR;
  }
  // The body may change the array: walk a list of the keys taken beforehand and
  // look each one up again, skipping those that went away.
  std::shared_ptr<hash_table> table = s->table;
  std::vector<std::string> keys;
  table->for_each([&](const hash_table::node& n) { keys.push_back(n.key); });
  // last stays -1 when the body never ran, so an array with no elements ends in ORVEL_ERROR.
  int last = -1;
  std::string value_name = value_var;
  std::string key_name = key_var ? key_var : "";
  for (const std::string& key : keys) {
    const std::string* value = nullptr;
    // A key the body removed, or one lost when `array unset` emptied the table, is no longer found
    // and is skipped.
    if (!table->get(key, &value)) continue;
    std::string text = value ? *value : std::string();
    orvelSet(i, value_name.c_str(), text.c_str(), 1);
    if (key_var) orvelSet(i, key_name.c_str(), key.c_str(), 1);
    ReturnCode rc = orvelEval(i, body.c_str());
    last = rc;
    // OK and CONTINUE go on to the next key; BREAK ends the loop as OK; any other code, such as an
    // error, ends it and is returned as it is.
    if (rc == ORVEL_OK || rc == ORVEL_CONTINUE) continue;
    if (rc == ORVEL_BREAK) last = ORVEL_OK;
    break;
  }
  // The iterators are removed even after an error; an iterator named name(key) goes through
  // element removal.
  unset_name(i, value_name.c_str());
  if (key_var) unset_name(i, key_name.c_str());
  return last < 0 ? ORVEL_ERROR : static_cast<ReturnCode>(last);
}

// array_to_list name ?-values? ?targetvar?
static ReturnCode orvelCommandArrayToList(Interp* i, int argc, char** argv, void*) {
  bool with_keys = true;
  const char* target = nullptr;
  // Words from the third on: "-values" drops the keys, any other word starting with '-' is
  // ignored, and the last plain word becomes the target.
  for (int k = 2; k < argc; k++) {
    if (std::strcmp(argv[k], "-values") == 0)
      with_keys = false;
    else if (argv[k][0] != '-')
      target = argv[k];
  }
  Var* v = orvelGetVar(i, argv[1], -1);
  Var* s = orvel_array_storage(i, v);
  if (!v) {
    orvelReport(i, "%s: Array '%s' does not exist\n", argv[0], argv[1]);
    return ORVEL_ERROR;
  }
  if (s->type != VT_ARRAY) {
    orvelReport(i, "%s: %s is not an array\n", argv[0], argv[1]);
    return ORVEL_ERROR;
  }
  if (!s->table) {
    orvelReport(i, "%s: Array '%s' is empty\n", argv[0], argv[1]);
    return ORVEL_ERROR;
  }
  std::vector<std::string> keys, values;
  s->table->keys_and_values(keys, values);
  // An array with no elements gives "{}" rather than an empty result.
  if (keys.empty()) {
    orvel_set_result(i, "{}");
    return ORVEL_OK;
  }
  std::string list;
  for (size_t k = 0; k < keys.size(); k++) {
    if (k) list += ' ';
    // With keys each element becomes "{key value}", giving for instance "{a 1} {b 2}"; with
    // -values only the values are joined, as "1 2".
    if (with_keys)
      list += "{" + brace_if_blank_element(keys[k]) + " " + brace_if_blank_element(values[k]) + "}";
    else
      list += brace_if_blank_element(values[k]);
  }
  // The target variable is set before the result; when that fails the result is left unset and the
  // error code is returned.
  if (target) {
    ReturnCode rc = orvelSet(i, target, list.c_str(), 1);
    if (rc != ORVEL_OK) {
      orvelReport(i, "%s: Failed to set variable %s\n", argv[0], target);
      return rc;
    }
  }
  orvel_set_result(i, list);
  return ORVEL_OK;
}

// list_to_array list name ?base?
static ReturnCode orvelCommandListToArray(Interp* i, int argc, char** argv, void*) {
  // The base comes from the fourth word, and a negative base counts as 0.
  int32_t base = argc > 3 ? non_negative(argv[3]) : 0;
  std::vector<std::string> items = list_split_simple(argv[1]);
  for (size_t k = 0; k < items.size(); k++) {
    // Keys count up from the base: base 5 with three items writes keys 5, 6 and 7 and returns "3".
    std::string key = key_text(static_cast<int64_t>(base) + static_cast<int64_t>(k));
    // The first refused write stops the command; elements already written stay, and the message
    // gives the item's place in the list, not its key.
    if (orvel_array_set(i, argv[2], key, items[k].c_str()) != 0) {
      orvelReport(i, "%s: Failed to write %s(%d)\n", argv[0], argv[2], static_cast<int>(k));
      orvel_set_result(i, "");
      return ORVEL_ERROR;
    }
  }
  orvel_set_result(i, num_text(static_cast<int64_t>(items.size())));
  return ORVEL_OK;
}

// array_to_string name ?-start n? ?-stop n? ?-join text? ?-stopstr text? ?-nocase?
static ReturnCode orvelCommandArrayToString(Interp* i, int argc, char** argv, void*) {
  int64_t start = 0, stop = 0;
  std::string join;
  const char* stopstr = nullptr;
  bool nocase = false;
  // Every option but -nocase needs a following word; an option in the last place, or any other
  // word, is reported as unknown.
  for (int k = 2; k < argc; k++) {
    const char* o = argv[k];
    bool has_value = k + 1 < argc;
    if (std::strcmp(o, "-nocase") == 0) {
      nocase = true;
    } else if (has_value && std::strcmp(o, "-stopstr") == 0) {
      stopstr = argv[++k];
    } else if (has_value && std::strcmp(o, "-stop") == 0) {
      stop = non_negative(argv[++k]);
    } else if (has_value && std::strcmp(o, "-start") == 0) {
      start = non_negative(argv[++k]);
    } else if (has_value && std::strcmp(o, "-join") == 0) {
      join = argv[++k];
    } else {
      orvelReport(i, "%s: Unknown option '%s'\n", argv[0], o);
      return ORVEL_ERROR;
    }
  }
  Var* s = orvel_array_storage(i, orvelGetVar(i, argv[1], -1));
  if (!s || s->type != VT_ARRAY || !s->table) {
    orvelReport(i, "%s: Error accessing array '%s'\n", argv[0], argv[1]);
    return ORVEL_ERROR;
  }
  const hash_table& t = *s->table;
  int64_t n = t.count();
  // start is clamped to the last index; with no elements it becomes -1, and the loop only tries
  // key "-1".
  if (start > n - 1) start = n - 1;
  // stop is an exclusive end, and 0 or a value past the count means the count: with 5 elements,
  // "-start 1 -stop 3" joins keys 1 and 2.
  int64_t end = (stop > 0 && stop <= n) ? stop : n;
  Buffer text;
  for (int64_t k = start; k < end; k++) {
    const std::string* value = nullptr;
    // Only the numeric keys 0 to count-1 are looked up, so other keys never appear and a missing
    // number is skipped.
    if (!t.get(key_text(k), &value) || !value) continue;
    // The stop text must equal a whole value; the loop ends before that value is added.
    if (stopstr && (nocase ? orvel_iequals(*value, stopstr) : *value == stopstr)) break;
    // The join text goes before each value whose index is above start.
    if (k > start) text.addstr(join);
    text.addstr(*value);
  }
  orvel_set_result(i, text.detach());
  return ORVEL_OK;
}

// string_to_array text name ?-chars? ?-asc? ?-stopchar c? ?-start n? ?-append?
static ReturnCode orvelCommandStringToArray(Interp* i, int argc, char** argv, void*) {
  bool chars = false, asc = false, append = false, has_stop = false;
  char stop_char = 0;
  int64_t start = 0;
  // Options are read from the fourth word on.
  for (int k = 3; k < argc; k++) {
    const char* o = argv[k];
    bool has_value = k + 1 < argc;
    if (std::strcmp(o, "-chars") == 0) {
      chars = true;
    } else if (std::strcmp(o, "-asc") == 0) {
      asc = true;
    } else if (has_value && std::strcmp(o, "-stopchar") == 0) {
      stop_char = argv[++k][0];
      has_stop = true;
    } else if (has_value && std::strcmp(o, "-start") == 0) {
      start = non_negative(argv[++k]);
    } else if (std::strcmp(o, "-append") == 0) {
      append = true;
      start = 0;
    } else {
      orvelReport(i, "%s: Unknown option '%s'\n", argv[0], o);
      return ORVEL_ERROR;
    }
  }
  const char* text = argv[1];
  const char* name = argv[2];
  Var* v = orvelGetVar(i, name, -1);
  int64_t base = 0;
  // With -append the array must exist and new keys continue from its count: with 3 elements the
  // first new key is 3. Without it the name must be unused.
  if (append) {
    hash_table* t = orvel_is_array(i, v) ? orvel_array_table(i, v) : nullptr;
    if (!t) {
      orvelReport(i, "%s: Array variable '%s' does not exist with -append\n", argv[0], name);
      return ORVEL_ERROR;
    }
    base = t->count();
  } else if (v) {
    orvelReport(i, "%s: Array variable '%s' exists\n", argv[0], name);
    return ORVEL_ERROR;
  }
  int64_t written = 0;
  if (chars) {
    for (const char* c = text; *c; c++) {
      // Characters from the stop character on are dropped; an empty -stopchar word gives NUL,
      // which the loop never reaches.
      if (has_stop && *c == stop_char) break;
      int64_t pos = c - text;
      // Each byte is stored as itself or, with -asc, as its number, so "A" becomes "65"; the key
      // is base + start + position, so "hi" with -start 10 writes keys 10 and 11.
      std::string value = asc ? num_text(static_cast<unsigned char>(*c)) : std::string(1, *c);
      if (orvel_array_set(i, name, key_text(base + start + pos), value.c_str()) != 0) {
        orvelReport(i, "%s: Failed to write %s(%d)\n", argv[0], name, static_cast<int>(start + pos));
        orvel_set_result(i, "0");
        return ORVEL_ERROR;
      }
      written++;
    }
    orvel_set_result(i, num_text(written));
    return ORVEL_OK;
  }
  // Lines: every run of CR and LF separates, so empty lines vanish.
  std::string_view rest(text);
  while (!rest.empty()) {
    // Leading CR and LF are skipped: "a\r\n\r\nb\n" gives key 0 "a" and key 1 "b".
    size_t a = rest.find_first_not_of("\r\n");
    if (a == std::string_view::npos) break;
    rest.remove_prefix(a);
    size_t e = rest.find_first_of("\r\n");
    std::string line(rest.substr(0, e));
    // When no separator follows, the line runs to the end and rest becomes empty.
    rest.remove_prefix(e == std::string_view::npos ? rest.size() : e);
    // Keys use the count already written, so lines get consecutive keys; -asc and -stopchar have
    // no effect in line mode.
    if (orvel_array_set(i, name, key_text(base + start + written), line.c_str()) != 0) {
      orvelReport(i, "%s: Failed to write %s(%d)\n", argv[0], name, static_cast<int>(start + written));
      orvel_set_result(i, "");
      return ORVEL_ERROR;
    }
    written++;
  }
  orvel_set_result(i, num_text(written));
  return ORVEL_OK;
}

// args ?word ...?
static ReturnCode orvelCommandArgs(Interp* i, int argc, char** argv, void*) {
  // Every word after the command is joined with list_form; with no words the result is empty.
  orvel_set_result(i, argc > 1 ? list_form(argv + 1, static_cast<size_t>(argc - 1)) : std::string());
  return ORVEL_OK;
}

// ---------------------------------------------------------------------------
// The array command

namespace {

// One call of `array`: its words and the options every subcommand shares.
struct ArrayCall {
  Interp* i;
  int argc;
  char** argv;
  // Cleared by -nocomplain anywhere in the call.
  bool complain = true;
  // Set by -pair; only `array get` and `array names` read it.
  bool pair = false;
  // Set by -nocase anywhere in the call.
  bool nocase = false;

  const char* cmd() const { return argv[0]; }
  const char* sub() const { return argv[1]; }
  const char* name() const { return argv[2]; }
  // The variable is looked up again on every call rather than kept, so a subcommand that changes
  // it sees the current one.
  Var* var() const { return orvelGetVar(i, argv[2], -1); }
  // The storage of the named variable when it has an element table, else null.
  Var* with_table() const {
    Var* s = orvel_array_storage(i, var());
    return s && s->table ? s : nullptr;
  }
};

using SubcommandFn = ReturnCode (*)(ArrayCall&);

}  // namespace

// array create name ?size?
static ReturnCode array_create(ArrayCall& c) {
  // The size defaults to 1, and 0 or less is refused here before dim is asked.
  int32_t size = c.argc > 3 ? read_int32_decimal(c.argv[3]) : 1;
  if (size <= 0) {
    orvelReport(c.i, "%s create: size <=0 (try: array set)\n", c.cmd());
    return ORVEL_ERROR;
  }
  // Builds the three words of a dim call, so "array create a" runs as "dim a 1"; the strings
  // outlive that call.
  std::string dim = "dim", name = c.name(), size_text = num_text(size);
  char* words[] = {dim.data(), name.data(), size_text.data(), nullptr};
  return orvelCommandDim(c.i, 3, words, nullptr);
}

// array exists name  /  array exists name(key)  (also is_set)
static ReturnCode array_exists(ArrayCall& c) {
  std::string word = c.name(), name, key;
  // The word may be name(key); "a()" has an empty key and is a syntax error with result "0".
  bool has_key = orvel_array_split_ref(word, name, key);
  if (!has_key) name = word;
  if (has_key && key.empty()) {
    orvelReport(c.i, "%s %s: Syntax error '%s'\n", c.cmd(), c.sub(), c.name());
    orvel_set_result(c.i, "0");
    return ORVEL_ERROR;
  }
  Var* s = orvel_array_storage(c.i, orvelGetVar(c.i, name.c_str(), -1));
  bool found = s && s->table;
  // With a key, the lookup ignores case when the array was made ignore_case; a missing variable
  // gives "0" with ORVEL_OK.
  if (found && has_key) found = s->ignore_case ? s->table->find_nocase(key) != nullptr : s->table->get(key);
  orvel_set_result(c.i, found ? "1" : "0");
  return ORVEL_OK;
}

// The body of `array get` and `array names`.
static ReturnCode array_get_or_names(ArrayCall& c, bool with_values) {
  Var* s = c.with_table();
  if (!s) {
    // `array get` prints a plain line whenever complaining; `array names` reports only in debug or
    // verbose mode.
    if (c.complain) {
      if (with_values)
        orvel_print(std::string(c.cmd()) + " " + c.sub() + ": No array variable '" + c.name() + "'\n");
      else if (debug_or_verbose())
        orvelReport(c.i, "%s %s: No such array variable '%s'\n", c.cmd(), c.sub(), c.name());
    }
    return ORVEL_ERROR;
  }
  // An array with no elements returns ORVEL_ERROR with no message.
  if (s->table->count() == 0) return ORVEL_ERROR;
  const char* pattern = nullptr;
  // The pattern is the first word after the name that does not start with '-'; -exact and -all
  // play no part here.
  for (int k = 3; k < c.argc && !pattern; k++)
    if (c.argv[k][0] != '-') pattern = c.argv[k];
  // Matching ignores case when -nocase was given or the array was made ignore_case.
  bool nocase = c.nocase || s->ignore_case;
  std::vector<std::string> keys, values;
  s->table->keys_and_values(keys, values);
  std::string out;
  for (size_t k = 0; k < keys.size(); k++) {
    if (pattern && !wildcard_match(keys[k], pattern, nocase)) continue;
    // For get, keys a and b with values 1 and 2 give "a 1 b 2", and with -pair "{a 1} {b 2} " with
    // a trailing space.
    if (c.pair) out += '{';
    out += brace_if_blank_element(keys[k]);
    out += ' ';
    if (with_values) out += brace_if_blank_element(values[k]);
    if (c.pair)
      out += "} ";
    else if (k + 1 < keys.size())
      out += ' ';
  }
  orvel_set_result(c.i, out);
  return ORVEL_OK;
}

// array get name ?pattern? ?-exact? ?-all?
static ReturnCode array_get(ArrayCall& c) { return array_get_or_names(c, true); }

// array names name ?pattern? ?-exact? ?-all?
static ReturnCode array_names(ArrayCall& c) { return array_get_or_names(c, false); }

// array size name
static ReturnCode array_size(ArrayCall& c) {
  Var* s = c.with_table();
  // A missing array leaves the result as it was and still returns ORVEL_OK.
  if (s) orvel_set_result(c.i, num_text(s->table->count()));
  return ORVEL_OK;
}

// array trim name ?chars? ?-left|-right?
static ReturnCode array_trim(ArrayCall& c) {
  Var* s = c.with_table();
  if (!s) {
    orvelReport(c.i, "%s %s: Invalid array\n", c.cmd(), c.sub());
    return ORVEL_ERROR;
  }
  // The mode comes from the last word: 1 for -left, 2 for -right, else 0.
  const char* last = c.argv[c.argc - 1];
  int mode = 0;
  if (std::strcmp(last, "-left") == 0) mode = 1;
  if (std::strcmp(last, "-right") == 0) mode = 2;
  std::string chars;
  // "array trim a xy -left" takes chars "xy" with mode 1; "array trim a -left" leaves chars empty.
  if ((c.argc == 4 && mode == 0) || c.argc == 5) chars = c.argv[3];
  s->table->transform_values(chars, mode);
  return ORVEL_OK;
}

// The body of `array sort` and `array list`.
static ReturnCode array_sort_or_list(ArrayCall& c, bool sort) {
  const char* target = nullptr;
  bool names = false, numeric = false, descending = false;
  std::vector<const char*> plain;
  // Plain words are collected from argv[0], so plain[0] to plain[2] are the command, the
  // subcommand and the name, and plain[3] is the first plain word after them.
  for (int k = 0; k < c.argc; k++) {
    const char* w = c.argv[k];
    if (w[0] != '-') {
      plain.push_back(w);
    } else if (k >= 1) {
      // -array takes the next word as its target, so that word never reaches plain.
      if (std::strcmp(w, "-array") == 0 && k + 1 < c.argc)
        target = c.argv[++k];
      else if (std::strcmp(w, "-names") == 0)
        names = true;
      else if (std::strcmp(w, "-numeric") == 0)
        numeric = true;
    }
  }
  Var* s = c.with_table();
  if (!s) {
    if (c.complain && debug_or_verbose())
      orvelReport(c.i, "%s %s: No such array variable '%s'\n", c.cmd(), c.sub(), c.name());
    return ORVEL_ERROR;
  }
  std::vector<std::string> items;
  // -names sorts or lists the keys; otherwise the values.
  if (names)
    s->table->keys(items);
  else
    s->table->values(items);
  if (sort) {
    // The first -reverse or -normal from the third word on decides the order; with neither the
    // order is ascending.
    for (int k = 2; k < c.argc; k++) {
      if (orvel_iequals(c.argv[k], "-reverse")) {
        descending = true;
        break;
      }
      if (orvel_iequals(c.argv[k], "-normal")) break;
    }
    if (numeric) {
      // stable_sort keeps equal items in table order, for both the numeric and the text
      // comparison.
      std::stable_sort(items.begin(), items.end(), [&](const std::string& a, const std::string& b) {
        int64_t x = read_int64_decimal(a.c_str()), y = read_int64_decimal(b.c_str());
        return descending ? y < x : x < y;
      });
    } else {
      // Text order ignores ASCII case, so "B" and "b" compare equal and keep their table order.
      std::stable_sort(items.begin(), items.end(), [&](const std::string& a, const std::string& b) {
        int r = compare_nocase(a, b);
        return descending ? r > 0 : r < 0;
      });
    }
  }
  if (target) {
    // The sorted items go to keys 0, 1, ... of the target and the result is their count; target
    // keys beyond that count are not removed here.
    for (size_t k = 0; k < items.size(); k++) {
      if (orvel_array_set(c.i, target, key_text(static_cast<int64_t>(k)), items[k].c_str()) != 0) {
        orvelReport(c.i, "array sort: Failed to write %s(%d)\n", target, static_cast<int>(k));
        return ORVEL_ERROR;
      }
    }
    orvel_set_result(c.i, num_text(static_cast<int64_t>(items.size())));
    return ORVEL_OK;
  }
  std::string joined = brace_if_blank(items);
  // "array sort a -names out" gives plain {array, sort, a, out}: out receives the list and the
  // result is the count.
  if (plain.size() >= 4) {
    ReturnCode rc = orvelSet(c.i, plain[3], joined.c_str(), 1);
    if (rc != ORVEL_OK) return rc;
    orvel_set_result(c.i, num_text(static_cast<int64_t>(items.size())));
    return ORVEL_OK;
  }
  orvel_set_result(c.i, joined);
  return ORVEL_OK;
}

// array sort name ?-names? ?-numeric? ?-reverse|-normal? ?-array target? ?var?
static ReturnCode array_sort(ArrayCall& c) { return array_sort_or_list(c, true); }

// array list name ?-names? ?-array target? ?var?
static ReturnCode array_list(ArrayCall& c) { return array_sort_or_list(c, false); }

// array foreach name valuevar ?keyvar? body
static ReturnCode array_foreach(ArrayCall& c) {
  // Drops the word "array", so "array foreach a v body" runs as "foreach a v body" and messages
  // name "foreach".
  return orvelCommandArrayForeach(c.i, c.argc - 1, c.argv + 1, nullptr);
}

static hash_table_output console_output() {
  // Routes the table's text and colour output to the console for statistics and walk.
  hash_table_output out;
  out.write = [](std::string_view s) { orvel_print(s); };
  out.set_colour = [](int attribute) { plat::console_set_attr(attribute); };
  out.restore_colour = [] { plat::console_reset(); };
  // Esc typed on the terminal stops a walk.
  out.poll_key = plat::poll_terminal_key;
  return out;
}

// array statistics name
static ReturnCode array_statistics(ArrayCall& c) {
  Var* s = c.with_table();
  if (!s) {
    if (c.complain && debug_or_verbose())
      orvelReport(c.i, "%s %s: No such array '%s'\n", c.cmd(), c.sub(), c.name());
    return ORVEL_ERROR;
  }
  s->table->statistics(console_output());
  return ORVEL_OK;
}

// array unset name ... ?-const? ?-nocomplain?
static ReturnCode array_unset(ArrayCall& c) {
  bool override_const = false;
  // -const anywhere in the call lets constant variables be removed.
  for (int k = 2; k < c.argc; k++)
    if (std::strcmp(c.argv[k], "-const") == 0) override_const = true;
  int64_t removed = 0;
  for (int k = 2; k < c.argc; k++) {
    const char* word = c.argv[k];
    if (word[0] == '-') continue;
    ElementName element;
    if (orvel_element_name(word, element)) {
      // "a()" has an empty key and is a syntax error; element words otherwise go through the same
      // removal as `unset`.
      if (element.closed && element.key.empty()) {
        orvelReport(c.i, "%s %s: %s Syntax error\n", c.cmd(), c.sub(), word);
        orvel_set_result(c.i, "0");
        return ORVEL_ERROR;
      }
      // A failed element ends the command only when complaining; with -nocomplain the next word is
      // tried.
      if (unset_element_word(c.i, word, c.complain) == 0) {
        removed++;
      } else if (c.complain) {
        orvel_set_result(c.i, "0");
        return ORVEL_ERROR;
      }
      continue;
    }
    Var* v = orvelGetVar(c.i, word, -1);
    // A missing name is skipped quietly with -nocomplain; when complaining it sets the result to
    // "0", and it becomes an error only in debug or verbose mode.
    if (!v) {
      if (!c.complain) continue;
      orvel_set_result(c.i, "0");
      if (!debug_or_verbose()) continue;
      orvelReport(c.i, "%s %s: No such array '%s'\n", c.cmd(), c.sub(), word);
      return ORVEL_ERROR;
    }
    Var* s = orvel_array_storage(c.i, v);
    // A constant is refused only when complaining and without -const, so -nocomplain also removes
    // constants.
    if ((v->is_constant || s->is_constant) && !override_const && c.complain) {
      if (debug_or_verbose()) orvelReport(c.i, "%s: Can't unset a const '%s'\n", c.cmd(), word);
      orvel_set_result(c.i, "0");
      return ORVEL_ERROR;
    }
    // A link goes alone, leaving what it stands for. An array's own table is
    // emptied, not only dropped, so that a walk still holding it stops.
    if (!v->is_link && s->table && s->type == VT_ARRAY) s->table->clear();
    // Resetting v itself leaves a plain variable for the removal below.
    v->table.reset();
    v->type = VT_AUTO;
    v->is_constant = 0;
    if (orvel_remove_variable(c.i, word) != 0) {
      orvel_set_result(c.i, "0");
      return ORVEL_ERROR;
    }
    removed++;
  }
  // The result is the number of variables and elements removed.
  orvel_set_result(c.i, num_text(removed));
  return ORVEL_OK;
}

// array walk name ?-bare? ?-integer? ?limit?
static ReturnCode array_walk(ArrayCall& c) {
  bool bare = false, integer = false;
  int32_t limit = 0;
  // -integer ends the option scan; any word other than -bare is read as the limit.
  for (int k = 3; k < c.argc; k++) {
    if (std::strcmp(c.argv[k], "-integer") == 0) {
      integer = true;
      break;
    }
    if (std::strcmp(c.argv[k], "-bare") == 0)
      bare = true;
    else
      limit = non_negative(c.argv[k]);
  }
  Var* s = c.with_table();
  if (!s) {
    orvelReport(c.i, "%s %s: Variable '%s' not found\n", c.cmd(), c.sub(), c.name());
    return ORVEL_ERROR;
  }
  const hash_table& t = *s->table;
  if (!integer) {
    Var* cgi = orvelGetVar(c.i, "::tcl_cgi", -1);
    // The CGI flag given to dump is set only when ::tcl_cgi holds exactly "1".
    t.dump(limit, cgi && cgi->value() == "1", bare, console_output());
    return ORVEL_OK;
  }
  int32_t n = t.count();
  orvel_print("ARRAY WALK: " + std::string(c.name()) + " (" + num_text(n) + " elements)\n\n");
  // Integer mode prints keys 0 to n-1, capped by a limit below the count: 10 elements with limit 3
  // print keys 0, 1 and 2, and missing numbers are skipped.
  if (limit > 0 && limit < n) n = limit;
  for (int32_t k = 0; k < n; k++) {
    const std::string* value = nullptr;
    if (t.get(key_text(k), &value)) orvel_print(num_text(k) + ":\t'" + (value ? *value : std::string()) + "'\n");
  }
  return ORVEL_OK;
}

// array item name key ?default? ?-nocase? ?-nocomplain?
static ReturnCode array_item(ArrayCall& c) {
  // The result is cleared first, so every error path leaves it empty.
  orvel_set_result(c.i, "");
  std::string fallback;
  // The fallback is the last word from the fifth on that is neither -nocase nor -nocomplain.
  for (int k = 4; k < c.argc; k++)
    if (!orvel_iequals(c.argv[k], "-nocase") && !orvel_iequals(c.argv[k], "-nocomplain")) fallback = c.argv[k];
  Var* v = c.var();
  if (!v) {
    // With -nocomplain a missing array returns the fallback as a success.
    if (!c.complain) {
      orvel_set_result(c.i, fallback);
      return ORVEL_OK;
    }
    if (debug_or_verbose())
      orvelReport(c.i, "%s %s: Array '%s' not found (Use -nocomplain)\n", c.cmd(), c.sub(), c.name());
    return ORVEL_ERROR;
  }
  Var* s = orvel_array_storage(c.i, v);
  if (!s->table) {
    orvelReport(c.i, "array item: Empty variable\n");
    return ORVEL_ERROR;
  }
  const std::string* value = nullptr;
  // A missing key also gives the fallback, so an empty result may mean either an empty value or an
  // empty fallback.
  if (s->table->find_key_scan(c.argv[3], &value, c.nocase))
    orvel_set_result(c.i, value ? *value : std::string());
  else
    orvel_set_result(c.i, fallback);
  return ORVEL_OK;
}

// array find name value ?occurrence? ?-nocase? ?-length n?
static ReturnCode array_find(ArrayCall& c) {
  int32_t length = 0, occurrence = 0;
  for (int k = 4; k < c.argc; k++) {
    if (std::strcmp(c.argv[k], "-length") == 0 && k + 1 < c.argc) {
      int32_t n = read_int32_decimal(c.argv[++k]);
      // A -length below 1 counts as 0.
      length = n >= 1 ? n : 0;
    }
  }
  // The occurrence is read only from the fifth word, and only when that word is not an option.
  if (c.argc > 4 && c.argv[4][0] != '-') occurrence = non_negative(c.argv[4]);
  Var* s = c.with_table();
  if (!s) {
    orvelReport(c.i, "%s %s: Array '%s' not found\n", c.cmd(), c.sub(), c.name());
    return ORVEL_ERROR;
  }
  const std::string* key = s->table->find_by_value(c.argv[3], c.nocase, length, occurrence);
  orvel_set_result(c.i, key ? *key : std::string());
  return ORVEL_OK;
}

// array set name list ?-const? ?-nocase?  /  array set name key value ?key value ...?
static ReturnCode array_set(ArrayCall& c) {
  // Drops the word "array" so the call runs as array_set.
  return orvelCommandArraySet(c.i, c.argc - 1, c.argv + 1, nullptr);
}

// array setint name list ?list ...? ?-const? ?-nocase? ?-base n?
static ReturnCode array_setint(ArrayCall& c) {
  bool make_const = false, nocase = false;
  int32_t base = 0;
  std::vector<int> lists;
  for (int k = 3; k < c.argc; k++) {
    // Every word that is not an option is a list, including a trailing -base with no value.
    if (std::strcmp(c.argv[k], "-const") == 0)
      make_const = true;
    else if (std::strcmp(c.argv[k], "-nocase") == 0)
      nocase = true;
    else if (std::strcmp(c.argv[k], "-base") == 0 && k + 1 < c.argc)
      base = non_negative(c.argv[++k]);
    else
      lists.push_back(k);
  }
  // The first word after the name must not be empty.
  if (!c.argv[3][0]) {
    orvelReport(c.i, "%s %s: Requires at least 1 list item\n", c.cmd(), c.sub());
    return ORVEL_ERROR;
  }
  // Each list continues where the lists before it ended.
  int32_t next = base;
  for (int k : lists) {
    int32_t count = 0;
    // orvelArraySetInt reports through count how many items it wrote; next grows by that count
    // with 32-bit wrap, so lists "a b" and "c" from base 0 put "c" at key 2 when both items of the
    // first list are written.
    int rc = orvelArraySetInt(c.i, c.name(), c.argv[k], &count, next, make_const, nocase);
    if (rc != 0) {
      orvelReport(c.i, "%s %s: Error setting '%s' using '%.40s'... (arg %d)\n", c.cmd(), c.sub(), c.name(),
                  c.argv[k], k);
      return static_cast<ReturnCode>(rc);
    }
    next = static_cast<int32_t>(static_cast<uint32_t>(next) + static_cast<uint32_t>(count));
  }
  orvel_set_result(c.i, "");
  return ORVEL_OK;
}

// array append target source ?count?
static ReturnCode array_append(ArrayCall& c) {
  hash_table* target = orvel_array_table(c.i, c.var());
  hash_table* source = orvel_array_table(c.i, orvelGetVar(c.i, c.argv[3], -1));
  // Both counts are taken once before writing, so appending an array to itself copies only its
  // original elements.
  int32_t t = target ? target->count() : 0;
  int32_t s = source ? source->count() : 0;
  int32_t count = s;
  if (c.argc > 4) {
    int32_t n = read_int32_decimal(c.argv[4]);
    // The count can only be lowered, to a value from 1 to the source count minus 1.
    if (n > 0 && n < s) count = n;
  }
  for (int32_t k = 0; k < count; k++) {
    // Looked up afresh each time: writing may rebuild the table when it is the source.
    hash_table* src = orvel_array_table(c.i, orvelGetVar(c.i, c.argv[3], -1));
    const std::string* value = nullptr;
    std::string text = src && src->get(key_text(k), &value) && value ? *value : std::string();
    // Source key k goes to key k + t: a target of 3 and a source of 2 write keys 3 and 4 and
    // return "5"; a missing source key writes an empty value.
    if (orvel_array_set(c.i, c.name(), key_text(static_cast<int64_t>(k) + t), text.c_str()) != 0)
      return ORVEL_ERROR;
  }
  orvel_set_result(c.i, key_text(static_cast<int64_t>(count) + t));
  return ORVEL_OK;
}

// array blank name count ?value? ?-start n?
static ReturnCode array_blank(ArrayCall& c) {
  int32_t count = non_negative(c.argv[3]);
  int32_t start = 0;
  int start_at = 0;
  // -start is looked for from the fifth word on and needs a following word.
  for (int k = 4; k + 1 < c.argc; k++) {
    if (std::strcmp(c.argv[k], "-start") == 0) {
      start = non_negative(c.argv[k + 1]);
      start_at = k;
      break;
    }
  }
  // The value is the fifth word unless -start stands there: "array blank a 3 x -start 5" writes
  // "x" to keys 5, 6 and 7.
  const char* value = c.argc > 4 && start_at != 4 ? c.argv[4] : "";
  int64_t written = 0;
  ReturnCode rc = ORVEL_OK;
  for (int64_t k = 0; k < count; k++) {
    rc = orvel_array_set(c.i, c.name(), key_text(static_cast<int64_t>(start) + k), value) == 0 ? ORVEL_OK
                                                                                             : ORVEL_ERROR;
    // The first refused write stops the loop, and the result still gives the number written.
    if (rc != ORVEL_OK) break;
    written++;
  }
  orvel_set_result(c.i, num_text(written));
  return rc;
}

// Matched in this order; the rows that need a fourth word come last.
constexpr SubcommandRow<SubcommandFn> kArraySubcommands[] = {
    {"create", array_create},
    {"exist", array_exists, 0, true},
    {"is_set", array_exists},
    {"get", array_get},
    {"names", array_names},
    {"size", array_size},
    {"trim", array_trim},
    {"sort", array_sort},
    {"list", array_list},
    {"foreach", array_foreach},
    {"statistics", array_statistics},
    {"unset", array_unset},
    {"walk", array_walk},
    {"item", array_item, 4},
    {"find", array_find, 4},
    {"set", array_set, 4},
    {"setint", array_setint, 4},
    {"append", array_append, 4},
    {"blank", array_blank, 4},
};

// array subcommand name ?arg ...?
static ReturnCode orvelCommandArray(Interp* i, int argc, char** argv, void*) {
  if (argc < 3) return orvelArityError(i, argc, argv);
  ArrayCall c{i, argc, argv};
  // The shared options are matched case-insensitively at any position, the subcommand's place
  // included.
  for (int k = 1; k < argc; k++) {
    if (orvel_iequals(argv[k], "-nocomplain")) c.complain = false;
    if (orvel_iequals(argv[k], "-pair")) c.pair = true;
    if (orvel_iequals(argv[k], "-nocase")) c.nocase = true;
  }
  const SubcommandRow<SubcommandFn>* row = nullptr;
  // too_few_words comes from rows that ask for a fourth word, such as item and set.
  switch (orvel_match_subcommand(kArraySubcommands, argc, argv[1], row)) {
    case SubcommandMatch::found:
      return row->fn(c);
    case SubcommandMatch::too_few_words:
      return orvelArityError(i, argc, argv);
    case SubcommandMatch::unknown:
      break;
  }
  // An unknown subcommand is reported as not implemented.
  orvelReport(i, "array %s: Not implemented\n", argv[1]);
  return ORVEL_ERROR;
}

// An exception inside these commands goes to the exception reporter under the command
// word (under the handler's own name for `array`), with the exception's text.
static void report_array_exception(Interp*, int, char** argv, const char* what) {
  orvelReportException(argv[0], what);
}
static void report_array_command_exception(Interp*, int, char**, const char* what) {
  orvelReportException("orvelCommandArray", what);
}

constexpr CommandSpec kArrayCommands[] = {
    {"args", orvelCommandArgs},
    {"array", orvelCommandArray, 0, 0, 0, report_array_command_exception},
    {"array_foreach", orvelCommandArrayForeach, 0, 0, 0, report_array_exception},
    {"array_set", orvelCommandArraySet, 0, 0, 0, report_array_exception},
    {"array_to_list", orvelCommandArrayToList, 2, 0, 0, report_array_exception},
    {"array_to_string", orvelCommandArrayToString, 2, 0, 0, report_array_exception},
    {"dim", orvelCommandDim, 3},
    {"list_to_array", orvelCommandListToArray, 3, 0, 0, report_array_exception},
    {"string_to_array", orvelCommandStringToArray, 3, 0, 0, report_array_exception},
};

void register_array_commands(Interp* i) {
  // Registers every command of kArrayCommands with the interpreter.
  orvel_register_table(i, kArrayCommands, std::size(kArrayCommands));
}
