// What the fuzz targets share: quiet standard output, the deep stack the evaluator
// needs, the process-wide state put back before each input, and interpreters whose
// built-ins cannot wait, touch the host or run without end.
#pragma once

#include <functional>
#include <memory>

struct Interp;

namespace fuzz {

// Standard output goes to /dev/null (sanitizer and fuzzer reports use standard
// error), and the console layer sees no terminal, so no command asks one anything.
// Call once, from LLVMFuzzerInitialize.
void quiet_output();

// Runs fn on a thread with the 1 GiB stack the programs give the interpreter, so
// that nesting reaches the evaluation depth limit before the end of the stack.
void run_deep(const std::function<void()>& fn);

// Starts one input: the settings, the random generators and the flags the commands
// share are put back to what a fresh process has, and the input's budget starts.
void begin_input();

// An interpreter made as the programs make theirs (every built-in, standard
// globals), then sandboxed. The preprocessor's private interpreters are made the
// same way.
std::unique_ptr<Interp> make_program_interp();

// Puts the guards around the built-ins registered in i:
//  - every built-in first takes a step of the input's budget (calls, time, heap);
//    once the budget is spent it returns code 6 (stop) without running, so any
//    script, however it loops or recurses, unwinds soon;
//  - loop bodies (while, for, do, loop, floop, foreach) and procedure bodies start
//    with a budget step, so that a loop whose body and condition call nothing, or
//    a recursion through procedures alone, still ends;
//  - time runs its script at most 1000 times; goto_block blocks whose jumps could
//    cycle without running a body are refused;
//  - sleep, vwait and halt do nothing, after does not wait, puts writes stderr
//    text to stdout, and no command can define, rename or remove the step
//    command the loop bodies call;
//  - a built-in not reviewed for the fuzzers (a new module) does nothing; its name
//    is printed once.
// Operator commands that the expression engine applies itself (recognised by
// their handler) keep their handler and take no budget step.
void sandbox_commands(Interp* i);

// True once the current input's budget is spent.
bool budget_spent();

}  // namespace fuzz
