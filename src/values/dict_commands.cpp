// The dict command: its subcommands on dictionary texts and dictionary variables,
// and the subcommand map.
#include <cinttypes>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/interp.hpp"
#include "core/subcommand.hpp"
#include "core/output.hpp"
#include "lang/number.hpp"
#include "platform/platform.hpp"
#include "support/hash_table.hpp"
#include "lang/list_model.hpp"
#include "lang/wildcard.hpp"
#include "core/dict.hpp"
#include "support/text_format.hpp"

namespace {

// One call of `dict`: its words. The messages of the subcommands begin with the
// command word and the subcommand as typed.
struct DictCall {
  Interp* i;
  int argc;
  char** argv;

  const char* cmd() const { return argv[0]; }
  const char* sub() const { return argv[1]; }
  // Word n, or the empty text past the last word (for the subcommands that do not
  // check their word count).
  const char* word(int n) const { return n < argc ? argv[n] : ""; }
};

using SubcommandFn = ReturnCode (*)(DictCall&);

}  // namespace

static std::string count_text(size_t n) { return std::to_string(static_cast<int32_t>(n)); }


__attribute__((format(printf, 1, 2))) static void printf_out(const char* format, ...) {
  va_list ap;
  va_start(ap, format);
  orvel_print(vformat_text(format, ap));
  va_end(ap);
}

// The number a debug dump shows for a record: the low 32 bits of its place.
static uint32_t record_address(const void* p) {
  return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(p));
}

static hash_table_output console_output() {
  hash_table_output out;
  out.write = [](std::string_view s) { orvel_print(s); };
  out.set_colour = [](int attribute) { plat::console_set_attr(attribute); };
  out.restore_colour = [] { plat::console_reset(); };
  // Esc typed on the terminal stops a walk.
  out.poll_key = plat::poll_terminal_key;
  return out;
}

// Ends a failed subcommand whose report leaves the result empty.
static ReturnCode fail_empty(DictCall& c) {
  orvel_set_result(c.i, "");
  return ORVEL_ERROR;
}

// Sets a subcommand's result and marks it as a dictionary for `set`.
static ReturnCode dictionary_result(DictCall& c, std::string_view text) {
  orvel_set_result(c.i, text);
  c.i->result_kind = VT_DICTIONARY;
  return ORVEL_OK;
}

// The stored text of a key as the result of `dict set` shows it: {} when empty,
// braced when it holds a space.
static std::string stored_form(const std::string& text) {
  if (text.empty()) return "{}";
  return text.find(' ') != std::string::npos ? "{" + text + "}" : text;
}

// The pairs of a dictionary text (an odd last key pairs with an empty value).
static void load_pairs(hash_table& table, const std::vector<std::string>& elements) {
  for (size_t k = 0; k < elements.size(); k += 2)
    table.set(elements[k], k + 1 < elements.size() ? std::string_view(elements[k + 1]) : std::string_view());
}

// The dictionary variable a variable-taking subcommand works on: an existing one, or
// one made with kDictVarBuckets buckets when the name is free. Reports through
// `missing` / `other_kind` (the command word, subcommand and name follow) and gives
// null on failure; a dictionary without a table gives null with no report.
static Var* writable_dict(DictCall& c, const char* name) {
  Var* v = orvelGetVar(c.i, name, -1);
  if (!v) v = dict_create_var(c.i, name, kDictVarBuckets);
  if (!v) {
    orvelReport(c.i, "%s %s: Dictionary variable '%s' not found\n", c.cmd(), c.sub(), name);
    return nullptr;
  }
  Var* s = dict_storage(c.i, v);
  if (s->type != VT_DICTIONARY) {
    orvelReport(c.i, "%s %s: Variable '%s' is not a dictionary\n", c.cmd(), c.sub(), name);
    return nullptr;
  }
  return s->table ? s : nullptr;
}

// dict create ?key value ...?
static ReturnCode dict_create(DictCall& c) {
  if (c.argc == 2) {
    orvel_set_result(c.i, "");
    return ORVEL_OK;
  }
  if (c.argc == 3) return orvelArityError(c.i, c.argc, c.argv);
  if ((c.argc - 2) % 2 != 0) {
    orvelReport(c.i, "%s %s: Mismatched key/value pair\n", c.cmd(), c.sub());
    return ORVEL_ERROR;
  }
  return dictionary_result(c, dict_form(std::vector<std::string>(c.argv + 2, c.argv + c.argc)));
}

