// The report of a wrong number of words, shared by nearly every command; a last
// word "/?" or "--help" shows the command's help instead.
#include <cstdio>
#include <cstring>
#include <string>

#include "core/interp.hpp"
#include "core/output.hpp"
#include "platform/platform.hpp"


// A last word "/?" or "--help" first tries the help command with the command's name; when help
// runs, its return code replaces the report, otherwise the report follows.
ReturnCode orvelArityError(Interp* i, int argc, char** argv) {
  plat::console_reset();
  if (argc >= 2) {
    const char* last = argv[argc - 1];
    if (std::strcmp(last, "/?") == 0 || orvel_iequals(last, "--help")) {
      std::string name = argv[0];
      // name keeps a writable copy of the command name, and the word list ends with a null.
      char* words[] = {const_cast<char*>("help"), name.data(), nullptr};
      ReturnCode rc;
      if (orvel_invoke_named(i, "help", 2, words, rc)) return rc;
    }
  }
  if (argc < 1) return ORVEL_ERROR;
  char buf[256];
  std::snprintf(buf, sizeof buf, "Wrong number of args (%i) for '%.50s'\n\n", argc, argv[0]);
  orvel_print(buf);
  orvel_print("Arg\tValue\n");
  for (int k = 0; k < argc; k++) {
    // Words of 30 or more characters get "..." after being cut to 50.
    if (std::strlen(argv[k]) >= 30)
      std::snprintf(buf, sizeof buf, "%d:\t%-.50s...\n", k, argv[k]);
    else
      std::snprintf(buf, sizeof buf, "%d:\t%-.50s\n", k, argv[k]);
    orvel_print(buf);
  }
  std::string tail = "\nArguments may need enclosing [] {} or \"\". Try: help ";
  tail += argv[0];
  tail += "\n";
  orvel_print(tail);
  orvel_set_global(i, "errorCode", "6");
  orvel_set_global(i, "errorMsg", "Wrong number of arguments");
  // errorCode and errorMsg are set before returning ORVEL_STOP.
  return ORVEL_STOP;
}
