// orvel: runs a script file or a script text on the calendar program's interpreter.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/shared/app.hpp"
#include "core/interp.hpp"
#include "core/array.hpp"
#include "core/settings.hpp"
#include "lang/path_escape.hpp"
#include "lang/number.hpp"
#include "platform/platform.hpp"
#include "shell/shell.hpp"

namespace {

void print(const char* s) { orvel_app_print(s); }

const char kUsage[] =
    "Usage: orvel FILE [ARG...]    run a script file\n"
    "       orvel -e TEXT [ARG...] run a script text\n"
    "       orvel                  start the interactive command line\n"
    "       orvel --help           show this text\n";

int exit_code_for(Interp* i, ReturnCode rc) {
  switch (rc) {
    case ORVEL_OK:
    case ORVEL_RETURN:
      return 0;
    case ORVEL_EXIT: {
      // exit/die leave their value as the result, read as the program's C long.
      return read_int32_decimal(orvel_result(i).c_str()) & 0xff;
    }
    default:
      return 1;
  }
}

// The script's arguments as `source` installs them: argv(0) the file (or "-e"),
// argv(1)... the words after the script, argc their number; both constant.
void install_script_args(Interp* i, int count, char** words) {
  for (int k = 0; k < count; k++)
    orvel_element_write(i, "argv", std::to_string(k).c_str(), double_backslashes(words[k]).c_str());
  if (Var* v = orvelGetVar(i, "argv", 0)) v->is_constant = 1;
  orvelSetConst(i, "argc", std::to_string(count).c_str(), 1, 1);
}

// The interactive command line; the exit code is the shell's value.
int run_shell() {
  try {
    static Interp interp;
    orvel_create_program_interp(&interp);
    orvel_app_seed_random();
    // An exit in the start-up script ends the program before the shell starts.
    if (run_startup_script(&interp) == ORVEL_EXIT) return exit_code_for(&interp, ORVEL_EXIT);
    const int32_t value = run_command_line(&interp);
    plat::console_reset();
    plat::flush_stdout();
    return value & 0xff;
  } catch (...) {
    return orvel_app_caught_exception();
  }
}

int run_orvel(int argc, char** argv) {
  if (argc < 2) return run_shell();
  std::string a1 = argv[1];
  if (a1 == "--help" || a1 == "-h") {
    print(kUsage);
    return 0;
  }
  try {
    static Interp interp;
    orvel_create_program_interp(&interp);
    orvel_app_seed_random();
    if (a1 != "-e") {
      // A script file runs exactly as `source FILE ARG...` at the global level.
      std::string word = "source";
      std::vector<char*> words = {word.data()};
      for (int k = 1; k < argc; k++) words.push_back(argv[k]);
      words.push_back(nullptr);
      ReturnCode rc = ORVEL_ERROR;
      orvel_invoke_named(&interp, "source", argc, words.data(), rc);
      plat::flush_stdout();
      return exit_code_for(&interp, rc);
    }
    if (argc < 3) {
      print(kUsage);
      return 2;
    }
    std::string script = argv[2];
    std::string flag = "-e";
    std::vector<char*> words = {flag.data()};
    for (int k = 3; k < argc; k++) words.push_back(argv[k]);
    install_script_args(&interp, static_cast<int>(words.size()), words.data());
    if (orvel_settings.preprocessor) {
      AppPreprocess how;
      how.evaluate_conditions = true;
      int r = orvel_app_preprocess(&interp, script, how);
      if (r > 0) orvel_app_radix_pass(script);
    }
    ReturnCode rc = orvelEval(&interp, script.c_str(), 0, 0);
    plat::flush_stdout();
    return exit_code_for(&interp, rc);
  } catch (...) {
    return orvel_app_caught_exception();
  }
}

}  // namespace

int main(int argc, char** argv) { return orvel_app_main(argc, argv, run_orvel); }
