// The stack of active command lines kept while the stacktrace setting is on.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// At most 100 lines are held; deeper nesting keeps the outermost ones.

// The lines, outermost first.
std::vector<std::string> orvel_stack_trace_lines();
// False when the stack is full and the line was not kept (then pop nothing for it).
bool orvel_stack_trace_push(std::string line);
void orvel_stack_trace_pop();
