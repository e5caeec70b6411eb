// The array layer: element reads, writes and removal on array variables.
#include "core/array.hpp"

#include <string>

#include "support/hash_table.hpp"
#include "lang/list_model.hpp"

static bool has_global_prefix(std::string_view n) {
  return n.size() >= 2 && n[0] == ':' && n[1] == ':';
}

// The frame a name lives in, with the "::" prefix taken off the name.
static CallFrame* frame_of(Interp* i, std::string_view& name) {
  // "::x" names x in the global frame, with the prefix stripped from name; any other name uses the
  // current frame.
  if (has_global_prefix(name)) {
    name.remove_prefix(2);
    return i->global.get();
  }
  return i->frame;
}

// orvel_get_var_shared(i, name, -1).get() without taking a reference, remembering
// where the last name was found while its frame keeps its variables.
static Var* find_var(Interp* i, std::string_view name) { return orvel_get_var_cached(i, name, i->array_lookup); }

// Only a link without a subscript resolves to the variable it stands for; other variables, and
// links whose target is not found, are their own storage.
Var* orvel_array_storage(Interp* i, Var* v) {
  if (!v || !v->is_link || v->has_subscript) return v;
  Var* t = orvel_link_target(i, v);
  return t ? t : v;
}

hash_table* orvel_array_table(Interp* i, Var* v) {
  Var* s = orvel_array_storage(i, v);
  return s ? s->table.get() : nullptr;
}

// True only when the storage is VT_ARRAY and has a table.
bool orvel_is_array(Interp* i, Var* v) {
  Var* s = orvel_array_storage(i, v);
  return s && s->type == VT_ARRAY && s->table;
}

// Makes v (and, for a link, the variable it stands for) an array with this table.
static void install_table(Interp* i, Var* v, const std::shared_ptr<hash_table>& table, bool nocase) {
  // The link and the variable it stands for get the same shared table, so writes through either
  // are seen by both; for a plain variable s and v are the same record and it is set twice.
  Var* s = orvel_array_storage(i, v);
  for (Var* x : {s, v}) {
    x->type = VT_ARRAY;
    x->ignore_case = nocase ? 1 : 0;
    x->table = table;
    x->changed = 1;
  }
}

// orvel_array_split_ref giving views into ref.
static bool split_ref_view(std::string_view ref, std::string_view& name, std::string_view& key) {
  // A leading '$' is dropped, so "$a(k)" reads like "a(k)"; a reference with an empty base such as
  // "(k)" is refused.
  if (!ref.empty() && ref[0] == '$') ref.remove_prefix(1);
  ElementName element;
  if (!orvel_element_name(ref, element) || element.base.empty()) return false;
  name = element.base;
  key = element.key;
  return true;
}

bool orvel_array_split_ref(std::string_view ref, std::string& name, std::string& key) {
  std::string_view n, k;
  if (!split_ref_view(ref, n, k)) return false;
  name.assign(n);
  key.assign(k);
  return true;
}

bool orvel_array_get(Interp* i, std::string_view name, std::string_view key,
                     const std::string** value, bool nocase) {
  // *value is nulled first so a caller sees null on every failure.
  if (value) *value = nullptr;
  if (!name.empty() && name[0] == '$') name.remove_prefix(1);
  if (name.empty() || key.empty()) return false;
  Var* s = orvel_array_storage(i, find_var(i, name));
  if (!s || s->type != VT_ARRAY || !s->table) return false;
  const hash_table& t = *s->table;
  // Keys match case-insensitively when the caller asks for it or the array is flagged ignore_case.
  const hash_table::node* n = (nocase || s->ignore_case) ? t.find_nocase(key) : t.find(key);
  if (!n) return false;
  // An element may exist without a value: then true is returned with a null value.
  if (value) *value = n->value_or_null();
  return true;
}

bool orvel_array_get_text(Interp* i, std::string_view name, std::string_view key,
                          std::string& out, bool nocase) {
  const std::string* v = nullptr;
  if (!orvel_array_get(i, name, key, &v, nocase)) return false;
  // An element without a value reads as an empty string.
  out = v ? *v : std::string();
  return true;
}

bool orvel_array_get_ref(Interp* i, std::string_view ref, const std::string** value,
                         bool nocase) {
  if (value) *value = nullptr;
  std::string_view name, key;
  if (!split_ref_view(ref, name, key)) return false;
  return orvel_array_get(i, name, key, value, nocase);
}

