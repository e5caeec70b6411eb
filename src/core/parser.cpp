// The tokeniser: a single-pass scanner that moves positions and sets token kinds.
#include "core/parser.hpp"

#include <cstring>
#include <unordered_map>
#include <utility>
#include <vector>

// The length comes from strlen, so the text ends at its first NUL; a null text gets length 0.
void orvelInitParser(Parser* p, const char* text) {
  orvelInitParser(p, text, text ? static_cast<int>(std::strlen(text)) : 0);
}

// Starts with type PT_EOL so the first token is read as the start of a command: a leading '#' is a
// comment and leading blanks form an EOL token.
void orvelInitParser(Parser* p, const char* text, int length) {
  *p = Parser{};
  p->text = text;
  p->p = text;
  p->len = length;
  p->limit = text ? text + length : nullptr;
  p->type = PT_EOL;
}

// The end is decided by the remaining length, not by a NUL, so embedded NULs are scanned like any
// other character.
static inline bool at_end(const Parser* p) { return p->len <= 0; }
static inline void advance(Parser* p, int n = 1) {
  p->p += n;
  p->len -= n;
}

// A run of blanks is PT_SEP unless it holds a CR or LF or follows an EOL token. For example " \t"
// after a word is SEP, " \n" is EOL, and blanks at the start of a command stay EOL.
static int orvelParseSep(Parser* p) {
  p->start = p->p;
  bool newline = false;
  while (!at_end(p) && (*p->p == ' ' || *p->p == '\t' || *p->p == '\r' || *p->p == '\n')) {
    if (*p->p == '\r' || *p->p == '\n') newline = true;
    advance(p);
  }
  p->end = p->p - 1;
  if (newline || p->type == PT_EOL)
    p->type = PT_EOL;
  else
    p->type = PT_SEP;
  return 0;
}

// Blanks, line breaks and ';' are taken as one run, so "; \n;" is a single EOL token.
static int orvelParseEol(Parser* p) {
  p->start = p->p;
  while (!at_end(p) &&
         (*p->p == ' ' || *p->p == '\t' || *p->p == '\n' || *p->p == '\r' || *p->p == ';'))
    advance(p);
  p->end = p->p - 1;
  p->type = PT_EOL;
  return 0;
}

// The comment stops before its '\n', which then gives the EOL token that ends it.
static int orvelParseComment(Parser* p) {
  while (!at_end(p) && *p->p != '\n') advance(p);
  return 0;
}

// Both maps are keyed by the position of the opening '['.
struct BracketEnds {
  std::unordered_map<const char*, const char*> close;  // "[" -> its "]"
  // "[" -> the end of the text, for a bracket that no "]" closes: its own scan would
  // run to that end too.
  std::unordered_map<const char*, const char*> unclosed;
};
BracketEnds* orvel_new_bracket_ends() { return new BracketEnds; }
void orvel_free_bracket_ends(BracketEnds* ends) { delete ends; }

// The token is the text between the brackets. A position cached by an enclosing scan is reused
// first. Otherwise brackets are counted, except inside braces. A '"' toggles quoting, which only
// stops braces from counting. A backslash skips the next character.
static int orvelParseCommand(Parser* p) {
  advance(p);  // [
  p->start = p->p;
  BracketEnds* ends = p->bracket_ends;
  if (ends) {
    // A bracket met inside an enclosing one was scanned then, from the same state
    // as a scan starting here; its "]" is taken when it lies within this text.
    auto known = ends->close.find(p->start - 1);
    // A cached "]" is used only if it lies before this parser's limit, so a shorter text
    // containing the bracket is scanned afresh.
    if (known != ends->close.end() && known->second < p->limit) {
      const int n = static_cast<int>(known->second - p->p);
      advance(p, n);
      p->end = p->p - 1;
      p->type = PT_CMD;
      advance(p);  // ]
      return 0;
    }
    auto open_end = ends->unclosed.find(p->start - 1);
    if (open_end != ends->unclosed.end() && open_end->second == p->limit) {
      advance(p, p->len);
      p->end = p->p - 1;
      p->type = PT_CMD;
      return 0;
    }
  }
  int brackets = 1, braces = 0;
  bool quoted = false;
  // Inner brackets opened outside quotes, to record where they close.
  std::vector<std::pair<const char*, bool>> open;
  while (!at_end(p)) {
    char c = *p->p;
    if (c == '"') {
      quoted = !quoted;
    } else if (c == '[' && braces == 0) {
      brackets++;
      if (ends) open.emplace_back(p->p, quoted);
    } else if (c == ']' && braces == 0) {
      // The outermost "]" ends the loop with p on it. An inner "]" pops its opener and records the
      // pair only if that opener was not inside quotes.
      if (--brackets == 0) break;
      if (ends && !open.empty()) {
        if (!open.back().second) ends->close.emplace(open.back().first, p->p);
        open.pop_back();
      }
    } else if (c == '\\') {
      // A backslash as the very last character is scanned as an ordinary character.
      if (p->len > 1) advance(p);
    } else if (c == '{' && !quoted) {
      braces++;
    } else if (c == '}' && !quoted) {
      if (braces > 0) braces--;
    }
    advance(p);
  }
  if (ends && at_end(p)) {
    // The inner brackets still open run to the end as well; so, nested, they are
    // not scanned again (an unclosed text costs time in proportion to its length).
    for (const auto& [at, quoted_there] : open)
      if (!quoted_there) ends->unclosed.emplace(at, p->p);
  }
  p->end = p->p - 1;
  p->type = PT_CMD;
  // The closing "]" is consumed but not part of the token. For "[a [b] c]" the token is "a [b] c",
  // and the inner "[" is mapped to its "]".
  if (!at_end(p) && *p->p == ']') advance(p);
  return 0;
}

