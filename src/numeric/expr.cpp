// The expression engine: reading infix texts into tokens, giving them precedence,
// evaluating them on opaque operand values or translating them into prefix
// commands, and the commands expr, calc, explain, funct and arity.
#include "numeric/expr.hpp"

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/condition.hpp"
#include "core/interp.hpp"
#include "core/parser.hpp"
#include "core/settings.hpp"
#include "numeric/number.hpp"
#include "platform/platform.hpp"

// Nesting of parentheses and calls that one expression may use, and the depth of
// the evaluation's recursion (which also counts prefix operators and ?: parts).
constexpr int kMaxExprDepth = 400;
constexpr int kMaxEngineDepth = 1000;

static void out(const std::string& s) { plat::write_stdout(s.data(), s.size()); }

static bool chatty() { return orvel_settings.verbose || orvel_settings.debug; }

// ---- Tokens ----

namespace {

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
  size_t pos = 0;        // offset in the expression text
  std::vector<Token> items;              // group contents
  std::vector<std::vector<Token>> args;  // call arguments
};

enum class Fault { None, Paren, Syntax, Deep };

struct Lexer {
  const std::string& s;
  size_t k = 0;
  int depth = 0;
  Fault fault = Fault::None;
};

}  // namespace

static bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

static bool is_op_char(char c) { return c != 0 && std::strchr("~^+-/*%&|<>=!?,", c) != nullptr; }

static bool is_colon_at(const std::string& s, size_t k) {
  if (s[k] == '\x05') return true;
  if (s[k] != ':') return false;
  bool before = k > 0 && s[k - 1] == ':';
  bool after = k + 1 < s.size() && s[k + 1] == ':';
  return !before && !after;
}

// Characters that continue a plain operand word.
static bool is_word_char(char c) {
  return !is_blank(c) && !is_op_char(c) && c != '(' && c != ')' && c != '"' && c != '{' && c != '}' &&
         c != '[' && c != ';' && c != ':' && c != '\x05' && c != 0;
}

// The index of the "]" that closes the "[" at k, found as the evaluator finds it; npos
// when there is none.
static size_t bracket_end(const std::string& s, size_t k) {
  int brackets = 1, braces = 0;
  bool quoted = false;
  for (size_t j = k + 1; j < s.size(); j++) {
    char c = s[j];
    if (c == '"') {
      quoted = !quoted;
    } else if (c == '[' && braces == 0) {
      brackets++;
    } else if (c == ']' && braces == 0) {
      if (--brackets == 0) return j;
    } else if (c == '\\') {
      j++;
    } else if (c == '{' && !quoted) {
      braces++;
    } else if (c == '}' && !quoted && braces > 0) {
      braces--;
    }
  }
  return std::string::npos;
}

static size_t brace_end(const std::string& s, size_t k) {
  int depth = 0;
  for (size_t j = k; j < s.size(); j++) {
    char c = s[j];
    if (c == '\\') {
      j++;
    } else if (c == '{') {
      depth++;
    } else if (c == '}') {
      if (--depth == 0) return j;
    }
  }
  return std::string::npos;
}

static size_t quote_end(const std::string& s, size_t k) {
  for (size_t j = k + 1; j < s.size(); j++) {
    char c = s[j];
    if (c == '\\') {
      j++;
    } else if (c == '[') {
      j = bracket_end(s, j);
      if (j == std::string::npos) return j;
    } else if (c == '"') {
      return j;
    }
  }
  return std::string::npos;
}

static bool is_bracket_command(const std::string& s) {
  return !s.empty() && s[0] == '[' && bracket_end(s, 0) == s.size() - 1;
}

static bool is_function_name(const std::string& w) {
  if (w.empty()) return false;
  char c0 = w[0];
  if (!((c0 >= 'a' && c0 <= 'z') || (c0 >= 'A' && c0 <= 'Z') || c0 == '_')) return false;
  for (char c : w)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) return false;
  return true;
}

static bool is_text_operator(const std::string& w) {
  return w == "eq" || w == "ne" || w == "lt" || w == "gt" || w == "le" || w == "ge";
}

static bool is_operand_like(const Token& t) {
  return t.type == TokType::Operand || t.type == TokType::Group || t.type == TokType::Func;
}