// Stores key = value in the table of an existing array, refusing constant arrays.
static int write_element(Interp* i, Var* owner, Var* s, std::string_view name,
                         std::string_view key, const char* value) {
  // Returns 0 on success and 1 on failure; constant arrays are refused with a report.
  if (s->is_constant) {
    std::string n(name);
    orvelReport(i, "Can't assign to const array '%s'\n", n.c_str());
    return 1;
  }
  if (!s->table) return 1;
  std::string_view text = value ? std::string_view(value) : std::string_view();
  // A failed set is reported only when there was text to store.
  if (!s->table->set(key, text)) {
    if (!text.empty()) orvelReport(i, "array set: Failed to update element\n");
    return 1;
  }
  s->changed = 1;
  owner->changed = 1;
  return 0;
}

// Turns the plain variable v (found under name) into an array holding key = value.
static int convert_to_array(Interp* i, Var* v, std::string_view name, std::string_view key,
                            const char* value, bool nocase) {
  std::string n(name);
  // The interpreter result is saved around orvelSet, so the conversion leaves the caller's result
  // as it was.
  std::string saved = orvel_result(i);
  ReturnCode rc = orvelSet(i, n.c_str(), "<array>", 0);
  orvel_set_result(i, saved);
  if (rc != ORVEL_OK) {
    std::string k(key);
    orvelReport(i, "Unexpected error setting array %s(%s)\n", n.c_str(), k.c_str());
    return 1;
  }
  auto table = std::make_shared<hash_table>(kArrayDefaultBuckets);
  install_table(i, v, table, nocase);
  std::string_view text = value ? std::string_view(value) : std::string_view();
  // Through an alias the table lives in the variable it stands for.
  if (text.empty() && orvel_array_storage(i, v) != v) text = "{}";
  // A failing table set returns 1, but the variable is already an array by then.
  return table->set(key, text) ? 0 : 1;
}

int orvel_array_set(Interp* i, std::string_view name, std::string_view key, const char* value,
                    bool nocase) {
  // An empty name or key fails without a report.
  if (name.empty() || key.empty()) return 1;
  if (Var* found = find_var(i, name)) {
    Var* s = orvel_array_storage(i, found);
    // Any storage type other than VT_AUTO goes to write_element, which fails when that storage has
    // no table.
    if (s->type != VT_AUTO) return write_element(i, found, s, name, key, value);
    return convert_to_array(i, found, name, key, value, nocase);
  }
  std::string n(name);
  // The variable is first created with the text "<array>", then fetched back to receive its table.
  if (set_var(i, n.c_str(), "<array>") != 0) return 1;
  std::shared_ptr<Var> v = orvel_get_var_shared(i, name, -1);
  if (!v) return 1;
  auto table = std::make_shared<hash_table>(kArrayDefaultBuckets);
  install_table(i, v.get(), table, nocase);
  return table->set(key, value ? std::string_view(value) : std::string_view()) ? 0 : 1;
}

int orvel_array_set_ref(Interp* i, std::string_view ref, const char* value, bool nocase) {
  std::string name, key;
  // A reference without a key, such as "a", is reported as an error.
  if (!orvel_array_split_ref(ref, name, key) || key.empty()) {
    orvelReport(i, "array: Error in set array\n");
    return 1;
  }
  return orvel_array_set(i, name, key, value, nocase);
}

bool orvel_array_get_in(Interp* i, Var* array, std::string_view key, std::string& out) {
  Var* s = orvel_array_storage(i, array);
  if (!s || !s->table || key.empty()) return false;
  // Unlike orvel_array_get, case folding here follows only the array's own flag.
  const hash_table::node* n = s->ignore_case ? s->table->find_nocase(key) : s->table->find(key);
  if (!n) return false;
  out = n->has_value ? n->value : std::string();
  return true;
}

int orvel_array_set_in(Interp* i, Var* array, std::string_view key, const char* value) {
  Var* s = orvel_array_storage(i, array);
  if (!s || key.empty()) return 1;
  // The storage's name is passed so the constant message names the variable that holds the table.
  return write_element(i, array, s, s->name, key, value);
}

int orvel_array_remove(Interp* i, Var* array, std::string_view key) {
  Var* s = orvel_array_storage(i, array);
  if (!s || !s->table) return 1;
  // Only the storage is marked changed on removal.
  bool removed = s->ignore_case ? s->table->remove_nocase(key) : s->table->remove(key);
  if (!removed) return 1;
  s->changed = 1;
  return 0;
}

