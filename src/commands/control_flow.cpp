// Control flow: conditions, if, the loops, switch, on, break and continue, goto and
// goto_block, sub and gosub, halt and resume, die, exit, stop, the waits and `.`.
#include "commands/condition.hpp"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/interp.hpp"
#include "core/output.hpp"
#include "core/settings.hpp"
#include "lang/number.hpp"
#include "numeric/expr.hpp"
#include "platform/platform.hpp"
#include "support/stack.hpp"
#include "lang/list_model.hpp"
#include "lang/wildcard.hpp"

// ---- Conditions ----

ReturnCode orvel_eval_expression(Interp* i, const char* text, std::string& value) {
  // The result is set only on success; on failure it keeps whatever expr_condition left there.
  ReturnCode rc = expr_condition(i, text, value);
  if (rc == ORVEL_OK) orvel_set_result(i, value);
  return rc;
}

// Expression-mode preparation of an `if` condition: blanks and line breaks trimmed
// from both ends, line breaks inside removed.
static std::string strip_line_breaks(const char* text) {
  // Example: " a\n+ b \r\n" has b=1 and e=5, so the slice is "a\n+ b" and the output is "a+ b". An
  // all-blank text gives an empty string.
  std::string_view s(text);
  size_t b = s.find_first_not_of(" \t\r\n");
  if (b == std::string_view::npos) return {};
  size_t e = s.find_last_not_of(" \t\r\n");
  std::string out;
  for (char c : s.substr(b, e - b + 1))
    if (c != '\r' && c != '\n') out += c;
  return out;
}

namespace {
// What a condition gave: its text, or, when it left an integer kept as one (the
// usual [expr …]), that integer, whose decimal text it stands for.
struct ConditionValue {
  // Filled only while exact is false, or once written() has produced it.
  std::string text;
  bool exact = false;
  int64_t num = 0;
  void take_result(Interp* i) {
    // When the result already holds an integer, text is not filled, which saves a conversion to
    // text for the truth tests.
    exact = exact_plain_integer(i->result, num);
    if (!exact) text = orvel_result(i);
  }
  // The text, written out when the condition left an integer.
  std::string& written() {
    // The integer is turned into text once, and exact is cleared so later calls return the same
    // string. 24 bytes hold any int64 with its sign and the terminating NUL.
    if (exact) {
      char buf[24];
      text.assign(format_int(buf, num));
      exact = false;
    }
    return text;
  }
  // The decimal text of a non-zero integer reads as non-zero by every reading below.
  bool truth_number() { return exact ? num != 0 : orvel_truth_number(text); }
  bool truth_text() { return exact ? num != 0 : orvel_truth_text(text); }
  int32_t as_int() {
    // The cast keeps only the low 32 bits. For example, 4294967296 gives 0, so a loop reads it as
    // false even though truth_number reads it as true.
    return exact ? static_cast<int32_t>(static_cast<uint32_t>(num)) : orvel_condition_int(text);
  }
};
}  // namespace

// A condition in command mode: the script's result. An empty condition is an empty
// value, not the previous command's result.
template <class Run>
static ReturnCode command_condition(Interp* i, ConditionValue& value, Run run) {
  // The result is cleared first so that an empty script yields an empty value.
  orvel_set_result(i, "");
  ReturnCode rc = run();
  value.take_result(i);
  return rc;
}

// The condition in expression mode.
static ReturnCode expression_condition(Interp* i, const char* text, std::string& value, ConditionForm form) {
  // The Plain form passes the text to the engine unchanged. Only the Trimmed form goes through
  // strip_line_breaks.
  if (form == ConditionForm::Plain) return orvel_eval_expression(i, text, value);
  std::string prepared = strip_line_breaks(text);
  // A condition that is blank after trimming gives an empty value and an empty result with OK,
  // without calling the expression engine.
  if (prepared.empty()) {
    orvel_set_result(i, "");
    value.clear();
    return ORVEL_OK;
  }
  // The expression engine substitutes $ references and brackets itself, exactly
  // once; substituting here first would read variable values as expression text.
  return orvel_eval_expression(i, prepared.c_str(), value);
}

ReturnCode orvel_eval_condition(Interp* i, const char* text, std::string& value, ConditionForm form) {
  // The expression setting is read on every call, so switching it between two calls switches the
  // mode.
  if (orvel_settings.expression) return expression_condition(i, text, value, form);
  ConditionValue got;
  // The text is prepared anew on each call. The word form below instead reuses the compiled form
  // kept with the word.
  ReturnCode rc = command_condition(i, got, [&] { return orvel_eval_prepared(i, orvel_prepare(text)); });
  value = std::move(got.written());
  return rc;
}

// orvel_eval_condition of argv[k] into a ConditionValue.
static ReturnCode condition_word(Interp* i, char** argv, int k, ConditionValue& value,
                                 ConditionForm form = ConditionForm::Plain) {
  if (orvel_settings.expression) {
    // exact is reset because the expression path fills only text, and a ConditionValue reused
    // across loop turns may still hold an integer from command mode.
    value.exact = false;
    return expression_condition(i, argv[k], value.text, form);
  }
  return command_condition(i, value, [&] { return orvel_eval_word(i, argv, k); });
}

