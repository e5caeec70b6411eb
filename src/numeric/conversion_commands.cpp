// Number conversions: casts, truth values, radix conversions, packed numbers, bit
// reversal, digit grouping, rounding and parts of numbers, Fibonacci numbers, fmod.
#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "core/interp.hpp"
#include "lang/number.hpp"
#include "numeric/expr.hpp"

// Last-line marker that exception reports quote for these handlers.
constexpr long kLineConversion = 35010;

// ---- The operations ----

static bool iequals(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t k = 0; k < a.size(); ++k) {
    char x = a[k], y = b[k];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

// True when text begins with the two-character prefix, letter case ignored.
static bool has_prefix(const char* text, const char* prefix) {
  // The length test keeps the two-character view inside the text, so "0" is rejected before any
  // view is made; any case matches, so "0X1F" and "&H1F" both count as hexadecimal prefixes.
  return std::strlen(text) >= 2 && iequals(std::string_view(text, 2), prefix);
}

// The command word without a leading "::".
static std::string_view command_name(const char* word) {
  std::string_view name(word);
  // substr clamps its count, so words shorter than two characters pass through whole; "::char"
  // gives "char".
  if (name.substr(0, 2) == "::") name.remove_prefix(2);
  return name;
}

static ReturnCode set_text(Interp* i, std::string_view text) {
  // Always reports success, so handlers can return its result directly once the text is set.
  orvel_set_result(i, text);
  return ORVEL_OK;
}

static ReturnCode set_decimal(Interp* i, int64_t value, bool as_unsigned = false) {
  char buf[24];
  return set_text(i, format_int(buf, value, as_unsigned));
}

// True when a word from position `from` on is exactly `option`.
static bool has_option(int argc, char** argv, int from, const char* option) {
  // The match is exact and case-sensitive, and any word at or after `from` counts, the value word
  // included.
  for (int k = from; k < argc; ++k)
    if (std::strcmp(argv[k], option) == 0) return true;
  return false;
}

// The radix reader of the conversions to hexadecimal, binary and octal: hexadecimal
// and binary prefixes (any case) and "0o" (exact) give a 32-bit reading widened with
// its sign, anything else the 64-bit decimal reading.
static int64_t read_radix_value(const char* text) {
  // Prefixed words are recognised before the decimal fallback. Binary and octal readings are cut
  // to 32 bits and sign-extended: "0b" followed by 32 ones gives 0xFFFFFFFF, then int32 -1, then
  // int64 -1, which inttohex prints as ffffffffffffffff.
  if (has_prefix(text, "0x") || has_prefix(text, "&h")) return parse_hex32(text);
  if (has_prefix(text, "0b") || has_prefix(text, "&b"))
    return static_cast<int32_t>(static_cast<uint32_t>(parse_binary(text)));
  // strncmp makes this prefix case-sensitive, so "0O17" is not octal here and goes to the decimal
  // reader.
  if (std::strncmp(text, "0o", 2) == 0)
    return static_cast<int32_t>(static_cast<uint32_t>(parse_octal(text)));
  return read_int64_decimal(text);
}

// A zero result is written without a minus sign.
static double unsigned_zero(double x) { return x == 0.0 ? 0.0 : x; }

// The number of decimals a fixed-point text can have here.
static int clamp_decimals(int32_t places) {
  // Negative counts become 0 and anything above 40 becomes 40; e.g. -3 gives 0, 55 gives 40.
  if (places < 0) return 0;
  return places > 40 ? 40 : places;
}

// ---- Casts ----

// char|uchar|short|ushort|long|ulong|int|wide|signed|unsigned|uint|float|double value
static ReturnCode orvelCommandCast(Interp* i, int, char** argv, void*) {
  orvel_last_line = kLineConversion;
  const char* word = argv[1];
  bool unknown = false;
  // read_int_operand flags a word it cannot read through `unknown`; the handler then reports the
  // word and stops before any cast.
  int64_t v = read_int_operand(word, &unknown);
  if (unknown) {
    orvelReport(i, "%s: Unknown type %s\n", argv[0], word);
    return ORVEL_ERROR;
  }
  // One handler serves every cast name in the table and tells them apart by the word it was
  // invoked as, with "::" dropped and letter case ignored, so "::CHAR" acts like "char".
  std::string_view name = command_name(argv[0]);
  // Narrow casts go through the unsigned type of the same width, so only the low bits are kept and
  // then read as signed: 200 gives uint8 200 and int8 -56, while 300 keeps its low byte 44.
  uint64_t u = static_cast<uint64_t>(v);
  if (iequals(name, "char")) return set_decimal(i, static_cast<int8_t>(static_cast<uint8_t>(u)));
  if (iequals(name, "uchar")) return set_decimal(i, static_cast<uint8_t>(u));
  if (iequals(name, "short")) return set_decimal(i, static_cast<int16_t>(static_cast<uint16_t>(u)));
  if (iequals(name, "ushort")) return set_decimal(i, static_cast<uint16_t>(u));
  if (iequals(name, "long")) return set_decimal(i, static_cast<int32_t>(static_cast<uint32_t>(u)));
  if (iequals(name, "ulong")) return set_decimal(i, static_cast<uint32_t>(u));
  // The 64 bits are printed as unsigned, so -1 gives 18446744073709551615.
  if (iequals(name, "unsigned") || iequals(name, "uint")) return set_decimal(i, v, true);
  if (iequals(name, "float") || iequals(name, "double")) {
    // Prefixed words and words with no '.' use the integer reading already in v, so "0x10" gives
    // 16 as a float and "1e3" takes the integer path; only words with a point are read again as
    // doubles.
    bool prefixed = has_prefix(word, "0x") || has_prefix(word, "&h") || has_prefix(word, "0b") ||
                    has_prefix(word, "&b") || has_prefix(word, "0o");
    if (prefixed || std::strchr(word, '.') == nullptr)
      return set_text(i, format_float(static_cast<double>(v)));
    return set_text(i, format_float(read_double(word)));
  }
  // Any name not matched above lands here, so a new cast name without its own branch acts like
  // int.
  return set_decimal(i, v);  // int, wide, signed
}

// ---- Truth values ----

// sbool value
static ReturnCode orvelCommandSbool(Interp* i, int, char** argv, void*) {
  // A nonzero reading gives -1 rather than 1; zero gives 0.
  return set_text(i, read_int32_decimal(argv[1]) != 0 ? "-1" : "0");
}

// true|false|bool ?value?
static ReturnCode orvelCommandBool(Interp* i, int argc, char** argv, void*) {
  // Without an argument the command's own name is the text: "true" gives 1, "false" gives 0 and
  // "bool" gives "false". With an argument, true and false in any case give 1 or 0, while other
  // words are read as 32-bit decimals and give the words "true" or "false", so "bool TRUE" is 1
  // but "bool 5" is "true".
  const char* word = argc > 1 ? argv[1] : argv[0];
  std::string_view text = argc > 1 ? std::string_view(word) : command_name(word);
  if (iequals(text, "true")) return set_text(i, "1");
  if (iequals(text, "false")) return set_text(i, "0");
  if (argc < 2) return set_text(i, "false");
  return set_text(i, read_int32_decimal(word) != 0 ? "true" : "false");
}

// ---- Radix conversions ----

// inttohex value ?-noprefix? ?-full?  (the options may stand anywhere after the name)
static ReturnCode orvelCommandIntToHex(Interp* i, int argc, char** argv, void*) {
  // The first word that is not an option is the value; later such words are ignored.
  bool noprefix = false, full = false;
  const char* value = nullptr;
  for (int k = 1; k < argc; ++k) {
    if (std::strcmp(argv[k], "-noprefix") == 0) noprefix = true;
    else if (std::strcmp(argv[k], "-full") == 0) full = true;
    else if (value == nullptr) value = argv[k];
  }
  // When every word is an option, argv[1] is read as the value anyway.
  if (value == nullptr) value = argv[1];
  char buf[32];
  // -full pads to 16 digits, so 255 gives 0xff or 0x00000000000000ff; prefix plus 16 digits fits
  // the 32-byte buffer.
  std::snprintf(buf, sizeof buf, full ? "%s%016" PRIx64 : "%s%" PRIx64, noprefix ? "" : "0x",
                static_cast<uint64_t>(read_radix_value(value)));
  return set_text(i, buf);
}

// inttobin value ?-noprefix? ?-full?
static ReturnCode orvelCommandIntToBin(Interp* i, int argc, char** argv, void*) {
  uint64_t v = static_cast<uint64_t>(read_radix_value(argv[1]));
  std::string digits;
  for (int bit = 63; bit >= 0; --bit) digits += ((v >> bit) & 1) ? '1' : '0';
  if (!has_option(argc, argv, 2, "-full")) {
    size_t first = digits.find('1');
    // Leading zeros are dropped up to the first '1'; a value of 0 has none, and erasing 63 leaves
    // a single "0". E.g. 5 becomes "101", then "0b101".
    digits.erase(0, first == std::string::npos ? 63 : first);
  }
  // Options are looked for only from position 2, so the value must be the first word after the
  // name.
  if (!has_option(argc, argv, 2, "-noprefix")) digits.insert(0, "0b");
  return set_text(i, digits);
}

// inttooct value
static ReturnCode orvelCommandIntToOct(Interp* i, int, char** argv, void*) {
  char buf[32];
  // The largest value takes "0o", 22 octal digits and the newline, 25 bytes plus the terminator,
  // within the buffer.
  std::snprintf(buf, sizeof buf, "0o%" PRIo64 "\n", static_cast<uint64_t>(read_radix_value(argv[1])));
  return set_text(i, buf);
}

// hextoint text
static ReturnCode orvelCommandHexToInt(Interp* i, int, char** argv, void*) {
  int64_t v = parse_hex(argv[1]);
  // A negative reading is clamped to 0.
  return set_decimal(i, v < 0 ? 0 : v);
}

// bintoint text
static ReturnCode orvelCommandBinToInt(Interp* i, int, char** argv, void*) {
  const char* text = argv[1];
  // Either case of "0b" is dropped; the value is printed as unsigned, so a pattern with the top
  // bit set stays positive.
  if (has_prefix(text, "0b")) text += 2;
  return set_decimal(i, parse_binary(text), true);
}

// octtoint text
static ReturnCode orvelCommandOctToInt(Interp* i, int, char** argv, void*) {
  return set_decimal(i, parse_octal(argv[1]));
}

// The base word of convbase and baseconv, 2 to 16; reports and gives 0 otherwise.
static int read_base(Interp* i, char** argv) {
  // Base 0 is never valid, so callers treat a 0 return as failure, after the report has been
  // written.
  int32_t base = read_int32_decimal(argv[2]);
  if (base >= 2 && base <= 16) return base;
  orvelReport(i, "%s: Base 2 to 16 only\n", argv[0]);
  return 0;
}

// convbase text base
static ReturnCode orvelCommandConvBase(Interp* i, int, char** argv, void*) {
  int base = read_base(i, argv);
  if (base == 0) return ORVEL_ERROR;
  std::string_view text(argv[1]);
  size_t end = text.size();
  while (end > 0 && hex_digit_value(text[end - 1]) < 0) --end;
  uint64_t value = 0, weight = 1;
  // Trailing non-hexadecimal characters were skipped above; digits are then taken right to left,
  // stopping at the first one not valid in the base: "12z" in base 10 gives 12, "9F1" gives 1
  // because F is 15. value and weight wrap modulo 2^64 on long input.
  for (size_t k = end; k > 0; --k) {
    int digit = hex_digit_value(text[k - 1]);
    if (digit < 0 || digit >= base) break;
    value += static_cast<uint64_t>(digit) * weight;
    weight *= static_cast<uint64_t>(base);
  }
  return set_decimal(i, static_cast<int64_t>(value));
}

// baseconv number base ?-ucase?
static ReturnCode orvelCommandBaseConv(Interp* i, int argc, char** argv, void*) {
  int base = read_base(i, argv);
  if (base == 0) return ORVEL_ERROR;
  // -ucase is looked for only from position 3, after the number and base.
  const char* digits = has_option(argc, argv, 3, "-ucase") ? "0123456789ABCDEF" : "0123456789abcdef";
  // The decimal reading is reinterpreted as unsigned, so -1 in base 16 gives ffffffffffffffff.
  uint64_t v = static_cast<uint64_t>(read_int64_decimal(argv[1]));
  std::string out;
  // A do loop, so 0 still gives "0"; each remainder is put in front, so 6 in base 2 gives 110.
  do {
    out.insert(out.begin(), digits[v % static_cast<uint64_t>(base)]);
    v /= static_cast<uint64_t>(base);
  } while (v != 0);
  return set_text(i, out);
}

// tohex text ?length?
static ReturnCode orvelCommandToHex(Interp* i, int argc, char** argv, void*) {
  std::string_view text(argv[1]);
  size_t length = text.size();
  if (argc > 2) {
    int32_t n = read_int32_decimal(argv[2]);
    // A negative length gives no bytes, and a length beyond the text is capped to its size.
    length = n < 0 ? 0 : std::min(length, static_cast<size_t>(n));
  }
  static const char kDigits[] = "0123456789ABCDEF";
  std::string out;
  // Each byte becomes two uppercase digits, high half first: "AB" gives 4142.
  for (size_t k = 0; k < length; ++k) {
    unsigned char c = static_cast<unsigned char>(text[k]);
    out += kDigits[c >> 4];
    out += kDigits[c & 15];
  }
  return set_text(i, out);
}

// fromhex text
static ReturnCode orvelCommandFromHex(Interp* i, int, char** argv, void*) {
  const char* text = argv[1];
  if (has_prefix(text, "0x")) text += 2;
  size_t n = std::strlen(text);
  // Fewer than two characters after the optional prefix fails with no report and no result set.
  if (n < 2) return ORVEL_ERROR;
  std::string out;
  // Digits are decoded in pairs; a pair with a non-hexadecimal character ends the output and an
  // odd last digit is ignored, so "0x41424" gives "AB".
  for (size_t k = 0; k + 1 < n; k += 2) {
    int high = hex_digit_value(text[k]), low = hex_digit_value(text[k + 1]);
    if (high < 0 || low < 0) break;
    out += static_cast<char>(high * 16 + low);
  }
  return set_text(i, out);
}

// ---- Packed numbers ----

// The half-byte value of a character of a packed number, or 0 for none.
static int pack_value(char c) {
  // Digits map to 1 to 10 and the five symbols to 11 to 15, leaving 0 for any other character; mkn
  // uses that 0, the terminating NUL included, to end its scan.
  if (c >= '0' && c <= '9') return c - '0' + 1;
  switch (c) {
    case '+': return 11;
    case ',': return 12;
    case '-': return 13;
    case '.': return 14;
    case ' ': return 15;
    default: return 0;
  }
}

// The character of a half-byte value; 0 gives "/", 15 gives `fifteen`.
static char unpack_char(int value, char fifteen) {
  static const char kChars[] = "/0123456789+,-. ";
  // kChars is indexed by the half-byte value, the inverse of pack_value; 15 comes from the caller
  // instead, so cvn shows it as a space in a high half and as '/' in a low half.
  return value == 15 ? fifteen : kChars[value];
}

// mkn text | cvn packed
static ReturnCode orvelCommandPacked(Interp* i, int, char** argv, void*) {
  std::string_view name = command_name(argv[0]);
  std::string out;
  if (iequals(name, "mkn")) {
    int pending = -1;
    // Values are paired, the first into the high half: "12" gives 2 and 3, the byte 0x23.
    for (const char* p = argv[1]; pack_value(*p) != 0; ++p) {
      if (pending < 0) {
        pending = pack_value(*p);
        continue;
      }
      out += static_cast<char>(pending << 4 | pack_value(*p));
      pending = -1;
    }
    // An odd count leaves the last value in a high half with a zero low half: "1" gives 0x20.
    if (pending >= 0) out += static_cast<char>(pending << 4);
    return set_text(i, out);
  }
  if (iequals(name, "cvn")) {
    // The high half is always written and a zero low half is skipped, so 0x20 reads back as "1";
    // the scan ends at the first zero byte.
    for (const char* p = argv[1]; *p != '\0'; ++p) {
      unsigned char byte = static_cast<unsigned char>(*p);
      out += unpack_char(byte >> 4, ' ');
      if ((byte & 15) != 0) out += unpack_char(byte & 15, '/');
    }
    return set_text(i, out);
  }
  // Reached only when invoked under a name other than mkn or cvn.
  orvelReport(i, "Error in: %s %s\n", argv[0], argv[1]);
  return ORVEL_ERROR;
}

// ---- Bit reversal ----

// bit invert value ?-8? ?-16? ?-32? ?-64?
static ReturnCode orvelCommandBit(Interp* i, int argc, char** argv, void*) {
  orvel_last_line = kLineConversion;
  // A first word other than "invert" (any case) fails without a report.
  if (!iequals(argv[1], "invert")) return ORVEL_ERROR;
  const char* word = argv[2];
  uint64_t v = 0;
  // Prefixes match in any case here, "0O" included; a word starting with '&' but not "&h" or "&b"
  // is an unknown type.
  if (has_prefix(word, "0x") || has_prefix(word, "&h")) v = static_cast<uint64_t>(parse_hex(word));
  else if (has_prefix(word, "0b") || has_prefix(word, "&b")) v = static_cast<uint64_t>(parse_binary(word));
  else if (has_prefix(word, "0o")) v = static_cast<uint64_t>(parse_octal(word));
  else if (word[0] == '&') {
    orvelReport(i, "%s: Unknown type %s\n", argv[0], word);
    return ORVEL_ERROR;
  } else v = static_cast<uint64_t>(read_int64_decimal(word));
  int width = 64;
  // Each -8, -16, -32 or -64 sets the width and the last one wins; 64 is the default.
  for (int k = 3; k < argc; ++k) {
    for (int w : {8, 16, 32, 64})
      if (std::strcmp(argv[k], ("-" + std::to_string(w)).c_str()) == 0) width = w;
  }
  uint64_t out = 0;
  // Bit b moves to width-1-b and bits at or above the width are dropped: with -8, 1 gives 128 and
  // 0x100 gives 0.
  for (int b = 0; b < width; ++b)
    if ((v >> b) & 1) out |= uint64_t{1} << (width - 1 - b);
  return set_decimal(i, static_cast<int64_t>(out), true);
}

// ---- Digit grouping ----

static bool is_blank(char c) { return c == ' ' || c == '\t'; }

// comma number ?separator? ?-round n?
static ReturnCode orvelCommandComma(Interp* i, int argc, char** argv, void*) {
  std::string_view t(argv[1]);
  char separator = ',';
  // The separator is the first character of the second word unless that word is "-round" or empty.
  if (argc > 2 && std::strcmp(argv[2], "-round") != 0 && argv[2][0] != '\0') separator = argv[2][0];
  int32_t decimals = 2;
  // Every "-round n" pair counts and the last wins; a trailing "-round" with no count is ignored.
  for (int k = 2; k + 1 < argc; ++k)
    if (std::strcmp(argv[k], "-round") == 0) decimals = read_int32_decimal(argv[k + 1]);
  size_t keep = decimals < 0 ? 0 : static_cast<size_t>(decimals);

  size_t first = 0;
  while (first < t.size() && is_blank(t[first])) ++first;
  // Text of only blanks gives an empty result.
  if (first == t.size()) return set_text(i, "");
  // The part after the point is cut, not rounded: with the default 2, "1234.567" keeps ".56".
  size_t point = t.find('.');
  // The point and at most `keep` characters after it, when the text has a point.
  std::string_view tail = point == std::string_view::npos ? std::string_view() : t.substr(point, keep + 1);

  // The integer part is trimmed of blanks and its sign set apart, so only the remaining characters
  // are counted for grouping.
  std::string_view p = t.substr(0, point);
  while (!p.empty() && is_blank(p.front())) p.remove_prefix(1);
  while (!p.empty() && is_blank(p.back())) p.remove_suffix(1);
  std::string_view sign;
  if (!p.empty() && (p.front() == '-' || p.front() == '+')) {
    sign = p.substr(0, 1);
    p.remove_prefix(1);
  }
  // Three or fewer characters need no separator: the text is returned as given, or up to the point
  // plus the cut tail.
  if (p.size() <= 3) {
    if (point == std::string_view::npos) return set_text(i, t);
    return set_text(i, std::string(t.substr(0, point)) + std::string(tail));
  }
  std::string out(sign);
  for (size_t k = 0; k < p.size(); ++k) {
    // A separator goes before each position whose remaining count is a multiple of three:
    // "-1234567" gives "-1,234,567".
    if (k > 0 && (p.size() - k) % 3 == 0) out += separator;
    out += p[k];
  }
  out += tail;
  return set_text(i, out);
}

// ---- Rounding and parts of numbers ----

// round x ?places?
static ReturnCode orvelCommandRound(Interp* i, int argc, char** argv, void*) {
  orvel_last_line = kLineConversion;
  int32_t places = argc > 2 ? read_int32_decimal(argv[2]) : 0;
  int decimals = clamp_decimals(places);
  // unsigned_zero writes any zero result, -0.0 included, as 0.0 before formatting.
  return set_text(i, format_fixed(unsigned_zero(round_half_away(read_double(argv[1]), decimals)), decimals));
}

// fpart x ?digits?
static ReturnCode orvelCommandFpart(Interp* i, int argc, char** argv, void*) {
  orvel_last_line = kLineConversion;
  int32_t digits = argc > 2 ? read_int32_decimal(argv[2]) : 10;
  // Counts below 1 become 1 and counts of 10 or more become 10; the default is 10.
  if (digits < 1) digits = 1;
  if (digits > 9) digits = 10;
  double whole = 0.0;
  double frac = std::modf(read_double(argv[1]), &whole);
  std::string text = format_fixed(frac, digits);
  size_t start = 0;
  // Leading runs of '-', then '0', then '.' are removed in that order: if format_fixed gives
  // "-0.2500", the result is "2500", trailing zeros kept.
  for (char strip : {'-', '0', '.'})
    while (start < text.size() && text[start] == strip) ++start;
  return set_text(i, std::string_view(text).substr(start));
}

// fraction x
static ReturnCode orvelCommandFraction(Interp* i, int, char** argv, void*) {
  orvel_last_line = kLineConversion;
  double whole = 0.0;
  // modf keeps the sign of x, so -3.25 gives -0.25, and -3.0 gives -0.0, written as 0.
  return set_text(i, format_float(unsigned_zero(std::modf(read_double(argv[1]), &whole))));
}

// integral x
static ReturnCode orvelCommandIntegral(Interp* i, int, char** argv, void*) {
  orvel_last_line = kLineConversion;
  // trunc goes toward zero: -2.7 gives -2, and -0.5 gives -0.0, written as 0.
  return set_text(i, format_fixed(unsigned_zero(std::trunc(read_double(argv[1]))), 0));
}

// vfract x ?digits? ?-float?
static ReturnCode orvelCommandVfract(Interp* i, int argc, char** argv, void*) {
  orvel_last_line = kLineConversion;
  bool as_float = false;
  int32_t digits = 6;
  // Any word other than -float is a digit count clamped to 1 to 15; the last one wins, default 6.
  for (int k = 2; k < argc; ++k) {
    if (std::strcmp(argv[k], "-float") == 0) {
      as_float = true;
      continue;
    }
    digits = read_int32_decimal(argv[k]);
    if (digits < 1) digits = 1;
    if (digits > 14) digits = 15;
  }
  std::string text(argv[1]);
  size_t lead = 0;
  while (lead < text.size() && (text[lead] == '-' || text[lead] == '+')) ++lead;
  text.erase(0, lead);
  while (!text.empty() && text.back() == '0') text.pop_back();
  double whole = 0.0;
  double f = round_half_away(std::modf(std::fabs(read_double(text.c_str())), &whole), digits);
  // Anything not strictly between 0 and 1 after rounding gives an empty result: whole numbers, and
  // fractions that round up to 1, such as 0.9999999 with 6 digits.
  if (!(f > 0.0 && f < 1.0)) return set_text(i, "");
  // Denominators rise from 2, so the first match has the smallest one: for 2.75, f is 0.75; 2 and
  // 3 fail and 4 gives 3/4.
  for (int32_t d = 2; d <= 10000; ++d) {
    // Only the numerator nearest to f·d can give f exactly; its neighbours are tried for safety.
    double guess = std::nearbyint(f * d);
    for (double n = guess - 1; n <= guess + 1; ++n) {
      if (n < 1 || n > d - 1 || n / d != f) continue;
      char buf[48];
      std::snprintf(buf, sizeof buf, as_float ? "%" PRId32 ".0/%" PRId32 ".0" : "%" PRId32 "/%" PRId32,
                    static_cast<int32_t>(n), d);
      return set_text(i, buf);
    }
  }
  // With no exact match up to 10000, the word is returned as given, sign and trailing zeros
  // included.
  return set_text(i, argv[1]);
}

// fib n
static ReturnCode orvelCommandFib(Interp* i, int, char** argv, void*) {
  orvel_last_line = kLineConversion;
  int32_t n = read_int32_decimal(argv[1]);
  // n of 0 or below skips the loop and gives 0.
  if (n > 93) {
    orvelReport(i, "%s: %" PRId32 " Overflow\n", argv[0], n);
    return ORVEL_ERROR;
  }
  uint64_t a = 0, b = 1;  // F(k), F(k+1)
  // a holds F(k) and b F(k+1): for n = 5 the pairs run (0,1),(1,1),(1,2),(2,3),(3,5),(5,8), giving
  // 5. At n = 93 the last b, F(94), wraps as an unsigned sum but is never used.
  for (int32_t k = 0; k < n; ++k) {
    uint64_t next = a + b;
    a = b;
    b = next;
  }
  return set_decimal(i, static_cast<int64_t>(a), true);  // F(93) needs the 64th bit
}

// fmod a b
static ReturnCode orvelCommandFmod(Interp* i, int, char** argv, void*) {
  orvel_last_line = kLineConversion;
  double a = read_double(argv[1]), b = read_double(argv[2]);
  if (b == 0.0) {
    orvelReport(i, "%s: Division by zero\n", argv[0]);
    return ORVEL_ERROR;
  }
  // The remainder takes the sign of a: -7 and 3 give -1, 7 and -3 give 1; -6 and 3 give -0.0,
  // written as 0.
  return set_text(i, format_fixed(unsigned_zero(std::fmod(a, b)), 6));
}

// Cast, Bool and Packed each serve several names and tell them apart through
// command_name(argv[0]), so a new name in one of those groups needs both an entry here and a
// branch in its handler.
constexpr CommandSpec kConversionCommands[] = {
    {"baseconv", orvelCommandBaseConv, 3},
    {"bintoint", orvelCommandBinToInt, 2, 2},
    {"bit", orvelCommandBit, 3},
    {"bool", orvelCommandBool, 1},
    {"char", orvelCommandCast, 2},
    {"comma", orvelCommandComma, 2},
    {"convbase", orvelCommandConvBase, 3, 3},
    {"cvn", orvelCommandPacked, 2},
    {"double", orvelCommandCast, 2},
    {"false", orvelCommandBool, 1},
    {"fib", orvelCommandFib, 2},
    {"float", orvelCommandCast, 2},
    {"fmod", orvelCommandFmod, 3},
    {"fpart", orvelCommandFpart, 2},
    {"fraction", orvelCommandFraction, 2, 2},
    {"fromhex", orvelCommandFromHex, 2, 2},
    {"hextoint", orvelCommandHexToInt, 2},
    {"int", orvelCommandCast, 2},
    {"integral", orvelCommandIntegral, 2, 2},
    {"inttobin", orvelCommandIntToBin, 2},
    {"inttohex", orvelCommandIntToHex, 2},
    {"inttooct", orvelCommandIntToOct, 2, 2},
    {"long", orvelCommandCast, 2},
    {"mkn", orvelCommandPacked, 2},
    {"octtoint", orvelCommandOctToInt, 2, 2},
    {"round", orvelCommandRound, 2},
    {"sbool", orvelCommandSbool, 2},
    {"short", orvelCommandCast, 2},
    {"signed", orvelCommandCast, 2},
    {"tohex", orvelCommandToHex, 2},
    {"true", orvelCommandBool, 1},
    {"uchar", orvelCommandCast, 2},
    {"uint", orvelCommandCast, 2},
    {"ulong", orvelCommandCast, 2},
    {"unsigned", orvelCommandCast, 2},
    {"ushort", orvelCommandCast, 2},
    {"vfract", orvelCommandVfract, 2},
    {"wide", orvelCommandCast, 2},
};

void register_conversion_commands(Interp* i) {
  // std::size passes the entry count, fixed at compile time, so the table can grow without other
  // changes.
  orvel_register_table(i, kConversionCommands, std::size(kConversionCommands));
}
