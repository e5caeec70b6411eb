// Character-set and comparison commands that work character by character: extract,
// filter, range, wrap, sc, content and expand.
#include <cinttypes>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "core/interp.hpp"
#include "core/output.hpp"
#include "lang/number.hpp"
#include "support/buffer.hpp"
#include "support/text_format.hpp"

namespace {

char upper_ascii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }

bool is_blank(char c) { return c == ' ' || c == '\t'; }


// A character set: membership compared exactly, or with ASCII letters folded.
class CharSet {
 public:
  CharSet(std::string_view chars, bool nocase) {
    for (char c : chars) member_[index(nocase ? upper_ascii(c) : c)] = true;
    nocase_ = nocase;
  }
  bool has(char c) const { return member_[index(nocase_ ? upper_ascii(c) : c)]; }

 private:
  static size_t index(char c) { return static_cast<unsigned char>(c); }
  bool member_[256] = {};
  bool nocase_ = false;
};

// The text a command works on: its word, or with -var the value of the variable the
// word names, read as text (up to a NUL it may hold). False after the report of a
// missing variable.
bool input_text(Interp* i, const char* cmd, const char* word, bool from_var, std::string& out) {
  if (!from_var) {
    out = word;
    return true;
  }
  const Var* v = orvelGetVar(i, word, -1);
  if (!v) {
    orvelReport(i, "%s: Variable '%s' not found\n", cmd, word);
    return false;
  }
  out = v->value().c_str();
  return true;
}

}  // namespace

// extract text set ?default? ?-var? ?-nocase? ?-offset n?
static ReturnCode orvelCommandExtract(Interp* i, int argc, char** argv, void*) {
  bool from_var = false, nocase = false;
  int32_t offset = 0;
  for (int k = 3; k < argc; k++) {
    if (std::strcmp(argv[k], "-var") == 0) {
      from_var = true;
    } else if (std::strcmp(argv[k], "-nocase") == 0) {
      nocase = true;
    } else if (std::strcmp(argv[k], "-offset") == 0 && k + 1 < argc) {
      offset = read_int32_decimal(argv[++k]);
      if (offset < 0) offset = 0;
    }
  }
  const char* fallback = argc > 3 && argv[3][0] != '-' ? argv[3] : "";
  std::string text;
  if (!input_text(i, argv[0], argv[1], from_var, text)) return ORVEL_ERROR;
  const CharSet set(argv[2], nocase);
  size_t k = static_cast<size_t>(offset) < text.size() ? static_cast<size_t>(offset) : text.size();
  const size_t start = k;
  while (k < text.size() && set.has(text[k])) k++;
  if (k == start)
    orvel_set_result(i, fallback);
  else
    orvel_set_result(i, std::string_view(text).substr(start, k - start));
  return ORVEL_OK;
}

// filter text set ?-exclude? ?-var? ?-nocase?
static ReturnCode orvelCommandFilter(Interp* i, int argc, char** argv, void*) {
  const bool exclude = orvel_has_word(argc, argv, 3, "-exclude");
  const bool from_var = orvel_has_word(argc, argv, 3, "-var");
  const bool nocase = orvel_has_word(argc, argv, 3, "-nocase");
  std::string text;
  if (!input_text(i, argv[0], argv[1], from_var, text)) return ORVEL_ERROR;
  const CharSet set(argv[2], nocase);
  std::string out;
  for (char c : text)
    if (set.has(c) != exclude) out.push_back(c);
  orvel_set_result(i, out);
  return ORVEL_OK;
}

// The character codes of one range part; false when the part is no range.
static bool range_ends(std::string_view part, int& from, int& to) {
  if (part.size() >= 2 && part[1] == '-') {
    from = static_cast<unsigned char>(part[0]);
    to = part.size() >= 3 ? static_cast<unsigned char>(part[2]) : 255;
    return true;
  }
  const size_t dash = part.find('-');
  if (dash == std::string_view::npos) return false;
  auto clamp = [](int32_t v) { return v < 0 ? 0 : (v > 255 ? 255 : static_cast<int>(v)); };
  from = clamp(read_int32_decimal(std::string(part.substr(0, dash)).c_str()));
  to = clamp(read_int32_decimal(std::string(part.substr(dash + 1)).c_str()));
  return true;
}

