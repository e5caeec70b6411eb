// Fuzz target: the list splitters of text/list_model.hpp. Each count function must
// agree with its splitter, the one-element and packed forms of list_parse with the
// vector form, and each splitter must keep the promises its header makes about the
// elements it gives. Elements of the plainest kind (no braces, quotes, backslashes
// or line breaks) must come back unchanged from list_form and the splitters that
// list_form's rules are written for.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "lang/list_model.hpp"

namespace {

[[noreturn]] void fail(const char* what, std::string_view text) {
  std::fprintf(stderr, "list_fuzzer: %s\ninput (%zu bytes): '%.*s'\n", what, text.size(),
               static_cast<int>(text.size()), text.data());
  std::abort();
}

// An element that list_form writes so that list_split and list_parse give it back:
// list_form braces it when it holds a space or a tab and writes {} for an empty one;
// neither splitter changes a brace group without inner braces, nor a bare word
// without blanks, quotes, braces or backslashes.
bool plain(std::string_view e) {
  return e.find_first_of("{}\"\\\r\n") == std::string_view::npos;
}

bool has_blank_end(std::string_view e) {
  return !e.empty() && (e.front() == ' ' || e.front() == '\t' || e.back() == ' ' || e.back() == '\t');
}

std::vector<std::string> plain_only(const std::vector<std::string>& elements) {
  std::vector<std::string> out;
  for (const std::string& e : elements)
    if (plain(e)) out.push_back(e);
  return out;
}

void check_list_split(std::string_view text) {
  const std::vector<std::string> elements = list_split(text);
  if (list_split_count(text) != elements.size()) fail("list_split_count differs from list_split", text);
  const std::vector<std::string> kept = plain_only(elements);
  if (list_split(list_form(kept)) != kept) fail("list_split(list_form(plain elements)) changed them", text);
}

void check_list_parse(std::string_view text, bool keep_empty) {
  bool newline_vector = false, newline_count = false, newline_packed = false;
  const std::vector<std::string> elements = list_parse(text, keep_empty, &newline_vector);
  if (list_parse_count(text, keep_empty, &newline_count) != elements.size())
    fail("list_parse_count differs from list_parse", text);
  if (newline_count != newline_vector) fail("list_parse_count's quote_newline differs", text);
  const PackedList packed = list_parse_packed(text, keep_empty, &newline_packed);
  if (packed.size() != elements.size() || newline_packed != newline_vector)
    fail("list_parse_packed differs from list_parse", text);
  for (size_t k = 0; k < elements.size(); k++)
    if (packed[k] != elements[k]) fail("list_parse_packed element differs", text);
  // The element at each index (checked at a few indexes and one past the end).
  const size_t n = elements.size();
  for (size_t k : {size_t{0}, n / 2, n > 0 ? n - 1 : 0, n}) {
    std::string one = "stale";
    if (list_parse_element(text, k, one, keep_empty) != n) fail("list_parse_element count differs", text);
    if (one != (k < n ? elements[k] : std::string())) fail("list_parse_element element differs", text);
  }
  if (!keep_empty)
    for (const std::string& e : elements)
      if (e.empty()) fail("list_parse without keep_empty gave an empty element", text);
  if (keep_empty) {
    const std::vector<std::string> kept = plain_only(elements);
    if (list_parse(list_form(kept)) != kept) fail("list_parse(list_form(plain elements)) changed them", text);
  }
}

void check_list_split_simple(std::string_view text) {
  const std::vector<std::string> elements = list_split_simple(text);
  if (list_split_simple_count(text) != elements.size())
    fail("list_split_simple_count differs from list_split_simple", text);
  for (const std::string& e : elements)
    if (e.empty()) fail("list_split_simple gave an empty element", text);
  // Bare words (no blanks either) are the elements list_form writes as they are.
  std::vector<std::string> words;
  for (const std::string& e : plain_only(elements))
    if (e.find_first_of(" \t") == std::string::npos) words.push_back(e);
  if (list_split_simple(list_form(words)) != words) fail("list_split_simple(list_form(words)) changed them", text);
}

void check_line_split(std::string_view text) {
  for (const std::string& e : line_split(text))
    if (e.empty() || has_blank_end(e)) fail("line_split gave an empty or untrimmed element", text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  check_list_split(text);
  check_list_parse(text, true);
  check_list_parse(text, false);
  check_list_split_simple(text);
  check_line_split(text);
  return 0;
}
