// Tests of the macro preprocessor as a text-to-text pass: directives, macros, comments,
// escapes, the balance checks with their messages and statuses, and the expr/calc rewrite.
#include "preproc/preprocessor.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/shared/app.hpp"
#include "core/interp.hpp"
#include "core/settings.hpp"

namespace {

// Marks a case whose status is the length of its expected text.
constexpr int kLength = 1000000;

// Everything one run of mpp_run produced: the status it returned, the script text it rewrote in
// place, and all the output it wrote to stdout during the run.
struct Outcome {
  int status = 0;
  std::string text;
  std::string printed;
};

// Handed to the pass through MppOptions::make_interp, so any interpreter the pass asks for is a
// newly created program interpreter owned by the returned unique_ptr.
std::unique_ptr<Interp> make_interp() {
  auto i = std::make_unique<Interp>();
  orvel_create_program_interp(i.get());
  return i;
}

// Copies the script into o.text because mpp_run rewrites the string it is given through the
// pointer. stdout is captured only around that call, so o.printed holds the pass's messages and
// nothing else.
Outcome preprocess(const std::string& script, bool evaluate = false, const std::string& file = "") {
  MppOptions options;
  options.evaluate_conditions = evaluate;
  options.make_interp = make_interp;
  options.file_name = file;
  Outcome o;
  o.text = script;
  testing::internal::CaptureStdout();
  o.status = mpp_run(&o.text, options);
  // Flushes C stdio before the capture ends; otherwise text that printf-style output still holds
  // in its buffer would be missed and show up in a later capture.
  std::fflush(stdout);
  o.printed = testing::internal::GetCapturedStdout();
  return o;
}

// One table row. The defaults ask for the common outcome: a status equal to the length of the
// expected text, and nothing printed. Any unexpected message therefore fails the row.
struct Case {
  const char* name;
  std::string script;
  std::string expected;  // the text after the pass
  int status = kLength;
  std::string printed = "";
};

// Runs every row with the same evaluate flag. Each row is checked on three counts (text, status,
// output) and tagged with its name. For example, {"value", "#define WIDTH 7\nputs WIDTH", "puts
// 7"} gives no status, so it expects 6, the length of "puts 7".
void check(const std::vector<Case>& cases, bool evaluate = false) {
  for (const Case& c : cases) {
    Outcome o = preprocess(c.script, evaluate);
    // Turns the kLength marker into the length of the expected text; any other status is compared
    // as written.
    int status = c.status == kLength ? static_cast<int>(c.expected.size()) : c.status;
    EXPECT_EQ(o.text, c.expected) << c.name;
    EXPECT_EQ(o.status, status) << c.name;
    EXPECT_EQ(o.printed, c.printed) << c.name;
  }
}

// Gives every case a live main interpreter (calc folding runs there) and keeps the
// process-wide switches the pass touches as they were.
class Preprocessor : public testing::Test {
 protected:
  // Saves the settings and the global interpreter pointer before main_ is created, so TearDown can
  // put back exactly what was there before the test.
  void SetUp() override {
    saved_ = orvel_settings;
    saved_global_ = _pglobal_interp;
    main_ = make_interp();
  }
  // The assertion flag is reset to true rather than restored from a saved copy, since cases that
  // define NDEBUG turn it off.
  void TearDown() override {
    orvel_settings = saved_;
    orvel_assertions_enabled = true;
    _pglobal_interp = saved_global_;
  }
  OrvelSettings saved_;
  Interp* saved_global_ = nullptr;
  // Lives for the whole test. It is destroyed with the fixture, after TearDown has already
  // restored the global pointer.
  std::unique_ptr<Interp> main_;
};

// A few rows show less obvious rules. A name after "$" is still replaced. "A B" stores 5 when B
// already existed but stores the word B when B came later, so #undef B changes only the second
// case. "#define E \"\"" defines nothing, so E stays. A word counts as whole only when bounded by
// blanks, brackets, braces, parentheses or ";".
TEST_F(Preprocessor, MacrosReplaceWholeWordsOutsideQuotes) {
  check({
      {"value", "#define WIDTH 7\nputs WIDTH", "puts 7"},
      {"inside quotes", "#define WIDTH 7\nputs \"WIDTH\"", "puts \"WIDTH\""},
      {"after a dollar", "#define WIDTH 7\nputs $WIDTH", "puts $7"},
      {"longer words stay", "#define WIDTH 7\nputs setWIDTH WIDTHS _WIDTH WIDTH_ 1WIDTH", "puts setWIDTH WIDTHS _WIDTH WIDTH_ 1WIDTH"},
      {"x inside max", "#define x 5\nputs max x x1 (x) x;y [x] {x}", "puts max 5 x1 (5) 5;y [5] {5}"},
      {"built-in booleans", "puts True False isTrue Falsehood", "puts 1 0 isTrue Falsehood"},
      {"a name with a dot", "#define a.b 9\nputs a.b a", "puts 9 a"},
      {"value chain, target defined later", "#define A B\n#define B 5\nputs A", "puts 5"},
      {"value chain, target defined first", "#define B 5\n#define A B\nputs A", "puts 5"},
      {"stored value when B came first", "#define B 5\n#define A B\n#undef B\nputs A", "puts 5"},
      {"stored value when B came later", "#define A B\n#define B 5\n#undef B\nputs A", "puts B"},
      {"empty value means 1", "#define EMPTY\nputs EMPTY", "puts 1"},
      {"trailing comment", "#define X 5 # five\nputs X", "puts 5"},
      {"escaped hash stays", "#define X a\\#b\nputs X", "puts a\\#b"},
      {"quoted value", "#define G \"hello world\"\nputs G", "puts hello world"},
      {"quoted value with escaped quotes", "#define G \"a \\\"b\\\" c\"\nputs G", "puts a \"b\" c"},
      {"empty quotes give no text", "#define E \"\"\nputs E", "puts E"},
      {"quoted value continued", "#define G \"a\\\nb\"\nputs G", "puts ab"},
      {"value naming macros", "#define W 7\n#define L {W W}\nputs L", "puts {7 7}"},
      {"__LINE__", "puts a\nputs __LINE__", "puts a\nputs 2"},
      {"undef", "#define W 7\n#undef W -nocomplain\nputs W", "puts W"},
      {"undef of a missing name", "#undef nothing -nocomplain\nputs a", "puts a"},
      {"redefine", "#define W 7\n#define W 8\nputs W", "puts 8"},
  });
}

TEST_F(Preprocessor, CommentsAndBlankRuns) {
  check({
      {"trailing comment", "set a 1 # trailing\nputs b", "set a 1\r\nputs b"},
      {"hash inside a word", "puts a#b\nputs c", "puts a\r\nputs c"},
      {"comment lines vanish", "# one\n## two\nputs a\n  # three\nputs b", "puts a\nputs b"},
      {"space before if makes a comment", "# if 1\nputs a", "puts a"},
      {"hash in quotes", "puts \"#x\" # c\nputs b", "puts \"#x\"\r\nputs b"},
      {"block comment", "puts a /* one\ntwo */ b\nputs __LINE__", "puts a  b\nputs 3"},
      {"block comment never ends", "puts a /* to the end\nputs b", "puts a"},
      {"block comment in quotes", "puts \"/* x */\"", "puts \"/* x */\""},
      {"trailing blanks", "puts a   \t\nputs b", "puts a\nputs b"},
      {"runs of line feeds", "a\n\n\nb", "a\nb"},
      {"CR LF empty lines stay", "a\r\n\r\n\r\nb", "a\r\n\r\n\r\nb"},
      {"ends trimmed", "\n\n  puts a \n\n", "puts a"},
      {"line join", "puts a\\\nb", "puts ab"},
      {"line join eats empty lines", "puts a \\\r\n\r\n  b", "puts a   b"},
      {"other hash word", "puts a\n#pragma once\nputs b", "puts a\nputs b"},
      {"#undef line of the calendar", "option echo on\r\n#undef calendar -nocomplain\r\n# c\r\nif 1 {}\r\n",
       "option echo on\r\nif 1 {}"},
  });
}

// #__FILE__ puts a backslash before each square bracket of the file name. A missing file name
// gives "<unknown>". The line after a line holding a #__ name ends in "\r\n".
TEST_F(Preprocessor, BuiltInNames) {
  Outcome o = preprocess("puts #__LINE__ rest\nputs #__FILE__ x\nputs #__HOST__\n", false, "dir/a[1].tcl");
  EXPECT_EQ(o.text, "puts 1\r\nputs dir/a\\[1\\].tcl x\nputs <unknown>");
  // Only the exact-case names keep the blanks before them.
  o = preprocess("puts #__file__", false, "");
  // The lowercase spelling still expands, but the blank before it is lost.
  EXPECT_EQ(o.text, "puts<unknown>");
  o = preprocess("#define F #__LINE__\n\n\nputs F");
  EXPECT_EQ(o.text, "puts 1");
  o = preprocess("#define H #__HOST__\nputs H");
  EXPECT_EQ(o.text, "puts H");  // no host name: the macro is not defined
  // Date and time vary from run to run, so only the shape is checked. There must be an eight-digit
  // date starting with "20", a space at index 13, and colons at 16 and 19.
  o = preprocess("puts #__DATE__ #__TIME__");
  ASSERT_EQ(o.text.size(), std::string("puts 20240101 12:00:00").size()) << o.text;
  EXPECT_EQ(o.text.substr(0, 5), "puts ");
  EXPECT_EQ(o.text.substr(5, 2), "20");
  EXPECT_EQ(o.text[13], ' ');
  EXPECT_EQ(o.text[16], ':');
  EXPECT_EQ(o.text[19], ':');
}

// Without evaluation, "#if" and "#endif" lines are simply removed and the body kept. Inside a
// skipped branch nothing is balance-checked or defined. "#else" is found even inside a word, as
// "x#elsewhere" shows, so that case takes the second branch.
TEST_F(Preprocessor, Conditionals) {
  check({
      {"ifdef missing takes else", "#ifdef NOPE\nputs a\n#else\nputs b\n#endif\nputs c", "puts b\nputs c"},
      {"ifdef present", "#define YES\n#ifdef YES\nputs a\n#else\nputs b\n#endif", "puts a"},
      {"ifndef", "#ifndef NOPE\nputs a\n#endif", "puts a"},
      {"ifndef present", "#define YES\n#ifndef YES\nputs a\n#endif\nputs b", "puts b"},
      {"directives in any case", "#IFDEF X\nputs a\n#ELSE\nputs b\n#ENDIF", "puts b"},
      {"#if kept without evaluation", "#if 0\nputs a\n#endif\nputs b", "puts a\nputs b"},
      {"skipped text is not checked", "#ifdef NOPE\nputs {a\n#endif\nputs b", "puts b"},
      {"skipped macros are not defined", "#ifdef NOPE\n#define W 7\n#endif\nputs W", "puts W"},
      {"#else anywhere outside quotes", "#ifdef NOPE\nputs a\nputs x#elsewhere\nputs b\n#endif", "puts b"},
  });
}

// Nesting is refused with status -1, and the whole text is cleared. A lone #endif gives -2 but
// keeps the text before it.
TEST_F(Preprocessor, ConditionalFailures) {
  check({
      {"nested ifdef", "#define A\n#ifdef A\n#ifdef B\n#endif\n#endif\n", "", -1,
       "Preprocessor error near line 4\n"
       "Error: #if(def) without matching #endif, or nested #if(def) near line: 4\n"
       "       Did you intend a macro '#if' or the comment '# if' ?\n"},
      {"missing endif", "#ifdef A\nputs a\n", "", -1,
       "Error: #if(def) without matching #endif, or nested #if(def) near line: 1\n"
       "       Did you intend a macro '#if' or the comment '# if' ?\n"},
      {"endif alone", "puts a\n#endif\nputs b\n", "puts a", -2,
       "Preprocessor error near line 2\nError: Unexpected #endif near line: 2\n"},
  });
}

// Octal escapes wrap into a byte. For example, \501 is 321, and 321 - 256 = 65 gives "A", followed
// by the literal "1". \0 becomes "?". \x22 and \x00 are left written out. A bad hex escape gives
// -3 and cuts the text right after the opening quote.
TEST_F(Preprocessor, Escapes) {
  check({
      {"tab", "puts \"a\\tb\"", "puts \"a\tb\""},
      {"hex", "puts \"\\x41\" \\x42", "puts \"A\" B"},
      {"hex quote and NUL stay written", "puts \"\\x22\\x00\"", "puts \"\\x22\\x00\""},
      {"octal", "puts \"\\101\\0\\5011\"", "puts \"A?A1\""},
      {"controls", "puts \\r\\n\\a\\b\\f\\v", std::string("puts \r\n\a\b\f\v")},
      {"quote and backslash pairs", "puts \"a\\\"b\\\\\"", "puts \"a\\\"b\\\\\""},
      {"other characters keep the backslash", "puts \\$a \\q", "puts \\$a \\q"},
      {"\\x at the very end", "puts \\x", "puts \\x"},
      {"bad hex", "puts \"\\xg\"\nputs b", "puts \"", -3,
       "Error: Invalid Hex or Octal escape sequence near line 1\n"},
  });
}

// With escape processing off, every backslash pair is copied unchanged, and even the bad "\xg"
// raises no error.
TEST_F(Preprocessor, EscapesOff) {
  orvel_settings.escape = false;
  check({
      {"pairs copied", "puts \"a\\tb\\x41\\\"\" \\xg", "puts \"a\\tb\\x41\\\"\" \\xg"},
  });
}

// Each failure has its own status: quotes -4, braces -5, square brackets -6, parentheses -7.
// Brackets inside quotes are not counted. A text reduced to nothing gives -8, while an input that
// was empty to begin with gives 0. On a failure the text is either cut after the offending line or
// kept whole, depending on the check.
TEST_F(Preprocessor, BalanceChecks) {
  check({
      {"open brace", "set x 1\nproc f {} {\nputs a\n}\nif 1 {\n", "set x 1\nproc f {} {\nputs a\n}\nif 1 {", -5,
       "Error: 1 too many { braces\nError: Open brace started at line 5, last closing brace at 4\n"},
      {"closing brace without opening", "puts a}\nputs b", "puts a}", -5,
       "Preprocessor error near line 1\nError: Near line 1\nError: 1 too many } braces\n"
       "Error: Open brace started at line 1, last closing brace at 1\n"},
      {"extra bracket", "puts a]\nputs b\n", "puts a]\nputs b", -6,
       "Error: 1 too many ']' brackets. Missing '[' bracket(s) near line 1\n"},
      {"missing bracket", "puts a\nputs [b\n", "puts a\nputs [b", -6,
       "Error: 1 too many '[' brackets. Missing ']' bracket(s) near line 2\n"},
      {"parenthesis", "puts (a\n", "puts (a", -7, "Error: 1 too many ( brackets\n"},
      {"brackets in quotes do not count", "puts \"{[(\"", "puts \"{[(\""},
      {"odd quotes", "puts \"a", "puts \"a", -4, "Error: Mismatched double quotes (1)\n"},
      {"quoted value never closed", "#define Q \"abc\nputs Q\nputs b\n", "#define Q \"abc\nputs Q\nputs b\n", -4,
       "Error: Quote mismatch near line 2 (Count:1)\n"
       "       Check \\\\path escapes, \\\" combinations and mismatched \"quotes\n"
       "Preprocessor error near line 2\nError: Mismatched double quotes (1)\n"},
      {"only comments and directives", "# c1\n/* c2 */\n#define X 1\n", "", -8},
      {"blanks only", " \n\t\n", "", -8},
      {"empty input", "", "", 0},
  });
}

// #exit before more text gives -12 and keeps only what came before it. As the last line, it is
// just removed and the status is the usual length. #echo expands macros, escapes and __LINE__
// (which counts blank lines) and prints one line.
TEST_F(Preprocessor, ExitAndEcho) {
  check({
      {"exit in the middle", "puts a\n#exit\nputs b\n", "puts a", -12},
      {"exit at the end", "puts a\n#exit", "puts a"},
      {"echo", "#define W 7\n#echo width W\nputs a", "puts a", kLength, "width 7\n"},
      {"echo escapes and quotes", "#echo \"a\\tb\"\r\n#echo\r\nputs a", "puts a", kLength, "a\tb\n\n"},
      {"echo line", "\n\n#echo __LINE__ # note\nputs a", "puts a", kLength, "3\n"},
      {"echo with open comment", "puts x\n#echo a /* b\nputs a", "puts x", -9,
       "Error: Mismatched /* ... */ comment\nPreprocessor error near line 2\nUnhandled error near line 2\n"},
      {"nothing before the error", "#echo a /* b\nputs a", "", -8,
       "Error: Mismatched /* ... */ comment\nPreprocessor error near line 1\n"},
  });
}

// The listing follows table buckets, not definition order: names are padded to 15 columns, then a
// tab and the stored value. WIDTH, defined before X, comes first in the bucket they share.
TEST_F(Preprocessor, Deflist) {
  // Buckets of 250 (MD5 fold): False 123, True 180, WIDTH 215, X 215, __LINE__ 216, HEIGHT 244.
  check({
      {"table order", "#define WIDTH 7\n#define HEIGHT 3\n#define X 1\n#deflist\nputs a", "puts a", kLength,
       "MPP deflist:\n------------\n"
       "False          \t0\n"
       "True           \t1\n"
       "WIDTH          \t7\n"
       "X              \t1\n"
       "__LINE__       \t0\n"
       "HEIGHT         \t3\n"
       "\n"},
  });
}

// Both runs share one options object. The CGI header and the opening "<pre>" appear only before
// the first message, not again for the second run.
TEST_F(Preprocessor, CgiHeaderComesOnceBeforeTheFirstMessage) {
  MppOptions options;
  options.cgi = true;
  std::string text = "puts a]";
  testing::internal::CaptureStdout();
  EXPECT_EQ(mpp_run(&text, options), -6);
  text = "puts (a";
  EXPECT_EQ(mpp_run(&text, options), -7);
  std::fflush(stdout);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "Content-type: text/html\r\n\r\n<font color=\"grey\"><pre>"
            "Error: 1 too many ']' brackets. Missing '[' bracket(s) near line 1\n"
            "Error: 1 too many ( brackets\n");
}

