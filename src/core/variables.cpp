// Variable lookup, assignment, constants, links and the $$/${} reference resolver.
#include <cstring>
#include <string>

#include "core/interp.hpp"
#include "core/dict.hpp"
#include "core/array.hpp"
#include "lang/number.hpp"
#include "lang/wildcard.hpp"
#include "platform/platform.hpp"
#include "support/block_pool.hpp"

// Indexed by the type number, these are 11 names for types 0 to 10.
static const char* const kVarTypeNames[] = {"auto",    "const", "array",      "struct",
                                            "field",   "pointer", "variant",  "dictionary",
                                            "stack",   "unknown", "list"};

const char* orvel_vartype_name(int type) {
  if (type < 0 || type > 10) return "error";
  return kVarTypeNames[type];
}

// "::" marks a name that lives in the global frame.
static bool has_global_prefix(std::string_view n) { return n.size() >= 2 && n[0] == ':' && n[1] == ':'; }

// This strips "::" from the caller's view of the name and picks the global frame. Otherwise a
// where of -1 picks the current frame, and any other value picks the global one.
static CallFrame* frame_for(Interp* i, std::string_view& name, int where) {
  if (has_global_prefix(name)) {
    name.remove_prefix(2);
    return i->global.get();
  }
  return where == -1 ? i->frame : i->global.get();
}

void orvel_var_assign(Var* v, std::string_view value) {
  v->value_.assign(value);
  v->size = static_cast<int>(v->value_.size());
  v->changed = 1;
}

// The size is counted from the digits, without producing text. For -1234, length starts at 2, and
// dividing 1234, 123 and 12 adds three more, giving 5. Negating through uint64_t keeps the
// smallest int64_t from overflowing.
void orvel_var_assign_int(Var* v, int64_t value) {
  set_plain_integer(v->value_, value);
  int length = value < 0 ? 2 : 1;  // the sign and the last digit
  for (uint64_t m = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value); m >= 10; m /= 10)
    length++;
  v->size = length;
  v->changed = 1;
}

void orvel_var_take(Var* v, std::string&& value) {
  v->value_.take(std::move(value));
  v->size = static_cast<int>(v->value_.size());
  v->changed = 1;
}

// Pair this with orvel_var_edit_end, passing the capacity read before editing, so that size and
// changed are brought up to date.
std::string& orvel_var_edit_begin(Var* v) { return v->value_.edit(); }

// Only the value is shared. size and changed are left for the caller to set.
void orvel_var_share(Var* to, const Var* from) { to->value_ = from->value_; }

// A text this long is grown by the system's pages.
constexpr size_t kLongText = size_t(1) << 20;

void orvel_var_edit_end(Var* v, size_t capacity_before) {
  v->size = static_cast<int>(v->value().size());
  v->changed = 1;
  // A long text that grew left its old buffer free: give such memory back at once, so
  // that the steps of a growing text do not stay resident after they are freed.
  if (capacity_before >= kLongText && v->value().capacity() != capacity_before) plat::release_free_memory();
}

// Variables come and go with every procedure call; their blocks are reused.
static std::shared_ptr<Var> make_var() { return std::allocate_shared<Var>(BlockPool<Var>()); }

// The new variable goes at the back of the frame's list, where the lookups below scan first, so it
// hides an older one of the same name. changed() is called after each change to the list, and the
// cached lookup trusts a stored index only while the frame's version matches.
static std::shared_ptr<Var> new_var(CallFrame* f, std::string_view name, std::string_view value) {
  auto v = make_var();
  v->name.assign(name);
  orvel_var_assign(v.get(), value);
  v->level = f->level;
  f->vars.push_back(v);
  f->changed();
  return v;
}

// Only frames on the parent chain of the current frame are searched; a level not on it gives
// nullptr.
CallFrame* orvel_frame_at_level(Interp* i, int level) {
  for (CallFrame* f = i->frame; f; f = f->parent)
    if (f->level == level) return f;
  return nullptr;
}

// ---- Links ----
// A link holds its target weakly. When the target was removed, the link looks for
// a variable of the target's name in the target's frame again (a new ::g after
// `unset ::g`); finding none, it stands for nothing and reads as missing.

