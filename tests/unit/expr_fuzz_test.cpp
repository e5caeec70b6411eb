// Unit tests of the expression engine: random and truncated expressions through
// evaluation, normalisation and translation (nothing may crash, and normalising
// must keep an expression's meaning), nesting limits, and the texts the
// normaliser and the translator write.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "core/interp.hpp"
#include "core/settings.hpp"
#include "numeric/expr.hpp"

// These are declared at file scope, outside the unnamed namespace, so that SetUp's calls link to
// the program's definitions of these names.
void register_arith_commands(Interp* i);
void register_compare_commands(Interp* i);
void register_eval_commands(Interp* i);
void register_var_commands(Interp* i);

namespace {

// An interpreter with the operator commands and the expression engine; reports are
// not printed.
class ExprEngine : public ::testing::Test {
 protected:
  // orvel_settings is global, so it is saved before any change and restored in TearDown. Turning
  // verbose and debug off keeps reports off the console. Only the arithmetic, compare, eval, var
  // and expr commands are registered, not every built-in.
  void SetUp() override {
    saved_settings_ = orvel_settings;
    orvel_settings.verbose = false;
    orvel_settings.debug = false;
    orvelCreateInterp(&interp_);
    register_arith_commands(&interp_);
    register_compare_commands(&interp_);
    register_eval_commands(&interp_);
    register_var_commands(&interp_);
    register_expr_commands(&interp_);
  }
  void TearDown() override {
    orvel_settings = saved_settings_;
  }
  // normalise defaults to true. Passing false evaluates the text as written, which changes
  // operator precedence (see ConditionsRunFromLeftToRight).
  ReturnCode eval(const std::string& text, std::string& value, bool normalise = true) {
    return expr_evaluate(&interp_, text.c_str(), value, normalise);
  }
  Interp interp_;
  OrvelSettings saved_settings_;
};

// Pieces of expression text, well-formed and not; random sequences of them make the
// fuzz inputs. Nothing here changes state, so an expression means the same each time.
const std::vector<std::string> kPieces = {
    "1",    "2",     "0",     "7.5",   "-3",    "+4",    "x",      "$x",     "$y",       "abc",
    "eq",   "ne",    "lt",    " ",     " ",     " ",     "+",      "-",      "*",        "/",
    "**",   "%",     "&",     "|",     "^",     "&&",    "||",     "<",      ">",        "<=",
    "==",   "!=",    "<<",    ">>",    "!",     "~",     "?",      ":",      "\x05",     ",",
    "(",    ")",     "(",     ")",     "sqrt(", "pow(",  "round(", "abs(",   "nosuch(",  "int(",
    "[+ 1 2]", "[set x]", "{a b}", "{}", "\"q\"", "\"$x\"", "$",  "::",     "a::b",     "[",
    "]",    "{",     "}",     "\"",    "\\",    ";",     "$x(",    "${x}",   "1e3",      "0.5",
    "-(",   "*-",    " - ",   "-$x",   "- ",    "-x",    " * ",    "-2.5",   "(-",       "**-",
    "? -",  ": -",   "&&-",   "-sqrt(", ", -",  "eq ",   " lt ",
};

// Joins 0 to 16 pieces chosen uniformly with replacement. A count of 0 gives the empty string,
// which is also a test input. Pieces listed twice, such as the space and the parentheses, come up
// more often.
std::string random_expression(std::mt19937& rng) {
  std::uniform_int_distribution<size_t> count(0, 16);
  std::uniform_int_distribution<size_t> pick(0, kPieces.size() - 1);
  std::string s;
  for (size_t n = count(rng); n > 0; n--) s += kPieces[pick(rng)];
  return s;
}

// Texts that the engine should understand, to be cut at every length.
const std::vector<std::string> kWellFormed = {
    "1 + 2 * 3 > 5",
    "(2 + 3) * 4 - -$x",
    "$x > 3 ? \"big\" : round(2.5) + 1",
    "sqrt(pow(3, 2) + 16) && !0 || ~1",
    "{a b} eq \"a b\" ? [+ 1 2] : 0 ? 1 : 2",
    "-(1 + 2) * -sqrt(4) ** 2 % 3",
    "x ne y && 1 << 2 >= 4",
};

// The inputs are 3000 random texts from a fixed seed, so each run sees the same ones, plus every
// prefix of each well-formed text, from empty to full. Each input goes through both evaluation
// modes, two translations and normalisation. All results are ignored: the test passes as long as
// nothing crashes.
TEST_F(ExprEngine, RandomAndTruncatedExpressionsNeverCrash) {
  ASSERT_EQ(orvelSet(&interp_, "x", "5", 0), ORVEL_OK);
  std::vector<std::string> inputs;
  std::mt19937 rng(20240611);
  for (int n = 0; n < 3000; n++) inputs.push_back(random_expression(rng));
  for (const auto& w : kWellFormed)
    for (size_t cut = 0; cut <= w.size(); cut++) inputs.push_back(w.substr(0, cut));
  // Missing variables are reported with their context even when not verbose.
  ::testing::internal::CaptureStdout();
  for (const auto& text : inputs) {
    std::string value;
    eval(text, value, true);
    eval(text, value, false);
    std::string translated;
    expr_translate(&interp_, text, translated, true);
    expr_translate(&interp_, text, translated, false, true);
    std::string normalised;
    expr_normalise_text(text, normalised);
  }
  ::testing::internal::GetCapturedStdout();
}

// Only texts that normalise are kept. For those, normalising the result again must succeed and
// give the same text. The original text, normalised inside eval, must also give the same code and
// value as the normalised text. Requiring more than 100 kept texts stops the test from passing
// when almost nothing normalises.
TEST_F(ExprEngine, NormalisingKeepsTheMeaningAndIsStable) {
  ASSERT_EQ(orvelSet(&interp_, "x", "5", 0), ORVEL_OK);
  struct Outcome {
    std::string text, once, twice, v1, v2;
    bool again = false;
    ReturnCode c1 = ORVEL_OK, c2 = ORVEL_OK;
  };
  std::vector<Outcome> outcomes;
  std::mt19937 rng(7);
  ::testing::internal::CaptureStdout();
  for (int n = 0; n < 3000; n++) {
    Outcome o;
    o.text = random_expression(rng);
    if (!expr_normalise_text(o.text, o.once)) continue;
    o.again = expr_normalise_text(o.once, o.twice);
    // The preprocessor writes the normalised text in place of the original.
    o.c1 = eval(o.text, o.v1);
    o.c2 = eval(o.once, o.v2);
    outcomes.push_back(std::move(o));
  }
  ::testing::internal::GetCapturedStdout();
  EXPECT_GT(outcomes.size(), 100u);
  for (const auto& o : outcomes) {
    EXPECT_TRUE(o.again) << o.text << " | " << o.once;
    EXPECT_EQ(o.once, o.twice) << o.text;
    EXPECT_EQ(o.c1, o.c2) << o.text << " | " << o.once;
    EXPECT_EQ(o.v1, o.v2) << o.text << " | " << o.once;
  }
}

// 300 nested parentheses still evaluate. 5000 of them, long runs of ! or unary minus, and 3000
// chained ternaries must each give ORVEL_ERROR with an empty value. The translator must reject the
// ternary chain as well.
TEST_F(ExprEngine, DeepNestingFailsCleanly) {
  struct Case {
    std::string text;
    ReturnCode code;
    const char* value;
  };
  const Case cases[] = {
      {std::string(300, '(') + "1" + std::string(300, ')'), ORVEL_OK, "1"},
      {std::string(5000, '(') + "1" + std::string(5000, ')'), ORVEL_ERROR, ""},
      {"sqrt(" + std::string(3000, '(') + "4" + std::string(3000, ')') + ")", ORVEL_ERROR, ""},
      {std::string(5000, '!') + "0", ORVEL_ERROR, ""},
      {std::string(5000, '-') + "1", ORVEL_ERROR, ""},
  };
  for (const auto& c : cases) {
    std::string value;
    EXPECT_EQ(eval(c.text, value), c.code) << c.text.substr(0, 40);
    EXPECT_EQ(value, c.value) << c.text.substr(0, 40);
  }
  std::string chain;
  for (int n = 0; n < 3000; n++) chain += "0 ? 0 : ";
  std::string value;
  EXPECT_EQ(eval(chain + "1", value), ORVEL_ERROR);
  std::string translated;
  EXPECT_FALSE(expr_translate(&interp_, chain + "1", translated, false));
}

// A lone $ is literal, and a bare word names a variable, so x gives 5. Braces keep [set x] as
// text, while brackets run it, even inside a word. Unbalanced quotes, braces, brackets or
// parentheses, a semicolon, empty text and a missing variable are all errors that leave the value
// empty.
TEST_F(ExprEngine, ReadsOperandsAndSeparators) {
  ASSERT_EQ(orvelSet(&interp_, "x", "5", 0), ORVEL_OK);
  struct Case {
    const char* text;
    ReturnCode code;
    const char* value;
  };
  const Case cases[] = {
      {"$", ORVEL_OK, "$"},
      {"a\\", ORVEL_ERROR, ""},
      {"(1 + a\\)", ORVEL_ERROR, ""},
      {"a::b", ORVEL_OK, "a::b"},
      {"$::x + 1", ORVEL_OK, "6"},
      {"${x} * 2", ORVEL_OK, "10"},
      {"1?2:3", ORVEL_OK, "2"},
      {"0 ? 2 \x05 3", ORVEL_OK, "3"},
      {"\"a b\"", ORVEL_OK, "a b"},
      {"{[set x]}", ORVEL_OK, "[set x]"},
      {"[set x]", ORVEL_OK, "5"},
      {"pre[set x]post", ORVEL_OK, "pre5post"},
      {"x", ORVEL_OK, "5"},
      {"-x", ORVEL_OK, "0"},
      {"1 + \"2", ORVEL_ERROR, ""},
      {"{1 + 2", ORVEL_ERROR, ""},
      {"[set x", ORVEL_ERROR, ""},
      {"1 }", ORVEL_ERROR, ""},
      {"1 ; 2", ORVEL_ERROR, ""},
      {"(1", ORVEL_ERROR, ""},
      {"1)", ORVEL_ERROR, ""},
      {"", ORVEL_ERROR, ""},
      {"$nosuch + 1", ORVEL_ERROR, ""},
  };
  ::testing::internal::CaptureStdout();
  for (const auto& c : cases) {
    std::string value;
    EXPECT_EQ(eval(c.text, value), c.code) << c.text;
    EXPECT_EQ(value, c.value) << c.text;
  }
  ::testing::internal::GetCapturedStdout();
}

// v holds a command as text, w holds the text $v, and name holds the text v. In either mode no
// expression may run [set hit 1], and hit staying unset shows that. $w yields the text $v, not
// what v holds, so a value is substituted exactly once.
TEST_F(ExprEngine, ValuesAreNeverEvaluatedAgain) {
  ASSERT_EQ(orvelSet(&interp_, "v", "[set hit 1]", 0), ORVEL_OK);
  ASSERT_EQ(orvelSet(&interp_, "w", "$v", 0), ORVEL_OK);
  ASSERT_EQ(orvelSet(&interp_, "name", "v", 0), ORVEL_OK);
  const char* texts[] = {"$v == 1", "$v", "\"$v\" eq 1", "sqrt($v)", "1 ? $v : 0", "-$v", "$w == 1", "$name"};
  for (const char* t : texts) {
    for (bool normalise : {true, false}) {
      std::string value;
      eval(t, value, normalise);
      EXPECT_EQ(orvelGetVar(&interp_, "hit", -1), nullptr) << t;
    }
  }
  std::string value;
  ASSERT_EQ(eval("$w", value), ORVEL_OK);
  EXPECT_EQ(value, "$v");
  ASSERT_EQ(eval("$name", value), ORVEL_OK);
  EXPECT_EQ(value, "v");
  // Control flow evaluates conditions through the same engine.
  ASSERT_EQ(expr_condition(&interp_, "$v eq {[set hit 1]}", value), ORVEL_OK);
  EXPECT_EQ(value, "1");
  EXPECT_EQ(orvelGetVar(&interp_, "hit", -1), nullptr);
}

// expr_condition does not normalise, so 2 + 3 * 4 runs left to right: 5 * 4 = 20. eval normalises
// it to 2 + (3 * 4) = 14. Normalising also turns -1.5 into 0 - 1.5, whose result is printed with
// 15 decimals.
TEST_F(ExprEngine, ConditionsRunFromLeftToRight) {
  std::string value;
  ASSERT_EQ(expr_condition(&interp_, "2 + 3 * 4", value), ORVEL_OK);
  EXPECT_EQ(value, "20");
  ASSERT_EQ(eval("2 + 3 * 4", value), ORVEL_OK);
  EXPECT_EQ(value, "14");
  // Without normalising, a leading minus stays the sign of its number.
  ASSERT_EQ(expr_condition(&interp_, "-1.5", value), ORVEL_OK);
  EXPECT_EQ(value, "-1.5");
  ASSERT_EQ(eval("-1.5", value), ORVEL_OK);
  EXPECT_EQ(value, "-1.500000000000000");
}

// The normaliser brackets runs of higher-precedence operators and rewrites a leading minus as 0
// minus. It also brackets the operands of && and ||. Blanks, tabs and line breaks collapse to
// single spaces outside braces and quotes. An operator word such as lt directly before a quote is
// braced.
TEST(ExprText, Normalise) {
  struct Case {
    const char* text;
    const char* normalised;
  };
  const Case cases[] = {
      {"1 + 2 * 3 > 5", "1 + (2 * 3 > 5)"},
      {"1 + 2 % 2", "1 + 2 % 2"},
      {"2 * 3 + 4 * 5", "2 * 3 + (4 * 5)"},
      {"1 + 2 * 3 * 4 - 5 / 6", "1 + (2 * 3 * 4) - (5 / 6)"},
      {"-x + 1", "0 - x + 1"},
      {"-(1 + 2)", "0 - (1 + 2)"},
      {"-7 ** 2", "0 - (7 ** 2)"},
      {"1 + -7 ** 2", "1 + (0 - (7 ** 2))"},
      {"$a && $b || $c", "($a) && ($b) || ($c)"},
      {"$a < 1 && (b)", "($a < 1) && (b)"},
      {"c ? 1 + 2 * 3 : 4", "c ? 1 + (2 * 3) : 4"},
      {"max(1,2*3+4*5)", "max(1, 2 * 3 + (4 * 5))"},
      {"f(-1)", "f(0 - 1)"},
      {"2*-$x", "2 * -$x"},
      {"a eq b", "a eq b"},
      {"a lt\"x\"", "a {lt} \"x\""},
      {"\t1\n+\r\n2 ", "1 + 2"},
      {"{a  b} eq \"c  d\"", "{a  b} eq \"c  d\""},
  };
  for (const auto& c : cases) {
    std::string out;
    ASSERT_TRUE(expr_normalise_text(c.text, out)) << c.text;
    EXPECT_EQ(out, c.normalised) << c.text;
  }
  // A failed normalisation must leave the output string untouched.
  std::string out = "unchanged";
  EXPECT_FALSE(expr_normalise_text("(1 + 2", out));
  EXPECT_FALSE(expr_normalise_text("\"open", out));
  EXPECT_EQ(out, "unchanged");
}

// Translation writes prefix commands. With fold set, constant subexpressions are computed, so 1 +
// 2 * 3 gives 7. An empty expected translation marks an input that must fail. Anything else must
// succeed and match exactly.
TEST_F(ExprEngine, TranslateAndFold) {
  struct Case {
    const char* text;
    bool fold;
    const char* translation;
  };
  const Case cases[] = {
      {"1 + 2 * 3", false, "[+ 1 [* 2 3]]"},
      {"1 + 2 * 3", true, "7"},
      {"sqrt(16) + 1", true, "5.000000000000000"},
      {"7", true, "7"},
      // Random values and assignments are not constants; a value that is no number
      // keeps the translation.
      {"rand() < 2", true, "[< [funct rand] 2]"},
      {"rnd(1, 2)", true, "[funct rnd 1 2]"},
      {"x = 2", true, "[= x 2]"},
      {"log(0)", true, "[funct log 0]"},
      {"$x + 1", true, "[+ $x 1]"},
      {"abc", false, "[expr {abc}]"},
      {"a;b", false, ""},
      {"a\\b", false, "[expr {{a\\b}}]"},
      {"pow(2,)", false, "[funct pow 2 {}]"},
      {"$y = 1", false, ""},
      {"1 +", false, ""},
      {"1 2", false, ""},
      {"", false, ""},
  };
  for (const auto& c : cases) {
    std::string out;
    bool ok = expr_translate(&interp_, c.text, out, c.fold);
    EXPECT_EQ(ok, c.translation[0] != 0) << c.text;
    if (ok) {
      EXPECT_EQ(out, c.translation) << c.text;
    }
  }
  // Folding x = 2 must not assign x, and 1 / 0 cannot be folded, so that translation fails.
  EXPECT_EQ(orvelGetVar(&interp_, "x", -1), nullptr);
  std::string out;
  EXPECT_FALSE(expr_translate(&interp_, "1 / 0", out, true));
  // Without folding no interpreter is needed.
  ASSERT_TRUE(expr_translate(nullptr, "1 + 2 * $x", out, false));
  EXPECT_EQ(out, "[+ 1 [* 2 $x]]");
  EXPECT_FALSE(expr_translate(nullptr, std::string(3000, '-') + "1", out, false));
}

}  // namespace