// A null text pointer is refused with -10.
TEST_F(Preprocessor, NoText) {
  MppOptions options;
  EXPECT_EQ(mpp_run(nullptr, options), -10);
}

// Defining NDEBUG turns assertions off. The lowercase #undef still matches the name and turns them
// back on.
TEST_F(Preprocessor, AssertionSwitch) {
  preprocess("#define NDEBUG\nputs a");
  EXPECT_FALSE(orvel_assertions_enabled);
  preprocess("#undef ndebug\nputs a");
  EXPECT_TRUE(orvel_assertions_enabled);
}

// The flag records the line of a {*} operator. An operator at the very start of the text, or one
// preceded by a backslash, leaves it 0, the same as no operator at all.
TEST_F(Preprocessor, ExpansionOperatorLine) {
  preprocess("set a {1 2}\nputs {*}$a\n");
  EXPECT_EQ(orvel_expand_operator_line, 2);
  preprocess(" puts {*}$a\n");
  EXPECT_EQ(orvel_expand_operator_line, 1);
  preprocess("{*}$a\n");
  EXPECT_EQ(orvel_expand_operator_line, 0);
  preprocess("puts a\n");
  EXPECT_EQ(orvel_expand_operator_line, 0);
  preprocess("puts a \\{*}\n");
  EXPECT_EQ(orvel_expand_operator_line, 0);
}

