// Commands that create, read and remove variables.
#include <cstring>
#include <string>

#include "core/interp.hpp"

// set name ?value?  (also = and variable)
static ReturnCode orvelCommandSet(Interp* i, int argc, char** argv, void*) {
  // Two words read the variable and three write it. A name of "-" is accepted and does nothing.
  if (argc != 2 && argc != 3) return orvelArityError(i, argc, argv);
  if (std::strcmp(argv[1], "-") == 0) return ORVEL_OK;
  if (!argv[1][0]) {
    orvelReport(i, "%s: Variable name is empty\n", "set");
    return ORVEL_ERROR;
  }
  // With result_kind 7 and a dict_from_text hook present, the value goes to that hook instead of
  // being stored as text.
  if (argc == 3 && i->result_kind == 7 && orvel_array_hooks.dict_from_text)
    return orvel_array_hooks.dict_from_text(i, argv[1], argv[2]);
  return orvelSet(i, argv[1], argc == 3 ? argv[2] : nullptr, 1);
}

// All three command names run the same handler.
constexpr CommandSpec kVarCommands[] = {
    {"=", orvelCommandSet},
    {"set", orvelCommandSet},
    {"variable", orvelCommandSet},
};

void register_var_commands(Interp* i) {
  orvel_register_table(i, kVarCommands, std::size(kVarCommands));
}
