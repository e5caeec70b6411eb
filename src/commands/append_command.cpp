// The append command: text added to the end of a variable or an array element.
#include <cstring>
#include <memory>
#include <string>

#include "core/interp.hpp"
#include "core/array.hpp"

// Marks a variable and every variable along its link chain changed.
static void mark_chain_changed(Var* v) {
  v->changed = 1;
  Var* cur = v;
  for (int guard = 0; cur->is_link && guard < 1000; guard++) {
    std::shared_ptr<Var> target = cur->parent.lock();
    if (!target) break;
    target->changed = 1;
    cur = target.get();
  }
}

// append to an element name(key): the element must exist; the result is not changed.
static ReturnCode append_element(Interp* i, char** argv, int last, std::string_view name, size_t open) {
  ElementName element;
  orvel_element_name(name, element);
  if (!element.closed || element.key.empty()) {
    orvelReport(i, "%s: Exception\n", argv[0]);
    return ORVEL_ERROR;
  }
  std::string base(name.substr(0, open));
  Var* v = orvelGetVar(i, base.c_str(), -1);
  if (!v || (v->type != VT_ARRAY && v->type != VT_AUTO)) {
    orvelReport(i, "%s: Variable '%s' can't store an array\n", argv[0], base.c_str());
    return ORVEL_ERROR;
  }
  std::string key(element.key);
  size_t lead = key.find_first_not_of('"');
  key.erase(0, lead == std::string::npos ? key.size() : lead);
  while (!key.empty() && key.back() == '"') key.pop_back();
  for (size_t p = key.find("\\ "); p != std::string::npos; p = key.find("\\ ", p + 1)) key.replace(p, 2, " ");
  std::string value;
  if (!v->table || !orvel_element_read(i, base.c_str(), key.c_str(), value))
    return ORVEL_ERROR;
  for (int k = 2; k < last; k++) value += argv[k];
  ReturnCode rc = orvel_element_write(i, base.c_str(), key.c_str(), value.c_str());
  if (Var* again = orvelGetVar(i, base.c_str(), -1)) mark_chain_changed(again);
  return rc;
}

// append varname value ?value ...? ?-return?
static ReturnCode orvelCommandAppend(Interp* i, int argc, char** argv, void*) {
  int last = argc;
  bool give_value = std::strcmp(argv[argc - 1], "-return") == 0;
  if (give_value) last--;
  const char* name = argv[1];
  std::string_view n(name);
  size_t open = n.find('(');
  if (open != std::string_view::npos) return append_element(i, argv, last, n, open);

  Var* v = orvelGetVar(i, name, -1);
  if (!v) {
    set_var(i, name, "");
    v = orvelGetVar(i, name, -1);
    if (!v) {
      orvel_set_result(i, "");
      return ORVEL_ERROR;
    }
  }
  if (v->type != VT_AUTO || v->is_constant || v->is_pointer) {
    orvelReport(i, "%s: Variable type %s object '%s' not handled\n", argv[0],
                v->is_constant ? "const" : orvel_vartype_name(v->type), name);
    return ORVEL_ERROR;
  }
  // In place: the value grows geometrically, so repeated appends cost linear time.
  orvel_var_edit(v, [&](std::string& value) {
    for (int k = 2; k < last; k++) value.append(argv[k]);
  });
  orvel_var_write_through(i, v);
  if (give_value)
    orvel_set_result(i, v->value());
  else
    orvel_set_result(i, "");
  return ORVEL_OK;
}

constexpr CommandSpec kAppendCommands[] = {
    {"append", orvelCommandAppend, 3, 0},
};

void register_append_command(Interp* i) {
  orvel_register_table(i, kAppendCommands, std::size(kAppendCommands));
}
