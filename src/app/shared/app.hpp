// What the two programs share: creating a ready interpreter and the embedded scripts.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

struct Interp;

// Registers every built-in command of every module.
void orvel_register_builtins(Interp* i);
// Creates the interpreter the way both programs do: commands, standard globals.
void orvel_create_program_interp(Interp* i);
// How a program preprocesses its script.
struct AppPreprocess {
  bool evaluate_conditions = false;  // run #if and #exec texts, as scripts loaded by source are
  bool cgi = false;                  // CGI mode: messages come after an HTTP header
  std::string file_name;             // the script file, for #__FILE__
};
// Runs the macro preprocessor over the script; its status (>= 0 success, -12 #exit).
int orvel_app_preprocess(Interp* i, std::string& script, const AppPreprocess& how = {});
// Rewrites radix literals to decimal when that pass is present.
void orvel_app_radix_pass(std::string& script);
// Seeds the random generators the way the entry program does.
void orvel_app_seed_random();

// The embedded scripts, with CR LF line ends.
std::string_view orvel_calendar_script();
std::string_view orvel_cgi_page_script();
extern const char* const kConsoleLine;
extern const char* const kHelpLines[25];
// The script orvel_cal runs: the calendar script, then the CGI page script (CGI mode)
// or the console line.
std::string orvel_assembled_script(bool cgi);

// The assembled script of one mode as the preprocessor and the number-literal pass
// leave it, worked out when the program is built (preprocessed_scripts.cpp, written by
// the tool orvel_preprocess_scripts). `ready` is false when the passes must run at
// start instead: when they printed something, changed process state, or may give
// another text at another time or place.
struct PreprocessedScript {
  bool ready;
  int status;  // what the preprocessor returned
  const char* text;
  size_t length;
};
// Indexed by the CGI flag.
extern const PreprocessedScript kPreprocessedScripts[2];

// Runs body(argc, argv) on a thread with a stack deep enough for 5000 procedure
// levels and returns its result as the exit code.
int orvel_app_main(int argc, char** argv, int (*body)(int argc, char** argv));
void orvel_app_print(const char* text);
// The report of an exception that escaped a run: "Caught exception after line N";
// returns the exit code 1.
int orvel_app_caught_exception();