// dict set name key ?key ...? value
static ReturnCode dict_set(DictCall& c) {
  if (c.argc < 5) return orvelArityError(c.i, c.argc, c.argv);
  const char* name = c.argv[2];
  Var* v = orvelGetVar(c.i, name, -1);
  if (v && dict_storage(c.i, v)->type != VT_DICTIONARY) {
    orvelReport(c.i, "%s %s: Variable '%s' is not a dictionary\n", c.cmd(), c.sub(), name);
    return ORVEL_ERROR;
  }
  if (!v) v = dict_create_var(c.i, name, kDictVarBuckets);
  if (!v) {
    orvelReport(c.i, "%s %s: Can't create dictionary var '%s'\n", c.cmd(), c.sub(), name);
    return ORVEL_ERROR;
  }
  Var* s = dict_storage(c.i, v);
  if (!s->table) {
    orvelReport(c.i, "%s set:Unexpected error setting '%s'\n", c.cmd(), name);
    return ORVEL_ERROR;
  }
  hash_table& table = *s->table;
  const char* first = c.argv[3];
  const char* value = c.argv[c.argc - 1];
  const char* const* rest = c.argv + 4;  // the keys after the first
  int rest_count = c.argc - 5;
  std::string stored;
  if (rest_count == 0) {
    stored = value;
  } else {
    const std::string* old = nullptr;
    if (!table.get(first, &old)) {
      stored = dict_nested_text(rest, rest_count, value);
    } else {
      std::string present = old ? *old : std::string();
      auto rewritten = dict_path_set(present, rest, rest_count, value);
      stored = rewritten ? std::move(*rewritten) : present + " " + dict_nested_text(rest, rest_count, value);
    }
  }
  table.set(first, stored);
  s->changed = 1;
  orvel_set_result(c.i, std::string(first) + " " + stored_form(stored));
  return ORVEL_OK;
}

// dict get text ?key ...?   (also dict filter)
static ReturnCode dict_get(DictCall& c) {
  if (c.argc < 3) return orvelArityError(c.i, c.argc, c.argv);
  if (c.argc == 3) {
    orvel_set_result(c.i, c.argv[2]);
    return ORVEL_OK;
  }
  std::vector<std::string> elements = list_split(c.argv[2]);
  int k = 3;
  while (k < c.argc && elements.size() != 1) {
    if (elements.size() % 2 != 0) {
      orvelReport(c.i, "%s %s: Missing value to go with key\n", c.cmd(), c.sub());
      return ORVEL_ERROR;
    }
    size_t match = 0;
    bool found = false;
    for (size_t e = 0; e < elements.size(); e += 2) {
      if (elements[e] == c.argv[k]) {
        match = e;
        found = true;
        break;
      }
    }
    if (!found) break;
    if (k == c.argc - 1) {
      orvel_set_result(c.i, elements[match + 1]);
      return ORVEL_OK;
    }
    std::vector<std::string> inner = list_split(elements[match + 1]);
    elements = std::move(inner);
    k++;
  }
  orvel_set_result(c.i, "");
  if (orvelGetVar(c.i, c.argv[2], -1)) {
    orvelReport(c.i, "%s %s: Received varname '%s', expected dict list rvalue\n", c.cmd(), c.sub(), c.argv[2]);
    return ORVEL_ERROR;
  }
  orvelReport(c.i, "%s %s: Key '%s' not known in dictionary\n", c.cmd(), c.sub(), c.word(k));
  return ORVEL_ERROR;
}

// dict item text key ?default? ?-nocase? ?-glob?
static ReturnCode dict_item(DictCall& c) {
  if (c.argc < 4) return orvelArityError(c.i, c.argc, c.argv);
  bool nocase = false, glob = false;
  std::string fallback;
  for (int k = 4; k < c.argc; k++) {
    if (std::strcmp(c.argv[k], "-nocase") == 0)
      nocase = true;
    else if (std::strcmp(c.argv[k], "-glob") == 0)
      glob = true;
    else
      fallback = c.argv[k];
  }
  std::string_view key = c.argv[3];
  std::vector<std::string> elements = list_split(c.argv[2]);
  for (size_t e = 0; e < elements.size(); e += 2) {
    const std::string& candidate = elements[e];
    bool match = glob ? wildcard_match(candidate, key, nocase ? 1 : 0) != 0
                      : (nocase ? orvel_iequals(candidate, key) : candidate == key);
    if (!match) continue;
    orvel_set_result(c.i, e + 1 < elements.size() ? elements[e + 1] : std::string());
    return ORVEL_OK;
  }
  orvel_set_result(c.i, fallback);
  return ORVEL_OK;
}