bool orvel_is_name_char(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '.';
}

// The token starts after the first '$'. Extra '$' signs are skipped but stay in the token, so
// "$$x" yields "$x". "$(" and "$)" are errors, and one leading "::" is allowed. For ${...} the
// braces nest and the token includes the outer braces, start on '{' and end on '}'.
static int orvelParseVar(Parser* p) {
  advance(p);  // $
  p->start = p->p;
  p->has_subscript = 0;
  p->subscript_start = p->subscript_end = nullptr;
  p->subscript_len = 0;
  while (!at_end(p) && *p->p == '$') advance(p);
  if (!at_end(p) && (*p->p == '(' || *p->p == ')')) return 1;
  if (p->len >= 2 && p->p[0] == ':' && p->p[1] == ':') advance(p, 2);
  int depth = 0;
  bool braced = false;
  bool took = false;
  while (!at_end(p)) {
    char c = *p->p;
    if (c == '{') {
      depth++;
      braced = true;
      took = true;
      advance(p);
      continue;
    }
    if (depth >= 1) {
      if (c == '}') {
        depth--;
        if (depth == 0) {
          p->end = p->p;
          p->type = PT_VAR;
          advance(p);
          goto subscript;
        }
      }
      advance(p);
      continue;
    }
    if (orvel_is_name_char(c)) {
      took = true;
      advance(p);
      continue;
    }
    // "::" inside a name is taken, but not when a third ':' follows, so "a:::b" stops after "a".
    if (c == ':' && p->len >= 2 && p->p[1] == ':' && !(p->len >= 3 && p->p[2] == ':')) {
      took = true;
      advance(p, 2);
      continue;
    }
    break;
  }
  if (depth >= 1) return 1;  // ${ without its closing brace
  // A '$' with no name after it becomes a one-character PT_STR token holding that '$'.
  if (!took) {
    p->start = p->end = p->start - 1;
    p->type = PT_STR;
    return 0;
  }
  p->end = p->p - 1;
  p->type = PT_VAR;
subscript:
  // Finds the ')' that matches, counting nested parentheses. For "$a(b(c))" the subscript is
  // "b(c)" with subscript_len 4. Without a match there is no subscript and '(' is left for the
  // next token.
  if (!at_end(p) && *p->p == '(') {
    int level = 0;
    const char* q = p->p;
    int left = p->len;
    while (left > 0) {
      if (*q == '(') level++;
      if (*q == ')') {
        if (--level == 0) break;
      }
      q++;
      left--;
    }
    if (left > 0) {
      p->has_subscript = 1;
      p->subscript_start = p->p + 1;
      p->subscript_end = q;
      p->subscript_len = static_cast<int>(q - (p->p + 1));
      advance(p, static_cast<int>(q - p->p) + 1);
      if (braced && !at_end(p) && *p->p == '}') advance(p);
    }
  }
  return 0;
}

