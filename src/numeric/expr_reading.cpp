// The expression engine's reading of infix texts: the lexer that cuts them into
// tokens and the normalisation that gives the tokens expr's precedence.
#include "numeric/expr_tokens.hpp"

#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "core/parser.hpp"

namespace expr_tokens {

namespace {

// Lexer state shared by the recursive readers: `s` is referenced, not owned, so the text must
// outlive the lexer; `k` is the read position; `depth` counts the open parentheses and calls,
// checked against kMaxExprDepth; `fault` records why reading stopped.
struct Lexer {
  const std::string& s;
  size_t k = 0;
  int depth = 0;
  Fault fault = Fault::None;
};

}  // namespace

static bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

// The `c != 0` test is needed because strchr also matches the terminating NUL, so a NUL byte would
// otherwise count as an operator character.
static bool is_op_char(char c) { return c != 0 && std::strchr("~^+-/*%&|<>=!?,", c) != nullptr; }

// A ':' is the ternary colon only when neither neighbour is a ':', so both colons of "a::b" stay
// inside the word; the byte '\x05' is always taken as such a colon. The caller must pass k <
// s.size().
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
  // Brackets are counted only outside braces, and quotes only stop braces from counting. For
  // example, in "[a {]} b]" the "]" inside the braces is ignored, and the call returns 8.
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
      // An escape skips the next character, even past the end; the loop condition then stops.
      j++;
    } else if (c == '{' && !quoted) {
      braces++;
    } else if (c == '}' && !quoted && braces > 0) {
      braces--;
    }
  }
  return std::string::npos;
}

// k must be at a "{". Quotes mean nothing here, so "{a{b}c}" returns 6 whatever it contains.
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

// A bracketed command inside the quotes is skipped whole, so a '"' inside "[...]" does not close
// the string. An unclosed bracket leaves the string unclosed too.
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

bool is_bracket_command(const std::string& s) {
  // The bracket opened at 0 must close at the last character, so "[a][b]" is false because its
  // first bracket closes at 2.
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

// "$name" or "$::name" with a plain name, which the evaluator reads as the
// variable's value.
static bool is_plain_reference(const std::string& w) {
  // k skips "$::" or "$" before the name is checked. The name must not be empty, so "$" and "$::"
  // are false; dots are allowed, so "$a.b" is true.
  size_t k = w.compare(0, 3, "$::") == 0 ? 3 : 1;
  if (w.empty() || w[0] != '$' || k >= w.size()) return false;
  for (; k < w.size(); k++) {
    char c = w[k];
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '.'))
      return false;
  }
  return true;
}

static bool is_text_operator(const std::string& w) {
  return w == "eq" || w == "ne" || w == "lt" || w == "gt" || w == "le" || w == "ge";
}

bool is_operand_like(const Token& t) {
  return t.type == TokType::Operand || t.type == TokType::Group || t.type == TokType::Func;
}

// True where an operand is expected: at the start and after an operator or separator.
static bool expects_operand(const std::vector<Token>& v) { return v.empty() || !is_operand_like(v.back()); }

// lex_word and lex_list call each other, for call arguments and group contents.
static bool lex_list(Lexer& L, std::vector<Token>& v, bool in_group);

