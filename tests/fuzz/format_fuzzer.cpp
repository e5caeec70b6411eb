// Fuzz target: format and scan. The conversions of numeric/format.hpp are compared
// with the C library where the header says they write what it writes (integer
// conversions; %f of finite values; %e and %g apart from the exponent, which has at
// least three digits), and checked against the rules the header gives for the rest
// (the cut at kMaxNumericConversion, infinities and NaN, string precision and width).
// Then the words of the input (one per line) go to format_words and to the format,
// printf and scan commands.
//
// Input: the text of the words from the front; the specifier and the numbers are
// taken from the end (FuzzedDataProvider), so plain text files serve as seeds.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "core/interp.hpp"
#include "fuzz_support.hpp"
#include "numeric/format.hpp"

void register_format_commands(Interp* i);
void register_var_commands(Interp* i);

namespace {

[[noreturn]] void fail(const char* what, const FormatSpec& spec, const std::string& got, const std::string& want) {
  std::fprintf(stderr,
               "format_fuzzer: %s\nspec: left %d zero %d width %lld precision %d wide %d conversion '%c'\n"
               "got:  '%s'\nwant: '%s'\n",
               what, spec.left, spec.zero, static_cast<long long>(spec.width), spec.precision, spec.wide,
               spec.conversion, got.c_str(), want.c_str());
  std::abort();
}

// The C library's text for a specifier built from spec, with the length modifier
// given; the arguments follow the width and the precision.
template <typename T>
std::string c_format(const FormatSpec& spec, const char* length, T value, bool with_width = true) {
  std::string f = "%";
  if (spec.left) f += '-';
  if (spec.zero) f += '0';
  f += with_width ? "*" : "";
  if (spec.precision >= 0) f += ".*";
  f += length;
  f += spec.conversion;
  const int width = with_width ? static_cast<int>(spec.width) : 0;
  int n;
  if (with_width && spec.precision >= 0)
    n = std::snprintf(nullptr, 0, f.c_str(), width, spec.precision, value);
  else if (with_width)
    n = std::snprintf(nullptr, 0, f.c_str(), width, value);
  else if (spec.precision >= 0)
    n = std::snprintf(nullptr, 0, f.c_str(), spec.precision, value);
  else
    n = std::snprintf(nullptr, 0, f.c_str(), value);
  std::string out(static_cast<size_t>(n) + 1, '\0');
  if (with_width && spec.precision >= 0)
    std::snprintf(out.data(), out.size(), f.c_str(), width, spec.precision, value);
  else if (with_width)
    std::snprintf(out.data(), out.size(), f.c_str(), width, value);
  else if (spec.precision >= 0)
    std::snprintf(out.data(), out.size(), f.c_str(), spec.precision, value);
  else
    std::snprintf(out.data(), out.size(), f.c_str(), value);
  out.resize(static_cast<size_t>(n));
  return out;
}

std::string cut(std::string text) {
  if (text.size() > kMaxNumericConversion) text.resize(kMaxNumericConversion);
  return text;
}

// The C library's exponent written with at least three digits.
std::string three_digit_exponent(std::string text) {
  const size_t e = text.find_first_of("eE");
  if (e == std::string::npos) return text;
  size_t at = e + 1;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) at++;
  const size_t digits = text.size() - at;
  if (digits < 3) text.insert(at, 3 - digits, '0');
  return text;
}

// Width padding leaves the unpadded text whole: at the front with "-", at the end
// with blanks; and the total is the width (capped as the engine caps it), cut.
void check_padding(const FormatSpec& spec, const std::string& padded, const std::string& bare, int64_t cap) {
  const size_t width = static_cast<size_t>(std::min<int64_t>(spec.width, cap));
  size_t expected = std::max(bare.size(), width);
  if (cap != kMaxStringField) expected = std::min(expected, kMaxNumericConversion);
  if (padded.size() != expected) fail("padded length is not the width", spec, padded, std::to_string(expected));
  // A cut numeric text keeps the first characters of the padded one, not of the bare one.
  if (cap != kMaxStringField && expected == kMaxNumericConversion) return;
  if (spec.left && padded.compare(0, bare.size(), bare) != 0) fail("left-justified text moved", spec, padded, bare);
  if (!spec.left && !spec.zero && padded.compare(padded.size() - bare.size(), bare.size(), bare) != 0)
    fail("right-justified text moved", spec, padded, bare);
}