// True where an operand is expected: at the start and after an operator or separator.
static bool expects_operand(const std::vector<Token>& v) { return v.empty() || !is_operand_like(v.back()); }

static bool lex_list(Lexer& L, std::vector<Token>& v, bool in_group);

// Splits a call's argument tokens at the first comma of their level.
static void split_arguments(std::vector<Token>& inner, Token& call) {
  if (inner.empty()) return;
  for (size_t j = 0; j < inner.size(); j++) {
    if (inner[j].type == TokType::Op && inner[j].text == ",") {
      call.args.emplace_back(inner.begin(), inner.begin() + static_cast<long>(j));
      call.args.emplace_back(inner.begin() + static_cast<long>(j) + 1, inner.end());
      return;
    }
  }
  call.args.push_back(std::move(inner));
}

// A run of word characters, $ references and bracketed commands, with the sign
// that was written directly before it ('-', '+' or 0).
static bool lex_word(Lexer& L, std::vector<Token>& v, char sign, size_t sign_pos) {
  const std::string& s = L.s;
  size_t start = L.k;
  bool subst = false;
  while (L.k < s.size()) {
    char c = s[L.k];
    if (c == '$') {
      // A reference ends where the evaluator's scanner ends it; a "$" that starts
      // none (alone, or before a parenthesis) is an ordinary character.
      Parser p;
      orvelInitParser(&p, s.data() + L.k, static_cast<int>(s.size() - L.k));
      size_t used = 1;
      if (orvelGetToken(&p) != 0) {
        size_t after = s.find_first_not_of('$', L.k);
        if (after == std::string::npos || (s[after] != '(' && s[after] != ')')) {
          L.fault = Fault::Syntax;  // "${" without its brace
          return false;
        }
      } else if (p.type == PT_VAR) {
        used = static_cast<size_t>(p.p - (s.data() + L.k));
        subst = true;
      }
      L.k += used > 0 ? used : 1;
      continue;
    }
    if (c == '[') {
      size_t e = bracket_end(s, L.k);
      if (e == std::string::npos) {
        L.fault = Fault::Syntax;
        return false;
      }
      L.k = e + 1;
      subst = true;
      continue;
    }
    if (c == '\\') {
      if (L.k + 1 >= s.size()) break;  // nothing left to escape
      L.k += 2;
      continue;
    }
    if (c == ':') {
      if (L.k + 1 < s.size() && s[L.k + 1] == ':') {
        L.k += 2;
        continue;
      }
      if (!is_colon_at(s, L.k)) {
        L.k++;
        continue;
      }
      break;
    }
    if (!is_word_char(c)) break;
    L.k++;
  }
  if (L.k == start) {
    L.fault = Fault::Syntax;
    return false;
  }
  Token t;
  t.pos = sign ? sign_pos : start;
  std::string word = s.substr(start, L.k - start);
  if (!subst && L.k < s.size() && s[L.k] == '(' && is_function_name(word)) {
    if (++L.depth > kMaxExprDepth) {
      L.fault = Fault::Deep;
      return false;
    }
    L.k++;
    std::vector<Token> inner;
    if (!lex_list(L, inner, true)) return false;
    L.depth--;
    t.type = TokType::Func;
    t.text = word;
    t.negate = sign == '-';
    split_arguments(inner, t);
    v.push_back(std::move(t));
    return true;
  }
  if (!subst && !sign && is_text_operator(word) && !expects_operand(v) && L.k < s.size() &&
      (s[L.k] == ' ' || s[L.k] == '\t')) {
    t.type = TokType::Op;
    t.text = word;
    v.push_back(std::move(t));
    return true;
  }
  t.type = TokType::Operand;
  if (subst) {
    t.form = Form::Subst;
    t.text = word;
    t.negate = sign == '-';
  } else {
    t.form = Form::Bare;
    t.text = sign == '-' ? "-" + word : word;
    t.is_signed = sign != 0;
  }
  v.push_back(std::move(t));
  return true;
}