// dict walk name ?-bare? ?limit?
static ReturnCode dict_walk(DictCall& c) {
  if (c.argc < 3) return orvelArityError(c.i, c.argc, c.argv);
  bool bare = false;
  int32_t limit = 0;
  for (int k = 3; k < c.argc; k++) {
    if (std::strcmp(c.argv[k], "-bare") == 0) {
      bare = true;
      continue;
    }
    limit = read_int32_decimal(c.argv[k]);
    if (limit < 0) limit = 0;
  }
  Var* s = dict_storage(c.i, orvelGetVar(c.i, c.argv[2], -1));
  if (!s || s->type != VT_DICTIONARY) {
    orvelReport(c.i, "%s %s: Dictionary variable '%s' not found\n", c.cmd(), c.sub(), c.argv[2]);
    return ORVEL_ERROR;
  }
  if (s->table) s->table->dump(limit, false, bare, console_output());
  return ORVEL_OK;
}

// The variable listed after v in its frame's list (the one made before it), or null.
static const Var* next_in_frame(Interp* i, const Var* v) {
  for (CallFrame* f : {i->frame, i->global.get()}) {
    if (!f) continue;
    for (size_t k = 0; k < f->vars.size(); k++)
      if (f->vars[k].get() == v) return k > 0 ? f->vars[k - 1].get() : nullptr;
  }
  return nullptr;
}

static void rule() { orvel_print(std::string(70, '-') + "\n"); }

// dict debug name ?limit?
static ReturnCode dict_debug(DictCall& c) {
  if (c.argc < 3) return orvelArityError(c.i, c.argc, c.argv);
  int32_t limit = c.argc > 3 ? read_int32_decimal(c.argv[3]) : 0;
  if (limit < 0) limit = 0;
  Var* v = orvelGetVar(c.i, c.argv[2], -1);
  plat::console_set_attr(13);
  rule();
  printf_out("Dict object\t0x%x (%.40s)\n", v ? record_address(v) : 0u, c.argv[2]);
  rule();
  plat::console_reset();
  if (v) {
    const Var* next = next_in_frame(c.i, v);
    Var* parent = v->is_link ? orvel_link_target(c.i, v) : nullptr;
    printf_out("this->next\t0x%x\n", next ? record_address(next) : 0u);
    printf_out("this->parent\t0x%x\n", parent ? record_address(parent) : 0u);
    printf_out("this->val\t%.50s\n", v->value().c_str());
    printf_out("this->table\t0x%x\n", v->table ? record_address(v->table.get()) : 0u);
    if (v->table) v->table->debug_dump(limit, console_output());
  }
  plat::console_set_attr(13);
  rule();
  plat::console_reset();
  return ORVEL_OK;
}

// dict info name
static ReturnCode dict_info(DictCall& c) {
  const char* name = c.word(2);
  Var* v = orvelGetVar(c.i, name, -1);
  Var* s = dict_var_with_table(c.i, name);
  if (!s) return ORVEL_ERROR;
  printf_out("Dictionary '%s' at address 0x%x %" PRId32 " item(s)\n", name, record_address(v), s->table->count());
  s->table->statistics(console_output());
  return ORVEL_OK;
}

// dict exists name ?key ...?
static ReturnCode dict_exists(DictCall& c) {
  Var* s = dict_var_with_table(c.i, c.word(2));
  bool found = s && c.argc <= 3;
  for (int k = 3; s && !found && k < c.argc; k++) found = s->table->get(c.argv[k]);
  orvel_set_result(c.i, found ? "1" : "0");
  return ORVEL_OK;
}

