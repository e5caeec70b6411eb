// Number texts: recognisers, integer and float readers, value-kind names and float formatting.
#include "lang/number.hpp"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

static bool is_digit(char c) { return c >= '0' && c <= '9'; }
static bool is_blank(char c) { return c == ' ' || c == '\t'; }
static bool is_sign(char c) { return c == '+' || c == '-'; }
// The white space the C library skips before a number in the "C" locale.
static bool is_c_space(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
static bool is_num_char(char c) { return is_digit(c) || is_sign(c) || c == '.'; }

static const char* skip_blanks(const char* p) {
  while (is_blank(*p)) ++p;
  return p;
}

// True when p starts with first followed by letter in either case.
static bool has_prefix(const char* p, char first, char letter) {
  // The "| 0x20" folds an upper-case ASCII letter to lower case, so "0X" and "0x" both match. p[1]
  // is read only when p[0] matched, so p[0] is not the terminator and p[1] is still inside the
  // text.
  return p[0] == first && (p[1] | 0x20) == letter;
}

static bool has_hex_prefix(const char* p) { return has_prefix(p, '0', 'x') || has_prefix(p, '&', 'h'); }
static bool has_binary_prefix(const char* p) { return has_prefix(p, '0', 'b') || has_prefix(p, '&', 'b'); }

bool is_integer_text(const char* text) {
  if (!text) return false;
  const char* p = skip_blanks(text);
  if (is_sign(*p)) ++p;
  // A lone sign, or blanks alone, fails here. Trailing blanks fail at the end test: "12 " is not
  // an integer text.
  if (!is_digit(*p)) return false;
  while (is_digit(*p)) ++p;
  return *p == '\0';
}

// No blanks are skipped. ".5" and "5." pass; "." has no digit and "1.2.3" has two points, so both
// fail.
bool is_float_literal(const char* text) {
  if (!text) return false;
  const char* p = text;
  if (is_sign(*p)) ++p;
  int digits = 0;
  int points = 0;
  for (; *p; ++p) {
    if (is_digit(*p)) {
      ++digits;
    } else if (*p == '.') {
      ++points;
    } else {
      return false;
    }
  }
  return points == 1 && digits > 0;
}

bool is_number_text(const char* text) {
  if (!text) return false;
  const char* p = skip_blanks(text);
  if (is_sign(*p)) {
    ++p;
    if (!is_digit(*p) && *p != '.') return false;
  }
  int digits = 0;
  int points = 0;
  for (; *p; ++p) {
    if (is_digit(*p)) {
      ++digits;
    } else if (*p != '.' || ++points > 1) {
      return false;
    }
  }
  return digits > 0;
}

bool looks_numeric(const char* text) {
  if (!text) return false;
  int points = 0;
  for (const char* p = text; *p; ++p) {
    if (!is_num_char(*p)) return false;
    // A point in the first position is not counted, so ".5." has one counted point and passes.
    if (*p == '.' && p != text) ++points;
  }
  return points < 2;
}

NumericClass numeric_class(const char* text) {
  if (!text) return NC_NONE;
  const char* p = skip_blanks(text);
  if (!*p) return NC_NONE;
  if (is_sign(*p)) ++p;
  int points = 0;
  if (*p == '.') {
    ++p;
    points = 1;
  }
  // Only the first digit is consumed here; the check after it is what lets "0x1F" through before
  // the loop would reject the letter.
  if (!is_digit(*p)) return NC_NONE;
  ++p;
  const char c = *p;
  // The letter must be followed by a decimal digit: "0x1F" is NC_INTEGER, but "0xF1" reaches the
  // loop and gives NC_NONE at the "x". Nothing after the letter is checked.
  if ((c == 'b' || c == 'o' || c == 'x' || c == 'X' || c == 'r') && is_digit(p[1])) return NC_INTEGER;
  for (; *p; ++p) {
    if (*p == '.') {
      // A leading point counts as the first point. So ".5" gives NC_FLOAT, while ".5.1" and
      // "1.2.x" stop at the second point as NC_INTEGER without checking the rest.
      if (++points > 1) return NC_INTEGER;
    } else if (!is_digit(*p)) {
      return NC_NONE;
    }
  }
  return points == 1 ? NC_FLOAT : NC_INTEGER;
}

bool is_sci_literal(const char* text) {
  if (!text) return false;
  const char* p = text;
  while (is_num_char(*p)) ++p;
  // "e5" fails because the first run is empty, and "1e" fails at the next check. "1e5x" fails at
  // the end test.
  if (p == text || (*p != 'e' && *p != 'E')) return false;
  ++p;
  if (!*p) return false;
  while (is_num_char(*p)) ++p;
  return *p == '\0';
}

int hex_digit_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool all_hex_digits(const char* text) {
  if (!text) return false;
  for (const char* p = text; *p; ++p)
    if (hex_digit_value(*p) < 0) return false;
  return true;
}

bool all_binary_digits(const char* text) {
  if (!text) return false;
  for (const char* p = text; *p; ++p)
    if (*p != '0' && *p != '1') return false;
  return true;
}

bool all_octal_digits(const char* text) {
  if (!text) return false;
  for (const char* p = text; *p; ++p)
    if (*p < '0' || *p > '7') return false;
  return true;
}

int64_t parse_hex(const char* text) {
  if (!text) return 0;
  const char* p = skip_blanks(text);
  if (has_hex_prefix(p)) p += 2;
  uint64_t value = 0;
  int count = 0;
  for (int d; (d = hex_digit_value(*p)) >= 0; ++p) {
    // Leading zeros count toward the limit: "0x" followed by seventeen digits gives 0 even when
    // the value would fit. Sixteen digits starting 8-F give a negative result
    // ("0xFFFFFFFFFFFFFFFF" reads -1).
    if (++count > 16) return 0;
    value = (value << 4) | static_cast<uint64_t>(d);
  }
  return static_cast<int64_t>(value);
}

int32_t parse_hex32(const char* text) {
  if (!text) return 0;
  const char* p = skip_blanks(text);
  if (has_hex_prefix(p)) p += 2;
  uint32_t value = 0;
  // Stops at the terminator but not at other characters. "12zz" gives 0, and "123456789" gives
  // 0x12345678 because the ninth digit is never looked at.
  for (int i = 0; i < 8 && p[i]; ++i) {
    const int d = hex_digit_value(p[i]);
    if (d < 0) return 0;
    value = (value << 4) | static_cast<uint32_t>(d);
  }
  return static_cast<int32_t>(value);
}

int64_t parse_binary(const char* text) {
  if (!text) return 0;
  const char* p = text;
  if (has_binary_prefix(p)) p += 2;
  uint64_t value = 0;
  int count = 0;
  for (; *p; ++p) {
    // Short-circuit: count grows only for a valid digit, so a bad character returns 0 before the
    // limit is reached.
    if ((*p != '0' && *p != '1') || ++count > 64) return 0;
    value = (value << 1) | static_cast<uint64_t>(*p - '0');
  }
  return static_cast<int64_t>(value);
}

int64_t parse_octal(const char* text) {
  if (!text) return 0;
  const char* p = skip_blanks(text);
  if (has_prefix(p, '0', 'o')) p += 2;
  uint64_t value = 0;
  // No length limit: the shifts drop the high bits, so the value wraps modulo 2^64.
  for (; *p >= '0' && *p <= '7'; ++p) value = (value << 3) | static_cast<uint64_t>(*p - '0');
  return static_cast<int64_t>(value);
}

int64_t read_int64_decimal(const char* text, const char** end) {
  // end is set before anything can fail, so every early return leaves it at text. That holds even
  // when spaces and a sign were skipped before no digit turned up.
  if (end) *end = text;
  if (!text) return 0;
  const char* p = text;
  while (is_c_space(*p)) ++p;
  const bool negative = *p == '-';
  if (is_sign(*p)) ++p;
  if (!is_digit(*p)) return 0;
  uint64_t value = 0;
  for (; is_digit(*p); ++p) value = value * 10 + static_cast<uint64_t>(*p - '0');
  if (end) *end = p;
  // Unsigned negation keeps the edge case defined: "-9223372036854775808" reads 2^63, and 0 - 2^63
  // is again 2^63, which casts to INT64_MIN.
  return static_cast<int64_t>(negative ? 0 - value : value);
}

bool read_plain_integer(std::string_view text, int64_t& value) {
  const char* p = text.data();
  const char* const end = p + text.size();
  if (p == end) return false;
  const bool negative = *p == '-';
  if (is_sign(*p) && ++p == end) return false;
  uint64_t magnitude = 0;
  for (; p != end; ++p) {
    // Unsigned subtraction wraps a character below '0' to a huge value. The single "digit > 9"
    // test therefore rejects characters on both sides of the digits ('/' as well as 'a'). value is
    // written only on success.
    const unsigned digit = static_cast<unsigned char>(*p) - static_cast<unsigned>('0');
    if (digit > 9) return false;
    magnitude = magnitude * 10 + digit;
  }
  value = static_cast<int64_t>(negative ? 0 - magnitude : magnitude);
  return true;
}

int32_t read_int32_decimal(const char* text) {
  // Keeps the low 32 bits read as signed: "4294967297" reads 1, and "2147483648" reads INT32_MIN.
  return static_cast<int32_t>(static_cast<uint32_t>(read_int64_decimal(text)));
}

int64_t read_int_operand(const char* text, bool* unknown_type) {
  if (unknown_type) *unknown_type = false;
  if (!text) return 0;
  if (text[0] == '0') {
    // text[1] may be the terminator: 0 | 0x20 matches no case, so "0" falls to the decimal reader.
    switch (text[1] | 0x20) {
      case 'x': return parse_hex(text);
      case 'b': return parse_binary(text);
      // The octal reader gets the text past the prefix, while the hex and binary readers get the
      // whole text and skip the prefix themselves.
      case 'o': return parse_octal(text + 2);
      default: return read_int64_decimal(text);
    }
  }
  if (text[0] == '&') {
    switch (text[1] | 0x20) {
      case 'h': return parse_hex(text);
      case 'b': return parse_binary(text);
      default:
        if (unknown_type) *unknown_type = true;
        return 0;
    }
  }
  // Leading blanks or a sign also land here. " 0x10" and "-0x10" both read 0, because decimal
  // reading stops at the "x".
  return read_int64_decimal(text);
}

// The digits are written backwards from the end of buf. The widest text is 20 digits plus a sign,
// so 24 bytes suffice. The returned view stays valid only while buf lives.
std::string_view format_int(char (&buf)[24], int64_t value, bool as_unsigned) {
  const bool negative = !as_unsigned && value < 0;
  // Unsigned negation gives INT64_MIN its magnitude 2^63 without signed overflow.
  uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  static constexpr char kPairs[] =
      "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
      "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
      "8081828384858687888990919293949596979899";
  char* p = buf + sizeof buf;
  // Each step takes two digits from the table at twice the remainder. For 1234, the loop writes
  // the characters for 34, then 12 takes the two-digit branch; a last value below 10 writes one
  // character.
  while (magnitude >= 100) {
    const size_t pair = static_cast<size_t>(magnitude % 100) * 2;
    magnitude /= 100;
    p -= 2;
    p[0] = kPairs[pair];
    p[1] = kPairs[pair + 1];
  }
  if (magnitude >= 10) {
    p -= 2;
    p[0] = kPairs[magnitude * 2];
    p[1] = kPairs[magnitude * 2 + 1];
  } else {
    *--p = static_cast<char>('0' + magnitude);
  }
  if (negative) *--p = '-';
  return std::string_view(p, static_cast<size_t>(buf + sizeof buf - p));
}

// Reads an exponent's digits, saturating far beyond any double's range.
static int64_t read_exponent(const char* p) {
  const bool negative = *p == '-';
  if (is_sign(*p)) ++p;
  int64_t value = 0;
  for (; is_digit(*p); ++p)
    if (value < 100000000) value = value * 10 + (*p - '0');
  return negative ? -value : value;
}

// For a mantissa that from_chars found out of range: true when it overflows (rather
// than underflows), judged by the decimal position of its first significant digit.
static bool mantissa_overflows(const char* m, const char* point, const char* exponent) {
  int64_t position = 0;  // power of ten of the first non-zero digit
  const char* p = m;
  while (*p == '0' || *p == '.') ++p;
  // When the first significant digit is after the point, its power is minus its distance from the
  // point. For "0.005", p is three past the point, giving -3.
  if (point && p > point) {
    position = -(p - point);
  } else {
    const char* int_end = point ? point : exponent;
    // Otherwise the power is the count of integer digits from p, minus one: for "123e5", 3 - 0 - 1
    // = 2, and the exponent makes it 7.
    position = (int_end - p) - 1;
  }
  if (*exponent == 'e' || *exponent == 'E') position += read_exponent(exponent + 1);
  return position > 0;
}

double read_double(const char* text, const char** end) {
  if (end) *end = text;
  if (!text) return 0.0;
  const char* p = text;
  while (is_c_space(*p)) ++p;
  const bool negative = *p == '-';
  if (is_sign(*p)) ++p;
  const char* mantissa = p;
  const char* point = nullptr;
  int digits = 0;
  // Only the first point is accepted, so a second point ends the mantissa ("1.2.3" reads 1.2).
  for (; is_digit(*p) || (*p == '.' && !point); ++p) {
    if (*p == '.') {
      point = p;
    } else {
      ++digits;
    }
  }
  // No digits ("." or "-.e5") gives 0.0 with end still at text.
  if (digits == 0) return 0.0;
  const char* mantissa_end = p;
  if (*p == 'e' || *p == 'E') {
    const char* q = p + 1;
    if (is_sign(*q)) ++q;
    // The exponent is taken only when a digit follows the optional sign. For "1e", end stays at
    // the "e" and only "1" is converted.
    if (is_digit(*q)) {
      while (is_digit(*q)) ++q;
      p = q;
    }
  }
  if (end) *end = p;
  double value = 0.0;
  // The sign was stripped before the conversion, so a "+" never reaches from_chars and the sign is
  // applied once at the end.
  const auto [stop, ec] = std::from_chars(mantissa, p, value, std::chars_format::general);
  (void)stop;
  // from_chars leaves value unchanged on this error for both overflow and underflow. The direction
  // is therefore worked out from the text itself.
  if (ec == std::errc::result_out_of_range) {
    value = mantissa_overflows(mantissa, point, mantissa_end) ? std::numeric_limits<double>::infinity() : 0.0;
  }
  // Negation also gives -0.0 for "-0" and -infinity for an overflowing negative text.
  return negative ? -value : value;
}

int32_t double_to_int32(double value) {
  // The negated test also catches NaN, since every comparison with NaN is false. The bounds let
  // fractional values truncate to the edges: -2147483648.9 gives INT32_MIN and 2147483647.9 gives
  // INT32_MAX.
  if (!(value > -2147483649.0 && value < 2147483648.0)) return INT32_MIN;
  return static_cast<int32_t>(value);
}

int64_t double_to_int64(double value) {
  // -2^63 is exactly representable and fits; 2^63 does not fit, hence the strict upper bound.
  if (!(value >= -0x1p63 && value < 0x1p63)) return INT64_MIN;
  return static_cast<int64_t>(value);
}

// "%.15f" of a value below 2^52 whose fraction has at most 15 binary digits (k/8,
// 0.25, any integer): its fraction times 10^15 is an integer below 2^50, which the
// multiplication gives exactly, so the text is built without the general conversion.
static bool format_short_fraction(double value, std::string& text) {
  if (!(std::fabs(value) < 0x1p52)) return false;
  const double whole = std::trunc(value);
  const double fraction = std::fabs(value - whole);
  // 32768 is 2^15, so the product is integral exactly when the fraction has at most 15 binary
  // digits.
  const double scaled = fraction * 32768.0;
  if (scaled != std::trunc(scaled)) return false;
  char buf[24];
  const std::string_view integer = format_int(buf, static_cast<int64_t>(std::fabs(whole)));
  char decimals[24];
  // For 0.25 this yields the 15 digits 250000000000000. For 1/32768 it yields 30517578125, which
  // is padded with four zeros to "0.000030517578125". A zero fraction becomes "0" and gets
  // fourteen zeros in front.
  const std::string_view digits = format_int(decimals, static_cast<int64_t>(fraction * 1e15));
  text.clear();
  // The sign is taken from value rather than whole. For -0.5 the whole part is -0, which
  // format_int writes as "0", and -0.0 gets its "-" here too.
  if (std::signbit(value)) text += '-';
  text += integer;
  text += '.';
  text.append(15 - digits.size(), '0');
  text += digits;
  return true;
}

std::string format_float(double value) {
  if (std::isnan(value)) return "-1.#IND00000000000";
  if (std::isinf(value)) return value > 0 ? "1.#INF00000000000" : "-1.#INF00000000000";
  std::string text;
  if (format_short_fraction(value, text)) return text;
  char buf[400];  // the largest double has 309 integer digits
  // 309 integer digits, a sign, a point and 15 decimals come to 326 characters, within buf.
  const auto [stop, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, 15);
  (void)ec;
  return std::string(buf, stop);
}

// "1.#INF", "-1.#INF" or "-1.#IND" with zeros up to the given number of decimals.
static std::string non_finite_text(double value, int decimals) {
  std::string text = std::isnan(value) ? "-1.#IND" : value > 0 ? "1.#INF" : "-1.#INF";
  const int letters = 4;  // "#INF" or "#IND" stand where the first decimals would
  // With four decimals or fewer nothing is added and nothing is cut: two decimals still give
  // "1.#INF".
  if (decimals > letters) text.append(static_cast<size_t>(decimals - letters), '0');
  return text;
}

static int clamp_decimals(int decimals) { return decimals < 0 ? 0 : decimals > 40 ? 40 : decimals; }

std::string format_fixed(double value, int decimals) {
  // Out-of-range counts are clamped rather than rejected: -3 formats with 0 decimals, 99 with 40.
  decimals = clamp_decimals(decimals);
  if (!std::isfinite(value)) return non_finite_text(value, decimals);
  char buf[400];  // 309 integer digits, a sign, a point and up to 40 decimals
  const auto [stop, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
  (void)ec;
  return std::string(buf, stop);
}

std::string format_exponent(double value, int decimals) {
  decimals = clamp_decimals(decimals);
  if (!std::isfinite(value)) return non_finite_text(value, decimals) + "e+000";
  char buf[80];
  const auto [stop, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, decimals);
  (void)ec;
  std::string text(buf, stop);
  // to_chars writes at least two exponent digits; widen to three.
  const size_t e = text.rfind('e');
  // e + 2 skips the "e" and its sign. "1.5e+05" has two exponent digits, so one "0" is inserted,
  // giving "1.5e+005"; "e+308" is left as it is.
  const size_t digits = text.size() - (e + 2);
  if (digits < 3) text.insert(e + 2, 3 - digits, '0');
  return text;
}

// True when the decimal integer text (already checked) lies in the int32_t range.
static bool fits_int32(const char* text) {
  const char* p = skip_blanks(text);
  const bool negative = *p == '-';
  if (is_sign(*p)) ++p;
  while (*p == '0') ++p;
  uint64_t magnitude = 0;
  for (int count = 0; is_digit(*p); ++p) {
    // Eleven or more significant digits cannot fit. Stopping here also keeps magnitude below
    // 10^10.
    if (++count > 10) return false;
    magnitude = magnitude * 10 + static_cast<uint64_t>(*p - '0');
  }
  // A negative text may reach 2147483648 (INT32_MIN); "-0" fits.
  return magnitude <= (negative ? 2147483648u : 2147483647u);
}

const char* value_type_name(const char* text) {
  if (!text || !*text) return "empty";
  if (is_float_literal(text)) return "float";
  // The float test comes first, so "1.5" is "float" before any integer check. The empty digit run
  // passes all_hex_digits, so "0x" alone is "hexint".
  if (has_hex_prefix(text) && all_hex_digits(text + 2)) return "hexint";
  if (has_binary_prefix(text) && all_binary_digits(text + 2)) return "binary";
  if (has_prefix(text, '0', 'o') && all_octal_digits(text + 2)) return "octal";
  if (is_integer_text(text)) return fits_int32(text) ? "integer" : "int64";
  const size_t length = std::char_traits<char>::length(text);
  // length is at least 1 here, since the empty text returned earlier. "{}" is a list, but "{"
  // alone is not, because its first character is also its last.
  if (text[0] == '{' && text[length - 1] == '}') return "list";
  if (is_sci_literal(text)) return "sci";
  return "string";
}

namespace {
// Only the address of this constant is used, as the key handed to the Value calls below.
const char kPlainIntegerReader = 0;  // names read_plain_integer among a value's readings
}  // namespace

bool read_plain_integer(const Value& v, int64_t& value) {
  // v is asked first for an integer kept under this key. On a miss the text is parsed and the
  // result kept. A text that is not a plain integer is not kept, so it is parsed again on each
  // call.
  if (v.cached_int(&kPlainIntegerReader, value)) return true;
  if (!read_plain_integer(std::string_view(v.str()), value)) return false;
  v.keep_int(&kPlainIntegerReader, value);
  return true;
}

void set_plain_integer(Value& v, int64_t value) { v.set_int(&kPlainIntegerReader, value); }

bool exact_plain_integer(const Value& v, int64_t& value) { return v.exact_int(&kPlainIntegerReader, value); }
