// The formatting engine: specifier parsing, and integer, floating-point and string
// conversions written through the C library with the program's own conventions.
#include "numeric/format.hpp"

#include <charconv>
#include <cinttypes>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "core/interp.hpp"
#include "lang/number.hpp"

// Widths and precisions beyond these cannot change the first
// kMaxNumericConversion characters of a numeric conversion, so the C library is
// never asked for more.
static constexpr int64_t kWidthCap = 4096;
static constexpr int kPrecisionCap = 4096;

static bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Pads `text` to the conversion's width: spaces on the right for "-", zeros after a
// leading minus for "0", spaces on the left otherwise.
static std::string pad_to_width(const FormatSpec& spec, std::string text, int64_t width) {
  if (width <= 0 || static_cast<int64_t>(text.size()) >= width) return text;
  const size_t fill = static_cast<size_t>(width) - text.size();
  if (spec.left) return text.append(fill, ' ');
  if (spec.zero) {
    const size_t at = !text.empty() && text[0] == '-' ? 1 : 0;
    return text.insert(at, fill, '0');
  }
  return text.insert(0, fill, ' ');
}

// Cuts a conversion's output the way a C-string buffer of the limit would hold it.
static std::string cut_numeric(std::string text) {
  const size_t nul = text.find('\0');
  if (nul != std::string::npos) text.resize(nul);
  if (text.size() > kMaxNumericConversion) text.resize(kMaxNumericConversion);
  return text;
}

std::string format_integer(const FormatSpec& spec, int64_t value) {
  const int64_t width = spec.width > kWidthCap ? kWidthCap : spec.width;
  if (spec.conversion == 'c') {
    const char ch = static_cast<char>(static_cast<unsigned char>(static_cast<uint64_t>(value) & 0xFF));
    return cut_numeric(pad_to_width(spec, std::string(1, ch), width));
  }
  // Written as the C library writes it: d and i signed, o u x X unsigned, 32 bits
  // unless the specifier is 64-bit; the precision is the least number of digits (a
  // zero with precision 0 has none) and turns off zero padding.
  const bool is_signed = spec.conversion == 'd' || spec.conversion == 'i';
  bool negative = false;
  uint64_t magnitude;
  if (spec.wide) {
    magnitude = static_cast<uint64_t>(value);
    if (is_signed && value < 0) {
      negative = true;
      magnitude = 0 - magnitude;
    }
  } else if (is_signed) {
    const int32_t v = static_cast<int32_t>(value);
    negative = v < 0;
    magnitude = static_cast<uint64_t>(static_cast<int64_t>(v));
    if (negative) magnitude = 0 - magnitude;
  } else {
    magnitude = static_cast<uint32_t>(value);
  }
  const int base = spec.conversion == 'o' ? 8 : (spec.conversion == 'x' || spec.conversion == 'X') ? 16 : 10;
  char digits[24];
  size_t count = static_cast<size_t>(std::to_chars(digits, digits + sizeof digits, magnitude, base).ptr - digits);
  if (spec.conversion == 'X')
    for (size_t k = 0; k < count; k++)
      if (digits[k] >= 'a') digits[k] = static_cast<char>(digits[k] - 'a' + 'A');
  const int precision = spec.precision > kPrecisionCap ? kPrecisionCap : spec.precision;
  if (precision == 0 && magnitude == 0) count = 0;
  std::string text;
  if (negative) text += '-';
  if (precision > 0 && static_cast<size_t>(precision) > count) text.append(static_cast<size_t>(precision) - count, '0');
  text.append(digits, count);
  FormatSpec layout = spec;
  if (precision >= 0) layout.zero = false;
  return cut_numeric(pad_to_width(layout, std::move(text), width));
}

