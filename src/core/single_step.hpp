// The debugger's hooks around a command line: breakpoint trace lines and the
// single-step prompt.
#pragma once

#include <string>

#include "core/interp.hpp"

// Writes one trace line in the colour attr, clearing the rest of the console line.
void orvel_trace_line(int attr, const std::string& text);
// True when breakpoints are on and one of them names the command (or is "*").
bool orvel_breakpoint_hit(Interp* i, const std::string& name);
// The single-step prompt before a command; true lets it run, false stops the script.
bool orvel_single_step_prompt(Interp* i, const std::string& name);