ReturnCode orvel_eval_condition_word(Interp* i, char** argv, int k, std::string& value, ConditionForm form) {
  ConditionValue got;
  ReturnCode rc = condition_word(i, argv, k, got, form);
  value = std::move(got.written());
  return rc;
}

// orvel_eval_condition for a condition that loops test again and again; in
// command mode the script is run from its prepared form.
static ReturnCode eval_condition(Interp* i, const PreparedScript& prepared, const char* text, ConditionValue& value) {
  if (orvel_settings.expression) {
    // Reset for the same reason: value persists across iterations of while and for, and the mode
    // can change between them.
    value.exact = false;
    return expression_condition(i, text, value.text, ConditionForm::Plain);
  }
  return command_condition(i, value, [&] { return orvel_eval_prepared(i, prepared); });
}

bool orvel_truth_number(const std::string& value) {
  // A short plain integer (no wrapping at 18 digits) is true when it is not zero,
  // as its double is.
  int64_t n = 0;
  // Eighteen characters always fit in int64. "007" reads as 7 and is true, while "0.0" fails the
  // plain read and goes to read_double, giving 0 and false.
  if (value.size() <= 18 && read_plain_integer(value, n)) return n != 0;
  double d = read_double(value.c_str());
  return d != 0.0 && !std::isnan(d);
}

bool orvel_truth_text(const std::string& value) {
  // "" and "-0.0" are false, and "abc" is true. " 0" is also true, because a blank is not in the
  // set.
  return value.find_first_not_of("0.+-") != std::string::npos;
}

int32_t orvel_condition_int(const std::string& value) { return read_int32_decimal(value.c_str()); }


// RETURN, BREAK, CONTINUE and GOTO are not stop codes, so callers treat them separately.
static bool is_stop_code(ReturnCode rc) { return rc == ORVEL_ERROR || rc == ORVEL_EXIT || rc == ORVEL_STOP; }

// Loop bodies: true to go on with the loop; otherwise *rc is what the loop returns
// (0 after break).
static bool loop_continues(ReturnCode body, ReturnCode* rc) {
  // GOTO and RETURN end the loop and are passed out unchanged.
  if (body == ORVEL_OK || body == ORVEL_CONTINUE) return true;
  *rc = body == ORVEL_BREAK ? ORVEL_OK : body;
  return false;
}

// ---- if ----

static ReturnCode test_if(Interp* i, char** argv, int k, ConditionForm form, bool& truth) {
  ConditionValue value;
  ReturnCode rc = condition_word(i, argv, k, value, form);
  // A failing condition counts as false, and its code is still returned so the caller stops.
  truth = rc == ORVEL_OK && value.truth_number();
  return rc;
}

// if cond body ?elseif cond body ...? ?else body?
static ReturnCode orvelCommandIf(Interp* i, int argc, char** argv, void*) {
  // Word counts of 4 and 7 are refused outright. Other malformed shapes are caught while the
  // elseif chain is walked.
  if (argc < 3 || argc == 4 || argc == 7) return orvelArityError(i, argc, argv);
  bool truth = false;
  // Only the first condition is trimmed; elseif conditions are evaluated as written.
  ReturnCode rc = test_if(i, argv, 1, ConditionForm::Trimmed, truth);
  if (rc != ORVEL_OK) return rc;
  if (truth) return orvel_eval_word(i, argv, 2);
  if (argc == 3) return ORVEL_OK;
  // The loop runs while a full elseif, condition and body triple fits. A non-elseif word there is
  // printed as an error rather than reported.
  for (int k = 3; k + 2 < argc; k += 3) {
    if (!orvel_iequals(argv[k], "elseif")) {
      char buf[256];
      std::snprintf(buf, sizeof buf, "%s: expected 'elseif' / 'else': found '%.100s' as arg %i...\r\n", argv[0],
                    argv[k], k);
      orvel_print(buf);
      return ORVEL_ERROR;
    }
    rc = test_if(i, argv, k + 1, ConditionForm::Plain, truth);
    if (rc != ORVEL_OK) return rc;
    if (truth) return orvel_eval_word(i, argv, k + 2);
  }
  // The remaining pair is the else branch when its first word is "else", compared without case.
  if (orvel_iequals(argv[argc - 2], "else")) return orvel_eval_word(i, argv, argc - 1);
  return ORVEL_OK;
}

// ---- while, for, do ----

// while cond body
static ReturnCode orvelCommandWhile(Interp* i, int, char** argv, void*) {
  ConditionValue value;
  // Both words are prepared once, before the first test.
  PreparedScript cond = orvel_prepare_word(i, argv, 1);
  PreparedScript body = orvel_prepare_word(i, argv, 2);
  while (true) {
    // The bracket code is cleared before each test so a value left by an earlier turn cannot end
    // the loop. A code of 1 set during the test ends it.
    if (orvel_settings.expression) i->last_bracket_code = 0;
    ReturnCode rc = eval_condition(i, cond, argv[1], value);
    if (is_stop_code(rc)) return rc;
    if (orvel_settings.expression) {
      // Expression mode uses the leading integer, so "0.5" reads as 0 and ends the loop, while
      // "2.5" reads as 2 and continues.
      if (i->last_bracket_code == 1 || value.as_int() == 0) return ORVEL_OK;
    } else if (!value.truth_text()) {
      return ORVEL_OK;
    }
    if (!loop_continues(orvel_eval_prepared(i, body), &rc)) return rc;
  }
}