// range spec ?spec ...? ?-separator text?
static ReturnCode orvelCommandRange(Interp* i, int argc, char** argv, void*) {
  int last = argc;
  const char* separator = nullptr;
  if (argc > 3 && orvel_iequals(argv[argc - 2], "-separator")) {
    separator = argv[argc - 1];
    last = argc - 2;
  }
  std::string out;
  for (int k = 1; k < last; k++) {
    std::string_view spec(argv[k]);
    while (!spec.empty()) {
      const size_t end = spec.find_first_of(" \t");
      const std::string_view part = spec.substr(0, end);
      spec = end == std::string_view::npos ? std::string_view() : spec.substr(end + 1);
      int from = 0, to = 0;
      if (!range_ends(part, from, to)) continue;
      const int step = from <= to ? 1 : -1;
      for (int c = from;; c += step) {
        // A script text ends at a NUL, so code 0 produces nothing.
        if (c != 0) {
          out.push_back(static_cast<char>(c));
          if (separator) out += separator;
        }
        if (c == to) break;
      }
    }
  }
  orvel_set_result(i, out);
  return ORVEL_OK;
}

namespace {

// The line breaker behind wrap. A break writes the separator and the indent; the
// first break narrows the width by the indent, so that a continued line with its
// indent is as wide as the first line.
class Wrapper {
 public:
  Wrapper(int width, std::string_view separator, int indent)
      : width_(width), separator_(separator), indent_(indent) {}

  // Hard wrapping: every line is cut at the width.
  void hard(std::string_view text) {
    for (char c : text) {
      if (column_ >= width_) line_break();
      out_.push_back(c);
      column_++;
    }
  }

  // Word wrapping: a full line is cut after its last blank; the words after that blank
  // start the next line, and blanks met at the start of a continued line are dropped.
  // With crlf a line feed already in the text (or CR LF) ends the line.
  void words(std::string_view text, bool crlf) {
    for (size_t k = 0; k < text.size(); k++) {
      const char c = text[k];
      if (crlf && (c == '\n' || (c == '\r' && k + 1 < text.size() && text[k + 1] == '\n'))) {
        out_ += line_;
        if (c == '\r') out_.push_back(text[k++]);
        out_.push_back('\n');
        line_.clear();
        continued_ = false;
        continue;
      }
      if (static_cast<int>(line_.size()) >= width_) {
        // A blank arriving at a full line breaks it there; otherwise the line is cut
        // after its last blank.
        const size_t blank = is_blank(c) ? line_.size() : line_.find_last_of(" \t");
        std::string carry;
        if (blank != std::string::npos && blank < line_.size()) {
          carry = line_.substr(blank + 1);
          line_.erase(blank);
        }
        while (!line_.empty() && is_blank(line_.back())) line_.pop_back();
        out_ += line_;
        line_break();
        line_ = std::move(carry);
        continued_ = true;
      }
      if (continued_ && line_.empty() && is_blank(c)) continue;
      line_.push_back(c);
    }
    out_ += line_;
  }

  std::string& text() { return out_; }

 private:
  void line_break() {
    out_ += separator_;
    column_ = 0;
    if (indent_ >= 1) out_.append(static_cast<size_t>(indent_), ' ');
    if (!narrowed_) {
      narrowed_ = true;
      width_ = width_ - indent_ < 1 ? 1 : width_ - indent_;
    }
  }

  int width_;
  std::string_view separator_;
  int indent_;
  int column_ = 0;
  bool narrowed_ = false;
  std::string out_;
  std::string line_;
  bool continued_ = false;
};

}  // namespace

// wrap text ?width? ?separator? ?-wordwrap? ?-crlf? ?-indent n?
static ReturnCode orvelCommandWrap(Interp* i, int argc, char** argv, void*) {
  int width = 80;
  if (argc > 2 && argv[2][0] != '-') {
    const int32_t w = read_int32_decimal(argv[2]);
    width = w < 1 ? 1 : w;
  }
  const char* separator = argc > 3 && argv[3][0] != '-' ? argv[3] : "\r\n";
  bool wordwrap = false, crlf = false;
  int32_t indent = 0;
  for (int k = 2; k < argc; k++) {
    if (orvel_iequals(argv[k], "-wordwrap")) {
      wordwrap = true;
    } else if (orvel_iequals(argv[k], "-crlf")) {
      crlf = true;
    } else if (orvel_iequals(argv[k], "-indent") && k + 1 < argc) {
      indent = read_int32_decimal(argv[++k]);
      if (indent < 0) indent = 0;
    }
  }
  if (indent >= width) {
    orvelReport(i, "%s: Error: Indent >= wrap width\n", argv[0]);
    return ORVEL_ERROR;
  }
  Wrapper w(width, separator, indent);
  if (wordwrap)
    w.words(argv[1], crlf);
  else
    w.hard(argv[1]);
  orvel_set_result(i, w.text());
  return ORVEL_OK;
}

