// Variable lookup, assignment, constants, links and the $$/${} reference resolver.
#include <cstring>
#include <string>

#include "core/interp.hpp"
#include "text/wildcard.hpp"

static const char* const kVarTypeNames[] = {"auto",    "const", "array",      "struct",
                                            "field",   "pointer", "variant",  "dictionary",
                                            "stack",   "unknown", "list"};

const char* orvel_vartype_name(int type) {
  if (type < 0 || type > 10) return "error";
  return kVarTypeNames[type];
}

static bool has_global_prefix(std::string_view n) { return n.size() >= 2 && n[0] == ':' && n[1] == ':'; }

static CallFrame* frame_for(Interp* i, std::string_view& name, int where) {
  if (has_global_prefix(name)) {
    name.remove_prefix(2);
    return i->global.get();
  }
  return where == -1 ? i->frame : i->global.get();
}

// Refreshes a link's copy from its target when the link was made at another level.
static void refresh_link(Interp* i, Var* v) {
  if (!v->is_link || v->level == i->frame->level) return;
  auto target = v->parent.lock();
  if (!target) return;
  v->value = target->value.empty() ? "{}" : target->value;
}

std::shared_ptr<Var> orvel_get_var_shared(Interp* i, std::string_view name, int where) {
  if (!i->frame) {
    orvelReport(i, "getvar: NULL callframe\n");
    return nullptr;
  }
  if (name.empty()) return nullptr;
  CallFrame* f = frame_for(i, name, where);
  auto v = f->find(name);
  if (v) refresh_link(i, v.get());
  return v;
}

Var* orvelGetVar(Interp* i, const char* name, int where) {
  if (!name) return nullptr;
  return orvel_get_var_shared(i, name, where).get();
}

Var* orvelGetVarGlob(Interp* i, const char* pattern, int nocase, int where) {
  if (!i->frame) {
    orvelReport(i, "getvarglob: NULL callframe\n");
    return nullptr;
  }
  if (!pattern || !*pattern) return nullptr;
  std::string_view name(pattern);
  CallFrame* f = frame_for(i, name, where);
  std::string pat(name);
  for (auto it = f->vars.rbegin(); it != f->vars.rend(); ++it)
    if (wildcard_match((*it)->name.c_str(), pat.c_str(), nocase)) return it->get();
  return nullptr;
}

// Writes a value through a link chain to every variable it stands for.
static void write_through(Var* v, const std::string& value) {
  auto t = v->parent.lock();
  int guard = 0;
  while (t && guard++ < 10000) {
    t->value = value;
    t->changed = 1;
    t->size = static_cast<int>(value.size());
    if (!t->is_link) break;
    t = t->parent.lock();
  }
}

static std::shared_ptr<Var> new_var(CallFrame* f, std::string_view name, const char* value) {
  auto v = std::make_shared<Var>();
  v->name.assign(name);
  if (value) v->value = value;
  v->level = f->level;
  v->changed = 1;
  f->vars.push_back(v);
  return v;
}

int set_var(Interp* i, const char* name, const char* value) {
  if (!name || !*name || !i->frame) return 1;
  std::string_view n(name);
  CallFrame* f = frame_for(i, n, -1);
  auto v = f->find(n);
  if (!v) {
    new_var(f, n, value);
    return 0;
  }
  if (v->type != VT_AUTO) {
    if (v->type == VT_DICTIONARY)
      orvelReport(i, "set_var: Can't assign to '%s' (type %s)\n", name, orvel_vartype_name(v->type));
    else
      orvelReport(i, "set_var: Bad variable type '%s' (type %s)\n", name, orvel_vartype_name(v->type));
    return 1;
  }
  std::string val = value ? value : "";
  if (v->is_link && v->has_subscript) {
    auto target = v->parent.lock();
    if (target && orvel_array_hooks.set_in)
      orvel_array_hooks.set_in(i, target.get(), v->subscript.c_str(), val.empty() ? "{}" : val.c_str());
  } else if (v->is_link) {
    write_through(v.get(), val);
  }
  v->value = val;
  v->changed = 1;
  return 0;
}

int orvelSetConst(Interp* i, const char* name, const char* value, int protect, int replace) {
  std::string_view n(name ? name : "");
  CallFrame* f = frame_for(i, n, -1);
  auto v = f->find(n);
  if (!v) {
    v = new_var(f, n, value);
  } else if (!replace) {
    orvelReport(i, "%s: Variable '%s' already exists\n", "const", name);
    return 1;
  } else {
    v->value = value ? value : "";
  }
  v->is_constant = 1;
  v->is_pointer = 0;
  v->is_protected = static_cast<uint8_t>(protect);
  v->changed = 0;
  v->type = VT_AUTO;
  return 0;
}

