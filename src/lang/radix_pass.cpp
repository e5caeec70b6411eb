// The radix-literal pass: rewrites hexadecimal, binary and octal literals of a script as decimal.
#include "lang/radix_pass.hpp"

#include <string_view>

#include "lang/number.hpp"

static bool is_ascii_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
static bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Letters, digits, "_" and the bytes of non-ASCII characters: what names are made of.
static bool is_name_byte(char c) {
  return is_ascii_letter(c) || is_digit(c) || c == '_' || static_cast<unsigned char>(c) >= 0x80;
}

// A literal after one of these would be the tail of a name, variable or number.
static bool blocks_literal_start(char previous) {
  return is_name_byte(previous) || previous == '$' || previous == '.' || previous == '&' || previous == ':';
}

static bool continues_token(char c) {
  return is_name_byte(c) || c == '$' || c == '&' || c == '.' || c == ':';
}

static bool is_prefix_letter(char c) {
  switch (c | 0x20) {
    case 'x': case 'h': case 'b': case 'o': return true;
    default: return false;
  }
}

// Octal digits whose value fits in 64 bits (at most 22 significant digits, the
// first of 22 being 0 or 1).
static bool octal_fits(std::string_view digits) {
  const size_t first = digits.find_first_not_of('0');
  if (first == std::string_view::npos) return true;
  const size_t significant = digits.size() - first;
  return significant < 22 || (significant == 22 && digits[first] == '1');
}

// Appends the decimal text of token when it is one whole literal; false otherwise.
static bool append_literal(const std::string& token, std::string& out) {
  const std::string_view digits = std::string_view(token).substr(2);
  if (digits.empty()) return false;
  const char first = token[0];
  const char letter = static_cast<char>(token[1] | 0x20);
  if ((first == '0' && letter == 'x') || (first == '&' && letter == 'h')) {
    if (digits.size() > 16 || !all_hex_digits(token.c_str() + 2)) return false;
    out += std::to_string(static_cast<uint64_t>(parse_hex(token.c_str())));
    return true;
  }
  if (letter == 'b') {
    if (digits.size() > 64 || !all_binary_digits(token.c_str() + 2)) return false;
    out += std::to_string(static_cast<uint64_t>(parse_binary(token.c_str())));
    return true;
  }
  if (first == '0' && letter == 'o') {
    if (!all_octal_digits(token.c_str() + 2) || !octal_fits(digits)) return false;
    out += std::to_string(parse_octal(token.c_str()));
    return true;
  }
  return false;
}

void convert_radix_literals(std::string& script) {
  const std::string& in = script;
  const size_t n = in.size();
  std::string out;
  out.reserve(n);
  std::string token;
  bool quoted = false;
  char previous = '\0';  // a backslash pair leaves it unchanged
  for (size_t i = 0; i < n;) {
    const char c = in[i];
    if (c == '\\' && i + 1 < n && in[i + 1] == '\\') {
      out += "\\\\";
      i += 2;
      continue;
    }
    if (c == '"' && previous != '\\') quoted = !quoted;
    if (!quoted && (c == '0' || c == '&') && i + 1 < n && is_prefix_letter(in[i + 1]) &&
        (i == 0 || !blocks_literal_start(in[i - 1]))) {
      size_t j = i + 1;
      while (j < n && continues_token(in[j])) ++j;
      token.assign(in, i, j - i);
      if (!append_literal(token, out)) out += token;
      previous = in[j - 1];
      i = j;
      continue;
    }
    out += c;
    previous = c;
    ++i;
  }
  script.swap(out);
}
