// The let command: assigns one value (an infix expression's, or literal words) to
// several variables and array elements, or steps them by one or by an amount.
#include <cinttypes>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "core/array.hpp"
#include "core/interp.hpp"
#include "lang/number.hpp"
#include "numeric/expr.hpp"

namespace {

enum class LetOp { Assign, Literal, Increment, Decrement, Add, Subtract };

bool read_op(const char* word, LetOp& op) {
  static constexpr struct {
    const char* word;
    LetOp op;
  } kOps[] = {{"=", LetOp::Assign},     {":=", LetOp::Literal}, {"++", LetOp::Increment},
              {"--", LetOp::Decrement}, {"+=", LetOp::Add},     {"-=", LetOp::Subtract}};
  for (const auto& o : kOps)
    if (std::strcmp(word, o.word) == 0) {
      op = o.op;
      return true;
    }
  return false;
}

// A word of the form {text}: text; any other word as it is.
std::string_view unbraced(std::string_view w) {
  if (w.size() >= 2 && w.front() == '{' && w.back() == '}') return w.substr(1, w.size() - 2);
  return w;
}

// A target or a "$" value word split into array and key; false for a plain name.
// An element whose key is empty or unclosed has ok false.
bool element_of(const char* name, std::string& base, std::string& key, bool& ok) {
  return orvel_split_element(name, base, key, ok);
}

// The value a "$name" word names: an array element or a plain variable's value;
// nothing when neither exists.
std::optional<std::string> named_value(Interp* i, std::string_view word) {
  const std::string name(unbraced(word.substr(1)));
  std::string base, key;
  bool ok = false;
  if (element_of(name.c_str(), base, key, ok)) {
    std::string value;
    if (ok && orvel_element_read(i, base.c_str(), key.c_str(), value)) return value;
    return std::nullopt;
  }
  const Var* v = orvelGetVar(i, name.c_str(), -1);
  if (v && v->type == VT_AUTO && !v->value_null) return v->value();
  return std::nullopt;
}

// The := value: each word loses one pair of braces and is braced again when it holds
// a blank; the words are joined with single blanks.
std::string literal_words(int from, int argc, char** argv) {
  std::string out;
  for (int k = from; k < argc; k++) {
    const std::string_view w = unbraced(argv[k]);
    if (k > from) out += ' ';
    if (w.find_first_of(" \t") != std::string_view::npos)
      out.append("{").append(w).append("}");
    else
      out.append(w);
  }
  return out;
}

// The words from `from` on joined without separators and evaluated once, strictly
// from left to right. Nothing on failure (the reason has been reported).
std::optional<std::string> evaluate_words(Interp* i, int from, int argc, char** argv, ReturnCode& rc) {
  std::string text;
  for (int k = from; k < argc; k++) text += argv[k];
  std::string value;
  rc = expr_evaluate(i, text.c_str(), value, false);
  if (rc != ORVEL_OK) return std::nullopt;
  return value;
}

std::string int64_text(int64_t v) {
  char buf[24];
  return std::string(format_int(buf, v));
}

// A plain variable that a script may write: constants are refused with a report.
bool writable(Interp* i, const char* cmd, const char* name) {
  const Var* v = orvelGetVar(i, name, -1);
  if (!v || !v->is_constant) return true;
  orvelReport(i, "%s: Can't set value to const '%s'\n", cmd, name);
  return false;
}

}  // namespace

// let target ?target ...? operator ?value ...?
static ReturnCode orvelCommandLet(Interp* i, int argc, char** argv, void*) {
  int op_at = 0;
  LetOp op = LetOp::Assign;
  for (int k = 2; k < argc && !op_at; k++)
    if (read_op(argv[k], op)) op_at = k;
  if (!op_at) return orvelArityError(i, argc, argv);

  ReturnCode rc = ORVEL_OK;
  const bool stepping = op == LetOp::Add || op == LetOp::Subtract;
  std::optional<std::string> value;
  if (op_at + 1 < argc) {
    // A += or -= amount is the last word, read as an expression; it is evaluated once
    // for all the targets.
    if (stepping)
      value = evaluate_words(i, argc - 1, argc, argv, rc);
    else if (argv[op_at + 1][0] == '$')
      value = named_value(i, argv[op_at + 1]);
    else if (op == LetOp::Literal)
      value = literal_words(op_at + 1, argc, argv);
    else
      value = evaluate_words(i, op_at + 1, argc, argv, rc);
  }
  const bool have_amount = stepping && value && !value->empty();
  const double amount = have_amount ? read_double(value->c_str()) : 0.0;
  orvel_result_clear(i);

  for (int k = 1; k < op_at; k++) {
    const char* name = argv[k];
    std::string base, key;
    bool ok = false;
    const bool element = element_of(name, base, key, ok);
    if (element && !ok) continue;

    std::string current;
    bool has_current = false;
    if (element) {
      has_current = orvel_element_read(i, base.c_str(), key.c_str(), current) && !current.empty();
    } else {
      const Var* v = orvelGetVar(i, name, -1);
      has_current = v && !v->value_null && !v->value().empty();
      if (has_current) current = v->value();
    }

    std::string written;
    switch (op) {
      case LetOp::Increment:
      case LetOp::Decrement: {
        // A missing or empty element is left alone; a missing variable counts from 0.
        if (element && !has_current) continue;
        const int64_t n = has_current ? read_int64_decimal(current.c_str()) : 0;
        const uint64_t one = op == LetOp::Increment ? 1u : UINT64_MAX;
        written = int64_text(static_cast<int64_t>(static_cast<uint64_t>(n) + one));
        break;
      }
      case LetOp::Add:
      case LetOp::Subtract: {
        // Without an amount (no word, a failed expression or one without value) the
        // target stays as it is.
        if (!have_amount) continue;
        // A missing or empty target counts as 0.
        const double base_value = has_current ? read_double(current.c_str()) : 0.0;
        written = format_fixed(op == LetOp::Add ? base_value + amount : base_value - amount, 6);
        break;
      }
      case LetOp::Assign:
      case LetOp::Literal:
        written = value ? *value : std::string();
        break;
    }

    if (element) {
      if (orvel_element_write(i, base.c_str(), key.c_str(), written.c_str()) != ORVEL_OK) {
        rc = ORVEL_ERROR;
        continue;
      }
    } else if (!writable(i, argv[0], name) || set_var(i, name, written.c_str()) != 0) {
      rc = ORVEL_ERROR;
      continue;
    }
    orvel_set_result(i, written);
  }
  return rc;
}

constexpr CommandSpec kLetCommands[] = {
    {"let", orvelCommandLet, 3, 0},
};

void register_let_command(Interp* i) { orvel_register_table(i, kLetCommands, std::size(kLetCommands)); }
