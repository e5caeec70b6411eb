// The introspection command info and the existence test is_set.
#include <cstring>
#include <string>

#include "commands/script_path.hpp"
#include "core/interp.hpp"
#include "core/array.hpp"
#include "host/file_support.hpp"
#include "lang/path_escape.hpp"
#include "lang/path_text.hpp"

// The test shared by is_set and info exists: the words after the command.
static ReturnCode exists_test(Interp* i, int nwords, char** words, int argc, char** argv) {
  if (nwords < 1) return orvelArityError(i, argc, argv);
  bool nocase = false;
  // The name words are joined; a single one (the usual case) is used where it lies.
  const char* single = nullptr;
  int names = 0;
  std::string joined;
  for (int k = 0; k < nwords; k++) {
    if (words[k][0] == '-') {
      if (orvel_iequals(words[k], "-nocase")) nocase = true;
      continue;
    }
    if (++names == 1) {
      single = words[k];
      continue;
    }
    if (names == 2) joined = single;
    joined += words[k];
  }
  const char* name = names == 1 ? single : joined.c_str();
  bool found;
  if (std::strchr(name, '(') != nullptr)
    found = orvel_array_get_ref(i, name, nullptr, nocase);
  else
    found = orvelGetVar(i, name, -1) != nullptr;
  orvel_set_result(i, found ? "1" : "0");
  return ORVEL_OK;
}

// is_set name... ?-nocase?
static ReturnCode orvelCommandIsSet(Interp* i, int argc, char** argv, void*) {
  return exists_test(i, argc - 1, argv + 1, argc, argv);
}

// info subcommand ?word ...?
static ReturnCode orvelCommandInfo(Interp* i, int argc, char** argv, void*) {
  if (orvel_iequals(argv[1], "exists")) return exists_test(i, argc - 2, argv + 2, argc, argv);
  if (orvel_iequals(argv[1], "script")) {
    orvel_set_result(i, double_backslashes(orvel_script_path));
    return ORVEL_OK;
  }
  if (orvel_iequals(argv[1], "scriptpath")) {
    const std::string full = full_path(orvel_script_path);
    orvel_set_result(i, full.empty() ? "{}" : double_backslashes(path_dirname(full)));
    return ORVEL_OK;
  }
  orvelReport(i, "%s: Unknown argument '%s'\n", argv[0], argv[1]);
  return ORVEL_ERROR;
}

constexpr CommandSpec kInfoCommands[] = {
    {"info", orvelCommandInfo, 2, 0},
    {"is_set", orvelCommandIsSet},
};

void register_info_commands(Interp* i) {
  orvel_register_table(i, kInfoCommands, std::size(kInfoCommands));
}