// dict size name-or-text
static ReturnCode dict_size(DictCall& c) {
  if (c.argc != 3) return orvelArityError(c.i, c.argc, c.argv);
  if (Var* v = orvelGetVar(c.i, c.argv[2], -1)) {
    Var* s = dict_storage(c.i, v);
    if (s->type != VT_DICTIONARY || !s->table) {
      orvelReport(c.i, "%s %s: Not a dictionary\n", c.cmd(), c.sub());
      return ORVEL_ERROR;
    }
    orvel_set_result(c.i, count_text(static_cast<size_t>(s->table->count())));
    return ORVEL_OK;
  }
  size_t n = list_split_count(c.argv[2]);
  if (n % 2 != 0) {
    orvelReport(c.i, "%s %s: Mismatched key/value pair in '%s'\n", c.cmd(), c.sub(), c.argv[2]);
    return ORVEL_ERROR;
  }
  orvel_set_result(c.i, count_text(n / 2));
  return ORVEL_OK;
}

// dict unset name ?key ...?
static ReturnCode dict_unset(DictCall& c) {
  const char* name = c.word(2);
  Var* s = dict_storage(c.i, orvelGetVar(c.i, name, -1));
  if (!s || s->type != VT_DICTIONARY) {
    orvelReport(c.i, "%s %s: Variable '%s' is not a dictionary\n", c.cmd(), c.sub(), name);
    return ORVEL_ERROR;
  }
  if (!s->table) return ORVEL_OK;
  for (int k = 3; k < c.argc; k++) s->table->remove(c.argv[k]);
  s->changed = 1;
  std::string text;
  dict_to_text(c.i, s, text);
  return dictionary_result(c, text);
}

// dict merge text ?text ...?
static ReturnCode dict_merge(DictCall& c) {
  if (c.argc < 3) return orvelArityError(c.i, c.argc, c.argv);
  if (c.argc == 3) return dictionary_result(c, c.argv[2]);
  hash_table table(kDictScratchBuckets);
  for (int k = 2; k < c.argc; k++) {
    std::vector<std::string> elements = list_split(c.argv[k]);
    if (elements.size() % 2 != 0) {
      orvelReport(c.i, "%s %s: Missing value to go with key in '%s'\n", c.cmd(), c.sub(), c.argv[k]);
      return ORVEL_ERROR;
    }
    load_pairs(table, elements);
  }
  return dictionary_result(c, dict_table_text(table));
}

// Two iterator names from a {keyvar valuevar} word; false when there are not two.
static bool iterator_names(const char* word, std::vector<std::string>& names) {
  names = list_split(word);
  return names.size() == 2;
}

// True when the variable exists with a kind other than auto.
static bool exists_not_auto(Interp* i, const std::string& name) {
  Var* v = orvelGetVar(i, name.c_str(), -1);
  return v && v->type != VT_AUTO;
}

// Assigns one pair to the iterator variables; reports which assignment failed.
static bool assign_pair(DictCall& c, const std::vector<std::string>& names, const std::string& key,
                        const std::string& value) {
  if (set_var(c.i, names[0].c_str(), key.c_str()) != 0) {
    orvelReport(c.i, "%s %s: Failed to set keyVariable '%s'\n", c.cmd(), c.sub(), names[0].c_str());
    return false;
  }
  if (set_var(c.i, names[1].c_str(), value.c_str()) != 0) {
    orvelReport(c.i, "%s %s: Failed to set valueVariable '%s'\n", c.cmd(), c.sub(), names[1].c_str());
    return false;
  }
  return true;
}

// dict for {keyvar valuevar} text body
static ReturnCode dict_for(DictCall& c) {
  if (c.argc != 5) return orvelArityError(c.i, c.argc, c.argv);
  std::vector<std::string> names;
  if (!iterator_names(c.argv[2], names)) {
    orvelReport(c.i, "%s %s: Incorrect number of iterator variables (%" PRId32 ")\n", c.cmd(), c.sub(),
                static_cast<int32_t>(names.size()));
    return fail_empty(c);
  }
  if (exists_not_auto(c.i, names[0])) {
    orvelReport(c.i, "%s %s: keyVariable exists and is not an auto type\n", c.cmd(), c.sub());
    return fail_empty(c);
  }
  if (exists_not_auto(c.i, names[1])) {
    orvelReport(c.i, "%s %s: valueVariable exists and is not an auto type\n", c.cmd(), c.sub());
    return fail_empty(c);
  }
  std::vector<std::string> elements = list_split(c.argv[3]);
  const std::string body = c.argv[4];
  const std::string empty;
  ReturnCode last = ORVEL_ERROR;  // the code when the body never runs
  for (size_t k = 0; k < elements.size(); k += 2) {
    if (!assign_pair(c, names, elements[k], k + 1 < elements.size() ? elements[k + 1] : empty))
      return fail_empty(c);
    last = orvelEval(c.i, body.c_str());
    if (last == ORVEL_BREAK) break;
    // An error ends the loop at once, as in foreach; it and the codes that end
    // more than the loop keep the body's result (the message, the returned value).
    if (last == ORVEL_ERROR || last == ORVEL_RETURN || last == ORVEL_EXIT || last == ORVEL_STOP) return last;
  }
  orvel_set_result(c.i, "");
  return last;
}

