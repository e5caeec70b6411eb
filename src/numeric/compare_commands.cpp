// Comparison commands on numbers and texts, the unary ! and ~, and the aggregates
// min, max, mean, median and mode.
#include <algorithm>
#include <cstring>
#include <new>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/interp.hpp"
#include "numeric/expr.hpp"
#include "lang/number.hpp"

// Last-line markers that exception reports quote for these handlers.
constexpr long kLineCompare = 32110;
constexpr long kLineTextCompare = 32120;
constexpr long kLineUnary = 32130;
constexpr long kLineAggregate = 32150;

enum class Relation { Eq, Ne, Lt, Gt, Le, Ge };
// How a text comparison reads its words: as written, ignoring letter case (the names
// ending in "i"), or over a counted prefix (eqn, nen).
enum class TextForm { Plain, IgnoreCase, Counted };

// ---- The operations ----

static bool relation_holds(Relation r, int sign) {
  switch (r) {
    case Relation::Eq: return sign == 0;
    case Relation::Ne: return sign != 0;
    case Relation::Lt: return sign < 0;
    case Relation::Gt: return sign > 0;
    case Relation::Le: return sign <= 0;
    case Relation::Ge: return sign >= 0;
  }
  return false;
}

template <typename T>
static int three_way(T a, T b) {
  return (a > b) - (a < b);
}

static unsigned char fold_case(unsigned char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + 32) : c;
}

// Compares at most `limit` bytes as unsigned characters, stopping at the end of either
// text; `fold` ignores ASCII letter case.
static int compare_bytes(const char* a, const char* b, uint64_t limit, bool fold) {
  for (uint64_t k = 0; k < limit; ++k) {
    unsigned char x = static_cast<unsigned char>(a[k]);
    unsigned char y = static_cast<unsigned char>(b[k]);
    if (fold) {
      x = fold_case(x);
      y = fold_case(y);
    }
    if (x != y) return x < y ? -1 : 1;
    if (x == 0) return 0;
  }
  return 0;
}

static ReturnCode set_truth(Interp* i, bool truth) {
  orvel_set_result(i, truth ? "1" : "0");
  return ORVEL_OK;
}

// A comparison operand of float class by the double reader, of integer class by the
// operand reader.
static double compare_operand(const char* word, NumericClass c) {
  return c == NC_FLOAT ? read_double(word) : static_cast<double>(read_int_operand(word));
}

static const char* braces_as_empty(const char* word) { return std::strcmp(word, "{}") == 0 ? "" : word; }

// == != < <= > >=: numbers by value, anything else as text.
static ReturnCode compare_numeric(Interp* i, int argc, char** argv, Relation r) {
  orvel_last_line = kLineCompare;
  if (argc < 3) return orvelArityError(i, argc, argv);
  const char* a = argv[1];
  const char* b = argv[2];
  int64_t x = 0, y = 0;
  // Two plain integers are of integer class and read as their decimal values.
  if (!read_plain_integer(a, x) || !read_plain_integer(b, y)) {
    const NumericClass ca = numeric_class(a);
    const NumericClass cb = ca == NC_NONE ? NC_NONE : numeric_class(b);
    if (ca == NC_NONE || cb == NC_NONE) {
      const int sign = compare_bytes(braces_as_empty(a), braces_as_empty(b), UINT64_MAX, false);
      return set_truth(i, relation_holds(r, sign));
    }
    if (ca == NC_FLOAT || cb == NC_FLOAT)
      return set_truth(i, relation_holds(r, three_way(compare_operand(a, ca), compare_operand(b, cb))));
    x = read_int_operand(a);
    y = read_int_operand(b);
  }
  bool as_unsigned = false;
  for (int k = 3; k < argc; ++k)
    if (std::strcmp(argv[k], "-unsigned") == 0) as_unsigned = true;
  const int sign = as_unsigned ? three_way(static_cast<uint64_t>(x), static_cast<uint64_t>(y)) : three_way(x, y);
  return set_truth(i, relation_holds(r, sign));
}