// Conditions are evaluated here. Macros are replaced inside the expression first, so LIMIT makes
// it {> 3 4}, which is false. An empty result keeps the body. The failing row's message shows that
// autoexec is off while the pass runs.
TEST_F(Preprocessor, EvaluatedConditions) {
  orvel_settings.autoexec = true;
  check(
      {
          {"#if 0", "#if 0\nputs a\n#endif\nputs b", "puts b"},
          {"#if 1", "#if 1\nputs a\n#else\nputs b\n#endif", "puts a"},
          {"#exec then #if", "#exec set x 5\n#if [== $x 5]\nputs yes\n#else\nputs no\n#endif", "puts yes"},
          {"macros in #if", "#define LIMIT 3\n#if {> LIMIT 4}\nputs big\n#endif\nputs b", "puts b"},
          {"empty result keeps", "#if {set y {}}\nputs a\n#endif", "puts a"},
          {"failing #if", "#if nosuchcommand\nputs a\n#endif\n", "", -1,
           "eval: Command or proc 'nosuchcommand' was not found (autoexec is OFF) \n"
           "Error: Error in #if or #exec macro expression 'nosuchcommand'\n"
           "Preprocessor error near line 1\n"
           "Error: #if(def) without matching #endif, or nested #if(def) near line: 1\n"
           "       Did you intend a macro '#if' or the comment '# if' ?\n"},
          {"open comment in #exec", "puts a\n#exec set x 1 /* y\nputs b", "puts a", -9,
           "Error: Mismatched /* ... */ comment found\nPreprocessor error near line 2\n"
           "Unhandled error near line 2\n"},
      },
      true);
  EXPECT_TRUE(orvel_settings.autoexec);  // switched off only during the pass
}

