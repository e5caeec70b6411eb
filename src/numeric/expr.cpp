// The expression engine: evaluating token readings of infix texts on opaque operand
// values (by a compiled form or by walking the tokens) or translating them into
// prefix commands, and the commands expr, calc, explain, funct and arity.
#include "numeric/expr.hpp"

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/interp.hpp"
#include "core/output.hpp"
#include "core/settings.hpp"
#include "numeric/expr_tokens.hpp"
#include "lang/number.hpp"
#include "platform/platform.hpp"

using namespace expr_tokens;


static bool chatty() { return orvel_settings.verbose || orvel_settings.debug; }

// ---- Evaluation and translation ----

namespace {

struct ExprValue {
  std::string text;
  bool lookup = false;  // a plain word of the expression: it may name a variable
};

// ---- The compiled form ----
// An expression whose every part is one chain of units and binary operators is also
// compiled into steps for a value stack, in the order in which the tree walk meets
// them. Operands, variables and the built-in operators on plain integers run
// inline; every other unit (calls, prefix operators, brackets, quoted strings) is
// handed to the tree walk at the depth where the walk would meet it. Expressions
// with ?:, assignments or several values are left to the walk.

enum class Step : uint8_t {
  Literal,   // a word or braced group of the text, pushed as it stands
  Lookup,    // a lone plain word, replaced by the value of a variable of that name
  Variable,  // "$name": the variable's value
  Operand,   // any other operand, substituted by the tree walk
  Unit,      // any other unit, evaluated by the tree walk
  Binary,    // a binary operator applied to the two top values
};

struct Instr {
  Step step;
  const Token* tok;              // the operand, the unit's first token or the operator
  const std::vector<Token>* seq;  // Unit: the tokens the unit is read from
  size_t at = 0;                 // Unit: the unit's index in seq
  int depth = 0;                 // Unit: the walk's depth when it reads the unit
  std::string_view text;         // Literal, Lookup: the text
  bool is_integer = false;       // Literal: the text is a plain integer, of value num
  int64_t num = 0;
};

struct Program {
  std::vector<Instr> code;
  size_t stack_size = 0;
};

// An expression text read into tokens, with or without precedence given to them.
struct Reading : ValueReading {
  Fault fault = Fault::None;
  std::vector<Token> toks;
  // The compiled form, made at the first evaluation.
  mutable bool tried = false;
  mutable bool compiled = false;
  mutable Program program;
};
using ReadingPtr = std::shared_ptr<const Reading>;

// A value of the compiled form's stack: a text of the expression (perhaps a plain
// integer whose value is known), a variable's value (valid while no script runs), a
// text of its own or a computed integer.
struct Slot {
  enum Kind : uint8_t { Text, TextInt, VarText, Own, Int };
  Kind kind = Text;
  std::string_view view;             // Text and TextInt
  const Value* var_value = nullptr;  // VarText: the variable's value
  std::string own;
  int64_t num = 0;
};

// Keeps the engine's recursion bounded.
struct DepthStep {
  int& depth;
  explicit DepthStep(int& d) : depth(d) { depth++; }
  ~DepthStep() { depth--; }
};

// Walks the tokens from left to right. Evaluating, it computes values (a branch of
// ?: that is not taken is walked with `skip`, computing nothing); translating, it
// builds the prefix-command text instead.
class Engine {
 public:
  Engine(Interp* i, std::string_view source, bool translate, bool booleans)
      : i_(i), src_(source), translate_(translate), booleans_(booleans) {}

  ReturnCode expression(const std::vector<Token>& v, ExprValue& result, bool skip);
  // Runs the compiled form of the reading that `held` holds. The result is left as
  // the last operator command would have left it when keep_result is set or the
  // evaluation fails; a caller that sets the result itself after a success passes
  // false. Before any script can run (and read other texts, which may let `held`
  // go), the reading is copied into `keep`.
  // An integer result goes to *num instead of value when num is given (*is_int set).
  ReturnCode run(const ReadingPtr& held, ReadingPtr& keep, std::string& value, bool keep_result,
                 int64_t* num = nullptr, bool* is_int = nullptr);

 private:
  ReturnCode sequence(const std::vector<Token>& v, size_t k, std::vector<ExprValue>& stack, bool skip);
  ReturnCode chain(const std::vector<Token>& v, size_t& k, bool skip, ExprValue& result);
  ReturnCode ternary(const std::vector<Token>& v, size_t& k, bool skip, ExprValue& cond);
  ReturnCode unit(const std::vector<Token>& v, size_t& k, bool skip, ExprValue& result);
  ReturnCode operand(const Token& t, bool skip, ExprValue& result);
  ReturnCode call(const Token& t, bool skip, ExprValue& result);
  ReturnCode binary(const Token& op, ExprValue& left, ExprValue& right, bool skip, ExprValue& result);
  ReturnCode run_operator(const Token& op, ExprValue* a, ExprValue* b, ExprValue& result);
  Command* operator_command(const Token& op);
  ReturnCode substitute(const Token& t, std::string& value);
  ReturnCode missing(const Token& op, int arity, int have);
  ReturnCode translate_fault(const char* what);
  ReturnCode too_deep();

