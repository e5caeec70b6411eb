// The help viewer: the pager, the colouring printer for script text, the help
// file reader, and the commands help and find.
#include "shell/help_viewer.hpp"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/interp.hpp"
#include "core/output.hpp"
#include "host/console.hpp"
#include "host/keyboard.hpp"
#include "platform/platform.hpp"

#ifndef ORVEL_DATA_DIR
// Fallback install directory for the help file; find_help_file looks here third, after the current
// directory and the executable's directory.
#define ORVEL_DATA_DIR "/usr/local/share/orvel"
#endif

// ---- Small helpers ----

static void print_text(std::string_view s) { orvel_print(s); }

// Formats one string argument into a 1024-byte buffer, so snprintf cuts output longer than 1023
// characters before it is printed.
static void print_formatted(const char* format, const char* text) {
  char buf[1024];
  std::snprintf(buf, sizeof buf, format, text);
  print_text(buf);
}

// ASCII-only lowercasing: 'A'..'Z' move up by 32 and every other byte is returned unchanged, so
// the sort in read_help_file compares bytes above 127 as they are.
static char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

// True when `text` holds `word`, ignoring ASCII letter case.
static bool icontains(std::string_view text, std::string_view word) {
  // An empty word matches any text, even an empty one.
  if (word.empty()) return true;
  if (word.size() > text.size()) return false;
  // Slides a window of word.size() over text; for text "Proc X" and word "proc" it tries offsets 0
  // to 2 and matches at 0.
  for (size_t k = 0; k + word.size() <= text.size(); k++)
    if (orvel_iequal_prefix(text.data() + k, word.data(), word.size())) return true;
  return false;
}

// Case-insensitive prefix test; a prefix longer than the text never matches.
static bool istarts(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && orvel_iequal_prefix(text.data(), prefix.data(), prefix.size());
}

