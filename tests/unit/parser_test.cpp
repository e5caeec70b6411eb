// Token streams produced by the tokeniser for the syntax rules of the language.
#include "core/parser.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Text is compared only for content tokens, since tokens() blanks it for separators, line ends and
// EOF.
struct Tok {
  TokenType type;
  std::string text;
  bool operator==(const Tok& o) const { return type == o.type && text == o.text; }
};

// This lets gtest print mismatched tokens, with the type shown as its number.
std::ostream& operator<<(std::ostream& os, const Tok& t) {
  return os << "{" << static_cast<int>(t.type) << ",'" << t.text << "'}";
}

// Tokens up to and including PT_EOF; a syntax error ends the list with PT_UNKNOWN.
std::vector<Tok> tokens(const std::string& text) {
  // Token text runs from p.start to p.end inclusive, so its length is end − start + 1, and an end
  // before the start means empty text. The 1000-token guard stops a tokeniser that never reaches
  // EOF from hanging the test.
  Parser p;
  orvelInitParser(&p, text.c_str());
  std::vector<Tok> out;
  for (int guard = 0; guard < 1000; guard++) {
    if (orvelGetToken(&p) != 0) {
      out.push_back({PT_UNKNOWN, ""});
      break;
    }
    std::string t = p.end >= p.start ? std::string(p.start, p.end - p.start + 1) : std::string();
    out.push_back({p.type, p.type == PT_EOF || p.type == PT_EOL || p.type == PT_SEP ? "" : t});
    if (p.type == PT_EOF) break;
  }
  return out;
}

// EOF_ carries an underscore because EOF is a standard C macro.
constexpr TokenType ESC = PT_ESC, STR = PT_STR, CMD = PT_CMD, VAR = PT_VAR, SEP = PT_SEP,
                    EOL = PT_EOL, EOF_ = PT_EOF, EXP = PT_EXPAND, ERR = PT_UNKNOWN;

struct Case {
  const char* text;
  std::vector<Tok> expected;
};

// Quoted words come back as ESC without their quotes but keep their backslashes. Brace words come
// back as STR without the outer braces but keep nested braces and quotes. An unclosed brace or
// bracket still yields the rest of the text as a token. An unclosed subscript splits into a VAR
// and an ESC. A lone $ is STR. {*} must touch the word it expands, or an error follows.
const Case kCases[] = {
    {"puts hello", {{ESC, "puts"}, {SEP, ""}, {ESC, "hello"}, {EOL, ""}, {EOF_, ""}}},
    {"", {{EOF_, ""}}},
    {"a\n", {{ESC, "a"}, {EOL, ""}, {EOF_, ""}}},
    {"a;b", {{ESC, "a"}, {EOL, ""}, {ESC, "b"}, {EOL, ""}, {EOF_, ""}}},
    // A comment after leading blanks on a new line; '#' later in a command is a word.
    {"x\n   # note\ny", {{ESC, "x"}, {EOL, ""}, {EOL, ""}, {ESC, "y"}, {EOL, ""}, {EOF_, ""}}},
    {"set x 1 # note",
     {{ESC, "set"}, {SEP, ""}, {ESC, "x"}, {SEP, ""}, {ESC, "1"}, {SEP, ""}, {ESC, "#"}, {SEP, ""},
      {ESC, "note"}, {EOL, ""}, {EOF_, ""}}},
    {"\"a\\\"b\"", {{ESC, "a\\\"b"}, {EOL, ""}, {EOF_, ""}}},
    {"{a \"}\" b}", {{STR, "a \"}\" b"}, {EOL, ""}, {EOF_, ""}}},
    {"{a {b} c}", {{STR, "a {b} c"}, {EOL, ""}, {EOF_, ""}}},
    {"{open", {{STR, "open"}, {EOL, ""}, {EOF_, ""}}},
    {"$a(i,j)", {{VAR, "a"}, {EOL, ""}, {EOF_, ""}}},
    {"$a(x", {{VAR, "a"}, {ESC, "(x"}, {EOL, ""}, {EOF_, ""}}},
    {"$::g", {{VAR, "::g"}, {EOL, ""}, {EOF_, ""}}},
    {"${a b}", {{VAR, "{a b}"}, {EOL, ""}, {EOF_, ""}}},
    {"$$p", {{VAR, "$p"}, {EOL, ""}, {EOF_, ""}}},
    {"$ x", {{STR, "$"}, {SEP, ""}, {ESC, "x"}, {EOL, ""}, {EOF_, ""}}},
    {"\"cost $\"", {{ESC, "cost $"}, {EOL, ""}, {EOF_, ""}}},
    {"a$b.c", {{ESC, "a"}, {VAR, "b.c"}, {EOL, ""}, {EOF_, ""}}},
    {"{*}$list", {{EXP, ""}, {VAR, "list"}, {EOL, ""}, {EOF_, ""}}},
    {"{*} $list", {{ERR, ""}}},
    {"\"abc\")", {{ESC, "abc\""}, {ESC, ")"}, {EOL, ""}, {EOF_, ""}}},
    {"[set a [b]] c", {{CMD, "set a [b]"}, {SEP, ""}, {ESC, "c"}, {EOL, ""}, {EOF_, ""}}},
    {"[a {]} b]", {{CMD, "a {]} b"}, {EOL, ""}, {EOF_, ""}}},
    {"[open", {{CMD, "open"}, {EOL, ""}, {EOF_, ""}}},
    {"\"x [y] z\"", {{ESC, "x "}, {CMD, "y"}, {ESC, " z"}, {EOL, ""}, {EOF_, ""}}},
    // Outside quotes a backslash keeps the next character, and an escaped space the one after.
    {"a\\ b c", {{ESC, "a\\ b"}, {SEP, ""}, {ESC, "c"}, {EOL, ""}, {EOF_, ""}}},
    {"a\\$b", {{ESC, "a\\$b"}, {EOL, ""}, {EOF_, ""}}},
    {"\"a\\$b\"", {{ESC, "a\\$b"}, {EOL, ""}, {EOF_, ""}}},
};

TEST(Parser, TokenStreams) {
  for (const Case& c : kCases) EXPECT_EQ(tokens(c.text), c.expected) << "text: " << c.text;
}

TEST(Parser, SyntaxErrors) {
  // Each text ends in an error, including a braced variable name with no closing brace, even
  // though an unclosed brace word is accepted.
  for (const char* text : {"$(", "$)", "$$(x)", "${abc", "{*}\tx", "{*} x"})
    EXPECT_EQ(tokens(text).back().type, PT_UNKNOWN) << text;
}

TEST(Parser, Subscripts) {
  struct Sub {
    const char* text;
    int has;
    std::string sub;
  };
  // Subscript text excludes the outer parentheses but keeps balanced inner ones, and subscript_end
  // points at the closing ')'. With no ')', has_subscript stays 0.
  const Sub cases[] = {{"$a(i,j)", 1, "i,j"}, {"$a()", 1, ""}, {"$a((x)y)", 1, "(x)y"}, {"$a(x", 0, ""}};
  for (const Sub& s : cases) {
    Parser p;
    orvelInitParser(&p, s.text);
    ASSERT_EQ(orvelGetToken(&p), 0);
    EXPECT_EQ(p.type, PT_VAR) << s.text;
    EXPECT_EQ(p.has_subscript, s.has) << s.text;
    if (s.has) {
      EXPECT_EQ(std::string(p.subscript_start, p.subscript_len), s.sub) << s.text;
      EXPECT_EQ(*p.subscript_end, ')');
    }
  }
}

}  // namespace
