// Prefix arithmetic: the two-operand operators, compound assignment, increments, ceil, atof, ftoa.
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "core/interp.hpp"
#include "core/array.hpp"
#include "numeric/expr.hpp"
#include "lang/number.hpp"

// Last-line markers that exception reports quote for these handlers.
constexpr long kLineBinary = 32010;
constexpr long kLineAssign = 32020;
constexpr long kLineIncrement = 32030;
constexpr long kLineFloatText = 32040;

enum class BinaryOp { Add, Sub, Mul, Div, Mod, Pow, And, Or, Xor, LogAnd, LogOr, Shl, Shr };
enum class AssignOp { Add, Sub, Mul, Div, And, Or, Xor };

// ---- The operations ----

static std::string int_text(int64_t value, bool as_unsigned) {
  return as_unsigned ? std::to_string(static_cast<uint64_t>(value)) : std::to_string(value);
}

static ReturnCode set_int_result(Interp* i, int64_t value) {
  orvel_set_result_int(i, value);
  return ORVEL_OK;
}

static ReturnCode set_float_result(Interp* i, double value) {
  orvel_set_result(i, format_float(value));
  return ORVEL_OK;
}

// True when a word from position `from` on is exactly `option`.
static int64_t wrap_add(int64_t a, int64_t b) {
  return static_cast<int64_t>(static_cast<uint64_t>(a) + static_cast<uint64_t>(b));
}
static int64_t wrap_sub(int64_t a, int64_t b) {
  return static_cast<int64_t>(static_cast<uint64_t>(a) - static_cast<uint64_t>(b));
}
static int64_t wrap_mul(int64_t a, int64_t b) {
  return static_cast<int64_t>(static_cast<uint64_t>(a) * static_cast<uint64_t>(b));
}

// Truncating division (b != 0); INT64_MIN / -1 wraps to INT64_MIN instead of trapping.
static int64_t divide(int64_t a, int64_t b) { return b == -1 ? wrap_sub(0, a) : a / b; }
// Remainder of the truncating division (b != 0), with the sign of a; x % -1 is 0.
static int64_t remainder_of(int64_t a, int64_t b) { return b == -1 ? 0 : a % b; }

// Shifts for any non-negative count: 64 or more shift every bit out.
static uint64_t shift_left(uint64_t value, int64_t count) {
  return count >= 64 ? 0 : value << count;
}
static uint64_t shift_right_logical(uint64_t value, int64_t count) {
  return count >= 64 ? 0 : value >> count;
}
static int64_t shift_right_arithmetic(int64_t value, int64_t count) {
  if (count >= 64) return value < 0 ? -1 : 0;
  return value >> count;
}

// base to the power exp (exp >= 0) modulo 2^64, by squaring and multiplying.
static int64_t wrapped_power(int64_t base, int64_t exp) {
  uint64_t result = 1;
  uint64_t factor = static_cast<uint64_t>(base);
  for (uint64_t e = static_cast<uint64_t>(exp); e != 0; e >>= 1) {
    if (e & 1) result *= factor;
    factor *= factor;
  }
  return static_cast<int64_t>(result);
}

// base to a negative power, truncated toward zero as the integer division 1 / base^-exp
// would give it. base must not be 0.
static int64_t power_of_negative_exponent(int64_t base, int64_t exp) {
  if (base == 1) return 1;
  if (base == -1) return (exp & 1) ? -1 : 1;
  return 0;
}

// Adds the integer part `whole` of a double to p; false when either leaves the 64-bit range.
static bool add_whole_part(int64_t& p, double whole) {
  if (!(whole >= -0x1p63 && whole < 0x1p63)) return false;
  return !__builtin_add_overflow(p, static_cast<int64_t>(whole), &p);
}

