// The expression engine's tokens: what the lexer makes of an infix text and what
// evaluation and translation walk. Internal to the expression engine.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/interp.hpp"
#include "numeric/expr.hpp"

namespace expr_tokens {

// Nesting of parentheses and calls that one expression may use, and the depth of
// the evaluation's recursion (which also counts prefix operators and ?: parts).
constexpr int kMaxExprDepth = 400;
constexpr int kMaxEngineDepth = 1000;

enum class TokType { Operand, Group, Func, Op, Colon };

// How an operand is written: a plain word, a word with $ references or bracketed
// commands, a double-quoted string, a braced group.
enum class Form { Bare, Subst, Quoted, Braced };

struct Token {
  TokType type = TokType::Operand;
  Form form = Form::Bare;
  std::string text;      // operand source (a plain word keeps its '-' sign), operator, function name
  bool negate = false;   // a '-' written directly before a substituted operand, group or call
  bool is_signed = false;  // a plain word with a sign written before it
  bool plain_ref = false;  // a substituted word that is just "$name" or "$::name"
  bool bracket = false;    // a substituted word that is one bracketed command,
  std::string script;      // whose script this is
  mutable PreparedScript prepared;  // that script, compiled at its first run
  size_t pos = 0;        // offset in the expression text
  std::vector<Token> items;              // group contents
  std::vector<std::vector<Token>> args;  // call arguments
  // An operator's command, as found in the command table of `cmd_owner` while the
  // table's generation was `cmd_generation` (kNoCommand: there was none), and what
  // that command computes when it is a built-in one.
  mutable const Interp* cmd_owner = nullptr;
  mutable uint64_t cmd_generation = 0;
  mutable size_t cmd_index = 0;
  mutable DirectOp direct = DirectOp::None;
  mutable VarLookupCache var_cache;  // where a plain $name was found last
};

constexpr size_t kNoCommand = static_cast<size_t>(-1);

// Why a text could not be read: unbalanced parentheses, a syntax error, too deep.
enum class Fault { None, Paren, Syntax, Deep };

// Reads an expression text into tokens; the fault says why not.
Fault lex_expression(const std::string& text, std::vector<Token>& toks);
// Gives the tokens expr's precedence: products grouped after + and -, the operands
// of && and || grouped, a leading minus made a subtraction from 0.
void normalise_tokens(std::vector<Token>& v, int depth = 0);
// Unmatched "(" and ")" outside quotes, braces and brackets.
void count_unmatched(const std::string& s, int& opens, int& closes);
// True for an operand, a group or a call.
bool is_operand_like(const Token& t);
// True when the whole text is one bracketed command.
bool is_bracket_command(const std::string& s);

}  // namespace expr_tokens
