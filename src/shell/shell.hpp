// The interactive command line: the shell loop and its state.
#pragma once

#include <cstdint>
#include <string>

struct Interp;

// Runs the shell in the interpreter until a line ends with the code `exit` (or the
// input ends) and returns the shell value: the leading integer of the last
// non-empty result, 0 at the end of input or after an `exit` without a value.
int32_t run_command_line(Interp* i);

// The shell with the given prompt template for its run (the shell of `interp`'s
// second interpreter); the template before it is restored afterwards.
int run_command_line_with_prompt(Interp* i, const char* prompt_template);

// Runs the user's start-up script, ~/.orvelrc, when there is one (preprocessed as a
// loaded file is, at the global level) and sets autoexec_ran to 1; reports a script
// the preprocessor rejects without running it. Only the home directory is looked
// at, so starting the shell in a directory never runs a script found there.
// Returns the script's code (0 when there is none).
int run_startup_script(Interp* i);

// The prompt as the shell writes it for a template (without the space it adds).
std::string expand_prompt(Interp* i, const std::string& prompt_template, const std::string& user);

// The program text the last `load` stored, or null when none is loaded.
const std::string* loaded_program_text();