// sc a b ?-nocase? ?-verbose? ?-expand?
static ReturnCode orvelCommandSc(Interp* i, int argc, char** argv, void*) {
  const bool nocase = orvel_has_word(argc, argv, 3, "-nocase");
  const bool verbose = orvel_has_word(argc, argv, 3, "-verbose");
  const bool expand = orvel_has_word(argc, argv, 3, "-expand");
  const char* a = argv[1];
  const char* b = argv[2];
  int32_t pos = 1;
  size_t k = 0;
  for (; a[k] && b[k]; k++, pos++) {
    const bool same = nocase ? upper_ascii(a[k]) == upper_ascii(b[k]) : a[k] == b[k];
    if (same) continue;
    if (verbose && expand)
      orvel_print(format_text("%s: Mismatch at char %" PRId32 ", '%.20s'... != '%20s'...\n", argv[0], pos, a + k, b + k));
    else if (verbose)
      orvel_print(format_text("%s: Mismatch at char %" PRId32 ", '%c' != '%c'\n", argv[0], pos, a[k], b[k]));
    orvel_set_result_int(i, pos);
    return ORVEL_OK;
  }
  if (a[k] || b[k]) {
    if (verbose)
      orvel_print(format_text("%s: String length mismatch: %s, remaining '%.30s'...\n", argv[0],
                      a[k] ? "lvalue > rvalue" : "lvalue < rvalue", a[k] ? a + k : b + k));
    orvel_set_result_int(i, pos);
    return ORVEL_OK;
  }
  if (verbose)
    orvel_print(format_text("%s: Strings match at length %" PRId32 "\n", argv[0], static_cast<int32_t>(static_cast<uint32_t>(k))));
  orvel_set_result(i, "0");
  return ORVEL_OK;
}

// expand script
static ReturnCode orvelCommandExpand(Interp* i, int, char** argv, void*) {
  const std::string script = std::string("{*}") + argv[1];
  return orvelEval(i, script.c_str(), 0, 0);
}

// The text strictly between the first `open` and its partner, or false when there
// is none. Bracket characters nest; any other pair ends at the first `close` after
// the opening one.
static bool enclosed(std::string_view text, char open, char close, std::string_view& inside) {
  const size_t first = open ? text.find(open) : std::string_view::npos;
  if (first == std::string_view::npos) return false;
  if (!std::strchr("[]{}()", open)) {
    const size_t end = close ? text.find(close, first + 1) : std::string_view::npos;
    if (end == std::string_view::npos) return false;
    inside = text.substr(first + 1, end - first - 1);
    return true;
  }
  int depth = 0;
  for (size_t k = first; k < text.size(); k++) {
    if (text[k] == open) {
      depth++;
    } else if (text[k] == close && --depth < 1) {
      if (k == first + 1) return false;  // an empty pair
      inside = text.substr(first + 1, k - first - 1);
      return true;
    }
  }
  return false;
}

// content text open close ?-var name?
static ReturnCode orvelCommandContent(Interp* i, int argc, char** argv, void*) {
  const char* var = nullptr;
  for (int k = 4; k + 1 < argc; k++)
    if (std::strcmp(argv[k], "-var") == 0) {
      var = argv[k + 1];
      break;
    }
  // The text is a copy, so unescaping it never changes the variable it came from.
  std::string text;
  if (!input_text(i, argv[0], var ? var : argv[1], var != nullptr, text)) return ORVEL_ERROR;
  orvel_unescape_inplace(text);
  std::string open = argv[2], close = argv[3];
  orvel_unescape_inplace(open);
  orvel_unescape_inplace(close);
  if (text.size() < 2) {
    orvel_result_clear(i);
    return ORVEL_OK;
  }
  std::string_view inside;
  if (enclosed(text, open.c_str()[0], close.c_str()[0], inside))
    orvel_set_result(i, inside);
  else
    orvel_set_result(i, text);
  return ORVEL_OK;
}

constexpr CommandSpec kCharsetCommands[] = {
    {"content", orvelCommandContent, 4, 0}, {"expand", orvelCommandExpand, 2, 0},
    {"extract", orvelCommandExtract, 3, 0}, {"filter", orvelCommandFilter, 3, 0},
    {"range", orvelCommandRange, 2, 0},     {"sc", orvelCommandSc, 3, 0},
    {"wrap", orvelCommandWrap, 2, 0},
};

void register_charset_commands(Interp* i) {
  orvel_register_table(i, kCharsetCommands, std::size(kCharsetCommands));
}
