// The stack command: named stacks of texts held by variables of kind stack.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/interp.hpp"
#include "lang/number.hpp"
#include "support/stack.hpp"
#include "lang/list_model.hpp"

// True when one of the words from `from` on equals `word` without regard to case.
static bool has_word(int argc, char** argv, int from, const char* word) {
  for (int k = from; k < argc; k++)
    if (orvel_iequals(argv[k], word)) return true;
  return false;
}

static bool is_sub(const char* sub, const char* name) { return orvel_iequals(sub, name); }

// stack create name capacity
static ReturnCode create_stack(Interp* i, int argc, char** argv) {
  if (argc < 4) return orvelArityError(i, argc, argv);
  Var* v = nullptr;
  if (set_var(i, argv[2], "") == 0) v = orvelGetVar(i, argv[2], -1);
  if (!v) {
    orvelReport(i, "%s create: '%s' failed\n", argv[0], argv[2]);
    return ORVEL_ERROR;
  }
  int32_t capacity = read_int32_decimal(argv[3]);
  auto stack = std::make_shared<Stack>(capacity < 1 ? 1 : capacity, true);
  if (!stack->is_valid()) {
    orvelReport(i, "%s create failed\n", argv[0]);
    return ORVEL_ERROR;
  }
  // The size stays that of the empty value the variable was made with.
  const int size = v->size;
  orvel_var_assign(v, "<stack>");
  v->size = size;
  v->type = VT_STACK;
  v->stack = std::move(stack);
  v->changed = 1;
  orvel_set_result(i, "1");
  return ORVEL_OK;
}

// The items from the top down (or from the bottom up), empty ones left out.
static std::string list_items(const Stack& s, bool bottom_up) {
  std::vector<std::string> items;
  for (int k = 0; k < s.count(); k++) {
    const std::string* t = s.item(bottom_up ? k : s.count() - 1 - k);
    if (t && !t->empty()) items.push_back(*t);
  }
  return list_form(items);
}

// The subcommands that take exactly the name: peek, pop, is_empty, size, count,
// clear, list, listr. False when the subcommand is none of them.
static bool query_stack(Interp* i, const char* sub, Stack& s) {
  if (is_sub(sub, "peek")) {
    const std::string* top = s.peek();
    orvel_set_result(i, top ? *top : std::string());
  } else if (is_sub(sub, "pop")) {
    std::string top;
    s.pop(top);
    orvel_set_result(i, top);
  } else if (is_sub(sub, "is_empty")) {
    orvel_set_result(i, s.is_empty() ? "1" : "0");
  } else if (is_sub(sub, "size")) {
    orvel_set_result_int(i, s.capacity());
  } else if (is_sub(sub, "count")) {
    orvel_set_result_int(i, s.count());
  } else if (is_sub(sub, "clear")) {
    s.clear();
    orvel_set_result(i, "1");
  } else if (is_sub(sub, "list") || is_sub(sub, "listr")) {
    orvel_set_result(i, list_items(s, is_sub(sub, "listr")));
  } else {
    return false;
  }
  return true;
}

// stack push name word ?word ...?
static ReturnCode push_words(Interp* i, int argc, char** argv, Stack& s) {
  for (int k = 3; k < argc; k++) {
    if (s.count() >= s.capacity()) {
      orvel_set_result(i, "Stack overflow");
      return ORVEL_ERROR;
    }
    s.pushstr(argv[k]);
  }
  orvel_set_result_int(i, s.count());
  return ORVEL_OK;
}

// stack unset name ?-nocomplain?
static ReturnCode unset_stack(Interp* i, int argc, char** argv, Var* v) {
  bool nocomplain = has_word(argc, argv, 3, "-nocomplain");
  v->stack.reset();
  v->type = VT_AUTO;
  ReturnCode rc = ORVEL_OK;
  Command* unset = orvelGetCommand(i, "unset");
  if (unset) {
    std::vector<std::string> words = {"unset", argv[2]};
    if (nocomplain) words.emplace_back("-nocomplain");
    std::vector<char*> w;
    for (auto& s : words) w.push_back(s.data());
    w.push_back(nullptr);
    rc = orvel_invoke(i, unset, static_cast<int>(words.size()), w.data());
  } else {
    // Without the unset command the variable is removed from its frame directly.
    bool global = argv[2][0] == ':' && argv[2][1] == ':';
    (global ? i->global.get() : i->frame)->remove(v);
  }
  orvel_set_result(i, rc == ORVEL_OK ? "1" : "0");
  return rc;
}

