// printf-style formatting into a text of whatever length the result needs.
#pragma once

#include <cstdarg>
#include <string>

std::string format_text(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string vformat_text(const char* format, va_list ap) __attribute__((format(printf, 1, 0)));
