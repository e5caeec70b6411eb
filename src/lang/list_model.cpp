// List texts: the splitters that cut a text into elements and the forming rules
// that join elements back into a text.
#include "lang/list_model.hpp"

#include "lang/number.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>

namespace {

// Where a splitter delivers its elements: stored in a vector, or only counted.
// A sink may instead keep a single element, the one at position `wanted`.
class ElementSink {
 public:
  explicit ElementSink(std::vector<std::string>* out) : out_(out) {}
  explicit ElementSink(PackedList* packed) : packed_(packed) {}
  ElementSink(std::string* one, std::size_t wanted) : one_(one), wanted_(wanted) {}

  void emit(std::string& element) {
    if (out_) {
      out_->push_back(std::move(element));
    } else if (packed_) {
      packed_->push_back(element);
    } else if (one_ && count_ == wanted_) {
      one_->swap(element);
    }
    ++count_;
    element.clear();
  }
  void emit(std::string_view element) {
    if (out_) {
      out_->emplace_back(element);
    } else if (packed_) {
      packed_->push_back(element);
    } else if (one_ && count_ == wanted_) {
      one_->assign(element);
    }
    ++count_;
  }
  std::size_t count() const { return count_; }

 private:
  std::vector<std::string>* out_ = nullptr;
  PackedList* packed_ = nullptr;
  std::string* one_ = nullptr;
  std::size_t wanted_ = 0;
  std::size_t count_ = 0;
};

}  // namespace

static inline bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
static inline bool is_space_or_tab(char c) { return c == ' ' || c == '\t'; }
static inline bool is_brace_or_newline(char c) { return c == '{' || c == '}' || c == '\r' || c == '\n'; }
// The characters that end a run of a bare word in list_parse: blanks, braces, quotes.
static constexpr std::array<bool, 256> make_word_stops() {
  std::array<bool, 256> stops{};
  for (unsigned char c : {' ', '\t', '\r', '\n', '{', '}', '"'}) stops[c] = true;
  return stops;
}
static constexpr std::array<bool, 256> kWordStops = make_word_stops();
static inline bool is_word_stop(char c) { return kWordStops[static_cast<unsigned char>(c)]; }

static void trim_trailing_blanks(std::string& s) {
  std::size_t n = s.size();
  while (n > 0 && is_blank(s[n - 1])) --n;
  s.resize(n);
}

static void trim_trailing_spaces_tabs(std::string& s) {
  std::size_t n = s.size();
  while (n > 0 && is_space_or_tab(s[n - 1])) --n;
  s.resize(n);
}

// The element that the simple and line splitters hand on: trailing spaces and tabs
// go, and an empty element is dropped.
static void emit_trimmed(ElementSink& sink, std::string& pending) {
  trim_trailing_spaces_tabs(pending);
  if (!pending.empty()) sink.emit(pending);
}

// list_split over text. Quoted characters collect in `pending`; a closing quote
// emits it even when empty. A CR LF pair inside quotes ends the element (the quote
// stays open); a lone CR or LF inside quotes is dropped. Outside quotes, brace groups
// and bare words are emitted directly, so nothing is pending there.
static void split_into(std::string_view text, ElementSink& sink) {
  const std::size_t n = text.size();
  std::size_t i = 0;
  while (i < n && is_blank(text[i])) ++i;

  std::string pending;
  bool quoted = false;
  while (i < n) {
    char c = text[i];
    if (c == '"') {
      if (!quoted) {
        quoted = true;
        ++i;
        continue;
      }
      quoted = false;
      ++i;
      sink.emit(pending);
      if (i >= n) break;
      // The character after a closing quote is never taken as an opening quote.
      c = text[i];
    }

    if (c == '\r' && i + 1 < n && text[i + 1] == '\n') {
      if (!pending.empty()) sink.emit(pending);
      i += 2;
      continue;
    }
    if (c == '\r' || c == '\n') {
      ++i;
      continue;
    }

    if (quoted) {
      pending += c;
      if (c == '\\') {
        if (i + 1 >= n) break;
        pending += text[i + 1];
        ++i;
      }
      ++i;
      continue;
    }

    if (c == '{') {
      int depth = 1;
      std::size_t j = i + 1;
      for (; j < n; ++j) {
        if (text[j] == '{') {
          ++depth;
        } else if (text[j] == '}' && --depth == 0) {
          break;
        }
      }
      // Characters glued to the closing brace stay in the element ({a}b is "ab").
      std::string element(text.substr(i + 1, j - i - 1));
      i = j + 1;
      while (i < n && !is_blank(text[i])) {
        if (text[i] == '\\' && i + 1 < n) element += text[i++];
        element += text[i++];
      }
      sink.emit(element);
      ++i;  // the blank that ended the element
      continue;
    }

    // A bare word up to the next blank; a backslash carries the next character.
    const std::size_t start = i;
    while (i < n && !is_blank(text[i])) {
      i += (text[i] == '\\' && i + 1 < n) ? 2 : 1;
    }
    if (i > start) sink.emit(text.substr(start, i - start));
    ++i;  // the blank that ended the word
  }

  trim_trailing_blanks(pending);
  if (!pending.empty()) sink.emit(pending);
}