// The body of `dict keys` and `dict values`: the keys, or the values, of the pairs
// whose key the pattern accepts (letter case ignored).
static ReturnCode keys_or_values(DictCall& c, bool keys) {
  std::vector<std::string> elements = list_split(c.word(2));
  if (elements.size() % 2 != 0) {
    orvelReport(c.i, "%s %s: Mismatched key/value pairs (%" PRId32 ")\n", c.cmd(), c.sub(),
                static_cast<int32_t>(elements.size()));
    return ORVEL_ERROR;
  }
  const char* pattern = c.argc > 3 ? c.argv[3] : nullptr;
  std::string out;
  for (size_t k = 0; k < elements.size(); k += 2) {
    if (pattern && !wildcard_match(elements[k], pattern, 1)) continue;
    out += dict_form_element(elements[keys ? k : k + 1]);
    out += ' ';
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  orvel_set_result(c.i, out);
  return ORVEL_OK;
}

// dict keys text ?pattern?
static ReturnCode dict_keys(DictCall& c) { return keys_or_values(c, true); }

// dict values text ?pattern?
static ReturnCode dict_values(DictCall& c) { return keys_or_values(c, false); }

// dict remove text ?key ...?
static ReturnCode dict_remove(DictCall& c) {
  if (c.argc < 3) return orvelArityError(c.i, c.argc, c.argv);
  if (c.argc == 3) {
    orvel_set_result(c.i, c.argv[2]);
    return ORVEL_OK;
  }
  std::vector<std::string> elements = list_split(c.argv[2]);
  if (elements.size() % 2 != 0) {
    orvelReport(c.i, "%s %s: Mismatched key/value pairs (%" PRId32 ")\n", c.cmd(), c.sub(),
                static_cast<int32_t>(elements.size()));
    return ORVEL_ERROR;
  }
  hash_table table(kDictScratchBuckets);
  load_pairs(table, elements);
  for (int k = 3; k < c.argc; k++) {
    if (!table.remove(c.argv[k])) {
      orvelReport(c.i, "%s %s: Failed to remove key '%s'\n", c.cmd(), c.sub(), c.argv[k]);
      return ORVEL_ERROR;
    }
  }
  return dictionary_result(c, dict_table_text(table));
}

// dict replace text ?key value ...?
static ReturnCode dict_replace(DictCall& c) {
  if (c.argc < 3) return orvelArityError(c.i, c.argc, c.argv);
  if (c.argc == 3) {
    orvel_set_result(c.i, c.argv[2]);
    return ORVEL_OK;
  }
  if ((c.argc - 3) % 2 != 0) {
    orvelReport(c.i, "%s %s: Mismatched key/value pairs (%" PRId32 ")\n", c.cmd(), c.sub(),
                static_cast<int32_t>(c.argc - 3));
    return ORVEL_ERROR;
  }
  hash_table table(kDictScratchBuckets);
  load_pairs(table, list_split(c.argv[2]));
  load_pairs(table, std::vector<std::string>(c.argv + 3, c.argv + c.argc));
  return dictionary_result(c, dict_table_text(table));
}

// dict lappend name key ?value ...?
static ReturnCode dict_lappend(DictCall& c) {
  if (c.argc < 4) return orvelArityError(c.i, c.argc, c.argv);
  Var* s = writable_dict(c, c.argv[2]);
  if (!s) return ORVEL_ERROR;
  const char* key = c.argv[3];
  const std::string* old = nullptr;
  std::string value;
  if (s->table->get(key, &old) && old) value = *old;
  if (!value.empty()) value += ' ';
  for (int k = 4; k < c.argc; k++) {
    if (k > 4) value += ' ';
    value += dict_form_element(c.argv[k]);
  }
  if (!s->table->set(key, value)) return ORVEL_ERROR;
  s->changed = 1;
  std::string text;
  dict_to_text(c.i, s, text);
  return dictionary_result(c, text);
}

// dict append name key ?string ...?
static ReturnCode dict_append(DictCall& c) {
  if (c.argc < 4) return orvelArityError(c.i, c.argc, c.argv);
  Var* s = writable_dict(c, c.argv[2]);
  if (!s) return fail_empty(c);
  const char* key = c.argv[3];
  const std::string* old = nullptr;
  std::string value;
  if (s->table->get(key, &old) && old) value = *old;
  for (int k = 4; k < c.argc; k++) value += c.argv[k];
  if (!s->table->set(key, value)) {
    orvelReport(c.i, "%s %s: Failed to set key '%s' in dictionary '%s'\n", c.cmd(), c.sub(), key, c.argv[2]);
    return fail_empty(c);
  }
  s->changed = 1;
  return dictionary_result(c, std::string(key) + " " + value);
}

// Reads an iterator variable back after a `dict map` body; reports a missing one.
static bool read_back(DictCall& c, const std::string& name, const char* which, std::string& out) {
  Var* v = orvelGetVar(c.i, name.c_str(), -1);
  if (v && orvel_var_text(c.i, v, out)) return true;
  orvelReport(c.i, "%s %s: Failed to access %s '%s'\n", c.cmd(), c.sub(), which, name.c_str());
  return false;
}

// dict map {keyvar valuevar} text body
static ReturnCode dict_map(DictCall& c) {
  if (c.argc < 5) return orvelArityError(c.i, c.argc, c.argv);
  std::vector<std::string> names;
  if (!iterator_names(c.argv[2], names)) {
    orvelReport(c.i, "%s %s: Expected list pair for keyVariable + valueVariable (found %" PRId32 ")\n",
                c.cmd(), c.sub(), static_cast<int32_t>(names.size()));
    return ORVEL_ERROR;
  }
  std::vector<std::string> elements = list_split(c.argv[3]);
  hash_table table(kDictScratchBuckets);
  load_pairs(table, elements);
  const std::string body = c.argv[4];
  const std::string empty;
  for (size_t k = 0; k < elements.size(); k += 2) {
    if (!assign_pair(c, names, elements[k], k + 1 < elements.size() ? elements[k + 1] : empty))
      return ORVEL_ERROR;
    ReturnCode rc = orvelEval(c.i, body.c_str());
    if (rc == ORVEL_CONTINUE) continue;
    if (rc != ORVEL_OK) return rc;
    std::string key, value;
    if (!read_back(c, names[0], "keyVariable", key) || !read_back(c, names[1], "valueVariable", value))
      return ORVEL_ERROR;
    table.set(key, value);
  }
  return dictionary_result(c, dict_table_text(table));
}

// Runs `unset name -nocomplain`; true on success.
static bool unset_quietly(Interp* i, const std::string& name) {
  std::string w0 = "unset", w1 = name, w2 = "-nocomplain";
  char* words[] = {w0.data(), w1.data(), w2.data(), nullptr};
  ReturnCode rc;
  return orvel_invoke_named(i, "unset", 3, words, rc) && rc == ORVEL_OK;
}

// dict with name ?-unset? body
static ReturnCode dict_with(DictCall& c) {
  if (c.argc < 4) return orvelArityError(c.i, c.argc, c.argv);
  bool unset_after = false;
  std::string body = c.argv[c.argc - 1];
  for (int k = 3; k < c.argc; k++) {
    if (std::strcmp(c.argv[k], "-unset") == 0)
      unset_after = true;
    else
      body = c.argv[k];
  }
  Var* v = orvelGetVar(c.i, c.argv[2], -1);
  if (!v) {
    orvelReport(c.i, "%s %s: Variable '%s' not found\n", c.cmd(), c.sub(), c.argv[2]);
    return ORVEL_ERROR;
  }
  if (v->value_null) {
    orvelReport(c.i, "%s %s: Unexpected error\n", c.cmd(), c.sub());
    return fail_empty(c);
  }
  std::vector<std::string> elements = list_split(v->value());
  if (elements.size() % 2 != 0) {
    orvelReport(c.i, "%s %s: Mismatched key/value pairs (%" PRId32 ")\n", c.cmd(), c.sub(),
                static_cast<int32_t>(elements.size()));
    return ORVEL_ERROR;
  }
  for (size_t k = 0; k < elements.size(); k += 2) {
    if (set_var(c.i, elements[k].c_str(), elements[k + 1].c_str()) != 0) {
      orvelReport(c.i, "%s %s: Failed to set '%s'\n", c.cmd(), c.sub(), elements[k].c_str());
      return ORVEL_ERROR;
    }
  }
  ReturnCode rc = orvelEval(c.i, body.c_str());
  if (!unset_after) return rc;
  std::string result = orvel_result(c.i);
  for (size_t k = 0; k < elements.size(); k += 2) {
    if (!unset_quietly(c.i, elements[k])) {
      orvelReport(c.i, "%s %s: Failed to unset '%s'\n", c.cmd(), c.sub(), elements[k].c_str());
      return ORVEL_ERROR;
    }
  }
  orvel_set_result(c.i, result);
  return rc;
}

// dict clear name ?name ...? ?-nocomplain?
static ReturnCode dict_clear_command(DictCall& c) {
  if (c.argc < 3) return orvelArityError(c.i, c.argc, c.argv);
  bool complain = true;
  for (int k = 2; k < c.argc; k++)
    if (std::strcmp(c.argv[k], "-nocomplain") == 0) complain = false;
  size_t cleared = 0;
  for (int k = 2; k < c.argc; k++) {
    if (dict_clear(c.i, c.argv[k])) {
      cleared++;
      continue;
    }
    if (!complain) continue;
    orvelReport(c.i, "%s %s: Failed to clear dictionary '%s'\n", c.cmd(), c.sub(), c.argv[k]);
    orvel_set_result(c.i, count_text(cleared));
    return ORVEL_ERROR;
  }
  orvel_set_result(c.i, count_text(cleared));
  return ORVEL_OK;
}

// Compared without regard to letter case, in this order.
constexpr SubcommandRow<SubcommandFn> kDictSubcommands[] = {
    {"create", dict_create}, {"set", dict_set},         {"get", dict_get},         {"item", dict_item},
    {"walk", dict_walk},     {"debug", dict_debug},     {"info", dict_info},       {"exists", dict_exists},
    {"size", dict_size},     {"unset", dict_unset},     {"merge", dict_merge},     {"for", dict_for},
    {"keys", dict_keys},     {"values", dict_values},   {"remove", dict_remove},   {"replace", dict_replace},
    {"lappend", dict_lappend}, {"append", dict_append}, {"filter", dict_get},      {"map", dict_map},
    {"with", dict_with},     {"clear", dict_clear_command},
};

// dict subcommand ?arg ...?
static ReturnCode orvelCommandDict(Interp* i, int argc, char** argv, void*) {
  i->result_kind = 0;
  DictCall c{i, argc, argv};
  const SubcommandRow<SubcommandFn>* row = nullptr;
  if (orvel_match_subcommand(kDictSubcommands, argc, argv[1], row) == SubcommandMatch::found) return row->fn(c);
  orvelReport(i, "%s: Unknown option '%s'\n", argv[0], argv[1]);
  return ORVEL_ERROR;
}

// An exception inside a subcommand goes to the exception reporter with the command
// word and the subcommand; `dict size` then also reports an unexpected error and
// leaves the result empty.
static void report_dict_exception(Interp* i, int argc, char** argv, const char* /*what*/) {
  const char* sub = argc > 1 ? argv[1] : "";
  orvelReportException(argv[0], sub);
  if (orvel_iequals(sub, "size")) {
    orvelReport(i, "%s %s: Unexpected error\n", argv[0], sub);
    orvel_set_result(i, "");
  }
}

constexpr CommandSpec kDictCommands[] = {
    {"dict", orvelCommandDict, 2, 0, 0, report_dict_exception},
};

void register_dict_commands(Interp* i) {
  orvel_register_table(i, kDictCommands, std::size(kDictCommands));
}