  Interp* i_;
  std::string_view src_;
  bool translate_;
  bool booleans_;
  int depth_ = 0;
};

}  // namespace

// True when t is the one-character operator c.
static bool is_op(const Token& t, char c) { return t.text.size() == 1 && t.text[0] == c; }

static bool is_prefix_op(const Token& t) {
  return t.type == TokType::Op && t.text.size() == 1 &&
         (t.text[0] == '!' || t.text[0] == '~' || t.text[0] == '-' || t.text[0] == '+' || t.text[0] == ',');
}

static bool starts_unit(const std::vector<Token>& v, size_t k) {
  return k < v.size() && (is_operand_like(v[k]) || is_prefix_op(v[k]));
}

static bool is_assignment(const std::string& op) {
  if (op.size() == 1) return op[0] == '=';
  return op.size() == 2 && op[1] == '=' && op[0] != 0 && std::strchr("+-*/%&|^", op[0]) != nullptr;
}

static int operator_arity(const Token& t) {
  if (t.type != TokType::Op) return 0;
  if (is_op(t, '?')) return 3;
  if (is_op(t, '!') || is_op(t, '~') || is_op(t, ',')) return 1;
  return 2;
}

// Minus written before a value: the sign of a number flips, other texts get one.
static std::string negate_text(const std::string& v) {
  size_t b = v.find_first_not_of(" \t");
  if (b == std::string::npos) return "-";
  if (v[b] == '-') return v.substr(b + 1);
  if (v[b] == '+') return "-" + v.substr(b + 1);
  return "-" + v.substr(b);
}

static bool is_safe_word(const std::string& w) {
  for (char c : w)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '.' ||
          c == ':' || c == '-' || c == '+'))
      return false;
  return !w.empty();
}

ReturnCode Engine::too_deep() {
  orvelRecordError(i_, 3, translate_ ? "decompose_expression" : "expr");
  return ORVEL_ERROR;
}

ReturnCode Engine::translate_fault(const char* what) {
  if (chatty()) orvel_print(std::string("decompose_expression: ") + what + "\n");
  return ORVEL_ERROR;
}

ReturnCode Engine::missing(const Token& op, int arity, int have) {
  if (translate_) return translate_fault("Not enough args");
  std::string at = op.pos < src_.size() ? std::string(src_.substr(op.pos)) : op.text;
  size_t e = at.find_last_not_of(" \t\r\n");
  at.resize(e == std::string::npos ? 0 : e + 1);
  orvelReport(i_, arity - have > 1 ? "expr: Missing operand(s) at '%s' (arity %ld)\n"
                                   : "expr: Missing operand at '%s' (arity %ld)\n",
              at.c_str(), static_cast<long>(arity));
  return ORVEL_ERROR;
}

ReturnCode Engine::expression(const std::vector<Token>& v, ExprValue& result, bool skip) {
  // Nearly every expression is one chain: its value needs no stack.
  size_t k = 0;
  ExprValue top;
  bool single = false;
  if (!v.empty() && v[0].type != TokType::Colon && starts_unit(v, 0)) {
    ReturnCode rc = chain(v, k, skip, top);
    if (rc != ORVEL_OK) return rc;
    single = k == v.size();
  }
  std::vector<ExprValue> stack;
  if (!single) {
    if (k > 0) stack.push_back(std::move(top));
    ReturnCode rc = sequence(v, k, stack, skip);
    if (rc != ORVEL_OK) return rc;
  }
  size_t count = single ? 1 : stack.size();
  ExprValue* last = single ? &top : stack.empty() ? nullptr : &stack.back();
  if (translate_) {
    if (count != 1) return translate_fault("Mismatched arguments");
    result = std::move(*last);
    return ORVEL_OK;
  }
  if (!skip && last && last->lookup) {
    Var* var = orvelGetVar(i_, last->text.c_str(), -1);
    std::string text;
    if (var && orvel_var_text(i_, var, text) && !text.empty()) last->text = std::move(text);
  }
  if (single) {
    result.text = std::move(top.text);
    result.lookup = false;
    return ORVEL_OK;
  }
  result = ExprValue{};
  for (size_t n = 0; n < stack.size(); n++) {
    if (n) result.text += ' ';
    result.text += stack[n].text;
  }
  return ORVEL_OK;
}

ReturnCode Engine::sequence(const std::vector<Token>& v, size_t k, std::vector<ExprValue>& stack, bool skip) {
  while (k < v.size()) {
    const Token& t = v[k];
    if (t.type == TokType::Colon) {
      if (translate_) return translate_fault("Unknown arity");
      orvelReport(i_, "expr: Unhandled operator '%s' arity '%i'\n", t.text.c_str(), 0);
      return ORVEL_ERROR;
    }
    if (!starts_unit(v, k)) return missing(t, operator_arity(t), starts_unit(v, k + 1) ? 1 : 0);
    ExprValue val;
    ReturnCode rc = chain(v, k, skip, val);
    if (rc != ORVEL_OK) return rc;
    stack.push_back(std::move(val));
  }
  return ORVEL_OK;
}