// for init cond next body  (the body runs before the first test)
static ReturnCode orvelCommandFor(Interp* i, int, char** argv, void*) {
  // An empty condition is replaced by "1", so only the body or the next script can end the loop.
  const char* cond = argv[2][0] ? argv[2] : "1";
  // The init script's own code is discarded; any failure there becomes ERROR after the message.
  if (orvel_eval_word(i, argv, 1) != ORVEL_OK) {
    orvelReport(i, "for: Failed to initialise for {%s}\n", argv[1]);
    return ORVEL_ERROR;
  }
  ConditionValue value;
  PreparedScript body = orvel_prepare_word(i, argv, 4);
  PreparedScript next = orvel_prepare_word(i, argv, 3);
  PreparedScript test = argv[2][0] ? orvel_prepare_word(i, argv, 2) : orvel_prepare(cond);
  while (true) {
    ReturnCode rc;
    if (!loop_continues(orvel_eval_prepared(i, body), &rc)) return rc;
    // Any non-OK code from the next script becomes ERROR, including break.
    if (orvel_eval_prepared(i, next) != ORVEL_OK) return ORVEL_ERROR;
    rc = eval_condition(i, test, cond, value);
    // Any non-OK condition code is passed out, not only the stop codes that end while.
    if (rc != ORVEL_OK) return rc;
    if (value.as_int() == 0) return ORVEL_OK;
  }
}

// do body ?while|until? cond  or  do while|until cond body
static ReturnCode orvelCommandDo(Interp* i, int argc, char** argv, void*) {
  int body;
  int cond;
  bool until;
  // Both `do while c b` and `do until c b` put the condition in argv[2] and the body in argv[3].
  // In the trailing form, only an exact lowercase "until" selects until; any other middle word
  // means while.
  if (argc >= 4 && (orvel_iequals(argv[1], "while") || orvel_iequals(argv[1], "until"))) {
    until = orvel_iequals(argv[1], "until");
    cond = 2;
    body = 3;
  } else {
    body = 1;
    until = argc >= 4 && std::strcmp(argv[2], "until") == 0;
    cond = argc >= 4 ? 3 : 2;
  }
  ConditionValue value;
  while (true) {
    ReturnCode rc = orvel_eval_word(i, argv, body);
    // A continue from the body runs the body again without testing the condition.
    if (rc == ORVEL_CONTINUE) continue;
    if (rc == ORVEL_RETURN || is_stop_code(rc)) return rc;
    // BREAK and GOTO end the loop with result "1" and OK. The GOTO code is not passed out.
    if (rc == ORVEL_BREAK || rc == ORVEL_GOTO) break;
    rc = condition_word(i, argv, cond, value);
    if (is_stop_code(rc)) {
      // On a stop code the result is overwritten with "0" before the code is returned.
      orvel_set_result(i, "0");
      return rc;
    }
    bool nonzero = value.as_int() != 0;
    // A while loop ends when the value is zero, and an until loop ends when it is non-zero.
    if (nonzero == until) break;
    // This is reached only when the condition says go on. A RETURN, BREAK or GOTO code from the
    // condition still ends the loop normally.
    if (rc == ORVEL_RETURN || rc == ORVEL_BREAK || rc == ORVEL_GOTO) break;
  }
  orvel_set_result(i, "1");
  return ORVEL_OK;
}

// ---- foreach ----