// Reads tokens up to the end of the text or, in a group, up to its ")".
static bool lex_list(Lexer& L, std::vector<Token>& v, bool in_group) {
  const std::string& s = L.s;
  while (L.k < s.size()) {
    char c = s[L.k];
    if (is_blank(c)) {
      L.k++;
      continue;
    }
    if (c == ')') {
      if (!in_group) {
        L.fault = Fault::Paren;
        return false;
      }
      L.k++;
      return true;
    }
    char sign = 0;
    size_t sign_pos = L.k;
    if ((c == '-' || c == '+') && expects_operand(v) && L.k + 1 < s.size()) {
      char n = s[L.k + 1];
      if (n == '$' || n == '(' || n == '[' || is_word_char(n)) {
        sign = c;
        L.k++;
        c = n;
      }
    }
    if (c == '(') {
      if (++L.depth > kMaxExprDepth) {
        L.fault = Fault::Deep;
        return false;
      }
      Token g;
      g.type = TokType::Group;
      g.pos = sign_pos;
      g.negate = sign == '-';
      L.k++;
      if (!lex_list(L, g.items, true)) return false;
      L.depth--;
      v.push_back(std::move(g));
      continue;
    }
    if (sign || c == '$' || c == '[' || is_word_char(c) || (c == ':' && !is_colon_at(s, L.k))) {
      if (!lex_word(L, v, sign, sign_pos)) return false;
      continue;
    }
    if (c == ':' || c == '\x05') {
      Token t;
      t.type = TokType::Colon;
      t.text = ":";
      t.pos = L.k++;
      v.push_back(std::move(t));
      continue;
    }
    if (c == '"' || c == '{') {
      size_t e = c == '"' ? quote_end(s, L.k) : brace_end(s, L.k);
      if (e == std::string::npos) {
        L.fault = Fault::Syntax;
        return false;
      }
      Token t;
      t.form = c == '"' ? Form::Quoted : Form::Braced;
      t.text = s.substr(L.k, e + 1 - L.k);
      t.pos = L.k;
      L.k = e + 1;
      v.push_back(std::move(t));
      continue;
    }
    if (is_op_char(c)) {
      char d = L.k + 1 < s.size() ? s[L.k + 1] : 0;
      std::string op(1, c);
      if (c == '*' && d == '*')
        op = "**";
      else if ((c == '&' || c == '|' || c == '<' || c == '>') && d == c)
        op += d;
      else if (d == '=' && std::strchr("=!<>+-*/%&|^", c))
        op += d;
      Token t;
      t.type = TokType::Op;
      t.text = op;
      t.pos = L.k;
      L.k += op.size();
      v.push_back(std::move(t));
      continue;
    }
    L.fault = Fault::Syntax;  // a stray "}" or ";"
    return false;
  }
  if (in_group) {
    L.fault = Fault::Paren;
    return false;
  }
  return true;
}

// Unmatched "(" and ")" outside quotes, braces and brackets.
static void count_unmatched(const std::string& s, int& opens, int& closes) {
  opens = closes = 0;
  for (size_t k = 0; k < s.size(); k++) {
    char c = s[k];
    size_t e = std::string::npos;
    if (c == '\\') {
      k++;
      continue;
    }
    if (c == '"') e = quote_end(s, k);
    if (c == '{') e = brace_end(s, k);
    if (c == '[') e = bracket_end(s, k);
    if (c == '"' || c == '{' || c == '[') {
      if (e == std::string::npos) return;
      k = e;
      continue;
    }
    if (c == '(') opens++;
    if (c == ')') {
      if (opens > 0)
        opens--;
      else
        closes++;
    }
  }
}

// ---- Precedence ----

static Token make_op(const char* text, size_t pos) {
  Token t;
  t.type = TokType::Op;
  t.text = text;
  t.pos = pos;
  return t;
}

static Token make_zero(size_t pos) {
  Token t;
  t.text = "0";
  t.pos = pos;
  return t;
}

static bool is_additive(const std::vector<Token>& v, size_t k) {
  return v[k].type == TokType::Op && (v[k].text == "+" || v[k].text == "-") && k > 0 &&
         is_operand_like(v[k - 1]);
}

static bool is_logical(const std::vector<Token>& v, size_t k) {
  return v[k].type == TokType::Op && (v[k].text == "&&" || v[k].text == "||") && k > 0 &&
         is_operand_like(v[k - 1]);
}