// Splits a call's argument tokens at the first comma of their level.
static void split_arguments(std::vector<Token>& inner, Token& call) {
  // Only commas at this level are seen, since nested groups and calls hold theirs in their own
  // tokens. The result has at most two lists: in "f(a, b, c)" the second list is "b , c", with its
  // comma kept as an Op token. "f()" gets no arguments at all.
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
      // A nonzero result from the scanner is accepted only when the run of '$' is followed by "("
      // or ")". In that case the '$' is kept as a plain character.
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
      // Advancing at least one character keeps the loop moving even if the scanner consumed
      // nothing.
      L.k += used > 0 ? used : 1;
      continue;
    }
    // A bracketed command is taken whole, whatever it contains, and makes the word substituted.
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
      // A trailing backslash ends the word before it. The next read then starts on it, consumes
      // nothing and faults.
      if (L.k + 1 >= s.size()) break;  // nothing left to escape
      L.k += 2;
      continue;
    }
    // Two colons, and any colon next to another colon, stay in the word. Only a lone colon ends
    // the word, as the ternary mark.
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
  // Nothing consumed means no word could start here, as with a lone trailing backslash.
  if (L.k == start) {
    L.fault = Fault::Syntax;
    return false;
  }
  Token t;
  // A signed word's position is its sign, so a message points at what was written.
  t.pos = sign ? sign_pos : start;
  std::string word = s.substr(start, L.k - start);
  // Only a plain identifier directly followed by "(" is a call; "f (x)" is the word f followed by
  // a group. Depth is raised for the call's contents and restored after them.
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
  // A text operator needs an operand before it and a space or tab after it. "a eq b" yields an
  // operator, but "eq" at the start or at the very end stays an operand word.
  if (!subst && !sign && is_text_operator(word) && !expects_operand(v) && L.k < s.size() &&
      (s[L.k] == ' ' || s[L.k] == '\t')) {
    t.type = TokType::Op;
    t.text = word;
    v.push_back(std::move(t));
    return true;
  }
  t.type = TokType::Operand;
  // A substituted word keeps its minus in `negate`, since its value is known only at evaluation. A
  // plain word keeps a '-' in its text, so "-5" reads as a number; a '+' is dropped from the text
  // but recorded in is_signed.
  if (subst) {
    t.form = Form::Subst;
    t.text = word;
    t.negate = sign == '-';
    t.plain_ref = is_plain_reference(t.text);
    t.bracket = is_bracket_command(t.text);
    // The script is the text between the outer brackets: "[f x]" gives "f x".
    if (t.bracket) t.script = t.text.substr(1, t.text.size() - 2);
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
    // A ")" ends the group being read; at the top level it has nothing to close.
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
    // A '+' or '-' is a sign only where an operand is expected and an operand starts right after
    // it. In "1 - 2" the '-' follows an operand; in "- 2" a blank follows it. Both stay operators,
    // and lead_with_zero later makes the second 0 - 2.
    if ((c == '-' || c == '+') && expects_operand(v) && L.k + 1 < s.size()) {
      char n = s[L.k + 1];
      if (n == '$' || n == '(' || n == '[' || is_word_char(n)) {
        sign = c;
        L.k++;
        c = n;
      }
    }
    // A group's position is its sign's position, so "-(" points at the minus.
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
    // A colon next to another colon starts a word, as in "::x".
    if (sign || c == '$' || c == '[' || is_word_char(c) || (c == ':' && !is_colon_at(s, L.k))) {
      if (!lex_word(L, v, sign, sign_pos)) return false;
      continue;
    }
    // '\x05' is written back as ":".
    if (c == ':' || c == '\x05') {
      Token t;
      t.type = TokType::Colon;
      t.text = ":";
      t.pos = L.k++;
      v.push_back(std::move(t));
      continue;
    }
    // Quoted and braced operands keep their delimiters, and `form` records which kind each one is.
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
    // "<=", "<<" and "!=" are single tokens. "=>" is two, because only a repeated character or a
    // following "=" pairs. The op array needs no NUL because assign takes the length.
    if (is_op_char(c)) {
      char d = L.k + 1 < s.size() ? s[L.k + 1] : 0;
      // Two-character operators: "**", "&&", "||", "<<", ">>" and c followed by "=".
      const bool pair = (d == c && (c == '*' || c == '&' || c == '|' || c == '<' || c == '>')) ||
                        (d == '=' && std::strchr("=!<>+-*/%&|^", c));
      const char op[2] = {c, d};
      const size_t length = pair ? 2 : 1;
      Token t;
      t.type = TokType::Op;
      t.text.assign(op, length);
      t.pos = L.k;
      L.k += length;
      v.push_back(std::move(t));
      continue;
    }
    L.fault = Fault::Syntax;  // a stray "}" or ";"
    return false;
  }
  // Reaching the end inside a group means a "(" was never closed.
  if (in_group) {
    L.fault = Fault::Paren;
    return false;
  }
  return true;
}

