// The expression engine's math functions: the name table, the argument checks and
// the function bodies (abs ... wide).
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "numeric/expr.hpp"
#include "lang/number.hpp"
#include "numeric/random.hpp"

namespace {

// Each tag selects a case in call_one or call_two; Rand is the only tag with no case there,
// because expr_call_function computes it directly. Round has a case in both, so one argument means
// 0 places.
enum class Fn {
  Abs, Acos, Asin, Atan, Bool, Ceil, Decr, Div, Cos, Cosh, Degrees, Double, Exp, Fib, Fix,
  Floor, Fmod, Fraction, Hypot, Incr, Int, Integral, Log, Log10, Max, Min, Mul, Pow, Rand,
  Rnd, Round, Sgn, Sin, Sinh, Sqr, Sqrt, Srand, Tan, Tanh, Wide,
};

// name is matched ignoring letter case, arity is the count that expr_call_function checks, and fn
// picks the function body.
struct FunctionSpec {
  const char* name;
  int arity;
  Fn fn;
};

// In the order that introspection lists them.
constexpr FunctionSpec kFunctions[] = {
    {"abs", 1, Fn::Abs},         {"acos", 1, Fn::Acos},     {"asin", 1, Fn::Asin},
    {"atan", 1, Fn::Atan},       {"bool", 1, Fn::Bool},     {"ceil", 1, Fn::Ceil},
    {"decr", 1, Fn::Decr},       {"div", 2, Fn::Div},       {"cos", 1, Fn::Cos},
    {"cosh", 1, Fn::Cosh},       {"degrees", 1, Fn::Degrees}, {"double", 1, Fn::Double},
    {"exp", 1, Fn::Exp},         {"fib", 1, Fn::Fib},       {"fix", 1, Fn::Fix},
    {"floor", 1, Fn::Floor},     {"fmod", 2, Fn::Fmod},     {"fraction", 1, Fn::Fraction},
    {"hypot", 2, Fn::Hypot},     {"incr", 1, Fn::Incr},     {"int", 1, Fn::Int},
    {"integral", 1, Fn::Integral}, {"log", 1, Fn::Log},     {"log10", 1, Fn::Log10},
    {"max", 2, Fn::Max},         {"min", 2, Fn::Min},       {"mul", 2, Fn::Mul},
    {"pow", 2, Fn::Pow},         {"rand", 0, Fn::Rand},     {"rnd", 2, Fn::Rnd},
    {"round", 2, Fn::Round},     {"sgn", 1, Fn::Sgn},       {"sin", 1, Fn::Sin},
    {"sinh", 1, Fn::Sinh},       {"sqr", 1, Fn::Sqr},       {"sqrt", 1, Fn::Sqrt},
    {"srand", 0, Fn::Srand},     {"tan", 1, Fn::Tan},       {"tanh", 1, Fn::Tanh},
    {"wide", 1, Fn::Wide},
};

}  // namespace

// Linear scan of the table in order; a null or unknown name gives nullptr.
static const FunctionSpec* find_function(const char* name) {
  if (!name) return nullptr;
  for (const FunctionSpec& f : kFunctions)
    if (orvel_iequals(f.name, name)) return &f;
  return nullptr;
}

int expr_function_arity(const char* name) {
  const FunctionSpec* f = find_function(name);
  return f ? f->arity : -1;
}

// Built on the first call only (static local). The pointers refer to the table's string literals,
// so they stay valid for the whole run.
const std::vector<const char*>& expr_function_names() {
  static const std::vector<const char*> names = [] {
    std::vector<const char*> v;
    for (const FunctionSpec& f : kFunctions) v.push_back(f.name);
    return v;
  }();
  return names;
}

// 32 bytes hold the longest int64 text: a sign, 19 digits and the terminator.
static std::string int_text(int64_t v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%" PRId64, v);
  return buf;
}

// "%.*f" of any size; non-finite values in the NAN constant's style. The buffer is
// sized by a measuring call first, which the truncation warning cannot see.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-truncation"
static std::string fixed_text(double v, int places) {
  // Infinities and NaN never reach "%.*f"; they take format_float's spelling instead.
  if (!std::isfinite(v)) return format_float(v);
  // A measuring call with a null buffer returns the length without the terminator, which is why
  // the buffer is n + 1. A negative n is a formatting failure and yields an empty string.
  int n = std::snprintf(nullptr, 0, "%.*f", places, v);
  if (n < 0) return std::string();
  std::vector<char> buf(static_cast<size_t>(n) + 1);
  std::snprintf(buf.data(), buf.size(), "%.*f", places, v);
  return std::string(buf.data(), static_cast<size_t>(n));
}
#pragma GCC diagnostic pop

// Trace for 2.5 at 0 places: scale 1, modf gives whole 2 and frac 0.5, so the result is 3. For
// -2.5, frac is -0.5, giving -3.
double round_half_away(double x, int places) {
  // Returning x keeps the sign of -0.0.
  if (x == 0.0) return x;
  if (places < 0) places = 0;
  double scale = std::pow(10.0, places);
  double y = x * scale;
  // For example, places 400 makes scale infinite. An infinite or NaN x also ends here, unchanged.
  if (!std::isfinite(y)) return x;  // more places than a double holds
  double whole = 0.0;
  double frac = std::modf(y, &whole);
  // modf's fraction has the sign of x, so each sign needs its own half test.
  if (x >= 0) return (frac >= 0.5 ? whole + 1.0 : whole) / scale;
  return (frac <= -0.5 ? whole - 1.0 : whole) / scale;
}

