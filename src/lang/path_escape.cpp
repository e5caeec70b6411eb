// Escaping paths and environment values so that they survive substitution.
#include "lang/path_escape.hpp"

std::string double_backslashes(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c == '\\' || c == '$' || c == '[' || c == ']' || c == '{' || c == '}') out += '\\';
    out += c;
  }
  return out;
}
