// The wildcard matcher: a walk over text and pattern with one backtracking point.
#include "lang/wildcard.hpp"

#include <cstddef>
#include <cstring>

// Lower-case conversion of the C locale: only A to Z fold.
static inline char fold(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

static inline bool same(char t, char p, bool nocase) {
  return t == p || (nocase && fold(t) == fold(p));
}

int wildcard_match(std::string_view text, std::string_view pattern, int nocase) {
  const bool nc = nocase != 0;
  const std::size_t tn = text.size();
  const std::size_t pn = pattern.size();
  std::size_t t = 0;
  std::size_t p = 0;

  // Up to the first star every character must match in place.
  while (t < tn && (p >= pn || pattern[p] != '*')) {
    if (p >= pn) return 0;
    if (pattern[p] != '?' && !same(text[t], pattern[p], nc)) return 0;
    ++t;
    ++p;
  }

  // After a star: retry the rest of the pattern one text character further on
  // each mismatch. The loop only runs when pattern[p] is a star, so the restart
  // points are set before the first mismatch can use them.
  std::size_t pattern_restart = 0;
  std::size_t text_restart = 0;
  while (t < tn) {
    if (p < pn && pattern[p] == '*') {
      if (++p == pn) return 1;
      pattern_restart = p;
      text_restart = t + 1;
    } else if (p < pn && (pattern[p] == '?' || same(text[t], pattern[p], nc))) {
      ++t;
      ++p;
    } else {
      p = pattern_restart;
      t = text_restart++;
    }
  }

  while (p < pn && pattern[p] == '*') ++p;
  return p == pn ? 1 : 0;
}

int wildcard_match(const char* text, const char* pattern, int nocase) {
  return wildcard_match(std::string_view(text ? text : ""),
                        std::string_view(pattern ? pattern : ""), nocase);
}