// "1.#INF", "-1.#INF" or "-1.#IND" with the given number of decimals: the letters
// stand for the first four decimals, zeros follow, and fewer decimals are rounded
// from the next character ("1.#J" for two).
static std::string non_finite_mantissa(double value, int decimals) {
  std::string text = std::isnan(value) ? "-1" : std::signbit(value) ? "-1" : "1";
  std::string digits = std::isnan(value) ? "#IND" : "#INF";
  const size_t want = static_cast<size_t>(decimals);
  if (digits.size() < want + 1) digits.append(want + 1 - digits.size(), '0');
  std::string kept = digits.substr(0, want);
  if (!kept.empty() && digits[want] >= '5') kept.back() = static_cast<char>(kept.back() + 1);
  if (!kept.empty()) text += "." + kept;
  return text;
}

// Widens a two-digit exponent ("e+05") to three digits ("e+005").
static void widen_exponent(std::string& text) {
  const size_t e = text.find_first_of("eE");
  if (e == std::string::npos || e + 1 >= text.size()) return;
  size_t digits_at = e + 1;
  if (text[digits_at] == '+' || text[digits_at] == '-') digits_at++;
  size_t digits = 0;
  while (digits_at + digits < text.size() && is_digit(text[digits_at + digits])) digits++;
  if (digits > 0 && digits < 3) text.insert(digits_at, 3 - digits, '0');
}

std::string format_real(const FormatSpec& spec, double value) {
  const int precision = spec.precision < 0               ? 6
                        : spec.precision > kPrecisionCap ? kPrecisionCap
                                                         : spec.precision;
  std::string text;
  if (!std::isfinite(value)) {
    switch (spec.conversion) {
      case 'e':
        text = non_finite_mantissa(value, precision) + "e+000";
        break;
      case 'g': {
        const int significant = precision == 0 ? 1 : precision;
        text = non_finite_mantissa(value, significant - 1);
        if (text.find('.') != std::string::npos) {
          while (text.back() == '0') text.pop_back();
          if (text.back() == '.') text.pop_back();
        }
        break;
      }
      default:
        text = non_finite_mantissa(value, precision);
        break;
    }
  } else {
    // The library's conversion with a precision writes exactly what printf writes;
    // a text too long for the buffer goes through printf itself.
    const std::chars_format style = spec.conversion == 'f'   ? std::chars_format::fixed
                                    : spec.conversion == 'e' ? std::chars_format::scientific
                                                             : std::chars_format::general;
    char buf[512];
    const std::to_chars_result r = std::to_chars(buf, buf + sizeof buf, value, style, precision);
    const char c_spec[] = {'%', '.', '*', spec.conversion, '\0'};
    const int n = r.ec == std::errc() ? 0 : std::snprintf(nullptr, 0, c_spec, precision, value);
    if (r.ec == std::errc()) {
      text.assign(buf, static_cast<size_t>(r.ptr - buf));
    } else if (n > 0) {
      text.resize(static_cast<size_t>(n) + 1);
      std::snprintf(text.data(), text.size(), c_spec, precision, value);
      text.resize(static_cast<size_t>(n));
    }
    if (spec.conversion != 'f') widen_exponent(text);
  }
  const int64_t width = spec.width > kWidthCap ? kWidthCap : spec.width;
  return cut_numeric(pad_to_width(spec, std::move(text), width));
}

std::string format_text(const FormatSpec& spec, std::string_view text) {
  if (spec.precision >= 0 && static_cast<size_t>(spec.precision) < text.size())
    text = text.substr(0, static_cast<size_t>(spec.precision));
  return pad_to_width(spec, std::string(text), spec.width);
}

namespace {

// Walks a format word and its arguments.
class Formatter {
 public:
  Formatter(std::string_view fmt, const std::vector<std::string_view>& args, bool unescape, std::string& out)
      : fmt_(fmt), args_(args), unescape_(unescape), out_(out) {}