static std::shared_ptr<Var> direct_target(Interp* i, Var* link) {
  // A live weak target is used as is. Otherwise the name is looked up again in the frame of
  // target_level, and a hit is bound as the new target. A hit that is the link itself is refused.
  if (auto t = link->parent.lock()) return t;
  CallFrame* f = orvel_frame_at_level(i, link->target_level);
  if (!f) return nullptr;
  auto t = f->find(link->target_name);
  if (!t || t.get() == link) return nullptr;
  link->parent = t;
  return t;
}

Var* orvel_link_target(Interp* i, Var* v) {
  for (int guard = 0; v && v->is_link; guard++) {
    // A chain longer than 1000 links is treated like a cycle.
    if (guard > 1000) return nullptr;  // a cycle of links stands for nothing
    v = direct_target(i, v).get();     // owned by its frame
  }
  return v;
}

// Copies what a link mirrors of its target: kind, flags, attachments and value.
static void mirror(Interp* i, Var* link, const Var* t) {
  // Mirroring is no change of the link's own: its changed flag stays.
  const uint8_t changed = link->changed;
  // An empty target seen from a link in another frame level reads as "{}".
  if (t->value().empty() && link->level != i->frame->level)
    orvel_var_assign(link, "{}");
  else
    orvel_var_share(link, t);
  link->changed = changed;
  // An auto-typed target gives the length of the mirrored text; any other type copies the target's
  // own size.
  link->size = t->type == VT_AUTO ? static_cast<int>(link->value().size()) : t->size;
  link->type = t->type;
  link->is_pointer = t->is_pointer;
  link->is_constant = t->is_constant;
  link->is_protected = t->is_protected;
  link->ignore_case = t->ignore_case;
  link->list = t->list;
  link->table = t->table;
  link->stack = t->stack;
  std::memcpy(link->variant, t->variant, sizeof link->variant);
}

// Once the target is gone, the link drops the kind and flags it mirrored, so a later assignment
// treats it as plain text and makes the target again.
static void clear_mirror(Var* link) {
  link->type = VT_AUTO;
  link->is_pointer = link->is_constant = link->is_protected = link->ignore_case = 0;
  link->list.reset();
  link->table.reset();
  link->stack.reset();
}

// Brings a link up to date with what it stands for; false when that is gone.
static bool refresh_link(Interp* i, Var* v) {
  Var* t = orvel_link_target(i, v);
  if (!t) return false;
  // An element link holds the element's text, not the array's, and keeps its own changed flag.
  if (v->has_subscript) {
    std::string out;
    if (!orvel_element_read_in(i, t, v->subscript.c_str(), out)) return false;
    const uint8_t changed = v->changed;
    orvel_var_take(v, std::move(out));
    v->changed = changed;
    return true;
  }
  mirror(i, v, t);
  return true;
}

// Writes a value through a link to everything it stands for; a removed target is
// made again in its frame (an element link makes its array again).
static void assign_through_link(Interp* i, Var* link, const std::string& value) {
  if (link->has_subscript) {
    // An empty value is stored in the element as "{}".
    const char* val = value.empty() ? "{}" : value.c_str();
    Var* t = orvel_link_target(i, link);
    if (t) {
      orvel_element_write_in(i, t, link->subscript.c_str(), val);
      return;
    }
    // For the name-based write, the frame is switched to the target's frame and then restored, so
    // the array is made in the frame the link points into.
    CallFrame* f = orvel_frame_at_level(i, link->target_level);
    if (!f) return;
    CallFrame* saved = i->frame;
    i->frame = f;
    orvel_element_write(i, link->target_name.c_str(), link->subscript.c_str(), val);
    i->frame = saved;
    if (auto a = f->find(link->target_name)) link->parent = a;
    return;
  }
  // Every variable along the chain ends up holding the text: the last one gets it,
  // the others share it with the last one.
  // A link whose target's frame is gone ends the chain and holds the text itself.
  Var* chain[1000];
  // The walk stops after 1000 links, and cur is then the last one reached. Each missing target
  // whose frame still exists is created empty in that frame.
  size_t n = 0;
  Var* cur = link;
  for (; cur->is_link && n < std::size(chain); n++) {
    auto t = direct_target(i, cur);
    if (!t) {
      CallFrame* f = orvel_frame_at_level(i, cur->target_level);
      if (!f) break;
      t = new_var(f, cur->target_name, "");
      cur->parent = t;
    }
    chain[n] = cur;
    cur = t.get();  // owned by its frame
  }
  // For a chain a→b→c, the chain holds a and b, and cur is c; c gets the text, then a and b share
  // it and are marked changed.
  orvel_var_assign(cur, value);
  for (size_t k = 0; k < n; k++) {
    orvel_var_share(chain[k], cur);
    chain[k]->size = cur->size;
    chain[k]->changed = 1;
  }
}