// The product of two operands of at least 2^31-1 built from their integer parts IA, IB
// and fractional parts FA, FB, keeping the integer part exact: IA*IB, then the carries
// of IA*FB, IB*FA and FA*FB, each fraction passed on to the next sum. Written as the
// integer, a point and 15 fraction digits ("0" for no fraction). A product whose
// integer part leaves the signed 64-bit range is written as the floating product.
static std::string large_product(double a, double b) {
  if (!(a < 0x1p63 && b < 0x1p63)) return format_float(a * b);
  const int64_t ia = static_cast<int64_t>(a);
  const int64_t ib = static_cast<int64_t>(b);
  const double fa = a - static_cast<double>(ia);
  const double fb = b - static_cast<double>(ib);
  int64_t p = 0;
  if (__builtin_mul_overflow(ia, ib, &p)) return format_float(a * b);
  double whole = 0.0;
  const double f1 = std::modf(static_cast<double>(ia) * fb, &whole);
  if (!add_whole_part(p, whole)) return format_float(a * b);
  const double f2 = std::modf(static_cast<double>(ib) * fa + f1, &whole);
  if (!add_whole_part(p, whole)) return format_float(a * b);
  const double f3 = std::modf(fa * fb + f2, &whole);
  if (!add_whole_part(p, whole)) return format_float(a * b);
  std::string text = std::to_string(p) + ".";
  if (f3 == 0.0) return text + "0";
  char digits[32];
  std::snprintf(digits, sizeof digits, "%015" PRId64, static_cast<int64_t>(f3 * 1e15));
  return text + digits;
}

// Operand of float mode: a float literal by the double reader, anything else by the
// operand reader (a stray "&" word reads as 0).
static double float_operand(const char* word) {
  return is_float_literal(word) ? read_double(word) : static_cast<double>(read_int_operand(word));
}

static ReturnCode fail_exception(const char* command, const char* detail) {
  orvelReportException(command, detail);
  return ORVEL_ERROR;
}

// Integer mode on the operands' values a and b.
static ReturnCode binary_int(Interp* i, int argc, char** argv, BinaryOp op, int64_t a, int64_t b) {
  switch (op) {
    case BinaryOp::Add: return set_int_result(i, wrap_add(a, b));
    case BinaryOp::Sub: return set_int_result(i, wrap_sub(a, b));
    case BinaryOp::Mul: return set_int_result(i, wrap_mul(a, b));
    case BinaryOp::Div:
      if (b == 0) {
        orvelReport(i, "Integer division by zero (%s / %s)\n", argv[1], argv[2]);
        orvel_set_result(i, "0");
        return ORVEL_ERROR;
      }
      return set_int_result(i, divide(a, b));
    case BinaryOp::Mod:
      if (b == 0) return fail_exception(argv[0], "Division by zero");
      return set_int_result(i, remainder_of(a, b));
    case BinaryOp::Pow: {
      if (b < 0) {
        if (a == 0) return fail_exception(argv[0], "Division by zero");
        return set_int_result(i, power_of_negative_exponent(a, b));
      }
      const int64_t power = wrapped_power(a, b);
      if (power == INT64_MIN) return fail_exception(argv[0], "** Math overflow");
      return set_int_result(i, power);
    }
    case BinaryOp::And: return set_int_result(i, a & b);
    case BinaryOp::Or: return set_int_result(i, a | b);
    case BinaryOp::Xor: return set_int_result(i, a ^ b);
    case BinaryOp::LogAnd: return set_int_result(i, a != 0 && b != 0);
    case BinaryOp::LogOr: return set_int_result(i, a != 0 || b != 0);
    case BinaryOp::Shl:
    case BinaryOp::Shr: break;
  }
  if (b < 0) return fail_exception(argv[0], "Negative shift argument");
  const int64_t width = argc > 3 ? read_int64_decimal(argv[3]) : 0;
  const uint64_t ua = static_cast<uint64_t>(a);
  if (op == BinaryOp::Shl) {
    switch (width) {
      case 8: return set_int_result(i, static_cast<int64_t>(shift_left(ua & 0xFF, b) & 0xFF));
      case 16: return set_int_result(i, static_cast<int64_t>(shift_left(ua & 0xFFFFFFFF, b) & 0xFFFF));
      case 32: return set_int_result(i, static_cast<int64_t>(shift_left(ua & 0xFFFFFFFF, b) & 0xFFFFFFFF));
      default: return set_int_result(i, static_cast<int64_t>(shift_left(ua, b)));
    }
  }
  const uint64_t filled = static_cast<uint64_t>(shift_right_arithmetic(a, b));
  switch (width) {
    case 8: return set_int_result(i, static_cast<int64_t>(filled & 0xFF));
    case 16: return set_int_result(i, static_cast<int64_t>(filled & 0xFFFF));
    case 32: return set_int_result(i, static_cast<int64_t>(filled & 0xFFFFFFFF));
    default: return set_int_result(i, static_cast<int64_t>(shift_right_logical(ua, b)));
  }
}

