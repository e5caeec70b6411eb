// Text builders: the staging Buffer and the dynamic string helpers.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Stages appended characters in a chunk and moves a full chunk onto the
// accumulated text; the counters are kept for statistics.
class Buffer {
 public:
  Buffer() : Buffer(8192) {}
  explicit Buffer(size_t size);

  void addstr(std::string_view s);
  void addchar(char c);
  void flush();
  // Flushes and hands over everything appended so far; the Buffer is then empty.
  std::string detach();
  const std::string& chunk() const { return chunk_; }
  // Everything appended so far, without flushing.
  std::string contents() const { return text_ + chunk_; }
  size_t length() const { return text_.size() + chunk_.size(); }

  unsigned add_count() const { return adds_; }
  unsigned flush_count() const { return flushes_; }

 private:
  size_t buflen_;
  std::string chunk_;
  std::string text_;
  unsigned adds_ = 0;
  unsigned flushes_ = 0;
};

// Appends at most n characters of s (all of it when n < 1); a null s changes nothing.
std::string& strcat_dynamic(std::string& p, const char* s, int n = 0);
std::string& chrcat_dynamic(std::string& p, char c);
// A text of max(n, 1) fill characters; fill 0 gives an empty text.
std::string makestr(int n, char fill);
// Replaces every non-overlapping occurrence of from by to; an empty outcome or an
// empty from leaves the text unchanged.
std::string& replaces_all_dynamic(std::string& p, std::string_view from, std::string_view to);
// The same, but only when to is not longer than from; case-insensitive with nocase.
std::string& replace_inplace(std::string& s, std::string_view from, std::string_view to, int nocase);
// Empty outcome is kept as empty (used where an empty result is the right one).
std::string replace_all(std::string_view s, std::string_view from, std::string_view to);

// 1-based position of t in s; 0 when absent or either is empty.
int strfind(std::string_view s, std::string_view t);
// As strfind with ASCII letters folded; 1 for an empty t, 0 for an empty s.
int strfindi(std::string_view s, std::string_view t);
[[noreturn]] void fatal_exit(const char* msg, int code);