void orvel_set_global(Interp* i, const char* name, std::string_view value) {
  CallFrame* g = i->global.get();
  if (!g) return;
  auto v = g->find(name);
  if (!v) v = new_var(g, name, nullptr);
  v->value.assign(value);
  v->changed = 1;
}

bool orvel_var_text(Interp* i, Var* v, std::string& out) {
  switch (v->type) {
    case VT_DICTIONARY:
      if (orvel_array_hooks.dict_text) return orvel_array_hooks.dict_text(i, v, out);
      out.clear();
      return false;
    case VT_STRUCT:
      out = "<struct>";
      return true;
    default:
      out = v->value;
      return true;
  }
}

// Splits name(key) into base and key; false when there is no element form.
static bool split_element(std::string_view name, std::string& base, std::string& key, bool& syntax_ok) {
  size_t open = name.find('(');
  if (open == std::string_view::npos) return false;
  size_t close = name.find(')', open + 1);
  syntax_ok = close != std::string_view::npos && close > open + 1;
  base.assign(name.substr(0, open));
  if (!syntax_ok) return true;
  std::string k(name.substr(open + 1, close - open - 1));
  if (!k.empty() && k.front() == '"') k.erase(0, 1);
  if (!k.empty() && k.back() == '"') k.pop_back();
  size_t p;
  while ((p = k.find("\\ ")) != std::string::npos) k.replace(p, 2, " ");
  key = k;
  return true;
}

ReturnCode orvelSet(Interp* i, const char* name, const char* value, int report) {
  if (!name) {
    orvelReport(i, "%s: Unhandled error\n", "set");
    return ORVEL_ERROR;
  }
  std::string base, key;
  bool syntax_ok = false;
  if (split_element(name, base, key, syntax_ok)) {
    if (!syntax_ok) {
      if (report) orvelReport(i, "%s: Syntax error '%s'\n", "set", name);
      return ORVEL_ERROR;
    }
    Var* b = orvelGetVar(i, base.c_str(), -1);
    if (b && b->type != VT_AUTO && b->type != VT_ARRAY) {
      orvelReport(i, "%s: Variable '%s' can't store an array\n", "set", base.c_str());
      return ORVEL_ERROR;
    }
    if (value) {
      if (!orvel_array_hooks.set) {
        orvelReport(i, "%s: Unhandled error\n", "set");
        return ORVEL_ERROR;
      }
      std::string val(value);
      ReturnCode rc = orvel_array_hooks.set(i, base.c_str(), key.c_str(), val.c_str());
      orvel_set_result(i, rc == ORVEL_OK ? val : std::string());
      return rc;
    }
    std::string out;
    if (!orvel_array_hooks.get || !orvel_array_hooks.get(i, base.c_str(), key.c_str(), out)) {
      if (report) orvelReport(i, "%s: No such array element %s(%s)\n", "set", base.c_str(), key.c_str());
      return ORVEL_ERROR;
    }
    orvel_set_result(i, out);
    return ORVEL_OK;
  }

  std::string_view n(name);
  CallFrame* f = frame_for(i, n, -1);
  auto v = f->find(n);
  if (value) {
    std::string val(value);
    if (!v) {
      if (set_var(i, name, val.c_str()) != 0) {
        orvelReport(i, "%s: Unhandled error\n", "set");
        return ORVEL_ERROR;
      }
      orvel_set_result(i, val);
      return ORVEL_OK;
    }
    if (v->type == VT_DICTIONARY) {
      v->table.reset();
      v->type = VT_AUTO;
      v->value.clear();
      v->subscript.clear();
      v->has_subscript = false;
    }
    if (v->type == VT_AUTO && v->is_link && v->has_subscript && !v->is_constant) {
      v->value = val;
      v->changed = 1;
      v->size = static_cast<int>(val.size());
      auto target = v->parent.lock();
      if (target && orvel_array_hooks.set_in)
        orvel_array_hooks.set_in(i, target.get(), v->subscript.c_str(), val.empty() ? "{}" : val.c_str());
      return ORVEL_OK;
    }
    if (v->type == VT_AUTO && !v->is_constant && !v->is_pointer) {
      if (v->is_link) write_through(v.get(), val);
      v->value = val;
      v->changed = 1;
      v->size = static_cast<int>(val.size());
      orvel_set_result(i, val);
      return ORVEL_OK;
    }
    if (report)
      orvelReport(i, "%s: Variable type %s object '%s' not handled\n", "set",
                  v->is_constant ? "const" : orvel_vartype_name(v->type), name);
    return ORVEL_ERROR;
  }

  if (v) {
    std::string out;
    if (v->type == VT_AUTO && !v->is_pointer) {
      orvel_set_result(i, v->value);
    } else if (v->type == VT_STRUCT) {
      orvel_set_result(i, "<struct>");
    } else if (v->type == VT_DICTIONARY || v->type == VT_FIELD) {
      orvel_var_text(i, v.get(), out);
      orvel_set_result(i, out);
    } else {
      orvel_set_result(i, "");
    }
    return ORVEL_OK;
  }
  if (report) orvelReport(i, "%s: Variable '%s' not found\n", "set", name);
  orvel_set_result(i, "");
  return ORVEL_ERROR;
}

