// The stack of active command lines kept while the stacktrace setting is on.
#pragma once

#include <string>
#include <vector>

const std::vector<std::string>& orvel_stack_trace_lines();
void orvel_stack_trace_push(std::string line);
void orvel_stack_trace_pop();