// Identifier characters; the colouring printer tests the previous character with this to decide
// whether a number or command name starts a word.
static bool is_word_char(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Only checks that the file opens for reading; nothing is read from it.
static bool file_readable(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return static_cast<bool>(f);
}

// Tries the current directory, then the executable's directory, then ORVEL_DATA_DIR; when none is
// readable it returns the bare name, so the later open fails and callers report the file as not
// found.
std::string find_help_file() {
  if (file_readable(kHelpFileName)) return kHelpFileName;
  std::string exe = plat::exe_path();
  // The directory part keeps its trailing slash: "/opt/bin/orvel" gives "/opt/bin/" followed by
  // the help file name.
  if (size_t slash = exe.rfind('/'); slash != std::string::npos) {
    std::string beside = exe.substr(0, slash + 1) + kHelpFileName;
    if (file_readable(beside)) return beside;
  }
  std::string installed = std::string(ORVEL_DATA_DIR) + "/" + kHelpFileName;
  if (file_readable(installed)) return installed;
  return kHelpFileName;
}

// The functions of the expression language, which the colouring printer shows as
// command words too.
static constexpr const char* kFunctionNames[] = {
    "abs",  "acos",  "asin",  "atan",  "bool",  "ceil",    "decr",     "div",   "cos",   "cosh",  "degrees",
    "double", "exp", "fib",   "fix",   "floor", "fmod",    "fraction", "hypot", "incr",  "int",   "integral",
    "log",  "log10", "max",   "min",   "mul",   "pow",     "rand",     "rnd",   "round", "sgn",   "sin",
    "sinh", "sqr",   "sqrt",  "srand", "tan",   "tanh",    "wide",     "error",
};

// The words coloured in help code blocks: every registered command, then "at_exit", then the
// function names; the reserve covers exactly these three groups.
std::vector<std::string> help_command_names(Interp* i) {
  std::vector<std::string> names;
  names.reserve(i->commands.size() + 1 + std::size(kFunctionNames));
  for (const Command& c : i->commands) names.push_back(c.name);
  names.emplace_back("at_exit");
  for (const char* f : kFunctionNames) names.emplace_back(f);
  return names;
}

// ---- The colouring printer ----

namespace {

// Carried from one line to the next.
bool g_in_string = false;
bool g_in_block_comment = false;

// Collects the characters of one attribute and writes them when the attribute changes.
class ColourWriter {
 public:
  // Flushing before the attribute changes makes every buffered run print in the attribute that was
  // current when it was put.
  void set(int attr) {
    flush();
    set_text_attribute(attr);
  }
  void reset() {
    flush();
    reset_colour();
  }
  // put only buffers; nothing reaches the output until set, reset or flush runs.
  void put(char c) { pending_ += c; }
  void put(std::string_view s) { pending_ += s; }
  void flush() {
    if (!pending_.empty()) print_text(pending_);
    pending_.clear();
  }

 private:
  std::string pending_;
};

}  // namespace

// Prints one line with a colour per token and a final newline; with reset true it only clears the
// carried string and comment state and prints nothing. Each position is tested in a fixed order: #
// comment, continuing block comment, new block comment, number, bracket, $ reference, double
// quote, operator, command name, and otherwise a plain character. Always returns 0.
int print_coloured_line(bool reset, const std::vector<std::string>* names, const char* line, bool marker,
                        int word_colour, int background, int string_colour) {
  if (reset) {
    g_in_string = false;
    g_in_block_comment = false;
    return 0;
  }
  ColourWriter out;
  // A string carried over from the previous line is coloured from the first character on.
  if (g_in_string) out.set(string_colour);
  const std::string_view text = line ? line : "";
  const size_t n = text.size();
  char prev = 0;
  const bool in_variable = false;  // a reference is printed whole, so none is open between characters
  size_t k = 0;
  // Moves to the next character, remembering it as the previous one; an escaped
  // backslash does not escape what follows it.
  auto advance = [&](size_t count) {
    // prev feeds the word-boundary and escaped-quote tests; in "\\\"" the second backslash sets
    // prev to 0, so the quote after it closes the string.
    for (size_t m = 0; m < count && k < n; m++, k++) prev = (text[k] == '\\' && prev == '\\') ? 0 : text[k];
  };
  while (k < n) {
    const char c = text[k];
    // Outside a string a # colours everything up to the next carriage return, or the line's end,
    // as a comment, even in the middle of a line.
    if (!g_in_string && c == '#') {
      size_t end = text.find('\r', k);
      if (end == std::string_view::npos) end = n;
      out.set(2);
      out.put(text.substr(k, end - k));
      out.reset();
      advance(end - k);
      continue;
    }
    if (g_in_block_comment) {
      out.set(2);
      if (text.substr(k, 2) == "*/") {
        out.put("*/");
        out.reset();
        g_in_block_comment = false;
        advance(2);
      } else {
        out.put(c);
        advance(1);
      }
      continue;
    }
    if (!g_in_string && text.substr(k, 2) == "/*") {
      out.set(2);
      g_in_block_comment = true;
      out.put("/*");
      advance(2);
      while (k < n) {
        if (text.substr(k, 2) == "*/") {
          out.put("*/");
          out.reset();
          g_in_block_comment = false;
          advance(2);
          break;
        }
        out.put(text[k]);
        advance(1);
      }
      continue;
    }
    const bool plain = !g_in_string && !in_variable;
    // A number starts only after a non-word character, so the digit in "x1" stays part of the
    // word; it then runs over hex digits, '.', 'x', 'o' and 'b', so "0x1F" is one token.
    if (plain && !is_word_char(prev) && std::strchr("01234567890.", c)) {
      out.set(6);
      size_t end = k + 1;
      while (end < n && std::strchr("0123456789abcdefABCDEF.xob", text[end])) end++;
      out.put(text.substr(k, end - k));
      out.reset();
      advance(end - k);
      continue;
    }
    if (plain && std::strchr("[]{}();", c)) {
      out.set(15);
      out.put(c);
      out.reset();
      advance(1);
      continue;
    }
    // A reference takes word characters, '$', ':' and '.', and counts braces so "${a b}" is taken
    // whole; inside braces a line break stops it, and a '}' at depth zero ends it unprinted.
    if (plain && c == '$') {
      out.set(10);
      size_t end = k + 1;
      int depth = 0;
      while (end < n) {
        const char d = text[end];
        if (depth > 0) {
          if (d == '\r' || d == '\n') break;
          if (d == '{') depth++;
          if (d == '}') depth--;
          end++;
          continue;
        }
        if (d == '{') {
          depth++;
          end++;
          continue;
        }
        if (d == '}') break;
        if (!(is_word_char(d) || d == '$' || d == ':' || d == '.')) break;
        end++;
      }
      out.put(text.substr(k, end - k));
      out.reset();
      advance(end - k);
      continue;
    }
    // An unescaped quote opens or closes the string; a quote after a backslash inside a string
    // falls through and is printed as an ordinary string character.
    if (!in_variable && c == '"') {
      if (!g_in_string) {
        g_in_string = true;
        out.set(string_colour);
        out.put(c);
        advance(1);
        continue;
      }
      if (prev != '\\') {
        out.set(string_colour);
        out.put(c);
        out.reset();
        g_in_string = false;
        advance(1);
        continue;
      }
    }
    // Operator characters are drawn with attribute 11 combined with the caller's background.
    if (plain && std::strchr("+-*/%^~!<>=?", c)) {
      out.set(background | 11);
      out.put(c);
      out.reset();
      advance(1);
      continue;
    }
    // Names are tried in list order and the first match wins, so callers put longer names first.
    // An entry starting with '#' is a proc name, drawn in attribute 13 without the '#'. A match
    // followed by a word character or '.' is rejected unless the entry begins with an operator
    // character.
    if (plain && !is_word_char(prev) && names) {
      bool matched = false;
      for (const std::string& entry : *names) {
        const bool proc = !entry.empty() && entry[0] == '#';
        const std::string_view name = proc ? std::string_view(entry).substr(1) : std::string_view(entry);
        if (name.empty() || text.substr(k, name.size()) != name) continue;
        const char after = k + name.size() < n ? text[k + name.size()] : 0;
        const bool operator_name = std::strchr("+-/*%!~&|^<>?=", entry[0]) != nullptr;
        if (!operator_name && (is_word_char(after) || after == '.')) continue;
        out.set(proc ? (background | 13) : (word_colour | background));
        out.put(name);
        out.reset();
        advance(name.size());
        matched = true;
        break;
      }
      if (matched) continue;
    }
    // Inside a string, carriage returns and line feeds are shown as the two-character escapes
    // instead of moving the cursor.
    if (g_in_string && c == '\r')
      out.put("\\r");
    else if (g_in_string && c == '\n')
      out.put("\\n");
    else
      out.put(c);
    advance(1);
  }
  // With marker set, the marker glyphs follow the text in attribute 15.
  if (marker) {
    out.set(15);
    // The console's small left arrow and corner, in the terminal's character set.
    out.put("\xe2\x97\x84\xe2\x94\x98");
  }
  out.reset();
  print_text("\n");
  return 0;
}

// ---- The pager ----

// The rows of one page: the window less two rows, at least one, at most the count.
static int page_rows(int count) { return std::max(1, std::min(window_height() - 2, count)); }

int show_text_pages(const char* const* lines, int count, int title_attr, bool marker, bool paging, bool title,
                    const std::vector<std::string>* names) {
  if (!lines || count < 1 || !lines[0]) return 0;
  reset_colour();
  clear_screen(' ', -1);
  print_coloured_line(true, nullptr, nullptr, false, 0, 0, 0);
  // p is recomputed for every line, so resizing the window changes where the next pause falls.
  int start = 0, key = 0, p = page_rows(count);
  for (;;) {
    for (int i = start; i < count; i++) {
      p = page_rows(count);
      const char* line = lines[i] ? lines[i] : "";
      if (i == 0 && title) {
        set_text_attribute(title_attr | 15);
        print_formatted("%-79s", line);
        reset_colour();
        print_text("\n");
      } else if (names && !names->empty()) {
        print_coloured_line(false, names, line, marker, 11, 0, 14);
      } else {
        print_formatted("%s\n", line);
      }
      plat::flush_stdout();
      if (!paging || i == 0 || (i + 1) % p != 0) continue;
      key = pause_with_message("-- More (PgUp, PgDn, Home, End, Esc quits) --", true);
      // The prompt's row is cleared and the next page goes on in it.
      plat::console_cursor_up(1);
      clear_to_end_of_line(' ');
      print_text("\r");
      if (key == 27) {
        print_text("\r");
        clear_to_end_of_line(' ');
        return 27;
      }
      if (key != 224) continue;
      key = plat::read_key();
      switch (key) {
        case 71:  // Home
          clear_screen(' ', -1);
          print_coloured_line(true, nullptr, nullptr, false, 0, 0, 0);
          i = -1;
          break;
        case 81:  // PgDn
        case 80:  // Down
          clear_screen(' ', -1);
          break;
        case 79:  // End
          clear_screen(' ', -1);
          i = count - count % p - 1;
          break;
        case 73:  // PgUp
        case 72:  // Up
          clear_screen(' ', -1);
          i = std::max(i + 1 - 2 * p, 0) - 1;
          print_coloured_line(true, nullptr, nullptr, false, 0, 0, 0);
          break;
        default:
          break;
      }
    }
    plat::flush_stdout();
    // Without paging the text is printed once and the last key, 0 here, is returned.
    if (!paging) return key;
    set_text_attribute(112);
    print_text("-- End - ESC to Close --");
    reset_colour();
    clear_to_end_of_line(' ');
    plat::flush_stdout();
    key = plat::read_key();
    if (key == 27) {
      print_text("\r");
      clear_to_end_of_line(' ');
      return 27;
    }
    if (key == 224) {
      key = plat::read_key();
      // From the end prompt, PgUp or Up restarts one page before the last page boundary: count 45,
      // p 20 gives 45 - 5 - 20 = 20; Home restarts at 0, and any other key redraws from the
      // current start.
      if (key == 73 || key == 72) start = std::max(count - count % p - std::min(count, p), 0);
      else if (key == 71) start = 0;
    }
    reset_colour();
    clear_screen(' ', -1);
    // A text redrawn from its start has its colours from the start again.
    if (start == 0) print_coloured_line(true, nullptr, nullptr, false, 0, 0, 0);
  }
}

// Colours script lines using the command names plus proc names. A proc name is the text after
// "proc" and a blank, up to the next space, found in all lines joined with no separator, and is
// stored with a leading '#'. The stable longest-first sort lets the printer's first match be the
// longest name.
int show_script_listing(Interp* i, const char* const* lines, int count, bool marker, bool paging) {
  std::vector<std::string> names;
  for (const Command& c : i->commands) names.push_back(c.name);
  std::string all;
  for (int k = 0; k < count; k++)
    if (lines[k]) all += lines[k];
  for (size_t at = all.find("proc"); at != std::string::npos; at = all.find("proc", at + 1)) {
    const size_t blank = at + 4;
    // "proc" must be followed by a space or tab, so "process" is skipped.
    if (blank >= all.size() || (all[blank] != ' ' && all[blank] != '\t')) continue;
    const size_t space = all.find(' ', blank + 1);
    if (space == std::string::npos) break;  // a name at the very end is not taken
    names.push_back("#" + all.substr(blank + 1, space - blank - 1));
    // The search resumes after the name's closing space.
    at = space;
  }
  std::stable_sort(names.begin(), names.end(),
                   [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
  return show_text_pages(lines, count, 64, marker, paging, false, &names);
}

// ---- The help file ----

namespace {

// Reads the help file a line at a time: a line feed ends a line, carriage returns
// are dropped, a tab becomes two spaces, a longer line comes in pieces of 256
// characters; trailing tabs and spaces are removed.
class HelpLines {
 public:
  explicit HelpLines(const std::string& path) : in_(path, std::ios::binary) {}
  bool is_open() const { return static_cast<bool>(in_); }
  bool next(std::string& line) {
    line.clear();
    if (!in_) return false;
    bool any = false;
    char c;
    // Stops at a line feed, at 256 characters, or at end of file; the line feed counts as a read
    // byte, so an empty line yields true with empty text.
    while (line.size() < kMaxLine && in_.get(c)) {
      any = true;
      if (c == '\n') break;
      if (c == '\r') continue;
      if (c == '\t') {
        line += "  ";
        continue;
      }
      line += c;
    }
    // False only when no byte at all was read, which is at end of file.
    if (!any) return false;
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.pop_back();
    return true;
  }

 private:
  static constexpr size_t kMaxLine = 256;
  std::ifstream in_;
};

// Open states that decide what "..end" closes: colour from a colour or ..url line, code from
// ..code or ..html, link from ..link or ..a lines.
struct DirectiveState {
  bool colour = false;
  bool code = false;
  bool link = false;
};

struct ColourDirective {
  const char* name;
  int attr;  // -1: the default colours
};
// Matched against whole lines, case-insensitively; ..grey resets to the default colours.
constexpr ColourDirective kColourDirectives[] = {
    {"..red", 12},    {"..yellow", 14}, {"..orange", 6}, {"..magenta", 13},
    {"..cyan", 11},   {"..white", 15},  {"..green", 10}, {"..grey", -1},
};

// none is ordinary text, consumed is a directive to skip, end_topic is an "..end" that closes the
// topic being shown.
enum class Directive { none, consumed, end_topic };

// Applies a directive line; `showing` says whether a topic is being shown.
Directive apply_directive(const std::string& line, DirectiveState& st, bool showing, int code_colour) {
  // The order matters: an open link takes "..end" first, then a colour is closed before a code
  // block, and only when neither is open does "..end" end a shown topic.
  if (st.link && orvel_iequals(line, "..end")) {
    st.link = false;
    return Directive::consumed;
  }
  for (const ColourDirective& d : kColourDirectives) {
    if (!orvel_iequals(line, d.name)) continue;
    if (d.attr < 0) reset_colour();
    else set_text_attribute(d.attr);
    st.colour = true;
    return Directive::consumed;
  }
  if (orvel_iequals(line, "..code") || orvel_iequals(line, "..html")) {
    set_text_attribute(code_colour);
    st.code = true;
    return Directive::consumed;
  }
  if (istarts(line, "..url")) {
    set_text_attribute(9);
    st.colour = true;
    return Directive::consumed;
  }
  if (orvel_iequals(line, "..end")) {
    if (st.colour) {
      st.colour = false;
      reset_colour();
    } else if (st.code) {
      st.code = false;
      reset_colour();
    } else if (showing) {
      return Directive::end_topic;
    }
    return Directive::consumed;
  }
  // These are prefix tests, so any line beginning with "..a" opens a link.
  if (istarts(line, "..link") || istarts(line, "..a")) {
    st.link = true;
    return Directive::consumed;
  }
  return Directive::none;
}

// Strips trailing characters found in chars; an empty string stays empty.
std::string trim_right(std::string s, const char* chars) {
  while (!s.empty() && std::strchr(chars, s.back())) s.pop_back();
  return s;
}

}  // namespace

// Mode 0 prints the topic whose heading equals "." plus key, case-insensitively, until an "..end"
// closes it, and returns 1 if found, else 0. Any other mode collects, per topic, the first line
// containing key, sorts and prints them, and returns the count. Returns -1 when the file cannot be
// opened, and 0 when file or key is empty.
int read_help_file(Interp* i, const char* file, const char* key, int mode, bool see_also, int code_colour) {
  const std::vector<std::string> names = help_command_names(i);
  const int page = std::max(1, window_height() - 2);
  std::vector<std::string> hits;
  bool found = false;
  if (file && *file && key && *key) {
    clear_screen(' ', -1);
    std::string wanted;
    if (mode == 0) {
      // help joins its words with a trailing space, which this trims: key "puts " becomes ".puts".
      wanted = trim_right(std::string(".") + key, "\t\r\n ");
    } else {
      set_text_attribute(62);
      print_text("Topic                     Text");
      clear_to_end_of_line(' ');
      reset_colour();
      print_text("\n\n");
      wanted = key;
      while (!wanted.empty() && wanted.front() == '"') wanted.erase(0, 1);
      while (!wanted.empty() && wanted.back() == '"') wanted.pop_back();
      wanted = trim_right(wanted, "\t\r\n");
    }
    // The search text is capped at 255 characters.
    if (wanted.size() > 255) wanted.resize(255);
    HelpLines in(file);
    if (!in.is_open()) return -1;
    DirectiveState st;
    std::string line, topic;
    int shown = 0, counter = 0;
    while (in.next(line)) {
      // end_topic can come back only in mode 0 after the heading was found; otherwise "..end" is
      // just consumed.
      const Directive d = apply_directive(line, st, mode == 0 && found, code_colour);
      if (d == Directive::end_topic) break;
      if (d == Directive::consumed) continue;
      if (mode == 0) {
        if (!found) {
          // Before the heading is found, lines are only compared with it, though directives still
          // set colours.
          found = orvel_iequals(line, wanted);
          continue;
        }
        if (!line.empty() && line[0] == '.') continue;
        // The first line after the heading is the topic's title bar, padded or cut to 79 columns
        // in attribute 62.
        if (shown++ == 0) {
          set_text_attribute(62);
          print_formatted("%-79.79s", line.c_str());
          set_text_attribute(7);
          print_text("\n");
        } else if (st.code) {
          print_coloured_line(false, &names, line.c_str(), false, 11, 0, 14);
        } else {
          print_formatted("%s\n", line.c_str());
        }
        // The counter restarts at -1, not 0, so each later page prints one more line than the
        // first, into the cleared prompt row.
        if (++counter == page) {
          const int k = pause_with_message("-- more --", false);
          print_text("\r");
          clear_to_end_of_line(' ');
          print_text("\r");
          if (k == 27) break;
          counter = -1;
        }
        continue;
      }
      // A line with one leading '.' names the current topic; ".." lines never do.
      if (line.size() >= 2 && line[0] == '.' && line[1] != '.') {
        topic = line.substr(1);
        continue;
      }
      // Lines before any topic, directive-like lines and non-matching lines are skipped; clearing
      // topic after a hit keeps one hit per topic.
      if (topic.empty() || istarts(line, "..") || !icontains(line, wanted)) continue;
      if (see_also && icontains(line, "see also")) continue;
      const size_t lead = line.find_first_not_of(" \t");
      char hit[81];
      // 25 topic columns, a space and 54 text columns make 80 characters plus the terminator in
      // hit[81].
      std::snprintf(hit, sizeof hit, "%-25.25s %-54.54s", topic.c_str(),
                    lead == std::string::npos ? "" : line.c_str() + lead);
      hits.emplace_back(hit);
      topic.clear();
    }
  }
  if (mode == 0) return found ? 1 : 0;
  // Compares lowercased bytes as unsigned, with a shorter prefix first; the stable sort keeps file
  // order among hits equal but for case.
  std::stable_sort(hits.begin(), hits.end(), [](const std::string& a, const std::string& b) {
    const size_t n = std::min(a.size(), b.size());
    for (size_t k = 0; k < n; k++) {
      const char x = lower(a[k]), y = lower(b[k]);
      if (x != y) return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
    }
    return a.size() < b.size();
  });
  for (const std::string& hit : hits) {
    // On a console the topic column is drawn in attribute 15; offset 26 skips the separating
    // space.
    if (console_present()) {
      set_text_attribute(15);
      print_text(std::string_view(hit).substr(0, 25));
      reset_colour();
      print_formatted("%s\n", hit.c_str() + std::min<size_t>(26, hit.size()));
    } else {
      print_formatted("%s\n", hit.c_str());
    }
  }
  return static_cast<int>(hits.size());
}

// ---- Commands ----

// help ?topic ...?
static ReturnCode orvelCommandHelp(Interp* i, int argc, char** argv, void*) {
  // With no topic, prints the banner bar and the command summary and returns OK with an empty
  // result.
  if (argc < 2) {
    set_text_attribute(16 | 15);
    print_formatted("%-79s", " Orvel v1.26 - an interpreter of the Orvel dialect of Tcl");
    set_text_attribute(15);
    print_text("\n\n");
    set_text_attribute(7);
    static constexpr const char* kSummary[] = {
        " Useful Commands:",
        "",
        " help  topic          Show detailed help",
        " find  keyword        List topics containing keyword",
        " run   ?filename?     Run a script file",
        " option               Show the current option settings",
        " <command>            Run a Windows command if autoexec is on",
        " exit ?n?             Exit the Orvel shell with optional errorlevel",
        " orvel.exe /?         Detailed command-line help",
        "",
    };
    for (const char* line : kSummary) print_formatted("%s\n", line);
    orvel_result_clear(i);
    return ORVEL_OK;
  }
  std::string key;
  // The words are joined, each followed by a space, so a topic can span several arguments.
  for (int k = 1; k < argc; k++) {
    key += argv[k];
    key += ' ';
  }
  // r is -1 when the file cannot be opened and 0 when the topic is not found.
  const int r = read_help_file(i, find_help_file().c_str(), key.c_str(), 0, true, 15);
  if (r < 0) {
    print_formatted("Help file '%s' not found\n", kHelpFileName);
  } else if (r == 0) {
    print_formatted("Help topic '%s' not found\n", trim_right(key, " ").c_str());
  }
  plat::flush_stdout();
  orvel_result_clear(i);
  return ORVEL_OK;
}

// find keyword
static ReturnCode orvelCommandFind(Interp* i, int argc, char** argv, void*) {
  // The result is cleared first; without a keyword nothing is printed.
  orvel_result_clear(i);
  if (argc < 2) return ORVEL_OK;
  char title[300];
  // The keyword is capped at 255 characters here and the bar is cut to 79 columns when printed.
  std::snprintf(title, sizeof title, " Help topics containing keyword '%.255s'", argv[1]);
  set_text_attribute(62);
  print_formatted("%-79.79s", title);
  set_text_attribute(7);
  print_text("\n\n");
  const int r = read_help_file(i, find_help_file().c_str(), argv[1], 1, true, 15);
  char buf[64];
  if (r < 0) {
    print_formatted("Help file '%s' not found\n", kHelpFileName);
  } else {
    // r counts topics, at most one hit per topic.
    std::snprintf(buf, sizeof buf, "\nFound %i topic(s)\n", r);
    print_text(buf);
  }
  plat::flush_stdout();
  return ORVEL_OK;
}

constexpr CommandSpec kHelpCommands[] = {
    {"find", orvelCommandFind},
    {"help", orvelCommandHelp},
};

// Adds the find and help commands to the interpreter's command set.
void register_help_commands(Interp* i) { orvel_register_table(i, kHelpCommands, std::size(kHelpCommands)); }