// Float mode shifts take no width and make no negative-count check; a negative count
// shifts every bit out, as a count of 64 or more does.
static int64_t float_mode_shift(int64_t value, int64_t count, bool left) {
  if (count < 0) count = 64;
  if (left) return static_cast<int64_t>(shift_left(static_cast<uint64_t>(value), count));
  return shift_right_arithmetic(value, count);
}

static ReturnCode binary_float(Interp* i, char** argv, BinaryOp op) {
  const double a = float_operand(argv[1]);
  const double b = float_operand(argv[2]);
  switch (op) {
    case BinaryOp::Add: return set_float_result(i, a + b);
    case BinaryOp::Sub: return set_float_result(i, a - b);
    case BinaryOp::Mul:
      if (a >= 2147483647.0 && b >= 2147483647.0) {
        orvel_set_result(i, large_product(a, b));
        return ORVEL_OK;
      }
      return set_float_result(i, a * b);
    case BinaryOp::Div:
      if (b == 0.0) {
        orvelReport(i, "Float division by zero (%s / %s)\n", argv[1], argv[2]);
        orvel_set_result(i, "0");
        return ORVEL_ERROR;
      }
      return set_float_result(i, a / b);
    case BinaryOp::Mod:
      if (b == 0.0) return fail_exception(argv[0], "Division by zero");
      return set_float_result(i, std::fmod(a, b));
    case BinaryOp::Pow: return set_float_result(i, std::pow(a, b));
    case BinaryOp::LogAnd: return set_float_result(i, a != 0.0 && b != 0.0 ? 1.0 : 0.0);
    case BinaryOp::LogOr: return set_float_result(i, a != 0.0 || b != 0.0 ? 1.0 : 0.0);
    case BinaryOp::And:
    case BinaryOp::Or:
    case BinaryOp::Xor:
    case BinaryOp::Shl:
    case BinaryOp::Shr: break;
  }
  const int64_t x = read_int64_decimal(argv[1]);
  const int64_t y = read_int64_decimal(argv[2]);
  int64_t bits = 0;
  switch (op) {
    case BinaryOp::And: bits = x & y; break;
    case BinaryOp::Or: bits = x | y; break;
    case BinaryOp::Xor: bits = x ^ y; break;
    default: bits = float_mode_shift(x, y, op == BinaryOp::Shl); break;
  }
  return set_float_result(i, static_cast<double>(bits));
}

static ReturnCode arith_binary(Interp* i, int argc, char** argv, BinaryOp op) {
  orvel_last_line = kLineBinary;
  if (argc < 3) return orvelArityError(i, argc, argv);
  int64_t a = 0, b = 0;
  if (read_plain_integer(argv[1], a) && read_plain_integer(argv[2], b)) return binary_int(i, argc, argv, op, a, b);
  if (is_float_literal(argv[1]) || is_float_literal(argv[2])) return binary_float(i, argv, op);
  return binary_int(i, argc, argv, op, read_int_operand(argv[1]), read_int_operand(argv[2]));
}

// Variables that the assigning commands may write: plain values, no constants.
static bool is_plain_value(const Var* v) { return v->type == VT_AUTO && !v->is_constant && !v->is_pointer; }

// Stores a new value into the variable v found under `name`, as orvelSet would. A
// plain variable that is no link, named without an element subscript, takes the
// value directly.
static ReturnCode store_value(Interp* i, Var* v, const char* name, std::string_view text) {
  if (!v->is_link && std::strchr(name, '(') == nullptr) {
    orvel_var_assign(v, text);
    return ORVEL_OK;
  }
  return orvelSet(i, name, std::string(text).c_str(), 1);
}

static ReturnCode refuse_variable(Interp* i, const char* command, const Var* v, const char* name) {
  orvelReport(i, "%s: Variable type %s object '%s' not handled\n", command,
              v->is_constant ? "const" : orvel_vartype_name(v->type), name);
  return ORVEL_ERROR;
}