Var* orvel_array_of_ref(Interp* i, std::string_view ref) {
  if (!ref.empty() && ref[0] == '$') ref.remove_prefix(1);
  size_t open = ref.find('(');
  // The variable is the part before the first '('; a reference without '(' or starting with it
  // gives null.
  if (open == std::string_view::npos || open == 0) return nullptr;
  return orvel_get_var_shared(i, ref.substr(0, open), -1).get();
}

Var* orvel_array_create(Interp* i, std::string_view name, int32_t buckets) {
  // An existing name gives null; the variable is never replaced.
  if (name.empty() || orvel_get_var_shared(i, name, -1)) return nullptr;
  std::string n(name);
  if (set_var(i, n.c_str(), "<array>") != 0) return nullptr;
  std::shared_ptr<Var> v = orvel_get_var_shared(i, name, -1);
  if (!v) return nullptr;
  // The bucket count is at least 1.
  install_table(i, v.get(), std::make_shared<hash_table>(buckets < 1 ? 1 : buckets), false);
  return v.get();
}

// Sets the const flag of a variable and of what it stands for.
static int set_const_flag(Interp* i, std::string_view name, uint8_t flag) {
  Var* v = orvel_get_var_shared(i, name, -1).get();
  if (!v) return 1;
  v->is_constant = flag;
  orvel_array_storage(i, v)->is_constant = flag;
  return 0;
}

int orvel_array_make_const(Interp* i, std::string_view name) { return set_const_flag(i, name, 1); }

int orvel_array_clear_const(Interp* i, std::string_view name) { return set_const_flag(i, name, 0); }

int orvel_array_make_nocase(Interp* i, std::string_view name) {
  Var* v = orvel_get_var_shared(i, name, -1).get();
  // Only arrays can be made case-insensitive; any other variable returns 1.
  if (!orvel_is_array(i, v)) return 1;
  v->ignore_case = 1;
  orvel_array_storage(i, v)->ignore_case = 1;
  return 0;
}

int orvel_remove_variable(Interp* i, std::string_view name) {
  if (!i->frame || name.empty()) return 1;
  // The name is looked for only in that one frame, after frame_of strips any "::".
  CallFrame* f = frame_of(i, name);
  std::shared_ptr<Var> v = f->find(name);
  if (!v) return 1;
  f->remove(v.get());
  return 0;
}

int orvel_array_discard(Interp* i, std::string_view name) {
  std::shared_ptr<Var> v = orvel_get_var_shared(i, name, -1);
  if (!v) return 1;
  // A link goes alone, leaving what it stands for. An array's own table is emptied,
  // not only dropped, so that a walk still holding it stops.
  if (!v->is_link && v->type == VT_ARRAY && v->table) v->table->clear();
  // The table is dropped and the type reset before removal, so anyone still holding the record no
  // longer sees an array.
  v->table.reset();
  v->type = VT_AUTO;
  return orvel_remove_variable(i, name);
}

int orvelArraySetInt(Interp* i, const char* name, const char* list, int32_t* count, int32_t base,
                     bool make_const, bool nocase) {
  if (count) *count = 0;
  // A null name or a null or empty list fails with the count left at 0.
  if (!list || !*list || !name) return 1;
  Var* v = orvelGetVar(i, name, -1);
  if (!v) {
    v = orvel_array_create(i, name, kArraySetIntBuckets);
    if (!v) {
      orvelReport(i, "array setint: Failed to create array variable '%s'\n", name);
      return 1;
    }
  }
  Var* s = orvel_array_storage(i, v);
  // An existing variable that is not an array is refused rather than converted.
  if (s->type != VT_ARRAY) {
    orvelReport(i, "array setint: '%s' exists and is not an array\n", name);
    return 1;
  }
  if (s->is_constant) {
    orvelReport(i, "%s: Can't assign to const '%s'\n", "array setint", name);
    return 1;
  }
  std::vector<std::string> items = list_split(list);
  if (items.empty()) return 1;
  for (size_t k = 0; k < items.size(); k++) {
    // Keys run from base: base 5 with items {a b c} gives keys 5, 6 and 7; the sum wraps through
    // unsigned.
    int32_t key = static_cast<int32_t>(static_cast<uint32_t>(base) + static_cast<uint32_t>(k));
    // Each element is written by name; on a failure the elements already written stay.
    if (orvel_array_set(i, name, std::to_string(key), items[k].c_str()) != 0) {
      orvelReport(i, "array setint: Failed to create set array element for '%s'\n", name);
      return 1;
    }
  }
  if (count) *count = static_cast<int32_t>(items.size());
  // The const and nocase flags are applied only after all elements are written, so the const flag
  // cannot block them.
  if (make_const) orvel_array_make_const(i, name);
  if (nocase) orvel_array_make_nocase(i, name);
  orvel_set_result(i, "");
  return 0;
}

