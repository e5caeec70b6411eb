// The interactive command line: the shell loop and its state.
#pragma once

#include <cstdint>
#include <string>

struct Interp;

// Runs the shell in the interpreter until a line ends with the code `exit` (or the
// input ends) and returns the shell value: the leading integer of the last
// non-empty result, 0 at the end of input or after an `exit` without a value.
int32_t run_command_line(Interp* i);

// The prompt as the shell writes it for a template (without the space it adds).
std::string expand_prompt(Interp* i, const std::string& prompt_template, const std::string& user);