// A part that begins with a minus applied to a name, number or parenthesis gets a
// 0 in front, which makes the minus an ordinary subtraction.
static void lead_with_zero(std::vector<Token>& v) {
  if (v.empty()) return;
  Token& f = v[0];
  size_t pos = f.pos;
  if (f.type == TokType::Op && f.text == "-" && v.size() > 1) {
    v.insert(v.begin(), make_zero(pos));
    return;
  }
  bool bare_minus = f.type == TokType::Operand && f.form == Form::Bare && f.is_signed && f.text.size() > 1 &&
                    f.text[0] == '-';
  if (bare_minus) {
    f.text.erase(0, 1);
    f.is_signed = false;
  } else if (f.negate) {
    f.negate = false;
  } else {
    return;
  }
  Token minus = make_op("-", pos);
  v.insert(v.begin(), std::move(minus));
  v.insert(v.begin(), make_zero(pos));
}

static std::vector<Token> normalise_part(std::vector<Token> part, int depth);

// Groups the operands of *, / and ** that follow a + or - of the same level, up to
// the next + or - (or ternary mark): 1 + 2 * 3 > 5 becomes 1 + (2 * 3 > 5). A group
// made here is a part of its own, so that normalising the written text again gives
// the same text.
static std::vector<Token> group_products(std::vector<Token>& part, int depth) {
  std::vector<Token> res;
  long open_at = -1;
  long seg_start = -1;
  auto close = [&]() {
    if (open_at < 0) return;
    Token g;
    g.type = TokType::Group;
    g.pos = res[static_cast<size_t>(open_at)].pos;
    std::vector<Token> items(std::make_move_iterator(res.begin() + open_at), std::make_move_iterator(res.end()));
    res.erase(res.begin() + open_at, res.end());
    g.items = normalise_part(std::move(items), depth + 1);
    res.push_back(std::move(g));
    open_at = -1;
  };
  std::vector<bool> additives(part.size());
  for (size_t k = 0; k < part.size(); k++) additives[k] = is_additive(part, k);
  for (size_t k = 0; k < part.size(); k++) {
    const Token& t = part[k];
    bool additive = additives[k];
    bool ternary = t.type == TokType::Colon || (t.type == TokType::Op && t.text == "?");
    if (additive || ternary) {
      close();
      res.push_back(std::move(part[k]));
      seg_start = additive ? static_cast<long>(res.size()) : -1;
      continue;
    }
    bool product = t.type == TokType::Op && (t.text == "*" || t.text == "/" || t.text == "**");
    if (product && seg_start >= 0 && open_at < 0 && seg_start < static_cast<long>(res.size()))
      open_at = seg_start;
    res.push_back(std::move(part[k]));
  }
  close();
  return res;
}

static void normalise_tokens(std::vector<Token>& v, int depth = 0);

static std::vector<Token> normalise_part(std::vector<Token> part, int depth) {
  if (depth > kMaxExprDepth) return part;  // too deep to evaluate anyway
  lead_with_zero(part);
  return group_products(part, depth);
}

static void normalise_tokens(std::vector<Token>& v, int depth) {
  if (depth > kMaxExprDepth) return;
  for (Token& t : v) {
    if (t.type == TokType::Group) normalise_tokens(t.items, depth + 1);
    if (t.type == TokType::Func)
      for (auto& a : t.args) normalise_tokens(a, depth + 1);
  }
  std::vector<size_t> cuts;
  for (size_t k = 0; k < v.size(); k++)
    if (is_logical(v, k)) cuts.push_back(k);
  if (cuts.empty()) {
    v = normalise_part(std::move(v), depth);
    return;
  }
  std::vector<Token> res;
  size_t from = 0;
  cuts.push_back(v.size());
  for (size_t cut : cuts) {
    std::vector<Token> part(std::make_move_iterator(v.begin() + static_cast<long>(from)),
                            std::make_move_iterator(v.begin() + static_cast<long>(cut)));
    part = normalise_part(std::move(part), depth);
    if (part.size() == 1 && part[0].type == TokType::Group) {
      res.push_back(std::move(part[0]));
    } else if (!part.empty()) {
      Token g;
      g.type = TokType::Group;
      g.pos = part[0].pos;
      g.items = std::move(part);
      res.push_back(std::move(g));
    }
    if (cut < v.size()) res.push_back(std::move(v[cut]));
    from = cut + 1;
  }
  v = std::move(res);
}