// A unit followed by binary operators and their right operands, and by ?: parts.
ReturnCode Engine::chain(const std::vector<Token>& v, size_t& k, bool skip, ExprValue& result) {
  DepthStep step(depth_);
  if (depth_ > kMaxEngineDepth) return too_deep();
  ReturnCode rc = unit(v, k, skip, result);
  while (rc == ORVEL_OK && k < v.size()) {
    const Token& t = v[k];
    if (t.type != TokType::Op || (is_prefix_op(t) && !is_op(t, '-') && !is_op(t, '+'))) return ORVEL_OK;
    if (is_op(t, '?')) {
      rc = ternary(v, k, skip, result);
      continue;
    }
    k++;
    if (!starts_unit(v, k)) return missing(t, 2, 1);
    ExprValue right;
    rc = unit(v, k, skip, right);
    if (rc != ORVEL_OK) return rc;
    ExprValue left = std::move(result);
    rc = binary(t, left, right, skip, result);
  }
  return rc;
}

// cond ? then : else, with the condition already in `cond`; the colon may be left
// out. Everything before the "?" is the condition and the else part runs as far as
// it can, so a ? b : c ? d : e nests to the right.
ReturnCode Engine::ternary(const std::vector<Token>& v, size_t& k, bool skip, ExprValue& cond) {
  const Token& q = v[k++];
  if (!starts_unit(v, k)) return missing(q, 3, 1);
  bool truth = !translate_ && !skip && read_double(cond.text.c_str()) != 0.0;
  ExprValue then_part, else_part;
  ReturnCode rc = chain(v, k, skip || (!translate_ && !truth), then_part);
  if (rc != ORVEL_OK) return rc;
  if (k < v.size() && v[k].type == TokType::Colon) k++;
  if (!starts_unit(v, k)) return missing(q, 3, 2);
  rc = chain(v, k, skip || (!translate_ && truth), else_part);
  if (rc != ORVEL_OK) return rc;
  if (translate_) {
    cond.text = "[expr {" + cond.text + " ? " + then_part.text + " : " + else_part.text + "}]";
    cond.lookup = false;
  } else {
    cond = truth ? std::move(then_part) : std::move(else_part);
  }
  return ORVEL_OK;
}

ReturnCode Engine::unit(const std::vector<Token>& v, size_t& k, bool skip, ExprValue& result) {
  DepthStep step(depth_);
  if (depth_ > kMaxEngineDepth) return too_deep();
  const Token& t = v[k];
  switch (t.type) {
    case TokType::Operand:
      k++;
      return operand(t, skip, result);
    case TokType::Group: {
      k++;
      ReturnCode rc = expression(t.items, result, skip);
      if (rc != ORVEL_OK) return rc;
      if (t.negate) result.text = translate_ ? "[- 0 " + result.text + "]" : negate_text(result.text);
      result.lookup = false;
      return ORVEL_OK;
    }
    case TokType::Func:
      k++;
      return call(t, skip, result);
    case TokType::Op:
    case TokType::Colon:
      break;
  }
  if (!is_prefix_op(t)) return missing(t, operator_arity(t), 0);
  k++;
  if (!starts_unit(v, k)) return missing(t, 1, 0);
  ExprValue x;
  ReturnCode rc = unit(v, k, skip, x);
  if (rc != ORVEL_OK) return rc;
  if (is_op(t, '+')) {
    result = ExprValue{x.text, false};
    return ORVEL_OK;
  }
  if (is_op(t, '-')) {
    result = ExprValue{translate_ ? "[- 0 " + x.text + "]" : negate_text(x.text), false};
    return ORVEL_OK;
  }
  if (translate_) {
    if (is_op(t, ',')) return translate_fault("Unknown arity");
    result = ExprValue{"[" + t.text + " " + x.text + "]", false};
    return ORVEL_OK;
  }
  if (skip) {
    result = ExprValue{};
    return ORVEL_OK;
  }
  return run_operator(t, &x, nullptr, result);
}

ReturnCode Engine::operand(const Token& t, bool skip, ExprValue& result) {
  result = ExprValue{};
  if (translate_) {
    switch (t.form) {
      case Form::Bare:
        result.text = t.text;
        if (booleans_ && t.text == "True") result.text = "1";
        if (booleans_ && t.text == "False") result.text = "0";
        if (!is_safe_word(result.text)) result.text = "{" + result.text + "}";
        result.lookup = !t.is_signed;
        return ORVEL_OK;
      case Form::Subst:
        result.text = t.negate ? "[- 0 " + t.text + "]" : t.text;
        return ORVEL_OK;
      case Form::Quoted:
      case Form::Braced:
        result.text = t.text;
        return ORVEL_OK;
    }
    return ORVEL_OK;
  }
  if (skip) return ORVEL_OK;
  switch (t.form) {
    case Form::Bare:
      result.text = t.text;
      result.lookup = !t.is_signed;
      return ORVEL_OK;
    case Form::Braced:
      result.text = t.text.substr(1, t.text.size() - 2);
      return ORVEL_OK;
    case Form::Quoted:
    case Form::Subst: {
      ReturnCode rc = substitute(t, result.text);
      if (rc == ORVEL_OK && t.negate) result.text = negate_text(result.text);
      return rc;
    }
  }
  return ORVEL_OK;
}

