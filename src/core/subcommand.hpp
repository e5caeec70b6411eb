// Subcommand tables: one row per subcommand, matched in table order without regard
// to letter case, for every command that has subcommands.
#pragma once

#include <cstddef>
#include <string_view>

#include "core/interp.hpp"

// A row: the subcommand's name and function, the least number of words of the whole
// command line that this row and the rows after it need (a shorter line is a wrong
// word count), whether a longer word that begins with the name matches too, and the
// number of words below which this row alone is not recognised (the search goes on).
template <class Fn>
struct SubcommandRow {
  std::string_view name;
  Fn fn;
  int min_words = 0;
  bool prefix = false;
  int needs_words = 0;
};

enum class SubcommandMatch { found, too_few_words, unknown };

// Finds the row that `word` names: the first match in table order. Reaching a row
// whose min_words exceeds argc ends the search with too_few_words, so the rows that
// need more words come last in their table and a short line never reaches them.
template <class Fn, size_t N>
SubcommandMatch orvel_match_subcommand(const SubcommandRow<Fn> (&rows)[N], int argc, std::string_view word,
                                       const SubcommandRow<Fn>*& found) {
  for (const SubcommandRow<Fn>& row : rows) {
    if (argc < row.min_words) return SubcommandMatch::too_few_words;
    const bool sized = row.prefix ? word.size() >= row.name.size() : word.size() == row.name.size();
    // The first letters (folded) are compared before the whole name, and a name
    // written as it stands in the table before one in other letter cases.
    const bool match = sized && (row.name.empty() || ((word[0] ^ row.name[0]) & ~0x20) == 0) &&
                       (word.compare(0, row.name.size(), row.name) == 0 ||
                        orvel_iequal_prefix(word.data(), row.name.data(), row.name.size()));
    if (match && argc >= row.needs_words) {
      found = &row;
      return SubcommandMatch::found;
    }
  }
  return SubcommandMatch::unknown;
}
