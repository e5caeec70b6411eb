// List texts: the four splitters, the rules that form a list from elements, and
// the small helpers the list commands share.
#pragma once

#include "support/value.hpp"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The splitters read a text up to its length; an empty text gives no elements.

// Splitter of the `{*}` expansion, `set` of dictionaries, `array set`, `array setint`,
// `lcount`, `join`, `lmap`, `lrange`, `lreplace`, `lreverse`, `dict`, `proc` argument
// lists, `enum`, `goto_block` and `tokenise`. Separates at spaces, tabs, CRs and LFs;
// a brace group loses its outer pair and characters glued to its closing brace stay;
// a quoted group loses its quotes; a backslash stays with the character after it;
// `{}` and `""` give empty elements, bare words are never empty.
std::vector<std::string> list_split(std::string_view text);
// The number of elements list_split would give.
std::size_t list_split_count(std::string_view text);

// Splitter of `lindex`, `llength`, `lsearch`, `lassign`, `lrand`, `lsort`, `map`,
// `foreach` and `apply`. Separates at spaces, CRs and LFs; tabs outside groups are
// dropped without separating; brace and quote groups lose their outer pair and join
// with adjacent characters. With keep_empty, `{}` and `""` give empty elements
// (`lsort` passes false). quote_newline, when given, is set when a closing quote is
// followed by a CR or LF.
std::vector<std::string> list_parse(std::string_view text, bool keep_empty = true,
                                    bool* quote_newline = nullptr);
// The elements of a split kept in one block: each element's text followed by a NUL,
// one after the other, and where each begins. Far smaller than a vector of strings
// for a long list of short elements.
class PackedList {
 public:
  std::size_t size() const { return starts_.size(); }
  bool empty() const { return starts_.empty(); }
  // Element k as a C text (which ends early should the element hold a NUL).
  const char* c_str(std::size_t k) const { return text_.get() + starts_[k]; }
  std::string_view operator[](std::size_t k) const {
    const std::size_t end = k + 1 < starts_.size() ? starts_[k + 1] : used_;
    return std::string_view(text_.get() + starts_[k], end - starts_[k] - 1);
  }
  // Makes room for the elements of a list text of that size.
  void reserve(std::size_t text_size);
  void push_back(std::string_view element);

 private:
  void grow(std::size_t needed);

  std::unique_ptr<char[]> text_;
  std::size_t used_ = 0;
  std::size_t capacity_ = 0;
  std::vector<std::size_t> starts_;
};
// list_parse into a PackedList.
PackedList list_parse_packed(std::string_view text, bool keep_empty = true,
                             bool* quote_newline = nullptr);
// The list_parse split of a value's text (up to its first NUL, as a C text reads),
// kept with the value so that a list read again and again is split once.
struct ListReading : ValueReading {
  PackedList elements;
  bool quote_newline = false;
};
std::shared_ptr<const ListReading> list_reading(const Value& v);
// The number of elements list_parse would give.
std::size_t list_parse_count(std::string_view text, bool keep_empty = true,
                             bool* quote_newline = nullptr);
// One pass of list_parse that keeps only the element at `index` (element is left
// empty when there is no such element); returns the element count.
std::size_t list_parse_element(std::string_view text, std::size_t index, std::string& element,
                               bool keep_empty = true, bool* quote_newline = nullptr);

// Splitter of `lset` and `list_to_array`. Separates at spaces and tabs, and outside
// braces at LF and CR LF; a brace or quote group is an element of its own; empty
// elements are dropped.
std::vector<std::string> list_split_simple(std::string_view text);
// The number of elements list_split_simple would give.
std::size_t list_split_simple_count(std::string_view text);

// Splitter of struct bodies: only line breaks (LF, CR LF) and brace groups separate;
// spaces and quotes are kept; leading and trailing blanks of each element are
// dropped, and so are empty elements.
std::vector<std::string> line_split(std::string_view text);

// Forms a list: an empty element becomes {}, one beginning with `{` is copied as it
// is, one holding a space or tab is wrapped in braces; single spaces between. At most
// `maximum` elements are taken (0: all). Zero elements give the empty text.
std::string list_form(const std::vector<std::string>& elements, std::size_t maximum = 0);
// list_form over command words; a null word reads as an empty element.
std::string list_form(const char* const* words, std::size_t count, std::size_t maximum = 0);
// One element as list_form writes it.
std::string list_form_element(std::string_view element);

// Joins with single spaces, wrapping an element that holds a space or tab in braces;
// an empty element writes nothing (its separators stay).
std::string brace_if_blank(const std::vector<std::string>& elements);
// One element as brace_if_blank writes it.
std::string brace_if_blank_element(std::string_view element);

// As brace_if_blank, but only a space calls for braces.
std::string brace_if_space(const std::vector<std::string>& elements);
// One element as brace_if_space writes it.
std::string brace_if_space_element(std::string_view element);

// A copy with a backslash before each `{`, `}`, `[`, `]`, `$` and backslash.
std::string escape_specials(std::string_view text);

// Removes everything up to and including the first `{` and cuts the text at the last
// brace after it, when that last brace is a `}`; returns whether it did.
bool strip_braces(std::string& text);

// An index word against `length` (callers pass element count - 1): "end" (any case)
// gives length, "end-N" gives max(length - N, 0), "end" followed by anything else 0;
// any other word its integer value (leading digits, 32-bit wrapping).
int32_t parse_end_index(std::string_view text, int32_t length);

// True when every character is a digit, `-`, `+` or `.`, with at most one `.`
// (so the empty text qualifies).
bool is_simple_number(std::string_view text);