// eq and kin: the words `{}` and `""` stand for empty words, "-nocase" (any case) is a
// flag, and a further word after A and B is the length of eqn and nen.
static ReturnCode compare_text(Interp* i, int argc, char** argv, Relation r, TextForm form) {
  orvel_last_line = kLineTextCompare;
  if (argc < 3) return orvelArityError(i, argc, argv);
  bool nocase = false;
  int last = 0;
  for (int k = 1; k < argc; ++k) {
    if (std::strcmp(argv[k], "{}") == 0 || std::strcmp(argv[k], "\"\"") == 0) {
      argv[k] = const_cast<char*>("");  // the word itself may be shared, so it stays
    } else if (argv[k][0] == '-' && orvel_iequals(argv[k], "-nocase")) {
      nocase = true;
    } else {
      last = k;
    }
  }
  if (last >= 3) {
    if (form != TextForm::Counted) return orvelArityError(i, argc, argv);
    const int64_t length = read_int64_decimal(argv[last]);
    const uint64_t limit = length < 0 ? 0 : static_cast<uint64_t>(length);
    return set_truth(i, relation_holds(r, compare_bytes(argv[1], argv[2], limit, nocase)));
  }
  if (form == TextForm::Counted || (nocase && form == TextForm::IgnoreCase))
    return orvelArityError(i, argc, argv);
  const bool fold = nocase || form == TextForm::IgnoreCase;
  return set_truth(i, relation_holds(r, compare_bytes(argv[1], argv[2], UINT64_MAX, fold)));
}

// "0x" in either case followed only by hexadecimal digits.
static bool is_hex_word(const char* w) {
  return w[0] == '0' && (w[1] == 'x' || w[1] == 'X') && all_hex_digits(w + 2);
}

// ! and ~ on one number; extra words are allowed only when one of them is -unsigned.
static ReturnCode unary(Interp* i, int argc, char** argv, bool complement) {
  orvel_last_line = kLineUnary;
  if (argc < 2) return orvelArityError(i, argc, argv);
  bool as_unsigned = false;
  for (int k = 2; k < argc; ++k)
    if (orvel_iequals(argv[k], "-unsigned")) as_unsigned = true;
  if (argc > 2 && !as_unsigned) return orvelArityError(i, argc, argv);
  const char* word = argv[1];
  if (!*word) {
    orvel_set_result(i, "1");
    return ORVEL_OK;
  }
  if (!is_number_text(word) && !is_hex_word(word)) {
    orvelReport(i, "%s: Invalid argument '%s'. Expected number\n", argv[0], word);
    return ORVEL_ERROR;
  }
  const int64_t value = read_int_operand(word);
  const int64_t answer = complement ? ~value : value == 0;
  orvel_set_result(i, as_unsigned ? std::to_string(static_cast<uint64_t>(answer)) : std::to_string(answer));
  return ORVEL_OK;
}

// min and max over the decimal readings of every word.
static ReturnCode extreme(Interp* i, int argc, char** argv, bool largest) {
  orvel_last_line = kLineAggregate;
  if (argc < 2) return orvelArityError(i, argc, argv);
  int64_t best = read_int64_decimal(argv[1]);
  for (int k = 2; k < argc; ++k) {
    const int64_t v = read_int64_decimal(argv[k]);
    if (largest ? v > best : v < best) best = v;
  }
  orvel_set_result_int(i, best);
  return ORVEL_OK;
}

// ---- The commands ----

// == a b ?-unsigned?
static ReturnCode orvelCommandNumEq(Interp* i, int argc, char** argv, void*) {
  return compare_numeric(i, argc, argv, Relation::Eq);
}
// != a b ?-unsigned?
static ReturnCode orvelCommandNumNe(Interp* i, int argc, char** argv, void*) {
  return compare_numeric(i, argc, argv, Relation::Ne);
}
// < a b ?-unsigned?
static ReturnCode orvelCommandNumLt(Interp* i, int argc, char** argv, void*) {
  return compare_numeric(i, argc, argv, Relation::Lt);
}
// <= a b ?-unsigned?
static ReturnCode orvelCommandNumLe(Interp* i, int argc, char** argv, void*) {
  return compare_numeric(i, argc, argv, Relation::Le);
}
// > a b ?-unsigned?
static ReturnCode orvelCommandNumGt(Interp* i, int argc, char** argv, void*) {
  return compare_numeric(i, argc, argv, Relation::Gt);
}
// >= a b ?-unsigned?
static ReturnCode orvelCommandNumGe(Interp* i, int argc, char** argv, void*) {
  return compare_numeric(i, argc, argv, Relation::Ge);
}