// Computes left op right for a compound assignment into text; false after a report.
static bool assign_value(Interp* i, const char* command, AssignOp op, const char* left, const char* right,
                         bool as_unsigned, std::string& text) {
  if (is_float_literal(left) || is_float_literal(right)) {
    const double a = read_double(left);
    const double b = read_double(right);
    double value = 0.0;
    switch (op) {
      case AssignOp::Add: value = a + b; break;
      case AssignOp::Sub: value = a - b; break;
      case AssignOp::Mul: value = a * b; break;
      case AssignOp::Div:
        if (b == 0.0) {
          orvelReport(i, "%s: Division by zero\n", command);
          return false;
        }
        value = a / b;
        break;
      case AssignOp::And:
      case AssignOp::Or:
      case AssignOp::Xor:
        orvelReport(i, "%s: Unhandled float operator\n", command);
        return false;
    }
    text = format_float(value);
    return true;
  }
  const int64_t a = read_int64_decimal(left);
  const int64_t b = read_int64_decimal(right);
  int64_t value = 0;
  switch (op) {
    case AssignOp::Add: value = wrap_add(a, b); break;
    case AssignOp::Sub: value = wrap_sub(a, b); break;
    case AssignOp::Mul: value = wrap_mul(a, b); break;
    case AssignOp::Div:
      if (b == 0) {
        orvelReport(i, "%s: Division by zero\n", command);
        return false;
      }
      value = as_unsigned ? static_cast<int64_t>(static_cast<uint64_t>(a) / static_cast<uint64_t>(b))
                          : divide(a, b);
      break;
    case AssignOp::And: value = a & b; break;
    case AssignOp::Or: value = a | b; break;
    case AssignOp::Xor: value = a ^ b; break;
  }
  text = int_text(value, as_unsigned);
  return true;
}

static ReturnCode arith_assign(Interp* i, int argc, char** argv, AssignOp op) {
  orvel_last_line = kLineAssign;
  if (argc < 3) return orvelArityError(i, argc, argv);
  Var* v = orvelGetVar(i, argv[1], -1);
  if (v && !is_plain_value(v)) return refuse_variable(i, argv[0], v, argv[1]);
  const char* left = !v ? argv[1] : v->value().empty() ? "0" : v->value().c_str();
  const bool as_unsigned = orvel_has_word(argc, argv, 3, "-unsigned");
  std::string text;
  if (!assign_value(i, argv[0], op, left, argv[2], as_unsigned, text)) return ORVEL_ERROR;
  if (v && store_value(i, v, argv[1], text) != ORVEL_OK) return ORVEL_ERROR;
  orvel_set_result(i, text);
  return ORVEL_OK;
}

// Reads an increment operand with the operand reader; false after reporting a stray "&" word.
static bool read_increment_operand(Interp* i, const char* command, const char* word, int64_t& value) {
  bool unknown_type = false;
  value = read_int_operand(word, &unknown_type);
  if (!unknown_type) return true;
  orvelReport(i, "%s: Unknown type %s\n", command, word);
  return false;
}

// The written form of an incremented array element under a -width of 8, 16 or 32.
static std::string element_text(int64_t value, int64_t width, bool as_unsigned) {
  switch (width) {
    case 8: return std::to_string(static_cast<uint64_t>(value) & 0xFF);
    case 16: return std::to_string(static_cast<uint64_t>(value) & 0xFFFF);
    case 32: return std::to_string(static_cast<uint64_t>(value) & 0xFFFFFFFF);
    default: return int_text(value, as_unsigned);
  }
}

// Increments an existing array element name(key); false when there is no such element.
static bool increment_element(Interp* i, char** argv, int64_t delta, int64_t width, bool as_unsigned,
                              ReturnCode& rc) {
  std::string base, key, current;
  bool syntax_ok = false;
  if (!orvel_split_element(argv[1], base, key, syntax_ok) || !syntax_ok) return false;
  if (!orvel_element_read(i, base.c_str(), key.c_str(), current)) return false;
  if (!looks_numeric(current.c_str()) && !is_number_text(current.c_str())) {
    orvelReport(i, "%s: Array argument '%s' is not a number\n", argv[0], argv[1]);
    rc = ORVEL_ERROR;
    return true;
  }
  const int64_t value = wrap_add(read_int64_decimal(current.c_str()), delta);
  const std::string text = element_text(value, width, as_unsigned);
  rc = orvel_element_write(i, base.c_str(), key.c_str(), text.c_str());
  if (rc == ORVEL_OK) orvel_set_result(i, text);
  return true;
}

