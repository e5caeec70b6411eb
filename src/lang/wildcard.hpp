// The `*` and `?` pattern matcher behind every pattern option of the commands.
#pragma once

#include <string_view>

// 1 when the whole text matches the whole pattern, else 0. `*` matches any run of
// characters (the empty run too), `?` any one character, everything else itself;
// there is no escape character and no character class. With nocase set, the ASCII
// letters compare without regard to case and every other byte compares unchanged.
// A null text or pattern reads as the empty text.
int wildcard_match(const char* text, const char* pattern, int nocase);

// The same match over counted texts; the ends of the views are the ends of the texts.
int wildcard_match(std::string_view text, std::string_view pattern, int nocase);