void orvel_var_write(Interp* i, Var* v, std::string_view value) {
  if (!v->is_link) {
    orvel_var_assign(v, value);
    return;
  }
  if (v->has_subscript) {
    // The text is copied first, because the incoming view may point into a variable that the write
    // changes.
    const std::string text(value);  // the value may be a piece of a variable it changes
    assign_through_link(i, v, text);
    orvel_var_assign(v, text);
    return;
  }
  // The link gives up the text it shares with its target first, so that the target is
  // written in place; the link then shares the new text.
  const std::string text(value);
  v->value_ = Value();
  assign_through_link(i, v, text);
}

// v's current text is pushed to its targets; this does nothing for a variable that is not a link.
void orvel_var_write_through(Interp* i, Var* v) {
  // The text is read before v shares the written one, so it needs no copy.
  if (v->is_link) assign_through_link(i, v, v->value());
}

// A missing target is created empty in the target frame. The link itself is added to the current
// frame and starts with a mirror of the target.
std::shared_ptr<Var> orvel_link_var(Interp* i, CallFrame* target, std::string_view other,
                                    std::string_view local) {
  if (has_global_prefix(other)) other.remove_prefix(2);
  if (has_global_prefix(local)) local.remove_prefix(2);
  auto t = target->find(other);
  if (!t) t = new_var(target, other, "");
  auto link = make_var();
  link->name.assign(local);
  link->level = i->frame->level;
  link->is_link = true;
  link->parent = t;
  link->target_level = target->level;
  link->target_name.assign(other);
  mirror(i, link.get(), t.get());
  link->changed = 1;
  i->frame->vars.push_back(link);
  i->frame->changed();
  return link;
}

// The link starts with the element's text when that can be read, and empty otherwise.
std::shared_ptr<Var> orvel_link_element(Interp* i, CallFrame* target, const std::shared_ptr<Var>& array,
                                        std::string_view key, std::string_view local) {
  if (has_global_prefix(local)) local.remove_prefix(2);
  auto link = make_var();
  link->name.assign(local);
  link->level = i->frame->level;
  link->is_link = true;
  link->parent = array;
  link->target_level = target->level;
  link->target_name = array->name;
  link->subscript.assign(key);
  link->has_subscript = true;
  link->changed = 1;
  std::string out;
  if (orvel_element_read_in(i, array.get(), link->subscript.c_str(), out)) orvel_var_assign(link.get(), out);
  i->frame->vars.push_back(link);
  i->frame->changed();
  return link;
}

// ---- Lookup ----

std::shared_ptr<Var> orvel_get_var_shared(Interp* i, std::string_view name, int where) {
  // Gives nullptr when there is no frame, the name is empty, or the link is dead. Exceptions are
  // reported and swallowed.
  if (!i->frame) {
    orvelReport(i, "getvar: NULL callframe\n");
    return nullptr;
  }
  if (name.empty()) return nullptr;
  try {
    CallFrame* f = frame_for(i, name, where);
    auto v = f->find(name);
    if (v && v->is_link && !refresh_link(i, v.get())) return nullptr;
    return v;
  } catch (...) {
    orvelReportException("orvelGetVar", "");
    return nullptr;
  }
}

