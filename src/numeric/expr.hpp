// The expression engine's entry points: evaluating infix texts, normalising them,
// translating them into nested prefix commands, and the math function table.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/interp.hpp"

// Evaluates an infix expression. Variable references, bracketed commands and quoted
// strings of the text are substituted exactly once, and every operand stays one
// opaque value from then on: values are handed to the operator commands (`+`, `==`,
// ...) as argument words and are never read again as expression or script text.
// With `normalise` the text first gets `expr`'s precedence (multiplicative operators
// before `+` and `-`, operands of `&&` and `||` grouped); without it the operators
// apply strictly from left to right, as conditions and `let` want it.
// Code 0 with the value (which may be empty) is success; failures have reported.
ReturnCode expr_evaluate(Interp* i, const char* text, std::string& value, bool normalise);
// expr_evaluate of a condition (no normalising) for a caller that makes the value the
// result itself after a success.
ReturnCode expr_condition(Interp* i, const char* text, std::string& value);

// The precedence-carrying text of an infix expression (operators and operands with
// single blanks between them, groups in parentheses). False, with `out` untouched,
// when the text cannot be read (unbalanced parentheses, quotes, braces or brackets).
// Callers that write the text back into a script should keep it braced, so that the
// evaluator does not substitute it before `expr` sees it.
bool expr_normalise_text(const std::string& text, std::string& out);

// Translates an infix expression into a script of nested prefix commands, one
// bracketed command per operator ("[+ 1 [* 2 $x]]"), a `funct` call per function.
// With `fold`, a translation of constants only is evaluated at once (in `i`) and
// replaced by its number; without it `i` may be null. `words_for_booleans` turns the operands True and False into 1 and 0.
// False when the text cannot be translated; the diagnostics are printed while the
// interpreter is verbose or debugging. A single operand that is no number becomes
// "[expr {operand}]", so running a translation never runs a value as a command.
bool expr_translate(Interp* i, const std::string& text, std::string& out, bool fold,
                    bool words_for_booleans = false);

// ---- The math function table ----

// x rounded half away from zero to `places` decimals (negative counts as 0); 0 stays
// 0, and a value too large to scale is returned unchanged. Shared by the function
// round and the command round.
double round_half_away(double x, int places);

// The argument count of a function name (letter case ignored), or -1.
int expr_function_arity(const char* name);
// The 40 function names in table order.
const std::vector<const char*>& expr_function_names();
// Calls a function on argument values (which are read as numbers, never evaluated).
// False when there is no value; the reason has been reported.
bool expr_call_function(Interp* i, const char* name, const std::vector<std::string>& args,
                        std::string& out);

// ---- Operator commands applied without a call ----
// The engine applies a built-in two-operand operator command to two plain integer
// operands (see read_plain_integer) itself, with the very result the command would
// leave. Whatever else can happen (other operands, a division by zero, an operator
// that a script redefined) still goes through the command.

enum class DirectOp : uint8_t {
  None,
  Add, Sub, Mul, Div, Mod, Pow, And, Or, Xor, LogAnd, LogOr, Shl, Shr,  // arithmetic
  Eq, Ne, Lt, Gt, Le, Ge,                                                // comparison
};

// The operation of a built-in arithmetic or comparison command's handler, or None.
DirectOp arith_direct_op(CommandHandler handler);
DirectOp compare_direct_op(CommandHandler handler);
// `op` applied to the words a and b as its command applies them, setting the line
// marker the command sets. False, with nothing changed, when the command would fail
// or report: then the command has to run.
bool arith_apply_direct(DirectOp op, int64_t a, int64_t b, int64_t& result);
bool compare_apply_direct(DirectOp op, int64_t a, int64_t b, int64_t& result);

// Registers expr, calc, explain, funct and arity, and installs the expression
// evaluation that control flow uses in expression mode.
void register_expr_commands(Interp* i);
