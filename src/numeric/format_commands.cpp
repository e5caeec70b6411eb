// The commands format, printf and scan.
#include <cfloat>
#include <cinttypes>
#include <climits>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "core/interp.hpp"
#include "core/output.hpp"
#include "core/settings.hpp"
#include "numeric/format.hpp"
#include "lang/number.hpp"
#include "platform/platform.hpp"

// Formats the words of a format or printf command: the format word is unescaped
// (escape option on) and stands in for the word from then on, and with no argument
// words the format word itself is the one argument. False after reporting a fault.
static bool format_command_text(int argc, char** argv, std::string& out) {
  if (orvel_settings.escape && std::strchr(argv[1], '\\')) {
    // The word itself may be shared with a variable, so it is never changed in place.
    thread_local std::string unescaped;
    unescaped.assign(argv[1]);
    orvel_unescape_inplace(unescaped);
    argv[1] = unescaped.data();
  }
  // Formatting runs no script, so one list of argument words serves every call.
  thread_local std::vector<std::string_view> args;
  args.clear();
  if (argc == 2) {
    args.emplace_back(argv[1]);
  } else {
    for (int k = 2; k < argc; k++) args.emplace_back(argv[k]);
  }
  if (format_words(argv[1], args, orvel_settings.escape, out) == FormatStatus::Ok) return true;
  out.clear();
  orvelReportException(argv[0], "format string");
  return false;
}

// format formatString ?arg ...?
static ReturnCode orvelCommandFormat(Interp* i, int argc, char** argv, void*) {
  std::string text;
  if (!format_command_text(argc, argv, text)) return ORVEL_ERROR;
  orvel_set_result(i, text);
  return ORVEL_OK;
}

// printf formatString ?arg ...?
static ReturnCode orvelCommandPrintf(Interp* i, int argc, char** argv, void*) {
  std::string text;
  if (!format_command_text(argc, argv, text)) return ORVEL_ERROR;
  orvel_print(text);
  orvel_set_result_int(i, static_cast<int64_t>(text.size()));
  return ORVEL_OK;
}