// foreach varlist list ?varlist list ...? body   (a last word "-tail" runs no body:
// the variables are left holding the last values)
static ReturnCode orvelCommandForeach(Interp* i, int argc, char** argv, void*) {
  // This counts the words between the command name and the body. For example, `foreach a {1 2} b
  // {3} body` has argc 6, leaving 4 words, which is even.
  if ((argc - 2) % 2 != 0) {
    char buf[200];
    std::snprintf(buf, sizeof buf, "%s requires matching pairs of lvalue and rvalue (%i found)\n", argv[0], argc - 2);
    orvel_print(buf);
    return ORVEL_ERROR;
  }
  struct Pair {
    std::vector<std::string> vars;
    std::shared_ptr<const ListReading> values;  // one block, not a string per element
    std::vector<VarLookupCache> found;  // where each loop variable was found last
  };
  std::vector<Pair> pairs;
  size_t longest = 0, most_vars = 0, iterations = 0;
  for (int k = 1; k + 1 < argc; k += 2) {
    // When the word has a kept value, its list reading is reused; otherwise argv's text is parsed.
    const Value* word = orvel_word_value(i, argv, k + 1);
    std::shared_ptr<const ListReading> values;
    if (word) {
      values = list_reading(*word);
    } else {
      auto made = std::make_shared<ListReading>();
      made->elements = list_parse_packed(argv[k + 1]);
      values = std::move(made);
    }
    Pair p{list_parse(argv[k]), std::move(values), {}};
    p.found.resize(p.vars.size());
    longest = std::max(longest, p.values->elements.size());
    most_vars = std::max(most_vars, p.vars.size());
    // The count follows the longest list and the widest varlist seen so far.
    if (most_vars > 0) iterations = std::max(iterations, (longest + most_vars - 1) / most_vars);
    pairs.push_back(std::move(p));
  }
  const char* body_text = argv[argc - 1];
  // With -tail the assignments still run for every iteration, but no body is prepared or run.
  bool tail = std::strcmp(body_text, "-tail") == 0;
  PreparedScript body;
  if (!tail) body = orvel_prepare_word(i, argv, argc - 1);
  for (size_t n = 0; n < iterations; n++) {
    for (Pair& p : pairs) {
      for (size_t v = 0; v < p.vars.size(); v++) {
        // Each pair steps through its own list by its own width, independently of the other pairs.
        size_t at = n * p.vars.size() + v;
        const char* value = at < p.values->elements.size() ? p.values->elements.c_str(at) : "";
        // A plain variable met again is assigned where it lies; anything else
        // (a new name, a link, another kind of variable) goes through set_var.
        const std::string& name = p.vars[v];
        Var* var = name.empty() ? nullptr : orvel_get_var_cached(i, name, p.found[v]);
        if (var && !var->is_link && var->type == VT_AUTO) {
          orvel_var_assign(var, value);
        } else if (set_var(i, name.c_str(), value) != 0) {
          return ORVEL_ERROR;
        }
      }
    }
    if (tail) continue;
    ReturnCode rc;
    if (!loop_continues(orvel_eval_prepared(i, body), &rc)) return rc;
  }
  return ORVEL_OK;
}

// ---- loop, floop ----

// A step that cannot reach the end of the range (0, or negative on an ascending range).
static ReturnCode invalid_increment(Interp* i, const char* command, const char* step = "0") {
  orvelReport(i, "%s: Invalid increment %s\n", command, step);
  return ORVEL_ERROR;
}

// loop count body  |  loop count step body  |  loop var start end ?step? body
static ReturnCode orvelCommandLoop(Interp* i, int argc, char** argv, void*) {
  // The body is the last word in all three forms.
  PreparedScript body = orvel_prepare_word(i, argv, argc - 1);
  ReturnCode rc = ORVEL_OK;
  if (argc == 3) {
    // A count of zero or below runs nothing.
    int64_t count = read_int64_decimal(argv[1]);
    for (int64_t n = 0; n < count; n++)
      if (!loop_continues(orvel_eval_prepared(i, body), &rc)) return rc;
    return ORVEL_OK;
  }
  if (argc == 4) {
    int64_t count = read_int64_decimal(argv[1]);
    int64_t step = read_int64_decimal(argv[2]);
    if (step == 0) return invalid_increment(i, argv[0]);
    // A negative step counts down while n > count. For example, count -6 with step -2 runs for n =
    // 0, -2 and -4. The unsigned addition wraps instead of overflowing.
    for (int64_t n = 0; step >= 1 ? n < count : n > count;
         n = static_cast<int64_t>(static_cast<uint64_t>(n) + static_cast<uint64_t>(step)))
      if (!loop_continues(orvel_eval_prepared(i, body), &rc)) return rc;
    return ORVEL_OK;
  }
  const char* var = argv[1];
  int64_t counter = read_int64_decimal(argv[2]);
  int64_t end = read_int64_decimal(argv[3]);
  int64_t step = argc == 6 ? read_int64_decimal(argv[4]) : 1;
  // A descending range ignores any given step and uses -1, and the end is excluded. `loop v 1 4`
  // gives 1, 2, 3; `loop v 5 2` gives 5, 4, 3; and `loop v 3 3 -1` is refused.
  bool ascending = !(end < counter);
  if (!ascending)
    step = -1;
  else if (step <= 0)
    return invalid_increment(i, argv[0], std::to_string(step).c_str());
  while (ascending ? counter < end : counter > end) {
    // The variable is set from counter on every turn, so a value written by the body survives only
    // through the read-back below.
    if (set_var(i, var, std::to_string(counter).c_str()) != 0) return ORVEL_ERROR;
    if (!loop_continues(orvel_eval_prepared(i, body), &rc)) return rc;
    // The body may have changed the loop variable.
    if (Var* v = orvelGetVar(i, var, -1)) counter = read_int64_decimal(v->value().c_str());
    // Example: if the body sets v to 10 inside `loop v 0 5`, counter becomes 11 and the loop ends.
    // If v was unset, counter simply steps on.
    counter = static_cast<int64_t>(static_cast<uint64_t>(counter) + static_cast<uint64_t>(step));
  }
  return ORVEL_OK;
}