// calc is rewritten into prefix commands, nesting parenthesised parts, and constant expressions
// are folded to their value: 1 + 2 * 3 gives [7]. Empty calc becomes expr {}. Rows with -explain,
// unbraced expr or only a look-alike keyword are left alone.
TEST_F(Preprocessor, ExpressionRewrite) {
  check({
      {"calc in command form", "set b [calc {$a + 1}]", "set b [+ $a 1]"},
      {"nested operators", "set b [calc $a * ($b - 1)]", "set b [* $a [- $b 1]]"},
      {"empty expr", "puts [expr {}]", "puts [expr {}]"},
      {"empty calc", "puts [calc \"\"] [calc {}]", "puts [expr {}] [expr {}]"},
      {"constants folded", "puts [calc 1 + 2 * 3]", "puts [7]"},
      {"explain stays", "puts [calc {$a + 1} -explain]", "puts [calc {$a + 1} -explain]"},
      {"unbraced expr stays", "puts [expr $a + 1]", "puts [expr $a + 1]"},
      {"no keyword", "puts [exprx 1] {calcium 2}", "puts [exprx 1] {calcium 2}"},
  });
  // A braced expr is rewritten too. Only the edges of the result are checked.
  Outcome o = preprocess("puts [expr {$a + 1}]");
  EXPECT_EQ(o.text.substr(0, 12), "puts [expr {") << o.text;
  EXPECT_EQ(o.text.substr(o.text.size() - 2), "}]") << o.text;
  // The message expected in the next row is the one printed with verbose off.
  orvel_settings.verbose = false;
  check({
      {"calc that does not translate", "set a 1\nputs [calc {1 +}]", "set a 1\nputs [calc {1 +}]", -9,
       "Bad preprocessor expression at line 2, near 'calc {1 +}]'\n"
       "Preprocessor error near line 2\nUnhandled error near line 2\n"},
  });
}