// list_parse over text; see the header for the observable rules. An element ends
// at a blank at depth 0 outside quotes; it is kept when it has characters, or, with
// keep_empty, when it held a brace or quote group.
static void parse_into(std::string_view text, bool keep_empty, bool* quote_newline,
                       ElementSink& sink) {
  if (quote_newline) *quote_newline = false;
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && is_blank(text[begin])) ++begin;
  while (end > begin && is_blank(text[end - 1])) --end;

  std::string pending;
  int depth = 0;
  bool quoted = false;
  bool separator = false;
  bool closed_quote = false;
  bool braced = false;
  bool still_empty = true;
  int prev = -1;  // none yet

  auto store = [&] {
    if (!pending.empty() || (keep_empty && !still_empty)) sink.emit(pending);
    pending.clear();
    separator = false;
    closed_quote = false;
    braced = false;
    still_empty = true;
  };

  for (std::size_t i = begin; i < end; ++i) {
    // A run of characters that only extend the pending element is taken whole: in
    // quotes anything but the closing quote; in braces anything but a brace or a
    // line break; elsewhere anything but a blank, a brace or a quote.
    std::size_t run = i;
    if (quoted) {
      while (run < end && text[run] != '"') ++run;
    } else if (depth > 0) {
      while (run < end && !is_brace_or_newline(text[run])) ++run;
    } else {
      while (run < end && !is_word_stop(text[run])) ++run;
    }
    if (run > i) {
      // A bare word that makes a whole element goes out as it stands, together with
      // the space that ends it.
      if (depth == 0 && !quoted && pending.empty() && !closed_quote && !braced &&
          (run == end || text[run] == ' ')) {
        sink.emit(text.substr(i, run - i));
        prev = ' ';
        i = run;
        continue;
      }
      if (keep_empty && (closed_quote || braced)) still_empty = false;
      pending.append(text.data() + i, run - i);
      prev = static_cast<unsigned char>(text[run - 1]);
      i = run - 1;
      continue;
    }

    const char c = text[i];
    if (c == '\t' && !quoted && depth == 0) continue;

    bool opened_group = false;
    bool closed_group = false;
    if (c == '"' && depth == 0) {
      if (quoted) {
        quoted = false;
        closed_quote = true;
        if (quote_newline && i + 1 < text.size() && (text[i + 1] == '\r' || text[i + 1] == '\n')) {
          *quote_newline = true;
        }
      } else {
        quoted = true;
      }
    }
    if (!quoted) {
      if (c == '{') {
        if (++depth == 1) {
          braced = true;
          opened_group = true;
        }
      } else if (c == '}' && depth > 0) {
        if (depth == 1) {
          braced = true;
          closed_group = true;
        }
        --depth;
      }
      if (depth == 0 && is_blank(c) && prev != ' ' && prev != '\r' && prev != '\n')
        separator = true;
    }

    if ((c == '\r' || c == '\n') && !quoted && prev != -1 && prev != ' ') {
      if (depth > 0) {
        pending += c;
        prev = c;
        continue;
      }
      store();
      if (c == '\r' && i + 1 < end && text[i + 1] == '\n') ++i;
      prev = ' ';
      continue;
    }

    if (keep_empty && (closed_quote || braced)) still_empty = false;
    if (separator && prev != ' ') {
      store();
    } else {
      const bool outside = depth == 0 && !quoted;
      const bool dropped = (c == '"' && depth == 0) || opened_group || closed_group ||
                           (outside && (c == ' ' || c == '\r' || c == '\n'));
      if (!dropped) pending += c;
    }
    prev = static_cast<unsigned char>(c);
  }

  if (!pending.empty() || (keep_empty && !still_empty)) sink.emit(pending);
}