// floop var start end ?step? body
static ReturnCode orvelCommandFloop(Interp* i, int argc, char** argv, void*) {
  const char* var = argv[1];
  PreparedScript body = orvel_prepare_word(i, argv, argc - 1);
  double counter = read_double(argv[2]);
  double end = read_double(argv[3]);
  double step = argc >= 6 ? read_double(argv[4]) : 1.0;
  // A NaN start or end compares as ascending. A NaN step fails step > 0.0 and is reported with its
  // printed text.
  bool ascending = !(counter > end);
  if (!ascending) {
    step = -1.0;
  } else if (step == 0.0) {
    return invalid_increment(i, argv[0]);
  } else if (!(step > 0.0)) {
    char text[32];
    std::snprintf(text, sizeof text, "%.15g", step);
    return invalid_increment(i, argv[0], text);
  }
  ReturnCode rc = ORVEL_OK;
  // As with loop, the end is excluded, and the body's change to the variable is read back before
  // the step is added.
  while (ascending ? counter < end : counter > end) {
    if (set_var(i, var, format_float(counter).c_str()) != 0) return ORVEL_ERROR;
    if (!loop_continues(orvel_eval_prepared(i, body), &rc)) return rc;
    if (Var* v = orvelGetVar(i, var, -1)) counter = read_double(v->value().c_str());
    counter += step;
  }
  return ORVEL_OK;
}

// ---- switch ----

// Compares a switch value with one pattern: numerically when either looks like a
// float or the pattern is an integer, otherwise as text or as a wildcard pattern.
static bool switch_matches(const std::string& value, const std::string& pattern, bool glob, bool nocase) {
  // The order matters: value "1.0" and pattern "1" compare equal as doubles. For value "abc" and
  // pattern "0", the integer branch returns false without any text comparison. glob and nocase do
  // not affect the numeric cases.
  if (is_float_literal(value.c_str()) || is_float_literal(pattern.c_str()))
    return read_double(value.c_str()) == read_double(pattern.c_str());
  if (is_integer_text(pattern.c_str()))
    return is_integer_text(value.c_str()) &&
           read_int64_decimal(value.c_str()) == read_int64_decimal(pattern.c_str());
  if (glob) return wildcard_match(value.c_str(), pattern.c_str(), nocase) != 0;
  return nocase ? orvel_iequals(value, pattern) : value == pattern;
}

// switch ?options? value {pattern body ...}  |  switch ?options? value pattern body ...
static ReturnCode orvelCommandSwitch(Interp* i, int argc, char** argv, void*) {
  bool glob = false, nocase = false, eval = false;
  std::vector<const char*> words;
  for (int k = 1; k < argc; k++) {
    // Options are recognised at any position, even among patterns and bodies, and a later -exact
    // cancels an earlier -glob.
    if (std::strcmp(argv[k], "-exact") == 0)
      glob = false;
    else if (std::strcmp(argv[k], "-glob") == 0)
      glob = true;
    else if (std::strcmp(argv[k], "-nocase") == 0)
      nocase = true;
    else if (std::strcmp(argv[k], "-eval") == 0)
      eval = true;
    else
      words.push_back(argv[k]);
  }
  if (words.size() < 2) {
    orvelReport(i, "switch: Invalid argument count\n");
    return ORVEL_ERROR;
  }
  std::string value = words[0];
  std::vector<std::string> cases;
  if (words.size() == 2) {
    // $this is set only in the single-list form.
    set_var(i, "this", value.c_str());
    cases = list_split(words[1]);
    if (cases.size() % 2 != 0) {
      orvelReport(i, "%s: Error: Odd number of switch argument pairs (%d)\n", argv[0],
                  static_cast<int32_t>(cases.size()));
      return ORVEL_ERROR;
    }
  } else {
    // The inline form needs complete pattern and body pairs after the value.
    if ((words.size() - 1) % 2 != 0) return orvelArityError(i, argc, argv);
    cases.assign(words.begin() + 1, words.end());
  }
  bool fall_through = false;
  for (size_t k = 0; k + 1 < cases.size(); k += 2) {
    std::string pattern = cases[k];
    const std::string& body = cases[k + 1];
    bool matched;
    // "default" is matched without case and must be the last pair. Placed earlier, it is an error
    // with an empty result.
    if (orvel_iequals(pattern, "default")) {
      if (k + 2 < cases.size()) {
        orvel_set_result(i, "");
        orvelReport(i, "switch: default statement must appear last\n");
        return ORVEL_ERROR;
      }
      matched = true;
    } else if (fall_through) {
      matched = true;
    } else {
      // With -eval, each pattern is evaluated as an expression when it is reached, and a failure
      // ends the switch with ERROR.
      if (eval) {
        std::string v;
        if (orvel_eval_expression(i, pattern.c_str(), v) != ORVEL_OK) return ORVEL_ERROR;
        pattern = v;
      } else if (!glob && !pattern.empty() && pattern[0] == '$') {
        std::string v;
        if (orvelResolveRef(i, pattern.c_str(), v)) pattern = v;
      }
      matched = switch_matches(value, pattern, glob, nocase);
    }
    if (!matched) continue;
    if (body == "-") {
      fall_through = true;
      continue;
    }
    if (body.empty() || body == "{}") {
      orvel_set_result(i, "");
      return ORVEL_OK;
    }
    // The body is run from its text each time. RETURN becomes OK and other codes pass out; a
    // non-zero bracket code replaces the result with the switch value.
    ReturnCode rc = orvelEval(i, body.c_str(), 0, 0);
    if (i->last_bracket_code != 0) orvel_set_result(i, value);
    return rc == ORVEL_RETURN ? ORVEL_OK : rc;
  }
  orvel_set_result(i, "");
  orvelReport(i, "switch: No matching case for '%s'. (Include a 'default' case)\n", value.c_str());
  return ORVEL_ERROR;
}