  FormatStatus run() {
    while (pos_ < fmt_.size()) {
      const size_t percent = fmt_.find('%', pos_);
      const size_t literal_end = percent == std::string_view::npos ? fmt_.size() : percent;
      if (literal_end > pos_) {
        out_.append(fmt_, pos_, literal_end - pos_);
        pos_ = literal_end;
        continue;
      }
      pos_++;
      if (at() == '%') {
        out_ += '%';
        pos_++;
        continue;
      }
      FormatSpec spec;
      if (!parse_spec(spec)) return FormatStatus::Ok;
      if (spec.conversion == '%' || next_arg_ >= args_.size()) continue;
      if (!convert(spec, args_[next_arg_++])) return FormatStatus::Fault;
    }
    return FormatStatus::Ok;
  }

 private:
  char at(size_t ahead = 0) const { return pos_ + ahead < fmt_.size() ? fmt_[pos_ + ahead] : '\0'; }

  // Digits copied into the specifier, read saturating at INT_MAX.
  int64_t digits() {
    int64_t v = 0;
    while (is_digit(at())) {
      v = v * 10 + (at() - '0');
      if (v > INT_MAX) v = INT_MAX;
      pos_++;
    }
    return v;
  }

  // A "*" takes the next argument, read as a decimal integer; none left: nothing.
  bool star_argument(int32_t& value) {
    pos_++;
    if (next_arg_ >= args_.size()) return false;
    value = read_int32_decimal(std::string(args_[next_arg_++]).c_str());
    return true;
  }

  // Flag, "0", width, precision and length; false when the format ends before the
  // conversion character or that character is a blank.
  bool parse_spec(FormatSpec& spec) {
    if (at() == '-') {
      spec.left = true;
      pos_++;
    } else if (at() == '+') {
      pos_++;
    }
    if (at() == '0') {
      spec.zero = true;
      pos_++;
    }
    if (at() == '*') {
      int32_t w = 0;
      if (star_argument(w)) {
        if (w < 0) {
          spec.left = true;
          spec.width = -static_cast<int64_t>(w);
        } else {
          spec.width = w;
        }
      }
    } else {
      spec.width = digits();
    }
    if (at() == '.') {
      pos_++;
      spec.precision = 0;
      if (at() == '*') {
        int32_t p = 0;
        if (star_argument(p)) spec.precision = p < 0 ? -1 : p;  // negative: as if none was given
      } else {
        spec.precision = static_cast<int>(digits());
      }
    }
    if ((at() | 0x20) == 'l' && (at(1) | 0x20) == 'l') {
      spec.wide = true;
      pos_ += 2;
    } else if ((at() | 0x20) == 'i' && at(1) == '6' && at(2) == '4') {
      spec.wide = true;
      pos_ += 3;
    } else if (at() == 'l') {
      pos_++;
    }
    const char conv = at();
    if (conv == '\0' || conv == ' ' || conv == '\t') return false;
    pos_++;
    spec.conversion = conv;
    return true;
  }

  bool convert(const FormatSpec& spec, std::string_view arg) {
    switch (spec.conversion) {
      case 'd':
      case 'i':
      case 'o':
      case 'u':
      case 'x':
      case 'X':
      case 'c': {
        const std::string word(arg);
        const int64_t value = spec.wide ? read_int64_decimal(word.c_str()) : read_int32_decimal(word.c_str());
        out_ += format_integer(spec, value);
        return true;
      }
      case 'e':
      case 'f':
      case 'g':
        out_ += format_real(spec, read_double(std::string(arg).c_str()));
        return true;
      case 's': {
        if (spec.width > kMaxStringField) return false;
        std::string word(arg);
        if (unescape_) orvel_unescape_inplace(word);
        out_ += format_text(spec, word);
        return true;
      }
      default:
        if (!arg.empty()) out_ += arg[0];
        return true;
    }
  }

  std::string_view fmt_;
  const std::vector<std::string_view>& args_;
  bool unescape_;
  std::string& out_;
  size_t pos_ = 0;
  size_t next_arg_ = 0;
};

}  // namespace

FormatStatus format_words(std::string_view fmt, const std::vector<std::string_view>& args,
                          bool unescape_strings, std::string& out) {
  out.clear();
  return Formatter(fmt, args, unescape_strings, out).run();
}