void check_integer(FormatSpec spec, int64_t value) {
  const std::string got = format_integer(spec, value);
  if (got.size() > kMaxNumericConversion || got.find('\0') != std::string::npos)
    fail("integer conversion not cut", spec, got, "");
  if (spec.conversion == 'c') return;
  std::string want;
  const bool is_signed = spec.conversion == 'd' || spec.conversion == 'i';
  if (spec.wide)
    want = is_signed ? c_format(spec, "ll", static_cast<long long>(value))
                     : c_format(spec, "ll", static_cast<unsigned long long>(value));
  else
    want = is_signed ? c_format(spec, "", static_cast<int>(static_cast<int32_t>(value)))
                     : c_format(spec, "", static_cast<unsigned>(static_cast<uint32_t>(value)));
  if (got != cut(want)) fail("integer conversion differs from the C library", spec, got, want);
}

void check_real(FormatSpec spec, double value) {
  const std::string got = format_real(spec, value);
  if (got.size() > kMaxNumericConversion) fail("real conversion not cut", spec, got, "");
  FormatSpec bare_spec = spec;
  bare_spec.width = 0;
  const std::string bare = format_real(bare_spec, value);
  check_padding(spec, got, bare, 4096);
  if (!std::isfinite(value)) {
    // %f with four decimals or more: the letters, then zeros.
    if (spec.conversion != 'f' || spec.precision < 4) return;
    std::string want = std::isnan(value) ? "-1.#IND" : std::signbit(value) ? "-1.#INF" : "1.#INF";
    want.append(static_cast<size_t>(spec.precision) - 4, '0');
    if (bare != cut(want)) fail("non-finite value written wrongly", spec, bare, want);
    return;
  }
  const std::string c_text = c_format(bare_spec, "", value, false);
  const std::string want = spec.conversion == 'f' ? c_text : three_digit_exponent(c_text);
  if (bare != cut(want)) fail("real conversion differs from the C library", spec, bare, want);
}

void check_text(FormatSpec spec, const std::string& text) {
  const std::string got = format_text(spec, text);
  FormatSpec bare_spec = spec;
  bare_spec.width = 0;
  const std::string bare = format_text(bare_spec, text);
  const size_t kept = spec.precision >= 0 ? std::min(text.size(), static_cast<size_t>(spec.precision)) : text.size();
  if (bare != text.substr(0, kept)) fail("precision did not cut the text", spec, bare, text.substr(0, kept));
  check_padding(spec, got, bare, kMaxStringField);
}

// Calls a command's handler with the words (which it may change in place).
void run_command(Interp* i, const char* name, const std::vector<std::string>& words) {
  std::vector<std::string> copies = words;
  copies.insert(copies.begin(), name);
  std::vector<char*> argv;
  for (std::string& w : copies) argv.push_back(w.data());
  argv.push_back(nullptr);
  ReturnCode rc;
  orvel_invoke_named(i, name, static_cast<int>(copies.size()), argv.data(), rc);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::quiet_output();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  static constexpr char kConversions[] = "diouxXcefg";
  FormatSpec spec;
  spec.conversion = kConversions[in.ConsumeIntegralInRange<size_t>(0, sizeof kConversions - 2)];
  spec.left = in.ConsumeBool();
  spec.zero = in.ConsumeBool();
  spec.wide = in.ConsumeBool();
  spec.width = in.ConsumeIntegralInRange<int64_t>(0, 1500);
  spec.precision = in.ConsumeIntegralInRange<int>(-1, 1500);
  const uint64_t bits = in.ConsumeIntegral<uint64_t>();
  double real;
  std::memcpy(&real, &bits, sizeof real);
  const std::string rest = in.ConsumeRemainingBytesAsString();

  if (spec.conversion == 'e' || spec.conversion == 'f' || spec.conversion == 'g')
    check_real(spec, real);
  else
    check_integer(spec, static_cast<int64_t>(bits));

  std::vector<std::string> words;
  for (size_t start = 0;;) {
    const size_t end = rest.find('\n', start);
    words.push_back(rest.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  FormatSpec text_spec = spec;
  text_spec.conversion = 's';
  check_text(text_spec, words[0]);

  std::vector<std::string_view> args(words.begin() + 1, words.end());
  std::string out;
  format_words(words[0], args, false, out);
  format_words(words[0], args, true, out);

  if (rest.find('\0') != std::string::npos) return 0;  // command words are C texts
  fuzz::begin_input();
  Interp interp;
  orvelCreateInterp(&interp);
  register_format_commands(&interp);
  register_var_commands(&interp);
  run_command(&interp, "format", words);
  run_command(&interp, "printf", words);
  run_command(&interp, "scan", words);
  return 0;
}