static bool is_increment_option(const char* word) {
  return orvel_iequals(word, "-unsigned") || std::strcmp(word, "-width") == 0;
}

// ++/--/incr/decr name ?amount? ?-unsigned? ?-width n?
static ReturnCode arith_increment(Interp* i, int argc, char** argv, bool subtract) {
  orvel_last_line = kLineIncrement;
  if (argc < 2) return orvelArityError(i, argc, argv);
  int64_t amount = 1;
  if (argc >= 3 && !is_increment_option(argv[2])) amount = read_int64_decimal(argv[2]);
  bool as_unsigned = false;
  int64_t width = 0;
  for (int k = 2; k < argc; ++k) {
    if (argv[k][0] != '-') continue;  // both options begin with "-"
    if (orvel_iequals(argv[k], "-unsigned")) {
      as_unsigned = true;
    } else if (std::strcmp(argv[k], "-width") == 0 && k + 1 < argc) {
      width = read_int64_decimal(argv[++k]);
      if (width < 0) width = 0;
    }
  }
  const int64_t delta = subtract ? wrap_sub(0, amount) : amount;

  Var* v = orvelGetVar(i, argv[1], -1);
  if (v) {
    if (!is_plain_value(v)) return refuse_variable(i, argv[0], v, argv[1]);
    int64_t value = 0;
    if (!read_plain_integer(v->shared_value(), value) &&
        !read_increment_operand(i, argv[0], v->value().c_str(), value))
      return ORVEL_ERROR;
    const int64_t sum = wrap_add(value, delta);
    if (!as_unsigned && !v->is_link && std::strchr(argv[1], '(') == nullptr) {
      // The usual counter: the sum is kept as a number, its text written when read.
      orvel_var_assign_int(v, sum);
      orvel_set_result_int(i, sum);
      return ORVEL_OK;
    }
    char buf[24];
    const std::string_view text = format_int(buf, sum, as_unsigned);
    if (store_value(i, v, argv[1], text) != ORVEL_OK) return ORVEL_ERROR;
    orvel_set_result(i, text);
    return ORVEL_OK;
  }
  ReturnCode rc = ORVEL_OK;
  if (increment_element(i, argv, delta, width, as_unsigned, rc)) return rc;
  if (!looks_numeric(argv[1]) && !is_number_text(argv[1])) {
    orvelReport(i, "%s: Argument '%s' is neither scalar variable or number\n", argv[0], argv[1]);
    return ORVEL_ERROR;
  }
  // A literal operand never begins with "&", so it reads without a type check.
  orvel_set_result(i, int_text(wrap_add(read_int_operand(argv[1]), delta), as_unsigned));
  return ORVEL_OK;
}

// ---- The commands ----

// + a b
static ReturnCode orvelCommandAdd(Interp* i, int argc, char** argv, void*) {
  return arith_binary(i, argc, argv, BinaryOp::Add);
}
// - a b
static ReturnCode orvelCommandSubtract(Interp* i, int argc, char** argv, void*) {
  return arith_binary(i, argc, argv, BinaryOp::Sub);
}
// * a b
static ReturnCode orvelCommandMultiply(Interp* i, int argc, char** argv, void*) {
  return arith_binary(i, argc, argv, BinaryOp::Mul);
}
// / a b
static ReturnCode orvelCommandDivide(Interp* i, int argc, char** argv, void*) {
  return arith_binary(i, argc, argv, BinaryOp::Div);
}
// % a b
static ReturnCode orvelCommandModulo(Interp* i, int argc, char** argv, void*) {
  return arith_binary(i, argc, argv, BinaryOp::Mod);
}
// ** a b
static ReturnCode orvelCommandPower(Interp* i, int argc, char** argv, void*) {
  return arith_binary(i, argc, argv, BinaryOp::Pow);
}
// & a b
static ReturnCode orvelCommandBitAnd(Interp* i, int argc, char** argv, void*) {
  return arith_binary(i, argc, argv, BinaryOp::And);
}
// | a b
static ReturnCode orvelCommandBitOr(Interp* i, int argc, char** argv, void*) {
  return arith_binary(i, argc, argv, BinaryOp::Or);
}
// ^ a b
static ReturnCode orvelCommandBitXor(Interp* i, int argc, char** argv, void*) {
  return arith_binary(i, argc, argv, BinaryOp::Xor);
}
// && a b
static ReturnCode orvelCommandLogicalAnd(Interp* i, int argc, char** argv, void*) {
  return arith_binary(i, argc, argv, BinaryOp::LogAnd);
}
// || a b
static ReturnCode orvelCommandLogicalOr(Interp* i, int argc, char** argv, void*) {
  return arith_binary(i, argc, argv, BinaryOp::LogOr);
}
// << a count ?width?
static ReturnCode orvelCommandShiftLeft(Interp* i, int argc, char** argv, void*) {
  return arith_binary(i, argc, argv, BinaryOp::Shl);
}
// >> a count ?width?
static ReturnCode orvelCommandShiftRight(Interp* i, int argc, char** argv, void*) {
  return arith_binary(i, argc, argv, BinaryOp::Shr);
}