// F(n) modulo 2^64 by fast doubling; negative n gives 0.
static uint64_t fibonacci(int32_t n) {
  // Bits 30 down to 0 cover every positive int32, so no length calculation is needed.
  if (n <= 0) return 0;
  uint64_t a = 0, b = 1;  // F(k), F(k+1)
  for (int bit = 30; bit >= 0; bit--) {
    // Doubling step: F(2k) = F(k)(2F(k+1) - F(k)) and F(2k+1) = F(k)² + F(k+1)². Unsigned
    // wraparound keeps both results exact modulo 2^64. Trace for n = 5 (binary 101): (0,1) stays
    // (0,1) through the leading zero bits, then bit 2 gives (1,1), bit 1 gives (1,2), and bit 0
    // gives (3,5) then (5,8), so the result is 5.
    uint64_t c = a * (2 * b - a);
    uint64_t d = a * a + b * b;
    a = c;
    b = d;
    // A set bit advances one step, from (F(m), F(m+1)) to (F(m+1), F(m+2)).
    if ((static_cast<uint32_t>(n) >> bit) & 1u) {
      uint64_t t = a + b;
      a = b;
      b = t;
    }
  }
  return a;
}

// Returns false so that a body can write return domain_error(...).
static bool domain_error(Interp* i, const char* name, const std::string& arg) {
  orvelReport(i, "%s(%s): Domain error\n", name, arg.c_str());
  return false;
}

// The argument is read as a double once up front. Some cases read it again from the text as an
// integer instead. The default case returns false without a report.
static bool call_one(Interp* i, const char* name, Fn fn, const std::string& arg, std::string& out) {
  const char* a = arg.c_str();
  double x = read_double(a);
  switch (fn) {
    case Fn::Abs: out = format_float(std::fabs(x)); return true;
    case Fn::Ceil: out = format_float(std::ceil(x)); return true;
    case Fn::Floor: out = format_float(std::floor(x)); return true;
    case Fn::Double: out = format_float(x); return true;
    case Fn::Cos: out = format_float(std::cos(x)); return true;
    case Fn::Cosh: out = format_float(std::cosh(x)); return true;
    case Fn::Sin: out = format_float(std::sin(x)); return true;
    case Fn::Sinh: out = format_float(std::sinh(x)); return true;
    case Fn::Tan: out = format_float(std::tan(x)); return true;
    case Fn::Tanh: out = format_float(std::tanh(x)); return true;
    case Fn::Atan: out = format_float(std::atan(x)); return true;
    case Fn::Exp: out = format_float(std::exp(x)); return true;
    case Fn::Acos:
      if (x < -1.0 || x > 1.0) return domain_error(i, name, arg);
      out = format_float(std::acos(x));
      return true;
    case Fn::Asin:
      if (x < -1.0 || x > 1.0) return domain_error(i, name, arg);
      out = format_float(std::asin(x));
      return true;
    case Fn::Log:
      // Only negatives are refused. Zero reaches std::log, which gives -infinity.
      if (x < 0) return domain_error(i, name, arg);
      out = format_float(std::log(x));
      return true;
    case Fn::Log10:
      if (x < 0) return domain_error(i, name, arg);
      out = format_float(std::log10(x));
      return true;
    case Fn::Sqrt:
      if (x < 0) return domain_error(i, name, arg);
      out = format_float(std::sqrt(x));
      return true;
    case Fn::Sqr: out = format_float(x * x); return true;
    case Fn::Degrees: out = format_float(x * 57.29577951471995); return true;
    case Fn::Fraction: out = format_float(x - static_cast<double>(double_to_int32(x))); return true;
    // One-argument round prints no decimals: 2.5 gives "3" and -2.5 gives "-3".
    case Fn::Round: out = fixed_text(round_half_away(x, 0), 0); return true;
    case Fn::Bool:
      // Numeric text is tested for nonzero as an int32. Any other word is 1 only if it is "true"
      // in some letter case.
      if (is_number_text(a))
        out = read_int32_decimal(a) != 0 ? "1" : "0";
      else
        out = orvel_iequals(arg, "true") ? "1" : "0";
      return true;
    case Fn::Incr:
      // The add is done in uint64, so the largest int64 plus 1 wraps to the smallest value.
      out = int_text(static_cast<int64_t>(static_cast<uint64_t>(read_int64_decimal(a)) + 1u));
      return true;
    case Fn::Decr:
      out = int_text(static_cast<int64_t>(static_cast<uint64_t>(read_int64_decimal(a)) - 1u));
      return true;
    case Fn::Int:
    case Fn::Wide:
      // Negatives are floored from the double, so -2.5 gives -3. Other values are read from the
      // text as a decimal int64.
      out = int_text(x < 0 ? double_to_int64(std::floor(x)) : read_int64_decimal(a));
      return true;
    case Fn::Integral: out = int_text(read_int32_decimal(a)); return true;
    // Truncation toward zero: -2.5 gives -2.
    case Fn::Fix: out = int_text(double_to_int64(std::trunc(x))); return true;
    case Fn::Fib: out = int_text(static_cast<int64_t>(fibonacci(read_int32_decimal(a)))); return true;
    // NaN fails both comparisons, so it gives "0".
    case Fn::Sgn: out = x > 0 ? "1" : x < 0 ? "-1" : "0"; return true;
    case Fn::Srand: {
      // The int32 is reinterpreted as unsigned, so -1 seeds with 4294967295. Both generators get
      // the same seed.
      uint32_t seed = static_cast<uint32_t>(read_int32_decimal(a));
      runtime_srand(seed);
      seed_runtime_generator(seed);
      out = "0";
      return true;
    }
    default:
      return false;
  }
}

