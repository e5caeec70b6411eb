// printf-style formatting into a text of whatever length the result needs.
#include "support/text_format.hpp"

#include <cstdio>

std::string vformat_text(const char* format, va_list ap) {
  va_list again;
  va_copy(again, ap);
  const int n = std::vsnprintf(nullptr, 0, format, ap);
  std::string out(n > 0 ? static_cast<size_t>(n) : 0, '\0');
  if (n > 0) std::vsnprintf(out.data(), out.size() + 1, format, again);
  va_end(again);
  return out;
}

std::string format_text(const char* format, ...) {
  va_list ap;
  va_start(ap, format);
  std::string out = vformat_text(format, ap);
  va_end(ap);
  return out;
}