Var* orvel_get_var_cached(Interp* i, std::string_view n, VarLookupCache& cache) {
  // An empty name or a missing frame takes the uncached lookup.
  if (n.empty() || !i->frame) return orvelGetVar(i, std::string(n).c_str(), -1);
  CallFrame* f = frame_for(i, n, -1);
  // A bare "::" leaves nothing of the name.
  if (n.empty()) return nullptr;
  // A cache may serve several names, so a hit is one for this name.
  if (cache.frame == f && cache.version == f->version && f->version != 0 && f->vars[cache.index]->name == n) {
    Var* v = f->vars[cache.index].get();
    if (v->is_link && !refresh_link(i, v)) return nullptr;
    return v;
  }
  for (size_t k = f->vars.size(); k-- > 0;) {
    Var* v = f->vars[k].get();
    // Length and first character are compared before the whole name, to skip most entries cheaply.
    if (v->name.size() != n.size() || v->name[0] != n[0] || v->name != n) continue;
    // A frame still at version 0 is bumped first, so that the cache filled next can match later.
    if (f->version == 0) f->changed();
    cache.frame = f;
    cache.version = f->version;
    cache.index = k;
    if (v->is_link && !refresh_link(i, v)) return nullptr;
    return v;
  }
  return nullptr;
}

// The hot path of every $name: no shared_ptr copy.
Var* orvelGetVar(Interp* i, const char* name, int where) {
  // The scan runs newest first, so the most recently added variable of a name wins.
  if (!name || !*name) return nullptr;
  if (!i->frame) {
    orvelReport(i, "getvar: NULL callframe\n");
    return nullptr;
  }
  try {
    std::string_view n(name);
    CallFrame* f = frame_for(i, n, where);
    for (auto it = f->vars.rbegin(); it != f->vars.rend(); ++it) {
      Var* v = it->get();
      if (v->name.size() != n.size() || (!n.empty() && v->name[0] != n[0]) || v->name != n) continue;
      if (v->is_link && !refresh_link(i, v)) return nullptr;
      return v;
    }
  } catch (...) {
    orvelReportException("orvelGetVar", "");
  }
  return nullptr;
}

// Names are matched against a wildcard pattern, newest first. Dead links are skipped, and the
// search goes on past them.
Var* orvelGetVarGlob(Interp* i, const char* pattern, int nocase, int where) {
  if (!i->frame) {
    orvelReport(i, "getvarglob: NULL callframe\n");
    return nullptr;
  }
  if (!pattern || !*pattern) return nullptr;
  try {
    std::string_view name(pattern);
    CallFrame* f = frame_for(i, name, where);
    for (auto it = f->vars.rbegin(); it != f->vars.rend(); ++it) {
      Var* v = it->get();
      if (!wildcard_match(v->name, name, nocase)) continue;
      if (v->is_link && !refresh_link(i, v)) continue;
      return v;
    }
  } catch (...) {
    orvelReportException("orvelGetVarGlob", "");
  }
  return nullptr;
}

// ---- Assignment ----

int set_var_shared(Interp* i, const char* name, const Value& value) {
  // Returns 1 on a missing name or frame. An existing variable is written by text through set_var;
  // a new one takes the Value itself.
  if (!name || !*name || !i->frame) return 1;
  std::string_view n(name);
  CallFrame* f = frame_for(i, n, -1);
  if (f->find(n)) return set_var(i, name, value.str().c_str());
  auto v = new_var(f, n, {});
  v->value_ = value;
  v->size = static_cast<int>(value.size());
  return 0;
}