// ---- on ----

// on index body1 ?body2 ...? ?-default body?
static ReturnCode orvelCommandOn(Interp* i, int argc, char** argv, void*) {
  // An index below 1 runs the first body, and index n selects argv[n+1]. at is computed in int64
  // so that a maximal index cannot overflow.
  int32_t index = read_int32_decimal(argv[1]);
  if (index < 1) index = 1;
  const char* body = nullptr;
  int64_t at = static_cast<int64_t>(index) + 1;
  if (at < argc) {
    body = argv[at];
    if (std::strcmp(body, "-default") == 0) {
      if (at + 2 < argc)
        body = argv[at + 2];
      else
        body = at + 1 < argc ? argv[at + 1] : "";
    }
  } else {
    // Out of range, the first -default from argv[2] on supplies the body. For example, `on 5 a b
    // -default c` runs c.
    for (int k = 2; k + 1 < argc && !body; k++)
      if (std::strcmp(argv[k], "-default") == 0) body = argv[k + 1];
    if (!body) {
      orvelReport(i, "%s: Jump %s out of range (%i case) and no default case was found\n", argv[0], argv[1],
                  argc - 2);
      return ORVEL_ERROR;
    }
  }
  // $this receives the index text as written, before clamping.
  set_var(i, "this", argv[1]);
  // An empty body returns OK and leaves the result untouched.
  if (!*body) return ORVEL_OK;
  return orvelEval(i, body, 0, 0);
}

// ---- Jumps ----

static const char* bare_name(const char* name) {
  // A leading "::" is stripped so that both the plain and the "::" spellings are recognised.
  return name[0] == ':' && name[1] == ':' ? name + 2 : name;
}

// break  |  continue
static ReturnCode orvelCommandBreak(Interp*, int, char** argv, void*) {
  const char* name = bare_name(argv[0]);
  // One function serves both names and tells them apart by the name invoked; any other name
  // returns OK.
  if (std::strcmp(name, "break") == 0) return ORVEL_BREAK;
  if (std::strcmp(name, "continue") == 0) return ORVEL_CONTINUE;
  return ORVEL_OK;
}

// goto label
static ReturnCode orvelCommandGoto(Interp* i, int, char** argv, void*) {
  // The label travels in the result, where goto_block reads it.
  orvel_set_result(i, argv[1]);
  return ORVEL_GOTO;
}