// The value of a quoted string, a $ reference or a bracketed command, substituted
// once by the evaluator; the value is never read as expression text again.
ReturnCode Engine::substitute(const Token& t, std::string& value) {
  if (t.plain_ref) {
    Var* var = orvel_get_var_cached(i_, std::string_view(t.text.c_str() + 1), t.var_cache);
    if (var && var->type != VT_FIELD && var->type != VT_DICTIONARY) {
      value = var->value();
      return ORVEL_OK;
    }
  }
  if (t.bracket) {
    orvel_result_clear(i_);  // an empty script leaves the result as it is
    if (!t.prepared.compiled) t.prepared = orvel_prepare(t.script.c_str());
    ReturnCode rc = orvel_eval_prepared(i_, t.prepared);
    i_->last_bracket_code = rc;
    if (rc != ORVEL_OK && rc != ORVEL_RETURN && rc != ORVEL_CONTINUE) {
      orvelReport(i_, "expr@%ld: Code %i (%s) returned from sub-expression '%s'\n", 93159L, static_cast<int>(rc),
                  orvelCodeName(i_, rc), t.script.c_str());
      return rc;
    }
    value = orvel_result(i_);
    return ORVEL_OK;
  }
  orvel_result_clear(i_);
  ReturnCode rc = orvelEval(i_, t.text.c_str(), 1, 0);
  if (rc != ORVEL_OK) return rc;
  value = orvel_result(i_);
  return ORVEL_OK;
}

ReturnCode Engine::call(const Token& t, bool skip, ExprValue& result) {
  std::vector<std::string> args;
  for (const auto& a : t.args) {
    ExprValue v;
    if (a.empty()) {
      args.emplace_back(translate_ ? "{}" : "");
      continue;
    }
    ReturnCode rc = expression(a, v, skip);
    if (rc != ORVEL_OK) return rc;
    args.push_back(std::move(v.text));
  }
  result = ExprValue{};
  if (translate_) {
    result.text = "[funct " + t.text;
    for (const auto& a : args) result.text += " " + a;
    result.text += "]";
    if (t.negate) result.text = "[- 0 " + result.text + "]";
    return ORVEL_OK;
  }
  if (skip) return ORVEL_OK;
  if (!expr_call_function(i_, t.text.c_str(), args, result.text)) return ORVEL_ERROR;
  if (t.negate) result.text = negate_text(result.text);
  return ORVEL_OK;
}

ReturnCode Engine::binary(const Token& op, ExprValue& left, ExprValue& right, bool skip, ExprValue& result) {
  if (is_assignment(op.text) && !left.lookup) {
    if (translate_) return translate_fault("Mismatched arguments");
    if (!skip) {
      orvelReport(i_, "expr: '%s' needs a variable name on its left\n", op.text.c_str());
      return ORVEL_ERROR;
    }
  }
  if (translate_) {
    result = ExprValue{"[" + op.text + " " + left.text + " " + right.text + "]", false};
    return ORVEL_OK;
  }
  if (skip) {
    result = ExprValue{};
    return ORVEL_OK;
  }
  return run_operator(op, &left, &right, result);
}

Command* Engine::operator_command(const Token& op) {
  if (op.cmd_owner != i_ || op.cmd_generation != orvel_command_generation) {
    Command* c = orvelGetCommand(i_, op.text.c_str());
    op.cmd_owner = i_;
    op.cmd_generation = orvel_command_generation;
    op.cmd_index = c ? static_cast<size_t>(c - i_->commands.data()) : kNoCommand;
    op.direct = DirectOp::None;
    if (c) op.direct = arith_direct_op(c->handler);
    if (c && op.direct == DirectOp::None) op.direct = compare_direct_op(c->handler);
  }
  return op.cmd_index == kNoCommand ? nullptr : &i_->commands[op.cmd_index];
}

// A built-in operator applied to two integers without calling its command (which
// counts as a command all the same); false when the command has to run.
static bool direct_result(Interp* i, DirectOp op, int64_t x, int64_t y, int64_t& r) {
  bool done = op < DirectOp::Eq ? arith_apply_direct(op, x, y, r) : compare_apply_direct(op, x, y, r);
  if (done) i->cmd_count++;
  return done;
}