// The token is the text between the outer braces, which nest. Quotes toggle unless they follow a
// backslash, and braces inside quotes are not counted. An unterminated brace runs to the end as
// PT_STR. A first "*}" gives an empty PT_EXPAND, or error 1 when a blank follows it.
static int orvelParseBrace(Parser* p) {
  advance(p);  // {
  p->start = p->p;
  int depth = 1;
  bool quoted = false;
  bool first = true;
  char prev = '{';
  while (!at_end(p)) {
    char c = *p->p;
    // A "\\" pair is skipped whole and leaves prev as a backslash, so a '"' right after it does
    // not toggle quoting.
    if (c == '\\' && p->len > 1 && p->p[1] == '\\') {
      prev = '\\';
      advance(p, 2);
      first = false;
      continue;
    }
    if (c == '"' && prev != '\\') {
      quoted = !quoted;
    } else if (c == '\\' && p->len > 1) {
      advance(p, 2);
      prev = 0;
      first = false;
      continue;
    } else if (first && c == '*' && p->len > 1 && p->p[1] == '}') {
      if (p->len > 2 && (p->p[2] == ' ' || p->p[2] == '\t')) return 1;
      advance(p, 2);
      p->start = p->p;
      p->end = p->p - 1;
      p->type = PT_EXPAND;
      return 0;
    } else if (c == '{' && !quoted) {
      depth++;
    } else if (c == '}' && !quoted) {
      if (--depth == 0) {
        p->end = p->p - 1;
        p->type = PT_STR;
        advance(p);
        return 0;
      }
    }
    first = false;
    prev = c;
    advance(p);
  }
  p->end = p->p - 1;
  p->type = PT_STR;
  return 0;
}

// '{' or '"' opens a word only when a token starts after SEP, EOL, STR, EXPAND or ESC outside
// quotes. Outside quotes a word ends at a blank or ';'. A '$' or '[' ends the token so the next
// call scans it, except before a '"'.
static int orvelParseString(Parser* p) {
  TokenType prev = p->type;
  bool newword = prev == PT_SEP || prev == PT_EOL || prev == PT_STR || prev == PT_EXPAND ||
                 prev == PT_ESC;
  if (newword && !p->insidequote) {
    if (*p->p == '{') return orvelParseBrace(p);
    if (*p->p == '"') {
      p->insidequote = 1;
      advance(p);
    }
  }
  p->start = p->p;
  while (true) {
    if (at_end(p)) {
      p->end = p->p - 1;
      p->type = PT_ESC;
      return 0;
    }
    char c = *p->p;
    switch (c) {
      case ' ':
      case '\t':
      case '\n':
      case '\r':
      case ';':
        if (!p->insidequote) {
          p->end = p->p - 1;
          p->type = PT_ESC;
          return 0;
        }
        advance(p);
        break;
      case '"':
        if (p->insidequote) {
          p->end = p->p - 1;
          p->type = PT_ESC;
          p->insidequote = 0;
          // When ')' follows the closing quote, the token keeps that quote as its last character.
          if (p->len > 1 && p->p[1] == ')') p->end = p->p;
          advance(p);
          return 0;
        }
        p->insidequote = 1;
        advance(p);
        break;
      case '$':
      case '[':
        if (p->len > 1 && p->p[1] == '"') {
          advance(p);
          break;
        }
        p->end = p->p - 1;
        p->type = PT_ESC;
        return 0;
      case '\\':
        if (p->len > 1) {
          char n = p->p[1];
          if (p->insidequote) {
            if (n == '$' || n == '"' || n == '{' || n == '}' || n == '[' || n == '(' || n == ')' ||
                n == ']' || n == '\\' || n == ' ')
              advance(p, 2);
            else
              advance(p, 1);
          } else {
            advance(p, 2);
            if (n == ' ' && !at_end(p)) advance(p);
          }
          break;
        }
        advance(p);
        break;
      default:
        advance(p);
        break;
    }
  }
}

// A null position gives PT_EOF. At the end of the text, EOL comes once and then EOF, so a last
// command without a line break is still ended. '#' starts a comment only where a command begins.
int orvelGetToken(Parser* p) {
  while (true) {
    if (p->p == nullptr) {
      p->type = PT_EOF;
      return 0;
    }
    if (p->len <= 0) {
      if (p->type != PT_EOL && p->type != PT_EOF)
        p->type = PT_EOL;
      else
        p->type = PT_EOF;
      p->start = p->p;
      p->end = p->p - 1;
      return 0;
    }
    switch (*p->p) {
      case ' ':
      case '\t':
      case '\r':
        if (p->insidequote) return orvelParseString(p);
        return orvelParseSep(p);
      case '\n':
      case ';':
        if (p->insidequote) return orvelParseString(p);
        return orvelParseEol(p);
      case '$':
        return orvelParseVar(p);
      case '[':
        return orvelParseCommand(p);
      case '#':
        if (p->type == PT_EOL) {
          // After the comment is skipped, the loop scans again, so the newline that follows gives
          // the EOL token.
          orvelParseComment(p);
          continue;
        }
        return orvelParseString(p);
      default:
        return orvelParseString(p);
    }
  }
}