// Unmatched "(" and ")" outside quotes, braces and brackets.
void count_unmatched(const std::string& s, int& opens, int& closes) {
  // Quoted, braced and bracketed spans are skipped whole, and an unclosed one stops the count with
  // the totals so far. A ")" cancels an earlier "(" when there is one, so ")(" gives opens 1 and
  // closes 1.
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

// The default type and form make this "0" a plain number word.
static Token make_zero(size_t pos) {
  Token t;
  t.text = "0";
  t.pos = pos;
  return t;
}

// A '+' or '-' cuts a part only after an operand, a group or a call. A sign-like operator after
// another operator does not cut.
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
  // There are three cases. A leading "-" operator becomes "0 - x". A bare "-5" becomes "0 - 5". A
  // negated group or call such as "-(a)" becomes "0 - (a)". A "+5" word has no '-' in its text and
  // stays as it is.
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
  // open_at is the index in res where the open product group starts. seg_start is the index just
  // after the latest + or -, or -1 before any and after ternary marks. So "2 * 3 + 1" is
  // unchanged, because no + or - precedes the "*".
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
    // The grouped tokens are normalised again as their own part. "1 + -2 * 3" groups "-2 * 3",
    // which becomes "0 - (2 * 3)".
    g.items = normalise_part(std::move(items), depth + 1);
    res.push_back(std::move(g));
    open_at = -1;
  };
  // Additivity is found before any token is moved, because is_additive reads the previous token,
  // which the move into res would empty.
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
    // A product operator directly after the + or - opens no group, because seg_start then equals
    // res.size().
    if (product && seg_start >= 0 && open_at < 0 && seg_start < static_cast<long>(res.size()))
      open_at = seg_start;
    res.push_back(std::move(part[k]));
  }
  close();
  return res;
}


static std::vector<Token> normalise_part(std::vector<Token> part, int depth) {
  // Past the depth limit the part is returned unchanged.
  if (depth > kMaxExprDepth) return part;  // too deep to evaluate anyway
  lead_with_zero(part);
  return group_products(part, depth);
}

// Groups and call arguments are normalised first. This level is then split at each binary && and
// ||. "a && b + c * d" becomes "(a) && (b + (c * d))".
void normalise_tokens(std::vector<Token>& v, int depth) {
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
  // The closing cut at v.size() lets the loop handle the last part, and the `cut < v.size()` test
  // keeps that cut from being read as a token.
  cuts.push_back(v.size());
  for (size_t cut : cuts) {
    std::vector<Token> part(std::make_move_iterator(v.begin() + static_cast<long>(from)),
                            std::make_move_iterator(v.begin() + static_cast<long>(cut)));
    part = normalise_part(std::move(part), depth);
    // A part that is already one group is used as it is, so normalising "(a) && (b)" again adds no
    // further parentheses. An empty part adds nothing.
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

// Tokens are joined by single spaces, groups are written in parentheses, and call arguments are
// separated by ", ".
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
Fault lex_expression(const std::string& text, std::vector<Token>& toks) {
  // L.s refers to `text`. On a fault, `toks` keeps whatever was read before it, and a failure that
  // recorded no fault is reported as Syntax.
  Lexer L{text};
  if (lex_list(L, toks, false)) return Fault::None;
  return L.fault == Fault::None ? Fault::Syntax : L.fault;
}

}  // namespace expr_tokens

using namespace expr_tokens;

// `result` is left untouched when the text cannot be read. "1 + 2 * 3" gives "1 + (2 * 3)".
bool expr_normalise_text(const std::string& text, std::string& result) {
  std::vector<Token> toks;
  if (lex_expression(text, toks) != Fault::None) return false;
  normalise_tokens(toks);
  result = write_tokens(toks);
  return true;
}