static int g_resolve_depth = 0;

static bool resolve_into(Interp* i, std::string_view text, std::string& out);

// Reads the value named by a resolved name (a variable or an array element).
static bool read_named(Interp* i, const std::string& name, std::string& out) {
  size_t open = name.find('(');
  if (open != std::string::npos && open > 0) {
    size_t close = name.find(')', open);
    if (close != std::string::npos && orvel_array_hooks.get) {
      std::string v;
      if (!orvel_array_hooks.get(i, name.substr(0, open).c_str(),
                                 name.substr(open + 1, close - open - 1).c_str(), v))
        return false;
      out += v;
      return true;
    }
  }
  Var* v = orvelGetVar(i, name.c_str(), -1);
  if (!v) return false;
  std::string t;
  orvel_var_text(i, v, t);
  out += t;
  return true;
}

static size_t matching_brace(std::string_view s, size_t open) {
  int depth = 0;
  for (size_t k = open; k < s.size(); k++) {
    if (s[k] == '{') depth++;
    if (s[k] == '}' && --depth == 0) return k;
  }
  return std::string_view::npos;
}

static bool is_ref_name_char(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '&' ||
         c == ' ' || c == '\t' || c == ':' || c == '_' || c == '.' || c == '{' || c == '}';
}

static bool resolve_into(Interp* i, std::string_view s, std::string& out) {
  if (++g_resolve_depth > 200) {
    g_resolve_depth--;
    return false;
  }
  bool ok = true;
  size_t k = 0;
  while (k < s.size()) {
    char c = s[k];
    if (c == '{') {
      size_t close = matching_brace(s, k);
      if (close == std::string_view::npos) close = s.size();
      std::string inner;
      if (!resolve_into(i, s.substr(k + 1, close - k - 1), inner)) ok = false;
      out += inner;
      k = close + 1;
      continue;
    }
    if (c == '$' && k + 1 < s.size() && s[k + 1] == '{') {
      size_t close = matching_brace(s, k + 1);
      if (close == std::string_view::npos) close = s.size();
      std::string name;
      resolve_into(i, s.substr(k + 2, close - k - 2), name);
      if (!read_named(i, name, out)) {
        // a missing variable contributes nothing
      }
      k = close + 1;
      continue;
    }
    if (c == '$' && k + 1 < s.size() && s[k + 1] == '$') {
      std::string name;
      if (!resolve_into(i, s.substr(k + 1), name)) ok = false;
      if (ok && !read_named(i, name, out)) ok = false;
      break;
    }
    if (c == '$') {
      size_t e = k + 1;
      while (e < s.size() && is_ref_name_char(s[e])) e++;
      std::string name(s.substr(k + 1, e - k - 1));
      if (e < s.size() && s[e] == '(') {
        size_t close = s.find(')', e);
        if (close != std::string_view::npos && orvel_array_hooks.get) {
          std::string v;
          if (!orvel_array_hooks.get(i, name.c_str(), std::string(s.substr(e + 1, close - e - 1)).c_str(), v)) {
            ok = false;
            break;
          }
          out += v;
          k = close + 1;
          continue;
        }
      }
      Var* v = orvelGetVar(i, name.c_str(), -1);
      if (!v) {
        ok = false;
        break;
      }
      std::string t;
      orvel_var_text(i, v, t);
      out += t;
      k = e;
      continue;
    }
    out += c;
    k++;
  }
  g_resolve_depth--;
  return ok;
}

bool orvelResolveRef(Interp* i, const char* text, std::string& out) {
  out.clear();
  if (!text) return false;
  return resolve_into(i, text, out);
}

void orvelDropCallFrame(Interp* i) {
  CallFrame* f = i->frame;
  if (!f || !f->parent) return;
  i->frame = f->parent;
  f->vars.clear();
}