// Returns 0 on success and 1 on failure. Plain auto variables are assigned directly. A dead link
// is cleared to auto, so the write makes its target again. Any other non-auto type is refused with
// a message.
int set_var(Interp* i, const char* name, const char* value) {
  if (!name || !*name || !i->frame) return 1;
  std::string_view n(name);
  CallFrame* f = frame_for(i, n, -1);
  auto v = f->find(n);
  if (!v) {
    new_var(f, n, value ? std::string_view(value) : std::string_view());
    return 0;
  }
  if (!v->is_link && v->type == VT_AUTO) {
    orvel_var_assign(v.get(), value ? std::string_view(value) : std::string_view());
    return 0;
  }
  std::string val = value ? value : "";
  if (v->is_link && !refresh_link(i, v.get())) clear_mirror(v.get());
  if (v->type != VT_AUTO) {
    if (v->type == VT_DICTIONARY)
      orvelReport(i, "set_var: Can't assign to '%s' (type %s)\n", name, orvel_vartype_name(v->type));
    else
      orvelReport(i, "set_var: Bad variable type '%s' (type %s)\n", name, orvel_vartype_name(v->type));
    return 1;
  }
  orvel_var_write(i, v.get(), val);
  return 0;
}

// An existing name is an error unless replace is set. Either way the variable ends up an auto
// constant, not a pointer, and unchanged, and protect sets its protection.
int orvelSetConst(Interp* i, const char* name, const char* value, int protect, int replace) {
  if (!i->frame) return 1;
  std::string_view n(name ? name : "");
  CallFrame* f = frame_for(i, n, -1);
  auto v = f->find(n);
  if (!v) {
    v = new_var(f, n, value ? value : "");
  } else if (!replace) {
    orvelReport(i, "%s: Variable '%s' already exists\n", "const", name);
    return 1;
  } else {
    orvel_var_assign(v.get(), value ? value : "");
  }
  v->is_constant = 1;
  v->is_pointer = 0;
  v->is_protected = static_cast<uint8_t>(protect);
  v->changed = 0;
  v->type = VT_AUTO;
  return 0;
}

// The global frame is written directly: a "::" prefix is not stripped, and links are not followed.
void orvel_set_global(Interp* i, const char* name, std::string_view value) {
  CallFrame* g = i->global.get();
  if (!g) return;
  auto v = g->find(name);
  if (!v)
    new_var(g, name, value);
  else
    orvel_var_assign(v.get(), value);
}

// A field held in the global frame is read by its "::" name when the current frame is another one.
bool orvel_var_text(Interp* i, Var* v, std::string& out) {
  switch (v->type) {
    case VT_DICTIONARY:
      return dict_to_text(i, v, out);
    case VT_STRUCT:
      out = "<struct>";
      return true;
    case VT_FIELD:
      return orvel_field_text(i, v->level == 0 && i->frame != i->global.get() ? "::" + v->name : v->name, out);
    default:
      out = v->value();
      return true;
  }
}

// The interpreter's result is saved and restored, so reading a field leaves it as it was.
bool orvel_field_text(Interp* i, std::string_view name, std::string& out) {
  // Read through the struct layer's commands: -> finds the member by its struct's
  // name; a name without one (a link to a member) is read by the address it holds.
  const bool by_struct = name.find('.') != std::string_view::npos;
  Command* c = orvelGetCommand(i, by_struct ? "->" : "ofaddress");
  if (!c) return false;
  const Value saved = i->result;
  std::string label = by_struct ? "->" : "ofaddress";
  std::string word(name);
  char* words[] = {label.data(), word.data(), nullptr};
  const bool ok = orvel_invoke(i, c, 2, words) == ORVEL_OK;
  if (ok)
    out = orvel_result(i);
  else
    out.clear();
  i->result = saved;
  return ok;
}

// The base is the text before the first '(', and the key runs to the parenthesis that closes it,
// counting nesting. "a(b(c))" gives base "a" and key "b(c)"; "a(b" gives key "b" with closed
// false.
bool orvel_element_name(std::string_view name, ElementName& out) {
  size_t open = name.find('(');
  if (open == std::string_view::npos) return false;
  out.base = name.substr(0, open);
  int depth = 0;
  size_t k = open;
  for (; k < name.size(); k++) {
    if (name[k] == '(') depth++;
    if (name[k] == ')' && --depth == 0) break;
  }
  out.closed = k < name.size();
  out.key = name.substr(open + 1, k - open - 1);
  return true;
}