// += name value ?-unsigned?
static ReturnCode orvelCommandAddAssign(Interp* i, int argc, char** argv, void*) {
  return arith_assign(i, argc, argv, AssignOp::Add);
}
// -= name value ?-unsigned?
static ReturnCode orvelCommandSubtractAssign(Interp* i, int argc, char** argv, void*) {
  return arith_assign(i, argc, argv, AssignOp::Sub);
}
// *= name value ?-unsigned?
static ReturnCode orvelCommandMultiplyAssign(Interp* i, int argc, char** argv, void*) {
  return arith_assign(i, argc, argv, AssignOp::Mul);
}
// /= name value ?-unsigned?
static ReturnCode orvelCommandDivideAssign(Interp* i, int argc, char** argv, void*) {
  return arith_assign(i, argc, argv, AssignOp::Div);
}
// &= name value ?-unsigned?
static ReturnCode orvelCommandAndAssign(Interp* i, int argc, char** argv, void*) {
  return arith_assign(i, argc, argv, AssignOp::And);
}
// |= name value ?-unsigned?
static ReturnCode orvelCommandOrAssign(Interp* i, int argc, char** argv, void*) {
  return arith_assign(i, argc, argv, AssignOp::Or);
}
// ^= name value ?-unsigned?
static ReturnCode orvelCommandXorAssign(Interp* i, int argc, char** argv, void*) {
  return arith_assign(i, argc, argv, AssignOp::Xor);
}

// ++ name ?amount? ?-unsigned? ?-width n?  (also incr)
static ReturnCode orvelCommandIncr(Interp* i, int argc, char** argv, void*) {
  return arith_increment(i, argc, argv, false);
}
// -- name ?amount? ?-unsigned? ?-width n?  (also decr)
static ReturnCode orvelCommandDecr(Interp* i, int argc, char** argv, void*) {
  return arith_increment(i, argc, argv, true);
}

// +++ name
static ReturnCode orvelCommandIncrOne(Interp* i, int, char** argv, void*) {
  orvel_last_line = kLineIncrement;
  Var* v = orvelGetVar(i, argv[1], -1);
  if (v && !is_plain_value(v)) return refuse_variable(i, argv[0], v, argv[1]);
  int64_t value = 0;
  if (!read_increment_operand(i, argv[0], v ? v->value().c_str() : argv[1], value)) return ORVEL_ERROR;
  char buf[24];
  const std::string_view text = format_int(buf, wrap_add(value, 1), false);
  if (v && store_value(i, v, argv[1], text) != ORVEL_OK) return ORVEL_ERROR;
  orvel_set_result(i, text);
  return ORVEL_OK;
}

// ---- Direct application for the expression engine ----

DirectOp arith_direct_op(CommandHandler handler) {
  static constexpr struct {
    CommandHandler handler;
    DirectOp op;
  } kOps[] = {
      {orvelCommandAdd, DirectOp::Add},          {orvelCommandSubtract, DirectOp::Sub},
      {orvelCommandMultiply, DirectOp::Mul},     {orvelCommandDivide, DirectOp::Div},
      {orvelCommandModulo, DirectOp::Mod},       {orvelCommandPower, DirectOp::Pow},
      {orvelCommandBitAnd, DirectOp::And},       {orvelCommandBitOr, DirectOp::Or},
      {orvelCommandBitXor, DirectOp::Xor},       {orvelCommandLogicalAnd, DirectOp::LogAnd},
      {orvelCommandLogicalOr, DirectOp::LogOr},  {orvelCommandShiftLeft, DirectOp::Shl},
      {orvelCommandShiftRight, DirectOp::Shr},
  };
  for (const auto& row : kOps)
    if (row.handler == handler) return row.op;
  return DirectOp::None;
}