// eq a b ?-nocase?
static ReturnCode orvelCommandEq(Interp* i, int argc, char** argv, void*) {
  return compare_text(i, argc, argv, Relation::Eq, TextForm::Plain);
}
// ne a b ?-nocase?
static ReturnCode orvelCommandNe(Interp* i, int argc, char** argv, void*) {
  return compare_text(i, argc, argv, Relation::Ne, TextForm::Plain);
}
// lt a b ?-nocase?
static ReturnCode orvelCommandLt(Interp* i, int argc, char** argv, void*) {
  return compare_text(i, argc, argv, Relation::Lt, TextForm::Plain);
}
// gt a b ?-nocase?
static ReturnCode orvelCommandGt(Interp* i, int argc, char** argv, void*) {
  return compare_text(i, argc, argv, Relation::Gt, TextForm::Plain);
}
// le a b ?-nocase?
static ReturnCode orvelCommandLe(Interp* i, int argc, char** argv, void*) {
  return compare_text(i, argc, argv, Relation::Le, TextForm::Plain);
}
// ge a b ?-nocase?
static ReturnCode orvelCommandGe(Interp* i, int argc, char** argv, void*) {
  return compare_text(i, argc, argv, Relation::Ge, TextForm::Plain);
}
// eqi a b
static ReturnCode orvelCommandEqi(Interp* i, int argc, char** argv, void*) {
  return compare_text(i, argc, argv, Relation::Eq, TextForm::IgnoreCase);
}
// nei a b
static ReturnCode orvelCommandNei(Interp* i, int argc, char** argv, void*) {
  return compare_text(i, argc, argv, Relation::Ne, TextForm::IgnoreCase);
}
// lti a b
static ReturnCode orvelCommandLti(Interp* i, int argc, char** argv, void*) {
  return compare_text(i, argc, argv, Relation::Lt, TextForm::IgnoreCase);
}
// gti a b
static ReturnCode orvelCommandGti(Interp* i, int argc, char** argv, void*) {
  return compare_text(i, argc, argv, Relation::Gt, TextForm::IgnoreCase);
}
// lei a b
static ReturnCode orvelCommandLei(Interp* i, int argc, char** argv, void*) {
  return compare_text(i, argc, argv, Relation::Le, TextForm::IgnoreCase);
}
// gei a b
static ReturnCode orvelCommandGei(Interp* i, int argc, char** argv, void*) {
  return compare_text(i, argc, argv, Relation::Ge, TextForm::IgnoreCase);
}
// eqn a b length ?-nocase?
static ReturnCode orvelCommandEqn(Interp* i, int argc, char** argv, void*) {
  return compare_text(i, argc, argv, Relation::Eq, TextForm::Counted);
}
// nen a b length ?-nocase?
static ReturnCode orvelCommandNen(Interp* i, int argc, char** argv, void*) {
  return compare_text(i, argc, argv, Relation::Ne, TextForm::Counted);
}

// ! value ?-unsigned?
static ReturnCode orvelCommandNot(Interp* i, int argc, char** argv, void*) {
  return unary(i, argc, argv, false);
}
// ~ value ?-unsigned?
static ReturnCode orvelCommandComplement(Interp* i, int argc, char** argv, void*) {
  return unary(i, argc, argv, true);
}

// ---- Direct application for the expression engine ----

DirectOp compare_direct_op(CommandHandler handler) {
  if (handler == orvelCommandNumEq) return DirectOp::Eq;
  if (handler == orvelCommandNumNe) return DirectOp::Ne;
  if (handler == orvelCommandNumLt) return DirectOp::Lt;
  if (handler == orvelCommandNumGt) return DirectOp::Gt;
  if (handler == orvelCommandNumLe) return DirectOp::Le;
  if (handler == orvelCommandNumGe) return DirectOp::Ge;
  return DirectOp::None;
}