static std::string write_tokens(const std::vector<Token>& v) {
  std::string s;
  for (const Token& t : v) {
    if (!s.empty()) s += ' ';
    switch (t.type) {
      case TokType::Operand:
        if (t.form == Form::Subst && t.negate) s += '-';
        // A "+" written before a word keeps it from standing for a variable.
        if (t.form == Form::Bare && t.is_signed && t.text[0] != '-') s += '+';
        // Followed by a blank, a plain "eq" after an operand would read as the operator.
        if (t.form == Form::Bare && !t.is_signed && is_text_operator(t.text))
          s += "{" + t.text + "}";
        else
          s += t.text;
        break;
      case TokType::Group:
        if (t.negate) s += '-';
        s += "(" + write_tokens(t.items) + ")";
        break;
      case TokType::Func:
        if (t.negate) s += '-';
        s += t.text + "(";
        for (size_t a = 0; a < t.args.size(); a++) {
          if (a) s += ", ";
          s += write_tokens(t.args[a]);
        }
        s += ")";
        break;
      case TokType::Op:
      case TokType::Colon:
        s += t.text;
        // "eq" and kin are operators only when a blank follows them.
        if (t.type == TokType::Op && is_text_operator(t.text) && &t == &v.back()) s += ' ';
        break;
    }
  }
  return s;
}

// Reads an expression text into tokens; the fault says why not.
static Fault lex_expression(const std::string& text, std::vector<Token>& toks) {
  Lexer L{text};
  if (lex_list(L, toks, false)) return Fault::None;
  return L.fault == Fault::None ? Fault::Syntax : L.fault;
}

bool expr_normalise_text(const std::string& text, std::string& result) {
  std::vector<Token> toks;
  if (lex_expression(text, toks) != Fault::None) return false;
  normalise_tokens(toks);
  result = write_tokens(toks);
  return true;
}

// ---- Evaluation and translation ----

namespace {

struct Value {
  std::string text;
  bool lookup = false;  // a plain word of the expression: it may name a variable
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
  Engine(Interp* i, const std::string& source, bool translate, bool booleans)
      : i_(i), src_(source), translate_(translate), booleans_(booleans) {}

  ReturnCode expression(const std::vector<Token>& v, Value& result, bool skip);

 private:
  ReturnCode sequence(const std::vector<Token>& v, std::vector<Value>& stack, bool skip);
  ReturnCode chain(const std::vector<Token>& v, size_t& k, bool skip, Value& result);
  ReturnCode ternary(const std::vector<Token>& v, size_t& k, bool skip, Value& cond);
  ReturnCode unit(const std::vector<Token>& v, size_t& k, bool skip, Value& result);
  ReturnCode operand(const Token& t, bool skip, Value& result);
  ReturnCode call(const Token& t, bool skip, Value& result);
  ReturnCode binary(const Token& op, Value& left, Value& right, bool skip, Value& result);
  ReturnCode run_operator(const Token& op, Value* a, Value* b, Value& result);
  ReturnCode substitute(const Token& t, std::string& value);
  ReturnCode missing(const Token& op, int arity, int have);
  ReturnCode translate_fault(const char* what);
  ReturnCode too_deep();

  Interp* i_;
  const std::string& src_;
  bool translate_;
  bool booleans_;
  int depth_ = 0;
};

}  // namespace

static bool is_prefix_op(const Token& t) {
  return t.type == TokType::Op && (t.text == "!" || t.text == "~" || t.text == "-" || t.text == "+" || t.text == ",");
}

static bool starts_unit(const std::vector<Token>& v, size_t k) {
  return k < v.size() && (is_operand_like(v[k]) || is_prefix_op(v[k]));
}

static bool is_assignment(const std::string& op) {
  return op == "=" || op == "+=" || op == "-=" || op == "*=" || op == "/=" || op == "%=" || op == "&=" ||
         op == "|=" || op == "^=";
}

