// The formatting engine behind format and printf: C-style specifiers applied to
// argument words, with the conversions' output written the way the program's C
// library wrote it (three-digit exponents, "1.#INF" for infinities).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One rebuilt conversion specifier.
struct FormatSpec {
  bool left = false;   // "-": pad on the right
  bool zero = false;   // "0": pad with zeros on the left
  int64_t width = 0;   // 0: none
  int precision = -1;  // -1: none
  bool wide = false;   // "ll" or "I64": the argument is a 64-bit integer
  char conversion = 0;
};

// The longest text one numeric conversion produces; longer output is cut.
constexpr size_t kMaxNumericConversion = 1024;
// A string conversion asking for a wider field than this faults (the allocation
// for the field would not succeed).
constexpr int64_t kMaxStringField = int64_t{1} << 26;

// An integer conversion (d i o u x X c). Without spec.wide the value is used as a
// 32-bit integer: d and i signed, o u x X unsigned, c the character of its low byte.
// The text is cut at a NUL character and to kMaxNumericConversion.
std::string format_integer(const FormatSpec& spec, int64_t value);
// A floating-point conversion (e f g) with the exponent written with at least three
// digits and infinities and NaN as "1.#INF", "-1.#INF" and "-1.#IND" (the decimals
// rounded from those letters when fewer than four are asked for, as in "1.#J").
std::string format_real(const FormatSpec& spec, double value);
// A string conversion: precision cuts the text, width pads it (with zeros for "0").
std::string format_text(const FormatSpec& spec, std::string_view text);

// Outcome of format_words.
enum class FormatStatus { Ok, Fault };

// Applies `fmt` to `args`, consuming them in order. With unescape_strings, each
// argument that a %s conversion consumes is unescaped first. The text produced
// so far is in `out` when a fault ends the formatting.
FormatStatus format_words(std::string_view fmt, const std::vector<std::string_view>& args,
                          bool unescape_strings, std::string& out);