// Clamps to 0 through 2147483647; for example 5000000000 becomes 2147483647.
static int32_t clamp_bound(int64_t v) {
  if (v < 0) return 0;
  if (v > 2147483646) return 2147483647;
  return static_cast<int32_t>(v);
}

static bool call_two(Interp* i, Fn fn, const std::string& a, const std::string& b, std::string& out) {
  double x = read_double(a.c_str());
  double y = read_double(b.c_str());
  switch (fn) {
    // A zero divisor yields 0 rather than infinity or NaN.
    case Fn::Div: out = format_float(y == 0.0 ? 0.0 : x / y); return true;
    case Fn::Mul: out = format_float(x * y); return true;
    case Fn::Fmod: out = format_float(std::fmod(x, y)); return true;
    case Fn::Hypot: out = format_float(std::hypot(x, y)); return true;
    case Fn::Max: out = format_float(x > y ? x : y); return true;
    case Fn::Min: out = format_float(x < y ? x : y); return true;
    case Fn::Pow:
      // An exponent of exactly 1000 is still allowed, and a large base can still produce infinity.
      if (y > 1000) {
        orvelReport(i, "Error: RValue overflow - pow(%s,%s)\n", a.c_str(), b.c_str());
        return false;
      }
      out = format_float(std::pow(x, y));
      return true;
    // Trace for round(1.25, 1): scale 10 gives 12.5, which rounds to 13, so the result is "1.3".
    // The 340 cap bounds the width of fixed_text. Above 308 places round_half_away returns x
    // unchanged, and only the printing pads it.
    case Fn::Round: {
      int32_t places = read_int32_decimal(b.c_str());
      if (places < 0) places = 0;
      if (places > 340) places = 340;
      out = fixed_text(round_half_away(x, places), places);
      return true;
    }
    case Fn::Rnd: {
      // The bounds are passed to random_range in the order given, after clamping.
      int32_t lo = clamp_bound(read_int64_decimal(a.c_str()));
      int32_t hi = clamp_bound(read_int64_decimal(b.c_str()));
      out = int_text(random_range(lo, hi));
      return true;
    }
    default:
      return false;
  }
}

// out is cleared first, so it is empty after any failure. Dispatch is by argument count: zero,
// one, or two.
bool expr_call_function(Interp* i, const char* name, const std::vector<std::string>& args, std::string& out) {
  out.clear();
  const FunctionSpec* f = find_function(name);
  if (!f) {
    orvelReport(i, "expr: %s is not a funct\n", name);
    return false;
  }
  const int32_t n = static_cast<int32_t>(args.size());
  if (n == 0) {
    if (f->fn == Fn::Rand) {
      // The integer is scaled by 1/2^31, so the bound 2147483647 maps just below 1.
      out = format_float(static_cast<double>(random_range(0, 2147483647)) * (1.0 / 2147483648.0));
      return true;
    }
    // srand() behaves as srand(0).
    if (f->fn == Fn::Srand) return call_one(i, name, Fn::Srand, "0", out);
    orvelReport(i, "function: Error, wrong # of args (%" PRId32 ") for '%s'\n", n, name);
    return false;
  }
  if (n == 1) {
    // Besides the arity-1 functions, srand and round accept a single argument; for round it means
    // 0 places.
    if (f->arity != 1 && f->fn != Fn::Srand && f->fn != Fn::Round) {
      orvelReport(i, "function: Error, wrong # of args (%" PRId32 ") for '%s'\n", n, name);
      return false;
    }
    return call_one(i, name, f->fn, args[0], out);
  }
  // More than two arguments, or two for a function whose arity is not 2, gets a differently worded
  // report.
  if (n > 2 || f->arity != 2) {
    orvelReport(i, "Error: Wrong number of arguments (%" PRId32 ") for function '%s'\n", n, name);
    return false;
  }
  // Empty texts are refused only for two-argument functions.
  if (args[0].empty() || args[1].empty()) {
    orvelReport(i, "Error: Improper argument for function %s(%s,%s)\n", name, args[0].c_str(), args[1].c_str());
    return false;
  }
  return call_two(i, f->fn, args[0], args[1], out);
}