// ---- scan ----

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }
bool is_c_space(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The characters that end a scan specifier; "b" is one of them, so that a "%b"
// can be followed by more of the format.
constexpr const char* kScanConversions = "%bcdefgiosxnCSX";

// One scan specifier, from its "%" to its conversion character.
struct ScanSpec {
  std::string text;
  char conversion = 0;
  bool suppressed = false;
  int64_t width = 0;       // declared width, 0 when none
  std::string width_text;  // the width's digits as written
  bool malformed = false;  // "-" or "." after the width
  bool wide = false;       // "ll" or "I64": 64-bit integers
};

// Reads the specifier starting at fmt[at] == '%'; returns the index after it.
size_t parse_scan_spec(const std::string& fmt, size_t at, ScanSpec& spec) {
  size_t end = fmt.find_first_of(kScanConversions, at + 1);
  end = end == std::string::npos ? fmt.size() : end + 1;
  spec.text = fmt.substr(at, end - at);
  spec.conversion = spec.text.back();
  size_t p = 1;
  if (p < spec.text.size() && spec.text[p] == '*') {
    spec.suppressed = true;
    p++;
  }
  while (p < spec.text.size() && is_digit(spec.text[p])) {
    spec.width_text += spec.text[p];
    spec.width = spec.width * 10 + (spec.text[p] - '0');
    if (spec.width > INT_MAX) spec.width = INT_MAX;
    p++;
  }
  const std::string rest = spec.text.substr(p, spec.text.size() - p - 1);
  spec.malformed = rest.find_first_of("-.") != std::string::npos;
  for (size_t k = 0; k + 1 < rest.size(); k++) {
    if ((rest[k] | 0x20) == 'l' && (rest[k + 1] | 0x20) == 'l') spec.wide = true;
    if (k + 2 < rest.size() && (rest[k] | 0x20) == 'i' && rest[k + 1] == '6' && rest[k + 2] == '4')
      spec.wide = true;
  }
  return end;
}

// Reads an integer the way the C library's %i, %x and %o conversions do (base 0,
// 16 or 8, an optional sign, "0x" accepted for base 16), from at most `limit`
// characters after leading white space; the value wraps to 32 bits. False when no
// digit was read.
bool read_c_integer(const char* s, size_t limit, int base, int32_t& value) {
  while (is_c_space(*s)) s++;
  const char* end = s;
  if (limit > 0) {
    size_t n = 0;
    while (end[n] && n < limit) n++;
    end += n;
  } else {
    end += std::strlen(s);
  }
  bool negative = false;
  if (s < end && (*s == '+' || *s == '-')) negative = *s++ == '-';
  if ((base == 0 || base == 16) && end - s >= 2 && s[0] == '0' && (s[1] | 0x20) == 'x' &&
      hex_digit_value(end - s > 2 ? s[2] : '\0') >= 0) {
    s += 2;
    base = 16;
  } else if (base == 0) {
    base = s < end && *s == '0' ? 8 : 10;
  }
  uint32_t v = 0;
  int digits = 0;
  for (; s < end; s++, digits++) {
    const int d = hex_digit_value(*s);
    if (d < 0 || d >= base) break;
    v = v * static_cast<uint32_t>(base) + static_cast<uint32_t>(d);
  }
  if (digits == 0) return false;
  value = static_cast<int32_t>(negative ? 0u - v : v);
  return true;
}

// The single-precision value of a double; beyond the float range, an infinity.
float to_single(double v) {
  if (v > FLT_MAX) return std::numeric_limits<float>::infinity();
  if (v < -FLT_MAX) return -std::numeric_limits<float>::infinity();
  return static_cast<float>(v);
}

// The state of one scan command.
class Scanner {
 public:
  Scanner(Interp* i, int argc, char** argv)
      : i_(i), argc_(argc), argv_(argv), input_(argv[1]), fmt_(argv[2]) {}

  ReturnCode run() {
    while (in_ < input_.size() && is_blank(input_[in_])) advance(1);
    size_t f = 0;
    while (f < fmt_.size()) {
      if (fmt_[f] != '%') {
        if (in_ < input_.size() && input_[in_] == fmt_[f]) in_++;
        position_++;
        f++;
        continue;
      }
      ScanSpec spec;
      f = parse_scan_spec(fmt_, f, spec);
      bool done = false;
      const ReturnCode code = conversion(spec, done);
      if (code != ORVEL_OK || done) return code;
    }
    orvel_set_result_int(i_, count_);
    return ORVEL_OK;
  }

 private:
  char at() const { return in_ < input_.size() ? input_[in_] : '\0'; }
  void advance(size_t n) {
    in_ += n;
    position_ += static_cast<int64_t>(n);
  }
  // Moves past the blank-delimited word at the input position.
  void skip_word() {
    size_t n = 0;
    while (in_ + n < input_.size() && !is_blank(input_[in_ + n])) n++;
    advance(n);
  }
  const char* rest() const { return input_.c_str() + in_; }

  ReturnCode invalid(const ScanSpec& spec) {
    orvelReport(i_, "%s: Invalid format specifier '%s'\n", argv_[0], spec.text.c_str());
    return ORVEL_ERROR;
  }

  // Hands a value to the next variable, or ends the command with it as the result
  // when no variable is left.
  ReturnCode deliver(const ScanSpec& spec, const std::string& value, bool& done) {
    if (next_var_ >= argc_) {
      done = true;
      if (spec.conversion == 'n')
        orvel_set_result_int(i_, count_);
      else
        orvel_set_result(i_, value);
      return ORVEL_OK;
    }
    const ReturnCode code = orvelSet(i_, argv_[next_var_++], value.c_str(), 1);
    if (code != ORVEL_OK) return code;
    count_++;
    return ORVEL_OK;
  }

  ReturnCode conversion(const ScanSpec& spec, bool& done) {
    const char conv = spec.conversion;
    if (conv == '%') return ORVEL_OK;
    if (conv == 'n') return deliver(spec, std::to_string(position_), done);
    while (is_blank(at())) advance(1);
    if (conv != 's' && in_ >= input_.size()) {
      orvelReport(i_, "%s: String exhausted at '%s'\n", argv_[0], spec.text.c_str());
      return ORVEL_ERROR;
    }
    std::string value;
    bool matched = true;
    switch (conv) {
      case 'b': {
        size_t n = 0;
        while (n < 64 && (input_[in_ + n] == '0' || input_[in_ + n] == '1')) n++;
        const std::string digits = input_.substr(in_, n);
        advance(n);
        value = std::to_string(static_cast<uint64_t>(parse_binary(digits.c_str())));
        break;
      }
      case 'c':
        if (spec.width != 0 || spec.malformed) return invalid(spec);
        value = std::to_string(static_cast<unsigned char>(at()));
        advance(1);
        break;
      case 'd':
        matched = read_d(spec, value);
        break;
      case 'f':
      case 'g':
        matched = read_real(spec, value);
        break;
      case 'i':
      case 'x':
      case 'X':
      case 'o': {
        int32_t v = 0;
        const int base = conv == 'i' ? 0 : conv == 'o' ? 8 : 16;
        matched = read_c_integer(rest(), static_cast<size_t>(spec.width), base, v);
        value = std::to_string(v);
        if (spec.width > 0)
          advance(std::min(static_cast<size_t>(spec.width), input_.size() - in_));
        else
          skip_word();
        break;
      }
      case 's':
        matched = read_s(spec, value);
        break;
      default:
        orvelReport(i_, "scan: Unhandled specifier %%%c \n", conv);
        return ORVEL_ERROR;
    }
    if (spec.malformed) return invalid(spec);
    if (!matched || spec.suppressed) return ORVEL_OK;
    return deliver(spec, value, done);
  }

  // %d: the run of signs and then digits at the input position is consumed; the
  // C reading of it (one sign, digits, at most the declared width) is printed
  // back with the same width.
  bool read_d(const ScanSpec& spec, std::string& value) {
    size_t n = 0;
    while (n < 64 && (at_offset(n) == '+' || at_offset(n) == '-')) n++;
    while (n < 64 && is_digit(at_offset(n))) n++;
    std::string run = input_.substr(in_, n);
    advance(n);
    if (spec.width > 0 && static_cast<size_t>(spec.width) < run.size())
      run.resize(static_cast<size_t>(spec.width));
    size_t p = run[0] == '+' || run[0] == '-' ? 1 : 0;
    if (p >= run.size() || !is_digit(run[p])) return false;
    FormatSpec out;
    out.conversion = 'd';
    out.zero = !spec.width_text.empty() && spec.width_text[0] == '0';
    out.width = spec.width;
    out.wide = spec.wide;
    value =
        format_integer(out, spec.wide ? read_int64_decimal(run.c_str()) : read_int32_decimal(run.c_str()));
    return true;
  }

  char at_offset(size_t n) const { return in_ + n < input_.size() ? input_[in_ + n] : '\0'; }

  // %f and %g: a single-precision number from at most the declared width; the
  // input moves past the whole word.
  bool read_real(const ScanSpec& spec, std::string& value) {
    const char* s = rest();
    while (is_c_space(*s)) s++;
    std::string field(s);
    if (spec.width > 0 && static_cast<size_t>(spec.width) < field.size())
      field.resize(static_cast<size_t>(spec.width));
    const char* end = nullptr;
    const float number = to_single(read_double(field.c_str(), &end));
    skip_word();
    if (end == field.c_str()) return false;
    FormatSpec out;
    out.conversion = 'f';
    if (spec.width == 0) {
      out.conversion = spec.conversion;
      value = format_real(out, number);
      return true;
    }
    out.width = spec.width;
    out.precision = spec.width > INT_MAX ? INT_MAX : static_cast<int>(spec.width);
    value = format_real(out, number);
    const size_t point = value.find('.');
    if (point != std::string::npos && static_cast<int64_t>(point) < spec.width &&
        static_cast<int64_t>(value.size()) > spec.width)
      value.resize(static_cast<size_t>(spec.width));
    return true;
  }

  // %s: a word of non-white characters, at most the declared width.
  bool read_s(const ScanSpec& spec, std::string& value) {
    const char* s = rest();
    const bool starts_blank = is_c_space(*s);
    while (is_c_space(*s)) s++;
    size_t n = 0;
    while (s[n] && !is_c_space(s[n]) && (spec.width == 0 || static_cast<int64_t>(n) < spec.width)) n++;
    value.assign(s, n);
    if (starts_blank)
      advance(std::min(n, input_.size() - in_));
    else
      skip_word();
    return n > 0;
  }

  Interp* i_;
  int argc_;
  char** argv_;
  std::string input_;
  std::string fmt_;
  size_t in_ = 0;
  int64_t position_ = 0;
  int64_t count_ = 0;
  int next_var_ = 3;
};

}  // namespace

// scan input format ?varName ...?
static ReturnCode orvelCommandScan(Interp* i, int argc, char** argv, void*) {
  return Scanner(i, argc, argv).run();
}

constexpr CommandSpec kFormatCommands[] = {
    {"format", orvelCommandFormat, 2, 0},
    {"printf", orvelCommandPrintf, 2, 0},
    {"scan", orvelCommandScan, 3, 0},
};

void register_format_commands(Interp* i) {
  orvel_register_table(i, kFormatCommands, std::size(kFormatCommands));
}