static int operator_arity(const Token& t) {
  if (t.type != TokType::Op) return 0;
  if (t.text == "?") return 3;
  if (t.text == "!" || t.text == "~" || t.text == ",") return 1;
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
  if (chatty()) out(std::string("decompose_expression: ") + what + "\n");
  return ORVEL_ERROR;
}

ReturnCode Engine::missing(const Token& op, int arity, int have) {
  if (translate_) return translate_fault("Not enough args");
  std::string at = op.pos < src_.size() ? src_.substr(op.pos) : op.text;
  size_t e = at.find_last_not_of(" \t\r\n");
  at.resize(e == std::string::npos ? 0 : e + 1);
  orvelReport(i_, arity - have > 1 ? "expr: Missing operand(s) at '%s' (arity %ld)\n"
                                   : "expr: Missing operand at '%s' (arity %ld)\n",
              at.c_str(), static_cast<long>(arity));
  return ORVEL_ERROR;
}

ReturnCode Engine::expression(const std::vector<Token>& v, Value& result, bool skip) {
  std::vector<Value> stack;
  ReturnCode rc = sequence(v, stack, skip);
  if (rc != ORVEL_OK) return rc;
  if (translate_) {
    if (stack.size() != 1) return translate_fault("Mismatched arguments");
    result = std::move(stack[0]);
    return ORVEL_OK;
  }
  if (!skip && !stack.empty() && stack.back().lookup) {
    Var* var = orvelGetVar(i_, stack.back().text.c_str(), -1);
    std::string text;
    if (var && orvel_var_text(i_, var, text) && !text.empty()) stack.back().text = std::move(text);
  }
  result = Value{};
  for (size_t k = 0; k < stack.size(); k++) {
    if (k) result.text += ' ';
    result.text += stack[k].text;
  }
  return ORVEL_OK;
}

ReturnCode Engine::sequence(const std::vector<Token>& v, std::vector<Value>& stack, bool skip) {
  size_t k = 0;
  while (k < v.size()) {
    const Token& t = v[k];
    if (t.type == TokType::Colon) {
      if (translate_) return translate_fault("Unknown arity");
      orvelReport(i_, "expr: Unhandled operator '%s' arity '%i'\n", t.text.c_str(), 0);
      return ORVEL_ERROR;
    }
    if (!starts_unit(v, k)) return missing(t, operator_arity(t), starts_unit(v, k + 1) ? 1 : 0);
    Value val;
    ReturnCode rc = chain(v, k, skip, val);
    if (rc != ORVEL_OK) return rc;
    stack.push_back(std::move(val));
  }
  return ORVEL_OK;
}

// A unit followed by binary operators and their right operands, and by ?: parts.
ReturnCode Engine::chain(const std::vector<Token>& v, size_t& k, bool skip, Value& result) {
  DepthStep step(depth_);
  if (depth_ > kMaxEngineDepth) return too_deep();
  ReturnCode rc = unit(v, k, skip, result);
  while (rc == ORVEL_OK && k < v.size()) {
    const Token& t = v[k];
    if (t.type != TokType::Op || (is_prefix_op(t) && t.text != "-" && t.text != "+")) return ORVEL_OK;
    if (t.text == "?") {
      rc = ternary(v, k, skip, result);
      continue;
    }
    k++;
    if (!starts_unit(v, k)) return missing(t, 2, 1);
    Value right;
    rc = unit(v, k, skip, right);
    if (rc != ORVEL_OK) return rc;
    Value left = std::move(result);
    rc = binary(t, left, right, skip, result);
  }
  return rc;
}