// Random and cut-off directive texts must never crash the pass or read past the text.
TEST_F(Preprocessor, FuzzedDirectivesDoNotCrash) {
  // Fragments of every directive, built-in name, escape, bracket, comment and expression form. The
  // last piece is a real NUL character, so random texts can hold embedded zeros.
  const std::vector<std::string> pieces = {
      "#define ", "#undef ", "#ifdef ", "#ifndef ", "#if ", "#exec ", "#echo ", "#exit", "#deflist",
      "#else", "#endif", "#__LINE__", "#__FILE__", "#__DATE__", "#__USER__", "#__HOST__", "# ", "##",
      "W", "x", "True", "__LINE__", " ", "\t", "\n", "\r\n", "\"", "\\", "\\x", "\\x4", "\\7", "\\\n",
      "{", "}", "[", "]", "(", ")", "{*}", "/*", "*/", "[expr ", "[calc ", "{expr ", "$", "-", "+",
      "1", "0", "*", ":", "?", ";", "'", "\\\"", "\"\"", "-explain", "puts ", "set a ", std::string(1, '\0')};
  // A fixed seed makes each run draw the same texts, so a failure can be reproduced.
  std::mt19937 gen(20240601);
  orvel_settings.verbose = false;
  // Each round joins 0 to 39 random pieces.
  for (int round = 0; round < 3000; round++) {
    std::string text;
    int count = static_cast<int>(gen() % 40);
    for (int k = 0; k < count; k++) text += pieces[gen() % pieces.size()];
    Outcome o = preprocess(text);
    // Any status from -12 upward except -11 is accepted.
    EXPECT_TRUE(o.status >= -12 && o.status != -11) << o.status;
    // A success status must still equal the length of the rewritten text.
    if (o.status >= 0) {
      EXPECT_EQ(static_cast<size_t>(o.status), o.text.size());
    }
  }
  // Raw bytes of any value, with lengths from 0 to 199.
  for (int round = 0; round < 1000; round++) {
    std::string text(gen() % 200, '\0');
    for (char& c : text) c = static_cast<char>(gen() % 256);
    Outcome o = preprocess(text);
    EXPECT_TRUE(o.status >= -12 && o.status != -11) << o.status;
  }
  // One script using most directive forms, so that every prefix below ends somewhere inside a
  // directive, quote, escape or comment.
  const std::string script =
      "#define W \"a b\"\n#define X 5 # c\n#ifdef W\nputs W\n#else\nputs X\n#endif\n"
      "#echo \"x\\ty\" __LINE__\n#if 1\nset a [calc {$b + 2}]\n#endif\nputs \"\\x41\\101\" /* c */\n"
      "#deflist\n#exit\nputs b\n";
  // Cuts run from the empty prefix to the whole script. Only the status range is checked, since
  // the text a cut leaves varies.
  for (size_t cut = 0; cut <= script.size(); cut++) {
    Outcome o = preprocess(script.substr(0, cut));
    EXPECT_TRUE(o.status >= -12) << cut;
  }
  orvel_assertions_enabled = true;
}

}  // namespace
