// Fuzz target: the expression engine (numeric/expr.hpp). The input is evaluated with
// and without normalising, normalised and translated. Checked, beyond crashes:
//  - the engine substitutes variables, brackets and quoted strings of the text once
//    and never runs a value as script: variables hold bracketed calls of a command
//    that marks when it runs, and for a text with no bracket of its own (and no word
//    naming a command that evaluates its words) it must never run, neither when the
//    text is evaluated nor when its translation is substituted;
//  - normalising fails without touching its output, or gives a text that normalises
//    to itself and evaluates as the input does (the preprocessor writes it in place
//    of the input).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "core/interp.hpp"
#include "fuzz_support.hpp"
#include "numeric/expr.hpp"
#include "numeric/random.hpp"

void register_arith_commands(Interp* i);
void register_compare_commands(Interp* i);

namespace {

bool g_marker_ran = false;

// __marker: records that it ran.
ReturnCode marker_command(Interp* i, int, char**, void*) {
  g_marker_ran = true;
  orvel_set_result(i, "7");
  return ORVEL_OK;
}

// The variables the text may read: numbers, and values that would call the marker
// if they were ever read as script or expression text.
constexpr const char* kVariables[][2] = {
    {"x", "5"},
    {"y", "-2.5"},
    {"s", "a b"},
    {"a", "[__marker]"},
    {"b", "1 + [__marker]"},
    {"c", "$a"},
    {"d", "\"[__marker]\""},
    {"e", "{[__marker]} [__marker]"},
    {"f", "__marker"},
};

// A fresh interpreter with the operator commands and the expression engine, so that
// one evaluation cannot see what another one assigned.
std::unique_ptr<Interp> make_expr_interp() {
  auto i = std::make_unique<Interp>();
  orvelCreateInterp(i.get());
  register_arith_commands(i.get());
  register_compare_commands(i.get());
  register_expr_commands(i.get());
  fuzz::sandbox_commands(i.get());
  orvelRegisterCommand(i.get(), "__marker", marker_command, nullptr, 0);
  for (const auto& v : kVariables) orvelSet(i.get(), v[0], v[1], 0);
  mt_seed(5489);
  runtime_srand(1);
  return i;
}

bool contains_nocase(const std::string& text, const char* word) {
  const std::string w = word;
  for (size_t k = 0; k + w.size() <= text.size(); k++) {
    size_t n = 0;
    while (n < w.size() && (text[k + n] | 0x20) == w[n]) n++;
    if (n == w.size()) return true;
  }
  return false;
}

// True when the marker may run because the text itself asks for it: a bracket of
// the text runs a script, and expr, calc, explain and funct evaluate their words.
bool text_may_run_scripts(const std::string& text) {
  if (text.find('[') != std::string::npos) return true;
  for (const char* w : {"expr", "calc", "explain", "funct", "marker"})
    if (contains_nocase(text, w)) return true;
  return false;
}

[[noreturn]] void fail(const char* what, const std::string& text, const std::string& detail = "") {
  std::fprintf(stderr, "expr_fuzzer: %s\ninput: '%s'\n%s\n", what, text.c_str(), detail.c_str());
  std::abort();
}

struct Outcome {
  ReturnCode code;
  std::string value;
};

Outcome evaluate(const std::string& text, bool normalise, bool marker_allowed) {
  std::unique_ptr<Interp> i = make_expr_interp();
  g_marker_ran = false;
  Outcome o;
  o.code = expr_evaluate(i.get(), text.c_str(), o.value, normalise);
  if (g_marker_ran && !marker_allowed) fail("a variable's value ran as script", text);
  return o;
}

void check(const std::string& text) {
  const bool marker_allowed = text_may_run_scripts(text);
  const Outcome with_precedence = evaluate(text, true, marker_allowed);
  evaluate(text, false, marker_allowed);

  std::string normalised = "untouched";
  if (!expr_normalise_text(text, normalised)) {
    if (normalised != "untouched") fail("a failed normalisation changed its output", text, normalised);
  } else {
    std::string again = "untouched";
    if (!expr_normalise_text(normalised, again) || again != normalised)
      fail("normalising the normalised text changed it", text, normalised + "\n" + again);
    // srand() seeds from the clock, so two runs of it differ.
    if (!contains_nocase(text, "srand") && !fuzz::budget_spent()) {
      const Outcome from_normalised = evaluate(normalised, true, marker_allowed);
      if (!fuzz::budget_spent() &&
          (from_normalised.code != with_precedence.code ||
           (with_precedence.code == ORVEL_OK && from_normalised.value != with_precedence.value)))
        fail("the normalised text evaluates differently", text,
             normalised + "\ncodes " + std::to_string(with_precedence.code) + " " +
                 std::to_string(from_normalised.code) + ", values '" + with_precedence.value + "' '" +
                 from_normalised.value + "'");
    }
  }

  for (int form = 0; form < 3; form++) {
    std::unique_ptr<Interp> i = make_expr_interp();
    std::string translated;
    g_marker_ran = false;
    // A translation is one word (a bracketed command or a number) that takes the
    // place of the expression: it is substituted as a word, as calc and the
    // preprocessor use it, so that its value is not run as a command.
    if (expr_translate(i.get(), text, translated, form == 0, form == 2))
      orvelEval(i.get(), translated.c_str(), 1, 0);
    if (g_marker_ran && !marker_allowed)
      fail("translating or running a translation ran a value as script", text, translated);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::quiet_output();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  if (text.find('\0') != std::string::npos) return -1;  // the engine reads C texts
  fuzz::run_deep([&] {
    fuzz::begin_input();
    check(text);
  });
  return 0;
}