// cond ? then : else, with the condition already in `cond`; the colon may be left
// out. Everything before the "?" is the condition and the else part runs as far as
// it can, so a ? b : c ? d : e nests to the right.
ReturnCode Engine::ternary(const std::vector<Token>& v, size_t& k, bool skip, Value& cond) {
  const Token& q = v[k++];
  if (!starts_unit(v, k)) return missing(q, 3, 1);
  bool truth = !translate_ && !skip && read_double(cond.text.c_str()) != 0.0;
  Value then_part, else_part;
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

ReturnCode Engine::unit(const std::vector<Token>& v, size_t& k, bool skip, Value& result) {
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
  Value x;
  ReturnCode rc = unit(v, k, skip, x);
  if (rc != ORVEL_OK) return rc;
  if (t.text == "+") {
    result = Value{x.text, false};
    return ORVEL_OK;
  }
  if (t.text == "-") {
    result = Value{translate_ ? "[- 0 " + x.text + "]" : negate_text(x.text), false};
    return ORVEL_OK;
  }
  if (translate_) {
    if (t.text == ",") return translate_fault("Unknown arity");
    result = Value{"[" + t.text + " " + x.text + "]", false};
    return ORVEL_OK;
  }
  if (skip) {
    result = Value{};
    return ORVEL_OK;
  }
  return run_operator(t, &x, nullptr, result);
}

ReturnCode Engine::operand(const Token& t, bool skip, Value& result) {
  result = Value{};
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
// "$name" or "$::name" with a plain name, which the evaluator reads as the
// variable's value.
static bool is_plain_reference(const std::string& w) {
  size_t k = w.compare(0, 3, "$::") == 0 ? 3 : 1;
  if (w.empty() || w[0] != '$' || k >= w.size()) return false;
  for (; k < w.size(); k++) {
    char c = w[k];
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '.'))
      return false;
  }
  return true;
}

