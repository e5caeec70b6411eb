// The stack of active command lines kept while the stacktrace setting is on.
#include "core/stacktrace.hpp"

#include "support/stack.hpp"

static Stack g_stack_trace(100, true);

std::vector<std::string> orvel_stack_trace_lines() {
  std::vector<std::string> lines;
  for (int k = 0; k < g_stack_trace.count(); k++) lines.push_back(*g_stack_trace.item(k));
  return lines;
}

bool orvel_stack_trace_push(std::string line) { return g_stack_trace.pushstr(line) >= 0; }

void orvel_stack_trace_pop() {
  std::string line;
  g_stack_trace.pop(line);
}