bool orvel_split_element(std::string_view name, std::string& base, std::string& key, bool& syntax_ok) {
  ElementName element;
  if (!orvel_element_name(name, element)) return false;
  syntax_ok = element.closed && !element.key.empty();
  base.assign(element.base);
  if (!syntax_ok) return true;
  std::string_view k = element.key;
  if (!k.empty() && k.front() == '"') k.remove_prefix(1);
  if (!k.empty() && k.back() == '"') k.remove_suffix(1);
  key.assign(k);
  if (k.find('\\') == std::string_view::npos) return true;
  for (size_t p = key.find("\\ "); p != std::string::npos; p = key.find("\\ ", p + 1)) key.replace(p, 2, " ");
  return true;
}

// set of an array element, name(key) already split.
static ReturnCode set_element(Interp* i, const char* name, const std::string& base, const std::string& key,
                              const char* value, int report) {
  // A base that already exists with a type other than auto or array cannot hold elements. A write
  // sets the result to the value, or to empty when it fails.
  Var* b = orvelGetVar(i, base.c_str(), -1);
  if (b && b->type != VT_AUTO && b->type != VT_ARRAY) {
    orvelReport(i, "%s: Variable '%s' can't store an array\n", "set", base.c_str());
    return ORVEL_ERROR;
  }
  if (value) {
    std::string val(value);
    ReturnCode rc = orvel_element_write(i, base.c_str(), key.c_str(), val.c_str());
    orvel_set_result(i, rc == ORVEL_OK ? val : std::string());
    return rc;
  }
  std::string out;
  if (!orvel_element_read(i, base.c_str(), key.c_str(), out)) {
    if (report) orvelReport(i, "%s: No such array element %s(%s)\n", "set", base.c_str(), key.c_str());
    return ORVEL_ERROR;
  }
  (void)name;
  orvel_set_result(i, out);
  return ORVEL_OK;
}