// The same on two operand texts that are plain integers, leaving the result as the
// command would.
static bool apply_direct(Interp* i, DirectOp op, const std::string& a, const std::string& b, ExprValue& result) {
  int64_t x = 0, y = 0, r = 0;
  if (!read_plain_integer(a, x) || !read_plain_integer(b, y)) return false;
  if (!direct_result(i, op, x, y, r)) return false;
  char buf[24];
  const std::string_view text = format_int(buf, r);
  orvel_set_result(i, text);
  result.text.assign(text);
  result.lookup = false;
  return true;
}

// Calls the operator's command with the operand values (one or two; the handler
// may change them in place, they are spent) as its words.
ReturnCode Engine::run_operator(const Token& op, ExprValue* a, ExprValue* b, ExprValue& result) {
  const int argc = b ? 3 : 2;
  Command* c = operator_command(op);
  if (c && b && op.direct != DirectOp::None && apply_direct(i_, op.direct, a->text, b->text, result))
    return ORVEL_OK;
  if (!c) {
    orvelReport(i_, "expr: Unhandled operator '%s' arity '%i'\n", op.text.c_str(), argc - 1);
    return ORVEL_ERROR;
  }
  std::string name = op.text;
  char* argv[] = {name.data(), a->text.data(), b ? b->text.data() : nullptr, nullptr};
  orvel_result_clear(i_);
  ReturnCode rc = orvel_invoke(i_, c, argc, argv, INVOKE_COUNTED);
  if (rc == ORVEL_ERROR || rc == ORVEL_EXIT || rc == ORVEL_STOP) return rc;
  result = ExprValue{orvel_result(i_), false};
  return ORVEL_OK;
}

// ---- Compiling and running the compiled form ----

static bool compile_sequence(const std::vector<Token>& v, int depth, Program& p, size_t& sp);

// The unit at v[k], read by the walk at engine depth `depth`; advances k.
static bool compile_unit(const std::vector<Token>& v, size_t& k, int depth, Program& p, size_t& sp) {
  if (depth + 1 > kMaxEngineDepth) return false;
  const Token& t = v[k];
  Instr in{Step::Unit, &t, &v, k, depth, {}};
  if (t.type == TokType::Operand) {
    k++;
    if (t.form == Form::Bare || t.form == Form::Braced) {
      in.step = Step::Literal;
      in.text = t.text;
      if (t.form == Form::Braced) in.text = in.text.substr(1, in.text.size() - 2);
      in.is_integer = read_plain_integer(in.text, in.num);
    } else {
      in.step = t.plain_ref && !t.negate ? Step::Variable : Step::Operand;
    }
  } else if (t.type == TokType::Group && !t.negate) {
    const size_t mark = p.code.size(), mark_sp = sp;
    k++;
    if (compile_sequence(t.items, depth + 1, p, sp)) return true;
    p.code.resize(mark);
    sp = mark_sp;
  } else if (t.type == TokType::Group || t.type == TokType::Func) {
    k++;
  } else {
    // Prefix operators, each applied to the unit that follows it.
    while (k < v.size() && is_prefix_op(v[k])) k++;
    if (k >= v.size() || !is_operand_like(v[k])) return false;
    k++;
  }
  p.code.push_back(in);
  if (++sp > p.stack_size) p.stack_size = sp;
  return true;
}

// v, made of one chain of units and binary operators, evaluated as expression() does
// when entered at engine depth `depth`.
static bool compile_sequence(const std::vector<Token>& v, int depth, Program& p, size_t& sp) {
  if (v.empty() || depth + 1 > kMaxEngineDepth || !starts_unit(v, 0)) return false;
  size_t k = 0;
  if (!compile_unit(v, k, depth + 1, p, sp)) return false;
  const bool lone = k == v.size();
  while (k < v.size()) {
    const Token& t = v[k];
    if (t.type != TokType::Op || (is_prefix_op(t) && !is_op(t, '-') && !is_op(t, '+'))) return false;
    if (is_op(t, '?') || is_assignment(t.text)) return false;
    k++;
    if (!starts_unit(v, k) || !compile_unit(v, k, depth + 1, p, sp)) return false;
    p.code.push_back(Instr{Step::Binary, &t, nullptr, 0, 0, {}});
    sp--;
  }
  // A lone plain word names a variable when there is one.
  Instr& last = p.code.back();
  if (lone && last.step == Step::Literal && last.tok->form == Form::Bare && !last.tok->is_signed)
    last.step = Step::Lookup;
  return true;
}

// The compiled form of a reading, or false when the tree walk has to run it.
static bool compile_program(const std::vector<Token>& toks, Program& p) {
  size_t sp = 0;
  if (!compile_sequence(toks, 0, p, sp) || sp != 1) {
    p = Program{};
    return false;
  }
  return true;
}

namespace {

// One evaluation's value stack, taken from stacks kept for each nesting level so that
// their texts keep their buffers from one evaluation to the next.
class SlotStack {
 public:
  explicit SlotStack(size_t size) {
    if (pool_.size() <= level_) pool_.push_back(std::make_unique<std::vector<Slot>>());
    slots_ = pool_[level_++].get();
    if (slots_->size() < size) slots_->resize(size);
  }
  ~SlotStack() { level_--; }
  SlotStack(const SlotStack&) = delete;
  SlotStack& operator=(const SlotStack&) = delete;
  Slot& operator[](size_t k) { return (*slots_)[k]; }

