// The dictionary layer: forming dictionary texts, dictionary variables and their
// tables, the text form read by $name, `set` of a dictionary result and the
// nested-key rewrite behind `dict set`.
#include "core/dict.hpp"

#include <cstring>
#include <memory>
#include <string>

#include "support/hash_table.hpp"
#include "lang/list_model.hpp"

std::string dict_form_element(std::string_view element) {
  return element.empty() ? std::string("{}") : brace_if_blank_element(element);
}

std::string dict_form(const std::vector<std::string>& elements) {
  std::string out;
  for (size_t k = 0; k < elements.size(); k++) {
    if (k > 0) out += ' ';
    out += dict_form_element(elements[k]);
  }
  return out;
}

// The table fills two parallel vectors, so keys[k] is paired with values[k]; a table with no pairs
// gives an empty text.
std::string dict_table_text(const hash_table& table) {
  std::vector<std::string> keys, values;
  table.keys_and_values(keys, values);
  std::string out;
  for (size_t k = 0; k < keys.size(); k++) {
    if (k > 0) out += ' ';
    out += dict_form_element(keys[k]);
    out += ' ';
    out += dict_form_element(values[k]);
  }
  return out;
}

Var* dict_storage(Interp* i, Var* v) {
  // A link to an element (has_subscript) is returned as it is, and a link whose target cannot be
  // resolved falls back to v itself.
  if (!v || !v->is_link || v->has_subscript) return v;
  Var* t = orvel_link_target(i, v);
  return t ? t : v;
}

Var* dict_var_with_table(Interp* i, const char* name) {
  Var* s = dict_storage(i, orvelGetVar(i, name, -1));
  return s && s->type == VT_DICTIONARY && s->table ? s : nullptr;
}

// Makes v (and, for a link, the variable it stands for) a dictionary owning `table`.
static void install_table(Interp* i, Var* v, const std::shared_ptr<hash_table>& table) {
  Var* s = dict_storage(i, v);
  // Both the storage and v get the same shared table, so reads through the link and through its
  // target see one set of pairs; when v is no link both are the same variable.
  for (Var* x : {s, v}) {
    x->type = VT_DICTIONARY;
    x->table = table;
    x->changed = 1;
  }
}

Var* dict_create_var(Interp* i, const char* name, int32_t buckets) {
  // The variable is made through set_var first, so that it exists in the current scope before it
  // is looked up and given its table.
  if (set_var(i, name, "<dict>") != 0) return nullptr;
  Var* v = orvelGetVar(i, name, -1);
  if (!v) return nullptr;
  install_table(i, v, std::make_shared<hash_table>(buckets));
  return v;
}

bool dict_to_text(Interp* i, Var* v, std::string& out) {
  out.clear();
  Var* s = dict_storage(i, v);
  if (!s || s->type != VT_DICTIONARY || !s->table) return false;
  out = dict_table_text(*s->table);
  // An existing but empty dictionary also reports false, with out empty.
  return !out.empty();
}

int dict_clear(Interp* i, const char* name) {
  if (!name || !*name) return 0;
  Var* s = dict_storage(i, orvelGetVar(i, name, -1));
  if (!s || s->type != VT_DICTIONARY) return 0;
  if (s->table) {
    s->table->clear();
    s->changed = 1;
  }
  return 1;
}

// keys[0] is always read, so count must be at least 1. Keys b c with value v trace as "b", " {c",
// " v", then count - 1 = 1 closing brace: "b {c v}".
std::string dict_nested_text(const char* const* keys, int count, std::string_view value) {
  std::string out = dict_form_element(keys[0]);
  for (int k = 1; k < count; k++) {
    out += " {";
    out += dict_form_element(keys[k]);
  }
  out += ' ';
  out += dict_form_element(value);
  out.append(static_cast<size_t>(count - 1), '}');
  return out;
}

std::optional<std::string> dict_path_set(std::string_view text, const char* const* keys, int count,
                                         std::string_view value) {
  if (text.empty() || !keys || count < 1) return std::nullopt;
  std::vector<std::string> elements = list_split(text);
  size_t at = 0;
  bool found = false;
  // Only even positions are compared as keys and the first match wins; a trailing odd element is
  // never taken as a key.
  for (size_t k = 0; k + 1 < elements.size(); k += 2) {
    if (elements[k] == keys[0]) {
      at = k + 1;
      found = true;
      break;
    }
  }
  if (!found) return std::nullopt;
  std::string& slot = elements[at];
  if (count == 1) {
    slot.assign(value);
  } else if (auto inner = dict_path_set(slot, keys + 1, count - 1, value)) {
    slot = std::move(*inner);
  } else {
    // The path stops at this value: the rest of it is added here as a new pair.
    std::string nested = dict_nested_text(keys + 1, count - 1, value);
    // An empty slot takes the nested text alone, without a leading space.
    slot = slot.empty() ? nested : slot + " " + nested;
  }
  // Formed as every dictionary text is: a tab calls for braces as a space does, so
  // an element holding a tab stays one element.
  return dict_form(elements);
}

// ---- set of a dictionary result ----

ReturnCode orvel_dict_from_result(Interp* i, const char* name, const char* text) {
  // The hint is cleared before any branch, so it is used up even when a plain assignment follows.
  i->result_kind = 0;
  // The comparison is of contents: a text that differs from the current result, or an element
  // name, is assigned plainly.
  if (orvel_result(i) != text || std::strchr(name, '(')) return orvelSet(i, name, text, 1);
  // The text is copied because a later branch replaces the interpreter result, which the text may
  // match.
  std::string value(text);
  Var* v = orvelGetVar(i, name, -1);
  Var* s = dict_storage(i, v);
  if (!v) {
    v = dict_create_var(i, name, kDictAssignBuckets);
    if (!v) {
      orvelReport(i, "%s: Unhandled error\n", "set");
      return ORVEL_ERROR;
    }
    s = dict_storage(i, v);
  } else if (s->type == VT_DICTIONARY) {
    if (s->table)
      s->table->clear();
    else
      install_table(i, v, std::make_shared<hash_table>(kDictAssignBuckets));
  } else if (s->type == VT_AUTO && !v->has_subscript && !v->is_constant && !s->is_constant && !v->is_pointer) {
    // The result is kept across the orvelSet that turns the plain variable into a dictionary.
    std::string saved = orvel_result(i);
    ReturnCode rc = orvelSet(i, name, "<dict>", 1);
    orvel_set_result(i, saved);
    if (rc != ORVEL_OK) return rc;
    install_table(i, v, std::make_shared<hash_table>(kDictAssignBuckets));
  } else {
    return orvelSet(i, name, value.c_str(), 1);
  }
  hash_table& table = *s->table;
  std::vector<std::string> elements = list_split(value);
  // Pairs are stored in list order; a trailing odd element is dropped.
  for (size_t k = 0; k + 1 < elements.size(); k += 2) table.set(elements[k], elements[k + 1]);
  orvel_set_result(i, value);
  return ORVEL_OK;
}