// Element names go to set_element. Plain writable auto variables are assigned on the spot, and
// missing ones are made by set_var. For anything else, a dead link is cleared, and a dictionary
// (or the dictionary a link reaches) is turned back into empty auto text before the write.
ReturnCode orvelSet(Interp* i, const char* name, const char* value, int report) {
  if (!name || !i->frame) {
    orvelReport(i, "%s: Unhandled error\n", "set");
    return ORVEL_ERROR;
  }
  std::string base, key;
  bool syntax_ok = false;
  if (orvel_split_element(name, base, key, syntax_ok)) {
    if (!syntax_ok) {
      if (report) orvelReport(i, "%s: Syntax error '%s'\n", "set", name);
      return ORVEL_ERROR;
    }
    return set_element(i, name, base, key, value, report);
  }

  std::string_view n(name);
  CallFrame* f = frame_for(i, n, -1);
  auto v = f->find(n);
  bool live = !(v && v->is_link) || refresh_link(i, v.get());

  if (value) {
    if (v && !v->is_link && v->type == VT_AUTO && !v->is_constant && !v->is_pointer) {
      orvel_var_assign(v.get(), value);
      orvel_set_result(i, v->value());
      return ORVEL_OK;
    }
    std::string val(value);
    if (!v) {
      if (set_var(i, name, val.c_str()) != 0) {
        orvelReport(i, "%s: Unhandled error\n", "set");
        return ORVEL_ERROR;
      }
      orvel_set_result(i, val);
      return ORVEL_OK;
    }
    if (!live) clear_mirror(v.get());  // the target is gone: the assignment makes it again
    Var* real = v->is_link && !v->has_subscript ? orvel_link_target(i, v.get()) : v.get();
    if (real && real->type == VT_DICTIONARY) {
      real->table.reset();
      real->type = VT_AUTO;
      orvel_var_assign(real, "");
      real->subscript.clear();
      real->has_subscript = false;
      if (real != v.get()) refresh_link(i, v.get());
    }
    if (v->type == VT_AUTO && v->is_link && v->has_subscript && !v->is_constant) {
      orvel_var_write(i, v.get(), val);
      return ORVEL_OK;
    }
    if (v->type == VT_AUTO && !v->is_constant && !v->is_pointer) {
      orvel_var_write(i, v.get(), val);
      orvel_set_result(i, val);
      return ORVEL_OK;
    }
    if (report)
      orvelReport(i, "%s: Variable type %s object '%s' not handled\n", "set",
                  v->is_constant ? "const" : orvel_vartype_name(v->type), name);
    return ORVEL_ERROR;
  }

  // A read of a pointer or of any other type gives an empty result. A missing or dead variable is
  // an error with an empty result.
  if (v && live) {
    std::string out;
    if (v->type == VT_AUTO && !v->is_pointer) {
      orvel_set_result(i, v->value());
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

// ---- The reference resolver ----

static int g_resolve_depth = 0;

// Nesting is counted in one process-wide counter, and the resolver refuses to go deeper than 200
// levels.
static bool resolve_into(Interp* i, std::string_view text, std::string& out);

// Reads the value named by a resolved name (a variable or an array element).
static bool read_named(Interp* i, const std::string& name, std::string& out) {
  // A closed element name is read as an element. A name with an unclosed '(' falls through to an
  // ordinary lookup of the whole text.
  ElementName element;
  if (orvel_element_name(name, element) && !element.base.empty()) {
    if (element.closed ) {
      std::string v;
      if (!orvel_element_read(i, std::string(element.base).c_str(), std::string(element.key).c_str(), v))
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

// Gives npos when the braces never balance; callers then treat the end of the text as the close.
static size_t matching_brace(std::string_view s, size_t open) {
  int depth = 0;
  for (size_t k = open; k < s.size(); k++) {
    if (s[k] == '{') depth++;
    if (s[k] == '}' && --depth == 0) return k;
  }
  return std::string_view::npos;
}

// Besides letters, digits and '_', a bare $name may take in '&', ':', '.', blanks, tabs and
// braces.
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
    // A braced part is resolved on its own and copied in without its braces.
    if (c == '{') {
      size_t close = matching_brace(s, k);
      if (close == std::string_view::npos) close = s.size();
      std::string inner;
      if (!resolve_into(i, s.substr(k + 1, close - k - 1), inner)) ok = false;
      out += inner;
      k = close + 1;
      continue;
    }
    // In ${...}, the inner text is resolved into a name that is then read. A failure there does
    // not make the whole resolve fail.
    if (c == '$' && k + 1 < s.size() && s[k + 1] == '{') {
      size_t close = matching_brace(s, k + 1);
      if (close == std::string_view::npos) close = s.size();
      std::string name;
      resolve_into(i, s.substr(k + 2, close - k - 2), name);
      read_named(i, name, out);  // a missing variable contributes nothing
      k = close + 1;
      continue;
    }
    // $$ resolves all the rest of the text as a name, then reads that name and stops. If x holds
    // "y" and y holds "5", then "$$x" gives "5".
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
      ElementName element;
      if (e < s.size() && s[e] == '(' && orvel_element_name(s.substr(e), element) && element.closed) {
        std::string v;
        if (!orvel_element_read(i, name.c_str(), std::string(element.key).c_str(), v)) {
          ok = false;
          break;
        }
        out += v;
        // Skips the key and its two parentheses.
        k = e + element.key.size() + 2;
        continue;
      }
      Var* v = orvelGetVar(i, name.c_str(), -1);
      // A missing variable stops the scan and makes the resolve fail, though what was already
      // written stays in out.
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

// out is cleared first; a null text gives false.
bool orvelResolveRef(Interp* i, const char* text, std::string& out) {
  out.clear();
  if (!text) return false;
  return resolve_into(i, text, out);
}

// ---- Frames ----

void orvelDropCallFrame(Interp* i) {
  try {
    CallFrame* f = i->frame;
    if (!f || !f->parent) return;
    i->frame = f->parent;
    f->procname.clear();
    f->has_procname = false;
    // Released after the frame is popped; links elsewhere hold their targets weakly.
    // The emptied list goes back to the frame, which may serve another call.
    std::vector<std::shared_ptr<Var>> vars;
    vars.swap(f->vars);
    f->changed();
    vars.clear();
    if (f->vars.empty()) f->vars.swap(vars);
  } catch (...) {
    orvelReportException("orvelDropCallFrame", "");
  }
}