// list_split_simple over text.
static void split_simple_into(std::string_view text, ElementSink& sink) {
  const std::size_t n = text.size();
  std::size_t i = 0;
  while (i < n && is_space_or_tab(text[i])) ++i;

  std::string pending;
  int depth = 0;
  for (; i < n; ++i) {
    const char c = text[i];
    if (c == '"' && depth == 0) {
      emit_trimmed(sink, pending);
      const std::size_t close = text.find('"', i + 1);
      if (close == std::string_view::npos) {
        // An unclosed quote runs to the end and leaves as the last element.
        pending.assign(text.substr(i + 1));
        break;
      }
      if (close > i + 1) sink.emit(text.substr(i + 1, close - i - 1));
      i = close;
      continue;
    }
    if (c == '{') {
      if (++depth == 1) {
        emit_trimmed(sink, pending);
      } else {
        pending += c;
      }
      continue;
    }
    if (c == '}' && depth > 0) {
      if (depth > 1) pending += c;
      if (--depth == 0) emit_trimmed(sink, pending);
      continue;
    }
    if (depth == 0 && c == '\n') {
      emit_trimmed(sink, pending);
      continue;
    }
    if (depth == 0 && c == '\r' && i + 1 < n && text[i + 1] == '\n') {
      emit_trimmed(sink, pending);
      ++i;
      continue;
    }
    if (depth > 0 || !is_space_or_tab(c)) {
      pending += c;
      continue;
    }
    emit_trimmed(sink, pending);
  }
  emit_trimmed(sink, pending);
}

std::vector<std::string> list_split(std::string_view text) {
  std::vector<std::string> out;
  ElementSink sink(&out);
  split_into(text, sink);
  return out;
}

std::size_t list_split_count(std::string_view text) {
  ElementSink sink(static_cast<std::vector<std::string>*>(nullptr));
  split_into(text, sink);
  return sink.count();
}

std::vector<std::string> list_parse(std::string_view text, bool keep_empty, bool* quote_newline) {
  std::vector<std::string> out;
  ElementSink sink(&out);
  parse_into(text, keep_empty, quote_newline, sink);
  return out;
}

PackedList list_parse_packed(std::string_view text, bool keep_empty, bool* quote_newline) {
  PackedList out;
  out.reserve(text.size());
  ElementSink sink(&out);
  parse_into(text, keep_empty, quote_newline, sink);
  return out;
}

void PackedList::reserve(std::size_t text_size) {
  if (text_size + 1 > capacity_) grow(text_size + 1);
}

void PackedList::grow(std::size_t needed) {
  const std::size_t capacity = std::max(needed, capacity_ * 2);
  auto fresh = std::make_unique_for_overwrite<char[]>(capacity);
  if (used_ > 0) std::memcpy(fresh.get(), text_.get(), used_);
  text_ = std::move(fresh);
  capacity_ = capacity;
}

void PackedList::push_back(std::string_view element) {
  starts_.push_back(used_);
  const std::size_t needed = used_ + element.size() + 1;
  if (needed > capacity_) grow(needed);
  char* to = text_.get() + used_;
  std::memcpy(to, element.data(), element.size());
  to[element.size()] = '\0';
  used_ = needed;
}

std::size_t list_parse_count(std::string_view text, bool keep_empty, bool* quote_newline) {
  ElementSink sink(static_cast<std::vector<std::string>*>(nullptr));
  parse_into(text, keep_empty, quote_newline, sink);
  return sink.count();
}

std::size_t list_parse_element(std::string_view text, std::size_t index, std::string& element,
                               bool keep_empty, bool* quote_newline) {
  element.clear();
  ElementSink sink(&element, index);
  parse_into(text, keep_empty, quote_newline, sink);
  return sink.count();
}

std::vector<std::string> list_split_simple(std::string_view text) {
  std::vector<std::string> out;
  ElementSink sink(&out);
  split_simple_into(text, sink);
  return out;
}

std::size_t list_split_simple_count(std::string_view text) {
  ElementSink sink(static_cast<std::vector<std::string>*>(nullptr));
  split_simple_into(text, sink);
  return sink.count();
}