 private:
  static inline std::vector<std::unique_ptr<std::vector<Slot>>> pool_;
  static inline size_t level_ = 0;
  std::vector<Slot>* slots_;
};

}  // namespace

static void write_int(Slot& s) {
  char buf[24];
  s.own.assign(format_int(buf, s.num));
  s.kind = Slot::Own;
}

static inline std::string_view slot_text(Slot& s) {
  if (s.kind == Slot::Int) write_int(s);
  if (s.kind == Slot::VarText) return s.var_value->str();
  return s.kind == Slot::Own ? std::string_view(s.own) : s.view;
}

static inline bool slot_int(Slot& s, int64_t& value) {
  if (s.kind == Slot::Int || s.kind == Slot::TextInt) {
    value = s.num;
    return true;
  }
  // A variable's integer is read once and kept with its value.
  if (s.kind == Slot::VarText) return read_plain_integer(*s.var_value, value);
  return read_plain_integer(s.kind == Slot::Own ? std::string_view(s.own) : s.view, value);
}

static void set_own(Slot& s, std::string&& text) {
  s.kind = Slot::Own;
  s.own = std::move(text);
}

ReturnCode Engine::run(const ReadingPtr& held, ReadingPtr& keep, std::string& value, bool keep_result, int64_t* num,
                       bool* is_int) {
  const Program& p = held->program;
  SlotStack st(p.stack_size);
  size_t sp = 0;
  bool pending = false;  // the last integer computed inline is still to become the result
  int64_t pending_num = 0;
  // Before script code can run: the result as the operator commands would have left
  // it, and the values taken from variables copied.
  auto before_script = [&]() {
    if (!keep) keep = held;
    if (pending) orvel_set_result_int(i_, pending_num);
    pending = false;
    for (size_t n = 0; n < sp; n++)
      if (st[n].kind == Slot::VarText) set_own(st[n], std::string(st[n].var_value->str()));
  };
  ReturnCode rc = ORVEL_OK;
  for (const Instr& in : p.code) {
    switch (in.step) {
      case Step::Literal: {
        Slot& s = st[sp++];
        s.kind = in.is_integer ? Slot::TextInt : Slot::Text;
        s.view = in.text;
        s.num = in.num;
        continue;
      }
      case Step::Variable: {
        Var* var = orvel_get_var_cached(i_, std::string_view(in.tok->text.c_str() + 1), in.tok->var_cache);
        if (var && var->type != VT_FIELD && var->type != VT_DICTIONARY) {
          Slot& s = st[sp++];
          if (var->is_link) {
            set_own(s, std::string(var->value()));
          } else {
            s.kind = Slot::VarText;  // its text is read only if needed
            s.var_value = &var->shared_value();
          }
          continue;
        }
        break;  // substituted by the walk
      }
      case Step::Lookup: {
        before_script();
        std::string text;
        Var* var = orvelGetVar(i_, in.tok->text.c_str(), -1);
        Slot& s = st[sp++];
        if (var && orvel_var_text(i_, var, text) && !text.empty()) {
          set_own(s, std::move(text));
        } else {
          s.kind = Slot::Text;
          s.view = in.text;
        }
        continue;
      }
      case Step::Binary: {
        Slot& a = st[sp - 2];
        Slot& b = st[sp - 1];
        Command* c = operator_command(*in.tok);
        int64_t x = 0, y = 0, r = 0;
        if (c && in.tok->direct != DirectOp::None && slot_int(a, x) && slot_int(b, y) &&
            direct_result(i_, in.tok->direct, x, y, r)) {
          a.kind = Slot::Int;
          a.num = r;
          sp--;
          pending = true;
          pending_num = r;
          continue;
        }
        sp -= 2;
        before_script();
        ExprValue left{std::string(slot_text(a)), false}, right{std::string(slot_text(b)), false}, out;
        rc = run_operator(*in.tok, &left, &right, out);
        if (rc != ORVEL_OK) return rc;
        set_own(st[sp++], std::move(out.text));
        continue;
      }
      case Step::Operand:
      case Step::Unit: break;
    }
    before_script();
    ExprValue out;
    if (in.step == Step::Unit) {
      size_t k = in.at;
      depth_ = in.depth;
      rc = unit(*in.seq, k, false, out);
      depth_ = 0;
    } else {
      rc = operand(*in.tok, false, out);
    }
    if (rc != ORVEL_OK) return rc;
    set_own(st[sp++], std::move(out.text));
  }
  if (pending && keep_result) orvel_set_result_int(i_, pending_num);
  if (st[0].kind == Slot::Int && num) {
    *num = st[0].num;
    *is_int = true;
  } else if (st[0].kind == Slot::Int) {
    char buf[24];
    value.assign(format_int(buf, st[0].num));
  } else {
    value.assign(slot_text(st[0]));
  }
  return ORVEL_OK;
}

