// Text builders: the staging Buffer and the dynamic string helpers.
#include "support/buffer.hpp"

#include <cstdio>
#include <cstdlib>

// A size of 0 falls back to 8192 characters, the same as the default constructor; the chunk
// reserves that size up front.
Buffer::Buffer(size_t size) : buflen_(size ? size : 8192) { chunk_.reserve(buflen_); }

// adds_ counts calls, not characters. The chunk moves to text_ each time it reaches buflen_, so
// after any call it holds fewer than buflen_ characters: with buflen_ 4, appending "abcdef"
// flushes once after "abcd" and leaves "ef" staged.
void Buffer::addstr(std::string_view s) {
  adds_++;
  for (char c : s) {
    chunk_.push_back(c);
    if (chunk_.size() >= buflen_) flush();
  }
}

void Buffer::addchar(char c) {
  adds_++;
  chunk_.push_back(c);
  if (chunk_.size() >= buflen_) flush();
}

// This is counted even when the chunk is empty, which happens on every detach() that follows a
// flush.
void Buffer::flush() {
  flushes_++;
  text_.append(chunk_);
  chunk_.clear();
}

// The flush empties chunk_, and swapping into a local empties text_, so the Buffer starts over.
std::string Buffer::detach() {
  flush();
  std::string out;
  out.swap(text_);
  return out;
}

std::string& strcat_dynamic(std::string& p, const char* s, int n) {
  if (!s) return p;
  std::string_view v(s);
  // An n outside 1..length-1 keeps the whole text: with "hello", n 3 appends "hel", while n 0 or 9
  // appends all five characters.
  if (n >= 1 && static_cast<size_t>(n) < v.size()) v = v.substr(0, n);
  p.append(v);
  return p;
}

std::string& chrcat_dynamic(std::string& p, char c) {
  p.push_back(c);
  return p;
}

std::string makestr(int n, char fill) {
  if (fill == 0) return std::string();
  // An n of 0 or less still gives one character, so makestr(0, 'x') is "x".
  return std::string(n < 1 ? 1 : static_cast<size_t>(n), fill);
}

int strfind(std::string_view s, std::string_view t) {
  if (s.empty() || t.empty()) return 0;
  size_t k = s.find(t);
  // find is 0-based, so the result is shifted by one, which leaves 0 free to mean absent.
  return k == std::string_view::npos ? 0 : static_cast<int>(k) + 1;
}

static inline char upper_ascii(char c) { return (c >= 'a' && c <= 'z') ? char(c - 32) : c; }

int strfindi(std::string_view s, std::string_view t) {
  if (s.empty()) return 0;
  if (t.empty()) return 1;
  if (t.size() > s.size()) return 0;
  // Each start that leaves room for all of t is tried. Only ASCII letters are upper-cased before
  // comparing; other bytes must match exactly.
  for (size_t i = 0; i + t.size() <= s.size(); i++) {
    size_t j = 0;
    while (j < t.size() && upper_ascii(s[i + j]) == upper_ascii(t[j])) j++;
    if (j == t.size()) return static_cast<int>(i) + 1;
  }
  return 0;
}

std::string replace_all(std::string_view s, std::string_view from, std::string_view to) {
  if (from.empty()) return std::string(s);
  std::string out;
  size_t pos = 0;
  // Scanning resumes after each match, so matches never overlap: "aaa" with from "aa" and to "b"
  // gives "ba".
  while (true) {
    size_t k = s.find(from, pos);
    if (k == std::string_view::npos) break;
    out.append(s.substr(pos, k - pos));
    out.append(to);
    pos = k + from.size();
  }
  out.append(s.substr(pos));
  return out;
}

std::string& replaces_all_dynamic(std::string& p, std::string_view from, std::string_view to) {
  if (from.empty()) return p;
  std::string n = replace_all(p, from, to);
  // For example, replacing "ab" in "ab" by an empty text would give "", so p keeps "ab".
  if (!n.empty()) p.swap(n);
  return p;
}

std::string& replace_inplace(std::string& s, std::string_view from, std::string_view to, int nocase) {
  if (s.empty() || from.empty() || to.empty()) return s;
  if (from.size() < to.size()) return s;
  auto find = [&](std::string_view in) { return nocase ? strfindi(in, from) : strfind(in, from); };
  std::string_view rest(s);
  int k = find(rest);
  if (k == 0) return s;
  std::string out;
  // k is 1-based, so k - 1 characters precede the match. The search goes on in the text after the
  // match, so characters put in by to are never matched again.
  while (k > 0) {
    out.append(rest.substr(0, k - 1));
    out.append(to);
    rest.remove_prefix(k - 1 + from.size());
    k = find(rest);
  }
  out.append(rest);
  s.swap(out);
  return s;
}

// A fatal end is never reported as success: code 0 becomes 1.
void fatal_exit(const char* msg, int code) {
  if (msg && *msg) std::fputs(msg, stdout);
  std::fflush(stdout);
  std::exit(code == 0 ? 1 : code);
}