// Runs a command by name with the given words; false when it is not registered.
static bool call_command(Interp* i, const char* name, std::vector<std::string> words, ReturnCode& rc) {
  // The pointers refer to the words vector owned by this call and stay valid until
  // orvel_invoke_named returns.
  std::vector<char*> argv;
  for (auto& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  return orvel_invoke_named(i, name, static_cast<int>(words.size()), argv.data(), rc);
}

static size_t find_label(const std::vector<std::string>& labels, const std::string& target, bool nocase) {
  for (size_t k = 0; k < labels.size(); k++)
    if (nocase ? orvel_iequals(labels[k], target) : labels[k] == target) return k;
  // labels.size() serves as the not-found value.
  return labels.size();
}

// goto_block {label body ?label body ...?}
static ReturnCode orvelCommandGotoBlock(Interp* i, int, char** argv, void*) {
  std::vector<std::string> items = list_split(argv[1]);
  if (items.size() < 2 || items.size() % 2 != 0) {
    orvelReport(i, "%s: Invalid argument\n", argv[0]);
    return ORVEL_ERROR;
  }
  std::vector<std::string> labels, bodies;
  for (size_t k = 0; k < items.size(); k += 2) {
    std::string label = items[k];
    ReturnCode rc;
    // A label containing $ is replaced by the output of a registered subst when that call
    // succeeds; otherwise it is kept as written.
    if (label.find('$') != std::string::npos &&
        call_command(i, "subst", {"subst", "-nocommands", "-nobackslashes", label}, rc) && rc == ORVEL_OK)
      label = orvel_result(i);
    labels.push_back(std::move(label));
    bodies.push_back(std::move(items[k + 1]));
  }
  Stack returns(1000, false);
  size_t n = labels.size(), pc = 0;
  ReturnCode last = ORVEL_OK;
  // Leaves a pending gosub when there is one: the block after it runs next.
  auto return_from_gosub = [&]() {
    intptr_t from;
    if (!returns.pop_value(from)) return false;
    pc = static_cast<size_t>(from) + 1;
    return true;
  };
  while (pc < n) {
    const std::string& label = labels[pc];
    // Entries labelled goto or gosub are jumps whose body is the target label, matched with case.
    // A goto returned from a body is matched without case.
    if (label == "goto" || label == "gosub") {
      size_t target = find_label(labels, bodies[pc], false);
      if (target == n) {
        orvelReport(i, "goto: label '%s' not found\n", bodies[pc].c_str());
        return ORVEL_ERROR;
      }
      // gosub pushes its own index, and return_from_gosub resumes at the entry after it.
      if (label == "gosub" && returns.push(static_cast<intptr_t>(pc)) < 0) {
        orvelReport(i, "%s: Stack overflow\n", argv[0]);
        return ORVEL_ERROR;
      }
      pc = target;
      continue;
    }
    ReturnCode rc = ORVEL_OK;
    if (bodies[pc].empty()) {
      orvel_set_result(i, "");
    } else {
      set_var(i, "this", label.c_str());
      // The body runs through a registered eval command if one exists, otherwise through
      // orvelEval. $this is set to the block's label.
      if (!call_command(i, "eval", {"eval", bodies[pc]}, rc)) rc = orvelEval(i, bodies[pc].c_str(), 0, 0);
    }
    last = rc;
    if (rc == ORVEL_GOTO) {
      size_t target = find_label(labels, orvel_result(i), true);
      if (target == n) {
        orvelReport(i, "goto: label '%s' not found\n", orvel_result(i).c_str());
        return ORVEL_ERROR;
      }
      pc = target;
      continue;
    }
    if (rc == ORVEL_BREAK) return ORVEL_OK;
    if (rc == ORVEL_RETURN) {
      if (return_from_gosub()) continue;
      return ORVEL_OK;
    }
    if (is_stop_code(rc)) return rc;
    // After each body that ends normally, a pending gosub returns at once. For example, with
    // entries A, gosub→X, B, X, the order is A, X, B, X.
    if (!return_from_gosub()) pc++;
  }
  // The result is the code of the last body that ran; jumps leave it unchanged, and it is OK when
  // no body ran.
  return last;
}

// sub name body
static ReturnCode orvelCommandSub(Interp* i, int, char** argv, void*) {
  if (!argv[1][0]) {
    orvelReport(i, "sub: Name may not be empty\n");
    return ORVEL_ERROR;
  }
  ReturnCode rc;
  // The call forwards to proc with an empty argument list, and any non-OK code from proc becomes
  // ERROR.
  if (!call_command(i, "proc", {argv[0], argv[1], "", argv[2]}, rc)) {
    orvelReport(i, "%s: Command '%s' not found\n", argv[0], "proc");
    return ORVEL_ERROR;
  }
  return rc == ORVEL_OK ? ORVEL_OK : ORVEL_ERROR;
}

// gosub name
static ReturnCode orvelCommandGosub(Interp* i, int, char** argv, void*) {
  Command* c = orvelGetCommand(i, argv[1]);
  if (!c) {
    orvelReport(i, "%s: '%s' is not a valid proc\n", argv[0], argv[1]);
    return ORVEL_ERROR;
  }
  // A command whose flags differ from 1 is not run, and gosub returns OK.
  if (c->flags != 1) return ORVEL_OK;
  ReturnCode rc = ORVEL_OK;
  // A false return from call_command is ignored, so rc stays OK.
  call_command(i, argv[1], {argv[1]}, rc);
  return rc == ORVEL_RETURN ? ORVEL_OK : rc;
}

// halt
static ReturnCode orvelCommandHalt(Interp*, int, char**, void*) {
  // halt has an effect only while the breakpoint setting is on.
  if (orvel_settings.breakpoint) orvel_settings.single_step = true;
  return ORVEL_OK;
}

// resume
static ReturnCode orvelCommandResume(Interp*, int, char**, void*) {
  orvel_settings.single_step = false;
  return ORVEL_OK;
}

// stop
static ReturnCode orvelCommandStop(Interp*, int, char**, void*) { return ORVEL_STOP; }

// die ?message? ?-code value?
static ReturnCode orvelCommandDie(Interp* i, int argc, char** argv, void*) {
  const char* value = "";
  // -code is searched from argv[2] on, and the last one wins. Its value becomes the result, or the
  // result is empty when none is given.
  for (int k = 2; k + 1 < argc; k++)
    if (orvel_iequals(argv[k], "-code")) value = argv[k + 1];
  if (argc >= 2) {
    std::string message = argv[1];
    orvel_unescape_inplace(message);
    orvel_print(message + "\n");
  }
  orvel_set_result(i, value);
  plat::console_reset();
  return ORVEL_EXIT;
}

// exit ?value?
static ReturnCode orvelCommandExit(Interp* i, int argc, char** argv, void*) {
  orvel_set_result(i, argc >= 2 ? argv[1] : "");
  return ORVEL_EXIT;
}

// ---- Waiting ----

static uint32_t wait_ms(const char* text) {
  int32_t ms = read_int32_decimal(text);
  // Negative times become 0.
  return ms < 0 ? 0u : static_cast<uint32_t>(ms);
}

// sleep ms
static ReturnCode orvelCommandSleep(Interp* i, int, char** argv, void*) {
  plat::sleep_ms(wait_ms(argv[1]));
  orvel_set_result(i, "1");
  return ORVEL_OK;
}

// after ms script ?word ...?
static ReturnCode orvelCommandAfter(Interp* i, int argc, char** argv, void*) {
  std::string script = argv[2];
  // Extra words are joined to the script with single spaces, so `after 100 puts hi` runs "puts
  // hi".
  for (int k = 3; k < argc; k++) script.append(" ").append(argv[k]);
  plat::sleep_ms(wait_ms(argv[1]));
  return orvelEval(i, script.c_str(), 0, 0);
}

// vwait varname ?timeout?
static ReturnCode orvelCommandVwait(Interp* i, int argc, char** argv, void*) {
  Var* v = orvelGetVar(i, argv[1], -1);
  // A variable already flagged as changed returns at once, and its flag is not cleared. Otherwise
  // the flag is cleared and the variable is polled every 10 ms; without a timeout, polling
  // continues until it changes.
  if (!v || !v->changed) {
    if (v) v->changed = 0;
    int64_t timeout = argc >= 3 ? read_int64_decimal(argv[2]) : -1;
    uint64_t start = plat::tick_ms();
    while (true) {
      plat::sleep_ms(10);
      // The lookup is repeated on every poll because the variable may be created or replaced while
      // waiting.
      v = orvelGetVar(i, argv[1], -1);
      if (v && v->changed) break;
      if (timeout >= 0 && plat::tick_ms() - start >= static_cast<uint64_t>(timeout)) break;
    }
  }
  orvel_set_result(i, "1");
  return ORVEL_OK;
}

// . text ?-var?
static ReturnCode orvelCommandFirstChar(Interp* i, int argc, char** argv, void*) {
  std::string text = argv[1];
  // -var at any position after argv[1] makes argv[1] a variable name, and its value's first
  // character is returned. An empty text gives an empty result.
  for (int k = 2; k < argc; k++) {
    if (std::strcmp(argv[k], "-var") != 0) continue;
    Var* v = orvelGetVar(i, argv[1], -1);
    if (!v) {
      orvel_set_result(i, "");
      orvelReport(i, "%s: Variable '%s' not found\n", argv[0], argv[1]);
      return ORVEL_ERROR;
    }
    text = v->value();
    break;
  }
  orvel_set_result(i, text.substr(0, 1));
  return ORVEL_OK;
}

// ? condition then-script ?:? else-script
static ReturnCode orvelCommandConditional(Interp* i, int argc, char** argv, void*) {
  orvel_last_line = 32140;
  std::string value;
  // On failure the value is copied into the result before the code is returned.
  const ReturnCode rc = orvel_eval_condition_word(i, argv, 1, value);
  if (rc != ORVEL_OK) {
    orvel_set_result(i, value);
    return rc;
  }
  // An empty value runs neither branch.
  if (value.empty()) {
    orvel_set_result(i, "");
    return ORVEL_OK;
  }
  // A value whose double is non-zero runs argv[2]. Otherwise `? c a : b` and `? c a b` both run b.
  if (read_double(value.c_str()) != 0.0) return orvel_eval_word(i, argv, 2);
  if (argc > 4 && std::strcmp(argv[3], ":") == 0) return orvel_eval_word(i, argv, 4);
  return orvel_eval_word(i, argv, 3);
}

constexpr CommandSpec kControlFlowCommands[] = {
    {".", orvelCommandFirstChar, 2, 0},     {"?", orvelCommandConditional, 4},     {"after", orvelCommandAfter, 3, 0},   {"break", orvelCommandBreak, 1, 1},
    {"continue", orvelCommandBreak, 1, 1},  {"die", orvelCommandDie},       {"do", orvelCommandDo, 3, 0},
    {"floop", orvelCommandFloop, 5, 0},     {"for", orvelCommandFor, 5, 5},       {"foreach", orvelCommandForeach, 4, 0},
    {"gosub", orvelCommandGosub, 2, 0},     {"goto", orvelCommandGoto, 2, 2},     {"goto_block", orvelCommandGotoBlock, 2, 0},
    {"halt", orvelCommandHalt},       {"if", orvelCommandIf},         {"loop", orvelCommandLoop, 3, 6},
    {"on", orvelCommandOn, 3, 0},           {"resume", orvelCommandResume}, {"sleep", orvelCommandSleep, 2, 2},
    {"stop", orvelCommandStop},       {"sub", orvelCommandSub, 3, 0},       {"switch", orvelCommandSwitch, 3, 0},
    {"vwait", orvelCommandVwait, 2, 0},     {"while", orvelCommandWhile, 3, 3},
};

void register_control_flow_commands(Interp* i) {
  orvel_register_table(i, kControlFlowCommands, std::size(kControlFlowCommands));
}

constexpr CommandSpec kExitCommand[] = {{"exit", orvelCommandExit}};

// `exit` is registered on its own, after every other built-in.
void register_exit_command(Interp* i) { orvel_register_table(i, kExitCommand, std::size(kExitCommand)); }