// ---- Entry points ----

static void report_fault(Interp* i, Fault f, const std::string& text) {
  switch (f) {
    case Fault::Paren: {
      if (!chatty()) return;
      int opens = 0, closes = 0;
      count_unmatched(text, opens, closes);
      char buf[64];
      if (opens > 0)
        std::snprintf(buf, sizeof buf, "%i too many (\n", opens);
      else
        std::snprintf(buf, sizeof buf, "%i too many )\n", closes > 0 ? closes : 1);
      orvel_print("expr: bracket mismatch: '" + text + "' - " + buf);
      return;
    }
    case Fault::Syntax:
      orvelReport(i, "Syntax error in '%s'\n", text.c_str());
      return;
    case Fault::Deep:
      orvelRecordError(i, 3, "expr");
      return;
    case Fault::None:
      return;
  }
}

// Reading depends on nothing but the text, so it is kept with the value that holds
// the text: the word of an expr command, or the interpreter's value for a text met
// again (loop conditions, the expressions of procedure bodies).
static ReadingPtr read_expression(Interp* i, std::string_view text, bool normalise, const Value* word) {
  const ReadingKind kind = normalise ? ReadingKind::Expression : ReadingKind::ExpressionRaw;
  const Value held = word ? *word : orvel_text_value(i, text);
  if (ReadingPtr r = held.reading<Reading>(kind)) return r;
  auto r = std::make_shared<Reading>();
  const std::string source(text);
  r->fault = lex_expression(source, r->toks);
  if (r->fault == Fault::None && normalise) normalise_tokens(r->toks);
  held.keep_reading(kind, r);
  return r;
}

// expr_evaluate on a text that need not end with a NUL; see Engine::run for keep_result.
static ReturnCode evaluate_text(Interp* i, std::string_view source, std::string& value, bool normalise,
                                bool keep_result, const Value* word = nullptr, int64_t* num = nullptr,
                                bool* is_int = nullptr) {
  value.clear();
  ReadingPtr keep;
  const ReadingPtr held = read_expression(i, source, normalise, word);
  const Reading* reading = held.get();
  if (reading->fault != Fault::None) {
    report_fault(i, reading->fault, std::string(source));
    return ORVEL_ERROR;
  }
  if (reading->toks.empty()) {
    orvelReport(i, "expr: Empty expression\n");
    return ORVEL_ERROR;
  }
  if (!reading->tried) {
    reading->tried = true;
    reading->compiled = compile_program(reading->toks, reading->program);
  }
  Engine engine(i, source, false, false);
  if (reading->compiled) return engine.run(held, keep, value, keep_result, num, is_int);
  // The walk may run scripts anywhere, which may read other texts and renew the table.
  if (!keep) keep = held;
  ExprValue v;
  ReturnCode rc = engine.expression(reading->toks, v, false);
  if (rc == ORVEL_OK) value = std::move(v.text);
  return rc;
}

ReturnCode expr_evaluate(Interp* i, const char* text, std::string& value, bool normalise) {
  return evaluate_text(i, text ? std::string_view(text) : std::string_view(), value, normalise, true);
}

// Foldable: numbers, operators without side effects and calls of functions that
// always give the same value, nothing else.
static bool is_constant_translation(const std::string& t) {
  static const char* const kOps[] = {"+", "-",  "*",  "/",  "**", "%", "&",  "|",  "^",  "&&", "||",
                                     "<<", ">>", "<", ">", "<=", ">=", "==", "!=", "!", "~"};
  std::string prev;
  size_t k = 0;
  while (k < t.size()) {
    char c = t[k];
    if (c == ' ' || c == '[' || c == ']') {
      k++;
      continue;
    }
    size_t e = t.find_first_of(" []", k);
    if (e == std::string::npos) e = t.size();
    std::string w = t.substr(k, e - k);
    k = e;
    bool ok = is_number_text(w.c_str()) || w == "funct";
    for (const char* op : kOps) ok = ok || w == op;
    if (!ok && prev == "funct")
      ok = expr_function_arity(w.c_str()) >= 0 && !orvel_iequals(w, "rand") && !orvel_iequals(w, "rnd") &&
           !orvel_iequals(w, "srand");
    if (!ok) return false;
    prev = std::move(w);
  }
  return true;
}