// Two plain integers are integer mode for every operator, and the words read as
// their decimal values; the failing cases are left to the command.
bool arith_apply_direct(DirectOp op, int64_t a, int64_t b, int64_t& result) {
  switch (op) {
    case DirectOp::Add: result = wrap_add(a, b); break;
    case DirectOp::Sub: result = wrap_sub(a, b); break;
    case DirectOp::Mul: result = wrap_mul(a, b); break;
    case DirectOp::Div:
      if (b == 0) return false;
      result = divide(a, b);
      break;
    case DirectOp::Mod:
      if (b == 0) return false;
      result = remainder_of(a, b);
      break;
    case DirectOp::Pow:
      if (b < 0) return false;
      result = wrapped_power(a, b);
      if (result == INT64_MIN) return false;
      break;
    case DirectOp::And: result = a & b; break;
    case DirectOp::Or: result = a | b; break;
    case DirectOp::Xor: result = a ^ b; break;
    case DirectOp::LogAnd: result = a != 0 && b != 0; break;
    case DirectOp::LogOr: result = a != 0 || b != 0; break;
    case DirectOp::Shl:
      if (b < 0) return false;
      result = static_cast<int64_t>(shift_left(static_cast<uint64_t>(a), b));
      break;
    case DirectOp::Shr:
      if (b < 0) return false;
      result = static_cast<int64_t>(shift_right_logical(static_cast<uint64_t>(a), b));
      break;
    case DirectOp::None:
    case DirectOp::Eq:
    case DirectOp::Ne:
    case DirectOp::Lt:
    case DirectOp::Gt:
    case DirectOp::Le:
    case DirectOp::Ge: return false;
  }
  orvel_last_line = kLineBinary;
  return true;
}

// ceil value
static ReturnCode orvelCommandCeil(Interp* i, int, char** argv, void*) {
  orvel_last_line = kLineFloatText;
  return set_int_result(i, double_to_int64(std::ceil(read_double(argv[1]))));
}

// atof value
static ReturnCode orvelCommandAtof(Interp* i, int, char** argv, void*) {
  orvel_last_line = kLineFloatText;
  orvel_set_result(i, format_fixed(read_double(argv[1]), 6));
  return ORVEL_OK;
}

// ftoa value
static ReturnCode orvelCommandFtoa(Interp* i, int, char** argv, void*) {
  orvel_last_line = kLineFloatText;
  orvel_set_result(i, format_exponent(read_double(argv[1]), 6));
  return ORVEL_OK;
}

constexpr CommandSpec kArithCommands[] = {
    {"%", orvelCommandModulo},
    {"&", orvelCommandBitAnd},
    {"&&", orvelCommandLogicalAnd},
    {"&=", orvelCommandAndAssign},
    {"*", orvelCommandMultiply},
    {"**", orvelCommandPower},
    {"*=", orvelCommandMultiplyAssign},
    {"+", orvelCommandAdd},
    {"++", orvelCommandIncr},
    {"+++", orvelCommandIncrOne, 2},
    {"+=", orvelCommandAddAssign},
    {"-", orvelCommandSubtract},
    {"--", orvelCommandDecr},
    {"-=", orvelCommandSubtractAssign},
    {"/", orvelCommandDivide},
    {"/=", orvelCommandDivideAssign},
    {"<<", orvelCommandShiftLeft},
    {">>", orvelCommandShiftRight},
    {"^", orvelCommandBitXor},
    {"^=", orvelCommandXorAssign},
    {"atof", orvelCommandAtof, 2},
    {"ceil", orvelCommandCeil, 2},
    {"decr", orvelCommandDecr},
    {"ftoa", orvelCommandFtoa, 2},
    {"incr", orvelCommandIncr},
    {"|", orvelCommandBitOr},
    {"|=", orvelCommandOrAssign},
    {"||", orvelCommandLogicalOr},
};

void register_arith_commands(Interp* i) {
  orvel_register_table(i, kArithCommands, std::size(kArithCommands));
}
