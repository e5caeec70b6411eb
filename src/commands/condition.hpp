// Conditions of the control-flow commands: scripts in command mode, infix
// expressions in expression mode (option expression), and the truth tests.
#pragma once

#include <cstdint>
#include <string>

#include "core/interp.hpp"

// Evaluates an infix expression (strictly left to right, as conditions read); the
// value also becomes the result.
ReturnCode orvel_eval_expression(Interp* i, const char* text, std::string& value);

enum class ConditionForm {
  Plain,    // the text as written
  Trimmed,  // expression mode: blanks and line breaks trimmed from both ends and line
            // breaks inside removed (the engine substitutes the text once itself)
};

// Evaluates a condition in the mode the expression setting selects and leaves its
// value in `value` and in the result. The code is the evaluation's code.
ReturnCode orvel_eval_condition(Interp* i, const char* text, std::string& value,
                                ConditionForm form = ConditionForm::Plain);

// orvel_eval_condition of argv[k] of the running command, whose compiled form is kept
// with the word from one run to the next.
ReturnCode orvel_eval_condition_word(Interp* i, char** argv, int k, std::string& value,
                                     ConditionForm form = ConditionForm::Plain);

// Truth of `if`: the text read as a double (C atof) is non-zero and not NaN.
bool orvel_truth_number(const std::string& value);
// Truth of `while` in command mode: false when empty or made only of 0 . + -.
bool orvel_truth_text(const std::string& value);
// The integer value of `for`, `do` and expression-mode `while`: a leading decimal
// integer (blanks and a sign allowed; no digits give 0).
int32_t orvel_condition_int(const std::string& value);