bool expr_translate(Interp* i, const std::string& text, std::string& result, bool fold, bool booleans) {
  std::vector<Token> toks;
  if (lex_expression(text, toks) != Fault::None) {
    if (chatty()) orvel_print("decompose_expression: Mismatched arguments\n");
    return false;
  }
  if (toks.empty()) return false;
  normalise_tokens(toks);
  Engine engine(i, text, true, booleans);
  ExprValue v;
  if (engine.expression(toks, v, false) != ORVEL_OK) return false;
  std::string t = v.text;
  if (!is_bracket_command(t) && !is_number_text(t.c_str())) t = "[expr {" + t + "}]";
  if (fold && is_bracket_command(t) && is_constant_translation(t)) {
    std::string saved = orvel_result(i);
    std::string script = t.substr(1, t.size() - 2);
    ReturnCode rc = orvelEval(i, script.c_str(), 0, 0);
    if (rc != ORVEL_OK) {
      orvelReport(i, "Preprocessor: Error while optimising '%s' (Check /NEO /NES)\n", t.c_str());
      orvel_set_result(i, saved);
      return false;
    }
    if (is_number_text(orvel_result(i).c_str())) t = orvel_result(i);
    orvel_set_result(i, saved);
  }
  result = std::move(t);
  return true;
}

// ---- Commands ----

static std::string join_words(int from, int to, char** argv, const char* sep, bool empty_as_braces) {
  std::string s;
  for (int k = from; k < to; k++) {
    if (k > from) s += sep;
    if (empty_as_braces && !argv[k][0])
      s += "{}";
    else
      s += argv[k];
  }
  return s;
}

// expr word ?word ...?
static ReturnCode orvelCommandExpr(Interp* i, int argc, char** argv, void*) {
  // One word, the usual braced expression, is the text itself.
  std::string joined;
  std::string_view text;
  const Value* word = nullptr;
  if (argc == 2 && argv[1][0]) {
    text = argv[1];
    word = orvel_word_value(i, argv, 1);
    // The reading belongs to the word's whole text; one holding a NUL reads as its C text.
    if (word && word->size() != text.size()) word = nullptr;
  } else {
    joined = join_words(1, argc, argv, " ", true);
    text = joined;
  }
  i->last_bracket_code = 0;
  std::string value;
  int64_t num = 0;
  bool is_int = false;
  ReturnCode rc = evaluate_text(i, text, value, true, false, word, &num, &is_int);
  if (rc == ORVEL_OK && is_int) {
    orvel_set_result_int(i, num);
    return ORVEL_OK;
  }
  if (rc != ORVEL_OK || value.empty()) {
    orvel_set_result(i, "Error found in expr. Check expression arguments");
    return ORVEL_ERROR;
  }
  orvel_set_result(i, value);
  return ORVEL_OK;
}

// calc word ?word ...? ?-explain?
static ReturnCode orvelCommandCalc(Interp* i, int argc, char** argv, void*) {
  bool explain = argc > 1 && std::strcmp(argv[argc - 1], "-explain") == 0;
  std::string text = join_words(1, explain ? argc - 1 : argc, argv, "", false);
  std::string t;
  if (!expr_translate(i, text, t, !explain)) {
    orvelReport(i, "%s: Bad expression\n", argv[0]);
    return ORVEL_ERROR;
  }
  if (explain || !is_bracket_command(t)) {
    orvel_set_result(i, t);
    return ORVEL_OK;
  }
  std::string script = t.substr(1, t.size() - 2);
  ReturnCode rc = orvelEval(i, script.c_str(), 0, 0);
  if (rc == ORVEL_ERROR || rc == ORVEL_EXIT || rc == ORVEL_STOP) return rc;
  return ORVEL_OK;
}

// explain word ?word ...?
static ReturnCode orvelCommandExplain(Interp* i, int argc, char** argv, void*) {
  std::string text = join_words(1, argc, argv, " ", false);
  std::string t;
  if (!expr_translate(i, text, t, false, true)) {
    orvelReport(i, "%s: Bad expression\n", argv[0]);
    return ORVEL_ERROR;
  }
  orvel_set_result(i, t);
  return ORVEL_OK;
}

// funct name ?arg ...?
static ReturnCode orvelCommandFunct(Interp* i, int argc, char** argv, void*) {
  if (expr_function_arity(argv[1]) < 0) {
    orvelReport(i, "%s: %s is not a funct\n", argv[0], argv[1]);
    return ORVEL_ERROR;
  }
  std::vector<std::string> args(argv + 2, argv + argc);
  std::string value;
  if (!expr_call_function(i, argv[1], args, value) || value.empty()) {
    orvel_set_result(i, "");
    return ORVEL_ERROR;
  }
  orvel_set_result(i, value);
  return ORVEL_OK;
}

// arity name
static ReturnCode orvelCommandArity(Interp* i, int, char** argv, void*) {
  orvel_set_result_int(i, expr_function_arity(argv[1]));
  return ORVEL_OK;
}

ReturnCode expr_condition(Interp* i, const char* text, std::string& value) {
  return evaluate_text(i, text ? std::string_view(text) : std::string_view(), value, false, false);
}

constexpr CommandSpec kExprCommands[] = {
    {"arity", orvelCommandArity, 2, 0},     {"calc", orvelCommandCalc}, {"explain", orvelCommandExplain},
    {"expr", orvelCommandExpr},       {"funct", orvelCommandFunct, 2, 0},
};

void register_expr_commands(Interp* i) {
  orvel_register_table(i, kExprCommands, std::size(kExprCommands));
}