ReturnCode Engine::substitute(const Token& t, std::string& value) {
  if (t.form == Form::Subst && is_plain_reference(t.text)) {
    Var* var = orvelGetVar(i_, t.text.c_str() + 1, -1);
    if (var && var->type != VT_FIELD && var->type != VT_DICTIONARY) {
      value = var->value;
      return ORVEL_OK;
    }
  }
  if (t.form == Form::Subst && is_bracket_command(t.text)) {
    std::string script = t.text.substr(1, t.text.size() - 2);
    orvel_result_clear(i_);  // an empty script leaves the result as it is
    ReturnCode rc = orvelEval(i_, script.c_str(), 0, 0);
    i_->last_bracket_code = rc;
    if (rc != ORVEL_OK && rc != ORVEL_RETURN && rc != ORVEL_CONTINUE) {
      orvelReport(i_, "expr@%ld: Code %i (%s) returned from sub-expression '%s'\n", 93159L, static_cast<int>(rc),
                  orvelCodeName(i_, rc), script.c_str());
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

ReturnCode Engine::call(const Token& t, bool skip, Value& result) {
  std::vector<std::string> args;
  for (const auto& a : t.args) {
    Value v;
    if (a.empty()) {
      args.emplace_back(translate_ ? "{}" : "");
      continue;
    }
    ReturnCode rc = expression(a, v, skip);
    if (rc != ORVEL_OK) return rc;
    args.push_back(std::move(v.text));
  }
  result = Value{};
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

ReturnCode Engine::binary(const Token& op, Value& left, Value& right, bool skip, Value& result) {
  if (is_assignment(op.text) && !left.lookup) {
    if (translate_) return translate_fault("Mismatched arguments");
    if (!skip) {
      orvelReport(i_, "expr: '%s' needs a variable name on its left\n", op.text.c_str());
      return ORVEL_ERROR;
    }
  }
  if (translate_) {
    result = Value{"[" + op.text + " " + left.text + " " + right.text + "]", false};
    return ORVEL_OK;
  }
  if (skip) {
    result = Value{};
    return ORVEL_OK;
  }
  return run_operator(op, &left, &right, result);
}

// Calls the operator's command with the operand values (one or two; the handler
// may change them in place, they are spent) as its words.
ReturnCode Engine::run_operator(const Token& op, Value* a, Value* b, Value& result) {
  const int argc = b ? 3 : 2;
  Command* c = orvelGetCommand(i_, op.text.c_str());
  if (!c) {
    orvelReport(i_, "expr: Unhandled operator '%s' arity '%i'\n", op.text.c_str(), argc - 1);
    return ORVEL_ERROR;
  }
  CommandHandler handler = c->handler;
  void* privdata = c->privdata;
  std::shared_ptr<void> keep = c->keep;
  std::string name = op.text;
  char* argv[] = {name.data(), a->text.data(), b ? b->text.data() : nullptr, nullptr};
  orvel_result_clear(i_);
  i_->cmd_count++;
  orvel_handler_depth++;
  ReturnCode rc = handler(i_, argc, argv, privdata);
  orvel_handler_depth--;
  if (rc == ORVEL_ERROR || rc == ORVEL_EXIT || rc == ORVEL_STOP) return rc;
  result = Value{orvel_result(i_), false};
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
      out("expr: bracket mismatch: '" + text + "' - " + buf);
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

namespace {

// An expression text read into tokens, with or without precedence given to them.
struct Reading {
  Fault fault = Fault::None;
  std::vector<Token> toks;
};

}  // namespace

// Reading depends on nothing but the text, so loop conditions and the expressions
// of procedure bodies are read once and not at every evaluation.
static std::shared_ptr<const Reading> read_expression(const std::string& text, bool normalise) {
  constexpr size_t kMaxCachedText = 4096;
  constexpr size_t kMaxCached = 1024;
  static std::unordered_map<std::string, std::shared_ptr<const Reading>> cache[2];
  auto& readings = cache[normalise ? 1 : 0];
  auto it = readings.find(text);
  if (it != readings.end()) return it->second;
  auto r = std::make_shared<Reading>();
  r->fault = lex_expression(text, r->toks);
  if (r->fault == Fault::None && normalise) normalise_tokens(r->toks);
  if (text.size() <= kMaxCachedText) {
    if (readings.size() >= kMaxCached) readings.clear();
    readings.emplace(text, r);
  }
  return r;
}

ReturnCode expr_evaluate(Interp* i, const char* text, std::string& value, bool normalise) {
  value.clear();
  std::string source = text ? text : "";
  // Held here: evaluating may read other texts and renew the cache.
  std::shared_ptr<const Reading> reading = read_expression(source, normalise);
  if (reading->fault != Fault::None) {
    report_fault(i, reading->fault, source);
    return ORVEL_ERROR;
  }
  if (reading->toks.empty()) {
    orvelReport(i, "expr: Empty expression\n");
    return ORVEL_ERROR;
  }
  Engine engine(i, source, false, false);
  Value v;
  ReturnCode rc = engine.expression(reading->toks, v, false);
  if (rc == ORVEL_OK) value = std::move(v.text);
  return rc;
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
    if (chatty()) out("decompose_expression: Mismatched arguments\n");
    return false;
  }
  if (toks.empty()) return false;
  normalise_tokens(toks);
  Engine engine(i, text, true, booleans);
  Value v;
  if (engine.expression(toks, v, false) != ORVEL_OK) return false;
  std::string t = v.text;
  if (!is_bracket_command(t) && !is_number_text(t.c_str())) t = "[expr {" + t + "}]";
  if (fold && is_bracket_command(t) && is_constant_translation(t)) {
    std::string saved = orvel_result(i);
    std::string script = t.substr(1, t.size() - 2);
    ReturnCode rc = orvelEval(i, script.c_str(), 0, 0);
    if (rc != ORVEL_OK) {
      orvelReport(i, "Preprocessor: Error while optimising '%s' (Check /NEO /NES)\n", t.c_str());
      orvel_result(i) = saved;
      return false;
    }
    if (is_number_text(orvel_result(i).c_str())) t = orvel_result(i);
    orvel_result(i) = saved;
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
  std::string text = join_words(1, argc, argv, " ", true);
  i->last_bracket_code = 0;
  std::string value;
  ReturnCode rc = expr_evaluate(i, text.c_str(), value, true);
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
  if (argc < 2) return orvelArityError(i, argc, argv);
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
static ReturnCode orvelCommandArity(Interp* i, int argc, char** argv, void*) {
  if (argc < 2) return orvelArityError(i, argc, argv);
  orvel_set_result_int(i, expr_function_arity(argv[1]));
  return ORVEL_OK;
}

static ReturnCode evaluate_condition(Interp* i, const char* text, std::string& value) {
  return expr_evaluate(i, text, value, false);
}

constexpr CommandSpec kExprCommands[] = {
    {"arity", orvelCommandArity},     {"calc", orvelCommandCalc}, {"explain", orvelCommandExplain},
    {"expr", orvelCommandExpr},       {"funct", orvelCommandFunct},
};

void register_expr_commands(Interp* i) {
  orvel_register_table(i, kExprCommands, std::size(kExprCommands));
  orvel_expression_hook = evaluate_condition;
}