// Two plain integers are both of integer class, compared as signed values.
bool compare_apply_direct(DirectOp op, int64_t a, int64_t b, int64_t& result) {
  Relation r;
  switch (op) {
    case DirectOp::Eq: r = Relation::Eq; break;
    case DirectOp::Ne: r = Relation::Ne; break;
    case DirectOp::Lt: r = Relation::Lt; break;
    case DirectOp::Gt: r = Relation::Gt; break;
    case DirectOp::Le: r = Relation::Le; break;
    case DirectOp::Ge: r = Relation::Ge; break;
    default: return false;
  }
  orvel_last_line = kLineCompare;
  result = relation_holds(r, three_way(a, b)) ? 1 : 0;
  return true;
}

// min value ?value ...?
static ReturnCode orvelCommandMin(Interp* i, int argc, char** argv, void*) {
  return extreme(i, argc, argv, false);
}
// max value ?value ...?
static ReturnCode orvelCommandMax(Interp* i, int argc, char** argv, void*) {
  return extreme(i, argc, argv, true);
}

// mean value ?value ...?
static ReturnCode orvelCommandMean(Interp* i, int argc, char** argv, void*) {
  orvel_last_line = kLineAggregate;
  double sum = 0.0;
  for (int k = 1; k < argc; ++k) sum += read_double(argv[k]);
  orvel_set_result(i, format_float(sum / (argc - 1)));
  return ORVEL_OK;
}

// median value ?value ...?  (the lower middle value for an even count)
static ReturnCode orvelCommandMedian(Interp* i, int argc, char** argv, void*) {
  orvel_last_line = kLineAggregate;
  std::vector<double> values;
  try {
    values.reserve(static_cast<size_t>(argc - 1));
  } catch (const std::bad_alloc&) {
    orvel_set_result(i, "0");
    return ORVEL_ERROR;
  }
  for (int k = 1; k < argc; ++k) values.push_back(read_double(argv[k]));
  std::sort(values.begin(), values.end());
  orvel_set_result(i, format_float(values[(values.size() + 1) / 2 - 1]));
  return ORVEL_OK;
}

// mode word ?word ...?  (the most frequent word, the first met among equals)
static ReturnCode orvelCommandMode(Interp* i, int argc, char** argv, void*) {
  orvel_last_line = kLineAggregate;
  std::unordered_map<std::string_view, int> counts;
  for (int k = 1; k < argc; ++k) ++counts[argv[k]];
  const char* best = nullptr;
  int best_count = 1;
  for (int k = 1; k < argc; ++k) {
    const int n = counts[argv[k]];
    if (n > best_count) {
      best = argv[k];
      best_count = n;
    }
  }
  if (!best) {
    orvelReport(i, "%s: Series has no mode\n", argv[0]);
    return ORVEL_ERROR;
  }
  orvel_set_result(i, best);
  return ORVEL_OK;
}

constexpr CommandSpec kCompareCommands[] = {
    {"!", orvelCommandNot},
    {"!=", orvelCommandNumNe},
    {"<", orvelCommandNumLt},
    {"<=", orvelCommandNumLe},
    {"==", orvelCommandNumEq},
    {">", orvelCommandNumGt},
    {">=", orvelCommandNumGe},
    {"eq", orvelCommandEq},
    {"eqi", orvelCommandEqi},
    {"eqn", orvelCommandEqn},
    {"ge", orvelCommandGe},
    {"gei", orvelCommandGei},
    {"gt", orvelCommandGt},
    {"gti", orvelCommandGti},
    {"le", orvelCommandLe},
    {"lei", orvelCommandLei},
    {"lt", orvelCommandLt},
    {"lti", orvelCommandLti},
    {"max", orvelCommandMax},
    {"mean", orvelCommandMean, 2},
    {"median", orvelCommandMedian, 2},
    {"min", orvelCommandMin},
    {"mode", orvelCommandMode, 2},
    {"ne", orvelCommandNe},
    {"nei", orvelCommandNei},
    {"nen", orvelCommandNen},
    {"~", orvelCommandComplement},
};

void register_compare_commands(Interp* i) {
  orvel_register_table(i, kCompareCommands, std::size(kCompareCommands));
}