std::vector<std::string> line_split(std::string_view text) {
  std::vector<std::string> out;
  ElementSink sink(&out);
  std::string pending;
  int depth = 0;
  const std::size_t n = text.size();
  for (std::size_t i = 0; i < n; ++i) {
    const char c = text[i];
    if (pending.empty() && is_space_or_tab(c)) continue;
    if (c == '{') {
      if (++depth == 1) {
        emit_trimmed(sink, pending);
      } else {
        pending += c;
      }
      continue;
    }
    if (c == '}' && depth > 0) {
      if (depth > 1) pending += c;
      if (--depth == 0) emit_trimmed(sink, pending);
      continue;
    }
    if (depth == 0 && c == '\n') {
      emit_trimmed(sink, pending);
      continue;
    }
    if (depth == 0 && c == '\r' && i + 1 < n && text[i + 1] == '\n') {
      emit_trimmed(sink, pending);
      ++i;
      continue;
    }
    pending += c;
  }
  emit_trimmed(sink, pending);
  return out;
}

static bool has_space_or_tab(std::string_view s) {
  return s.find_first_of(" \t") != std::string_view::npos;
}

static std::string braced(std::string_view element) {
  std::string out;
  out.reserve(element.size() + 2);
  out += '{';
  out += element;
  out += '}';
  return out;
}

std::string list_form_element(std::string_view element) {
  if (element.empty()) return "{}";
  if (element.front() == '{') return std::string(element);
  if (has_space_or_tab(element)) return braced(element);
  return std::string(element);
}

std::string list_form(const std::vector<std::string>& elements, std::size_t maximum) {
  std::size_t count = elements.size();
  if (maximum > 0 && maximum < count) count = maximum;
  std::string out;
  for (std::size_t k = 0; k < count; ++k) {
    if (k > 0) out += ' ';
    out += list_form_element(elements[k]);
  }
  return out;
}

std::string list_form(const char* const* words, std::size_t count, std::size_t maximum) {
  if (maximum > 0 && maximum < count) count = maximum;
  std::string out;
  for (std::size_t k = 0; k < count; ++k) {
    if (k > 0) out += ' ';
    out += list_form_element(words[k] ? std::string_view(words[k]) : std::string_view());
  }
  return out;
}

std::string brace_if_blank_element(std::string_view element) {
  return has_space_or_tab(element) ? braced(element) : std::string(element);
}

std::string brace_if_space_element(std::string_view element) {
  return element.find(' ') != std::string_view::npos ? braced(element) : std::string(element);
}

std::string brace_if_blank(const std::vector<std::string>& elements) {
  std::string out;
  for (std::size_t k = 0; k < elements.size(); ++k) {
    if (k > 0) out += ' ';
    out += brace_if_blank_element(elements[k]);
  }
  return out;
}

std::string brace_if_space(const std::vector<std::string>& elements) {
  std::string out;
  for (std::size_t k = 0; k < elements.size(); ++k) {
    if (k > 0) out += ' ';
    out += brace_if_space_element(elements[k]);
  }
  return out;
}

std::string escape_specials(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c == '{' || c == '}' || c == '[' || c == ']' || c == '$' || c == '\\') out += '\\';
    out += c;
  }
  return out;
}

bool strip_braces(std::string& text) {
  const std::size_t open = text.find('{');
  if (open == std::string::npos) return false;
  const std::size_t last = text.find_last_of("{}");
  if (last == open || text[last] != '}') return false;
  text.resize(last);
  text.erase(0, open + 1);
  return true;
}

// The leading integer of a word as the C library reads it, wrapped to 32 bits.
static int32_t leading_int32(std::string_view s) { return read_int32_decimal(std::string(s).c_str()); }

static bool starts_with_end(std::string_view s) {
  return s.size() >= 3 && (s[0] == 'e' || s[0] == 'E') && (s[1] == 'n' || s[1] == 'N') &&
         (s[2] == 'd' || s[2] == 'D');
}

int32_t parse_end_index(std::string_view text, int32_t length) {
  if (!starts_with_end(text)) return leading_int32(text);
  if (text.size() == 3) return length;
  if (text[3] != '-') return 0;
  const int64_t index = static_cast<int64_t>(length) - leading_int32(text.substr(4));
  return index < 0 ? 0 : static_cast<int32_t>(static_cast<uint32_t>(index));
}

bool is_simple_number(std::string_view text) {
  bool seen_point = false;
  for (char c : text) {
    if (c == '.') {
      if (seen_point) return false;
      seen_point = true;
    } else if (!(c >= '0' && c <= '9') && c != '-' && c != '+') {
      return false;
    }
  }
  return true;
}

std::shared_ptr<const ListReading> list_reading(const Value& v) {
  if (auto held = v.reading<ListReading>(ReadingKind::List)) return held;
  auto made = std::make_shared<ListReading>();
  made->elements = list_parse_packed(std::string_view(v.str().c_str()), true, &made->quote_newline);
  v.keep_reading(ReadingKind::List, made);
  return made;
}