// Replaces every ${...} of an indirect reference by what the reference resolver gives.
static std::string expand_braced_refs(Interp* i, std::string_view text) {
  std::string out;
  size_t k = 0;
  while (k < text.size()) {
    // "${" opens a braced reference whose closing brace is found by counting depth, so "$a(${k})"
    // sends "${k}" to orvelResolveRef; an unclosed one is copied unchanged with the rest of the
    // text.
    if (text[k] == '$' && k + 1 < text.size() && text[k + 1] == '{') {
      int depth = 0;
      size_t e = k + 1;
      for (; e < text.size(); e++) {
        if (text[e] == '{') depth++;
        if (text[e] == '}' && --depth == 0) break;
      }
      if (e >= text.size()) {
        out.append(text.substr(k));
        break;
      }
      std::string value;
      orvelResolveRef(i, std::string(text.substr(k, e - k + 1)).c_str(), value);
      out += value;
      k = e + 1;
      continue;
    }
    out += text[k++];
  }
  return out;
}

bool orvel_array_resolve_indirect(Interp* i, std::string_view text, std::string& out) {
  out.clear();
  if (text.empty() || text[0] != '$') return false;
  std::string ref = expand_braced_refs(i, text);
  // The search for '(' starts after the '$'.
  size_t open = ref.find('(', 1);
  if (open == std::string::npos) {
    std::string name = ref.substr(1);
    Var* v = orvelGetVar(i, name.c_str(), -1);
    if (!v) {
      orvelReport(i, "array: '%s' not found in the current scope\n", name.c_str());
      return false;
    }
    // A plain name gives an auto variable's value, but for any other type the reference text
    // itself.
    out = v->type == VT_AUTO ? v->value() : std::string(ref);
    return true;
  }
  std::string name, sub;
  orvel_array_split_ref(ref, name, sub);
  // Surrounding quotes, then leading blanks and trailing blanks or quotes, are stripped: a
  // subscript "\" k \"" becomes "k".
  if (sub.size() >= 2 && sub.front() == '"' && sub.back() == '"') sub = sub.substr(1, sub.size() - 2);
  size_t a = sub.find_first_not_of(" \t");
  sub.erase(0, a == std::string::npos ? sub.size() : a);
  size_t b = sub.find_last_not_of(" \t\"");
  sub.erase(b == std::string::npos ? 0 : b + 1);
  // A subscript starting with '$' is resolved once to its value.
  if (!sub.empty() && sub[0] == '$') {
    std::string resolved;
    orvelResolveRef(i, sub.c_str(), resolved);
    sub = resolved;
  }
  const std::string* value = nullptr;
  // A missing element still returns true, leaving out empty.
  if (orvel_array_get(i, name, sub, &value, false) && value) out = *value;
  return true;
}

bool orvel_element_read(Interp* i, const char* name, const char* key, std::string& out) {
  // These wrappers turn null names and keys into empty text, which the array calls then refuse.
  return orvel_array_get_text(i, name ? name : "", key ? key : "", out, false);
}

ReturnCode orvel_element_write(Interp* i, const char* name, const char* key, const char* value) {
  // 0 from orvel_array_set becomes ORVEL_OK and anything else ORVEL_ERROR.
  return orvel_array_set(i, name ? name : "", key ? key : "", value, false) == 0 ? ORVEL_OK
                                                                                 : ORVEL_ERROR;
}

bool orvel_element_read_in(Interp* i, Var* array, const char* key, std::string& out) {
  return orvel_array_get_in(i, array, key ? key : "", out);
}

ReturnCode orvel_element_write_in(Interp* i, Var* array, const char* key, const char* value) {
  return orvel_array_set_in(i, array, key ? key : "", value) == 0 ? ORVEL_OK : ORVEL_ERROR;
}

int orvel_element_remove(Interp* i, Var* array, const char* key) {
  return orvel_array_remove(i, array, key ? key : "");
}
