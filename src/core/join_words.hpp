// The way substitute-only evaluation and trace lines show a command's words.
#pragma once

#include <string>
#include <string_view>

// One word as it is; several joined by spaces, an empty word as {} and a word with a
// space in braces.
template <class Words>
std::string orvel_join_words(const Words& words) {
  if (words.size() == 1) return std::string(std::string_view(words[0]));
  std::string out;
  for (size_t k = 0; k < words.size(); k++) {
    if (k) out += ' ';
    std::string_view w(words[k]);
    if (w.empty())
      out += "{}";
    else if (w.find(' ') != std::string_view::npos)
      out.append("{").append(w).append("}");
    else
      out += w;
  }
  return out;
}