// stack item name index ?default?
static ReturnCode item_of(Interp* i, int argc, char** argv, const Stack& s) {
  int32_t index = read_int32_decimal(argv[3]);
  if (orvel_iequals(argv[argc - 1], "-end")) index = s.count() - 1;
  if (index < 0) index = 0;
  const std::string* t = s.item(index);
  if (t)
    orvel_set_result(i, *t);
  else
    orvel_set_result(i, argc >= 5 ? argv[4] : "{}");
  return ORVEL_OK;
}

// stack foreach name var body ?-r?
static ReturnCode foreach_item(Interp* i, int argc, char** argv, const Stack& s) {
  bool reverse = false;
  for (int k = 5; k < argc; k++)
    if (std::strncmp(argv[k], "-r", 2) == 0) reverse = true;
  // Visited by position, so a body that pushes or pops cannot lead past the items.
  for (int n = 0; n < s.count(); n++) {
    const std::string* t = s.item(reverse ? s.count() - 1 - n : n);
    if (!t) break;
    std::string item = *t;
    if (set_var(i, argv[3], item.c_str()) != 0) return ORVEL_ERROR;
    ReturnCode rc = orvelEval(i, argv[4], 0, 0);
    if (rc == ORVEL_RETURN) return ORVEL_OK;
    if (rc != ORVEL_OK) return rc;
  }
  return ORVEL_OK;
}

// stack create|push|pop|peek|item|foreach|list|listr|count|size|is_empty|clear|unset name ?arg ...?
static ReturnCode orvelCommandStack(Interp* i, int argc, char** argv, void*) {
  const char* sub = argv[1];
  Var* v = orvelGetVar(i, argv[2], -1);
  if (!v) {
    if (is_sub(sub, "create")) return create_stack(i, argc, argv);
    if (has_word(argc, argv, 3, "-nocomplain")) {
      orvel_set_result(i, "1");
      return ORVEL_OK;
    }
    orvel_set_result(i, "0");
    orvelReport(i, "%s %s: '%s' not found\n", argv[0], sub, argv[2]);
    return ORVEL_ERROR;
  }
  if (is_sub(sub, "create")) {
    orvel_set_result(i, "0");
    orvelReport(i, "%s %s: Variable '%s' already exists\n", argv[0], sub, argv[2]);
    return ORVEL_ERROR;
  }
  if (v->type != VT_STACK) {
    orvelReport(i, "%s %s: '%s' exists and is not a stack variable\n", argv[0], sub, argv[2]);
    return ORVEL_ERROR;
  }
  if (is_sub(sub, "unset")) return unset_stack(i, argc, argv, v);
  // Hold the stack: a body run by foreach may unset the variable.
  std::shared_ptr<Stack> s = v->stack;
  if (!s) {
    orvel_set_result(i, "0");
    orvelReport(i, "%s %s: Stack '%s' not initialised\n", argv[0], sub, argv[2]);
    return ORVEL_ERROR;
  }
  if (argc == 3 && query_stack(i, sub, *s)) return ORVEL_OK;
  if (argc >= 4 && is_sub(sub, "push")) return push_words(i, argc, argv, *s);
  if (argc >= 4 && is_sub(sub, "item")) return item_of(i, argc, argv, *s);
  if (argc >= 5 && is_sub(sub, "foreach")) return foreach_item(i, argc, argv, *s);
  orvelReport(i, "%s: Unknown argument '%s'\n", argv[0], sub);
  return ORVEL_ERROR;
}

constexpr CommandSpec kStackCommands[] = {
    {"stack", orvelCommandStack, 3, 0},
};

void register_stack_commands(Interp* i) {
  orvel_register_table(i, kStackCommands, std::size(kStackCommands));
}
