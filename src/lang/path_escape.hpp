// Escaping paths and environment values so that they survive substitution.
#pragma once

#include <string>
#include <string_view>

// A copy in which every backslash is doubled and each of $ [ ] { } is preceded by a
// backslash, so that a later escape pass gives the original text back.
std::string double_backslashes(std::string_view text);
