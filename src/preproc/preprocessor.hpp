// The macro preprocessor: the text-to-text pass that runs over a whole script before evaluation.
#pragma once

#include <memory>
#include <string>
#include <string_view>

struct Interp;
class hash_table;

// What mpp_run returns besides a length >= 0.
enum MppStatus : int {
  MPP_OPEN_CONDITIONAL = -1,  // #if/#ifdef/#ifndef without #endif, or nested
  MPP_UNEXPECTED_ENDIF = -2,
  MPP_BAD_ESCAPE = -3,        // \x without a hexadecimal digit
  MPP_QUOTES = -4,            // odd number of double quotes
  MPP_BRACES = -5,
  MPP_BRACKETS = -6,
  MPP_PARENS = -7,
  MPP_EMPTY = -8,             // nothing left after the pass
  MPP_ERROR = -9,             // stopped at an error none of the above explains
  MPP_NO_TEXT = -10,
  MPP_EXIT = -12,             // stopped by #exit; callers run what came before it
};

// Makes the private interpreter in which #if and #exec texts run: a fresh
// interpreter with the full command set and the standard globals. The
// interpreter library cannot register the built-ins itself, so the programs
// supply this.
using MppInterpFactory = std::unique_ptr<Interp> (*)();

struct MppOptions {
  // Evaluate #if and #exec texts (file loaders); the calendar program keeps every branch.
  bool evaluate_conditions = false;
  // Null: the process-wide factory (mpp_set_interp_factory).
  MppInterpFactory make_interp = nullptr;
  // The script file being loaded, for #__FILE__; empty when there is none.
  std::string file_name;
  // CGI mode: the first message of the process is preceded by an HTTP header.
  bool cgi = false;
};

// Preprocesses *text in place. Returns the length of the result (0 for an empty
// input) or a negative MppStatus; failures print their messages to standard output.
// On a quote mismatch or a bad expression rewrite the text stays as given.
int mpp_run(std::string* text, const MppOptions& options);
int mpp_run(std::string& text, bool evaluate_conditions);

// The factory used when MppOptions names none; without any, #if and #exec texts
// cannot be evaluated and such a directive stops the pass with an error.
void mpp_set_interp_factory(MppInterpFactory factory);
// The host name the shell shows in its prompt, which #__HOST__ gives ("<unknown>" when empty).
void mpp_set_host_name(std::string_view name);

// Replaces every word of text (split at blanks, braces, brackets, parentheses, single
// quotes and ";") that names a macro by its value, one level deep, then drops one
// leading and one trailing double quote. Returns text.
std::string& mpp_expand_words(std::string& text, const hash_table& macros);

// The assertion switch: on at start, off after `#define ndebug`, on again after `#undef ndebug`.
extern bool orvel_assertions_enabled;
// The evaluator's record of the line where the last pass met "{*}" (0 when none).
extern long orvel_expand_operator_line;
