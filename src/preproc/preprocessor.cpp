// The macro preprocessor: comments, directives, macro substitution, escapes, line joins,
// the balance checks and the expr/calc rewrite, as one pass over a whole script.
#include "preproc/preprocessor.hpp"

#include <algorithm>
#include <cinttypes>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/interp.hpp"
#include "core/output.hpp"
#include "core/settings.hpp"
#include "datetime/date_template.hpp"
#include "numeric/expr.hpp"
#include "lang/number.hpp"
#include "platform/platform.hpp"
#include "support/hash_table.hpp"
#include "support/text_hash.hpp"
#include "lang/list_model.hpp"

bool orvel_assertions_enabled = true;

static MppInterpFactory g_interp_factory = nullptr;
static std::string g_host_name;
static bool g_http_header_sent = false;

void mpp_set_interp_factory(MppInterpFactory factory) { g_interp_factory = factory; }
void mpp_set_host_name(std::string_view name) { g_host_name.assign(name); }

// ---- Characters and small text helpers ----

static bool is_blank(char c) { return c == ' ' || c == '\t'; }

static bool is_ident(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// The characters that end a word of the body when macros are looked up.
static bool ends_body_word(char c) {
  return c == '\'' || c == '\r' || c == '\n' || c == '\t' || c == '}' || c == ']' || c == ')' ||
         c == ' ';
}

// The characters that split directive texts and macro values into words.
static bool splits_words(char c) {
  return c == ' ' || c == '\t' || c == '{' || c == '}' || c == '[' || c == ']' || c == '(' ||
         c == ')' || c == '\'' || c == ';';
}

static char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

static bool matches_nocase(std::string_view text, size_t pos, std::string_view word) {
  if (pos > text.size() || text.size() - pos < word.size()) return false;
  for (size_t k = 0; k < word.size(); k++)
    if (lower(text[pos + k]) != lower(word[k])) return false;
  return true;
}

static constexpr std::string_view kLineBlanks = " \t\r\n";

static void trim_right(std::string& t, std::string_view chars = kLineBlanks) {
  size_t e = t.find_last_not_of(chars);
  t.erase(e == std::string::npos ? 0 : e + 1);
}

static void trim(std::string& t, std::string_view chars = kLineBlanks) {
  trim_right(t, chars);
  size_t b = t.find_first_not_of(chars);
  t.erase(0, b == std::string::npos ? t.size() : b);
}

// Drops one leading and one trailing double quote, each when present.
static void drop_outer_quotes(std::string& t) {
  if (!t.empty() && t.front() == '"') t.erase(0, 1);
  if (!t.empty() && t.back() == '"') t.pop_back();
}

// The text of an #if, #exec or #echo line cut at its comment; false when a block
// comment opens there without closing on the same line.
static bool cut_directive_comment(std::string& t) {
  size_t hash = t.find('#');
  if (hash != std::string::npos) t.resize(hash);
  size_t open = t.find("/*");
  if (open == std::string::npos) return true;
  if (t.find("*/", open + 2) == std::string::npos) return false;
  t.resize(open);
  return true;
}

// The names that stand for a text where they appear after a "#".
static const char* const kBuiltinNames[] = {"#__LINE__", "#__FILE__", "#__DATE__",
                                            "#__TIME__", "#__USER__", "#__HOST__"};
namespace {
enum Builtin { B_LINE, B_FILE, B_DATE, B_TIME, B_USER, B_HOST };
}  // namespace
constexpr size_t kBuiltinLength = 9;

static int builtin_at(std::string_view text, size_t pos, bool exact_case) {
  for (int k = 0; k < 6; k++) {
    std::string_view name = kBuiltinNames[k];
    if (exact_case ? text.substr(std::min(pos, text.size()), name.size()) == name
                   : matches_nocase(text, pos, name))
      return k;
  }
  return -1;
}


namespace {

// ---- The macro table ----

// The macros of one pass. The hash_table keeps the order that #deflist shows; the
// lookups, made at every word of the script, go through an unordered_map holding the
// same names. __LINE__ changes at every word, so its value lives in the map only.
class MacroTable {
 public:
  MacroTable() {
    set("True", "1");
    set("False", "0");
    set("__LINE__", "0");
  }

  const std::string* find(std::string_view name) const {
    auto it = values_.find(name);
    return it == values_.end() ? nullptr : &it->second;
  }

  void set(std::string_view name, std::string value) {
    order_.set(name, std::string_view(value));
    auto it = values_.find(name);
    if (it != values_.end()) {
      it->second = std::move(value);
      return;
    }
    auto ins = values_.emplace(std::string(name), std::move(value)).first;
    if (name == "__LINE__") line_slot_ = &ins->second;
  }

  void remove(std::string_view name) {
    auto it = values_.find(name);
    if (it == values_.end()) return;
    if (&it->second == line_slot_) line_slot_ = nullptr;
    values_.erase(it);
    order_.remove(name);
  }

  // __LINE__ becomes the given line number (and exists again after an #undef).
  void set_line(int32_t line) {
    if (!line_slot_) {
      set("__LINE__", std::to_string(line));
      line_value_ = line;
      return;
    }
    if (line == line_value_) return;
    line_value_ = line;
    *line_slot_ = std::to_string(line);
  }

  template <class Fn>
  void for_each(Fn&& fn) const {
    order_.for_each([&](const hash_table::node& n) {
      const std::string* v = find(n.key);
      fn(n.key, v ? std::string_view(*v) : std::string_view());
    });
  }

 private:
  hash_table order_;
  std::unordered_map<std::string, std::string, TextHash, TextEq> values_;
  std::string* line_slot_ = nullptr;
  int32_t line_value_ = 0;
};

}  // namespace

template <class Lookup>
static void expand_words_with(std::string& text, const Lookup& lookup) {
  std::string res;
  res.reserve(text.size());
  size_t k = 0;
  while (k < text.size()) {
    if (splits_words(text[k])) {
      res += text[k++];
      continue;
    }
    size_t e = k;
    while (e < text.size() && !splits_words(text[e])) e++;
    std::string_view word(text.data() + k, e - k);
    if (const std::string* v = lookup(word))
      res += *v;
    else
      res.append(word);
    k = e;
  }
  drop_outer_quotes(res);
  text = std::move(res);
}

static void expand_words(std::string& text, const MacroTable& macros) {
  expand_words_with(text, [&](std::string_view w) { return macros.find(w); });
}

std::string& mpp_expand_words(std::string& text, const hash_table& macros) {
  expand_words_with(text, [&](std::string_view w) -> const std::string* {
    const std::string* v = nullptr;
    return macros.get(w, &v) ? v : nullptr;
  });
  return text;
}

// ---- The expr/calc rewrite ----

// The bracket or brace that closes the one at `open` (same kind, nesting counted,
// escaped ones skipped); npos when there is none.
static size_t matching_close(std::string_view t, size_t open) {
  const char o = t[open];
  const char c = o == '[' ? ']' : '}';
  int32_t depth = 0;
  for (size_t k = open; k < t.size(); k++) {
    if (t[k] == '\\') {
      k++;
      continue;
    }
    if (t[k] == o) {
      depth++;
    } else if (t[k] == c && --depth == 0) {
      return k;
    }
  }
  return std::string_view::npos;
}

// True when the whole text is one braced group.
static bool is_one_braced_group(std::string_view t) {
  return t.size() >= 2 && t.front() == '{' && matching_close(t, 0) == t.size() - 1;
}

static bool ends_with_word(std::string_view t, std::string_view word) {
  return t.size() > word.size() && t.substr(t.size() - word.size()) == word &&
         is_blank(t[t.size() - word.size() - 1]);
}

// The call text `body` of [expr body]: a braced expression is written back normalised
// and still braced, so the evaluator never substitutes it before expr reads it; an
// unbraced one is left as written, since its words are substituted first.
static std::string rewrite_expr(const std::string& body, const std::string& as_written) {
  std::string inner = body;
  const bool braced = is_one_braced_group(inner);
  if (braced) inner = inner.substr(1, inner.size() - 2);
  if (inner.empty()) return "expr {}";
  std::string normalised;
  if (!braced || !expr_normalise_text(inner, normalised)) return as_written;
  return "expr {" + normalised + "}";
}

// The call text `body` of [calc body] in command form; nullopt when it cannot be
// translated. `calc ... -explain` keeps showing the translation, so it stays as written.
static std::optional<std::string> rewrite_calc(const std::string& body, const std::string& as_written) {
  if (ends_with_word(body, "-explain")) return as_written;
  std::string inner = body;
  if (is_one_braced_group(inner)) inner = inner.substr(1, inner.size() - 2);
  trim(inner, " \t");
  if (inner.empty() || inner == "\"\"" || inner == "{}") return std::string("expr {}");
  std::string compiled;
  Interp* main = _pglobal_interp;
  if (!expr_translate(main, inner, compiled, main != nullptr)) return std::nullopt;
  if (!compiled.empty() && compiled.front() == '[' && matching_close(compiled, 0) == compiled.size() - 1)
    compiled = compiled.substr(1, compiled.size() - 2);
  return compiled;
}

namespace {

struct RewriteResult {
  bool ok = true;
  int32_t line = 0;  // where a call could not be rewritten (from 1)
  std::string near;
};

}  // namespace

// Rewrites every [expr ...], [calc ...] (and the braced forms) of the text.
static RewriteResult rewrite_expression_calls(std::string& text) {
  RewriteResult r;
  if (text.find("expr") == std::string::npos && text.find("calc") == std::string::npos) return r;
  const std::string_view t(text);
  std::string res;
  res.reserve(text.size());
  int32_t line = 1;
  size_t k = 0;
  while (k < t.size()) {
    const char c = t[k];
    if (c == '\n') line++;
    if (c != '[' && c != '{') {
      res += c;
      k++;
      continue;
    }
    size_t kw = k + 1;
    while (kw < t.size() && is_blank(t[kw])) kw++;
    const bool is_expr = t.substr(kw, 4) == "expr", is_calc = t.substr(kw, 4) == "calc";
    if (!(is_expr || is_calc) || kw + 4 >= t.size() || !is_blank(t[kw + 4])) {
      res += c;
      k++;
      continue;
    }
    const size_t close = matching_close(t, k);
    if (close == std::string_view::npos) {
      r.ok = false;
      r.line = line;
      r.near.assign(t.substr(kw, 50));
      return r;
    }
    std::string body(t.substr(kw + 4, close - kw - 4));
    trim(body, " \t");
    const std::string as_written(t.substr(k + 1, close - k - 1));
    std::optional<std::string> call =
        is_expr ? std::optional<std::string>(rewrite_expr(body, as_written)) : rewrite_calc(body, as_written);
    if (!call) {
      r.ok = false;
      r.line = line;
      r.near.assign(t.substr(kw, 50));
      return r;
    }
    res += c;
    res += *call;
    res += t[close];
    line += static_cast<int32_t>(std::count(t.begin() + static_cast<std::ptrdiff_t>(k),
                                            t.begin() + static_cast<std::ptrdiff_t>(close), '\n'));
    k = close + 1;
  }
  text = std::move(res);
  return r;
}

namespace {

// ---- The pass ----

// One run over one script text (mpp_scan): the output, the macros and every count the
// status is decided from. Line numbers are counted from 0; messages add one.
class Pass {
 public:
  Pass(const std::string& text, const MppOptions& options)
      : s_(text.data()), n_(text.size()), opt_(options) {
    out_.reserve(text.size());
  }

  ~Pass() {
    if (priv_) orvelFreeInterp(priv_.get());
  }
  Pass(const Pass&) = delete;
  Pass& operator=(const Pass&) = delete;

  void scan();
  void finish();
  int status();
  bool keeps_input() const { return quote_failure_ || rewrite_failed_; }
  std::string take_output() { return std::move(out_); }

 private:
  // A backslash at p at the end of a line joins the line with the next: the position
  // after the line breaks, which are counted; p itself for anything else.
  size_t after_line_join(size_t p) {
    if (s_[p] != '\\' || p + 1 >= n_ || (s_[p + 1] != '\r' && s_[p + 1] != '\n')) return p;
    for (p++; p < n_ && (s_[p] == '\r' || s_[p] == '\n'); p++)
      if (s_[p] == '\n') line_++;
    return p;
  }

  static constexpr int kNone = -1;
  static constexpr size_t kMaxWord = 1024;

  void emit(char c) {
    out_.push_back(c);
    prev_ = static_cast<unsigned char>(c);
  }
  void emit(std::string_view t) {
    if (t.empty()) return;
    out_.append(t);
    prev_ = static_cast<unsigned char>(t.back());
  }
  void say(const char* format, ...) __attribute__((format(printf, 2, 3)));
  static bool verbose() { return orvel_settings.verbose || orvel_settings.debug; }
  void stop_with_error();
  void end_line_at(size_t p);
  std::optional<std::string> builtin_text(int which) const;

  bool substitute_macro();
  bool replace_word(std::string_view word);
  void escape();
  void copy_char(char c);
  void hash_sign();

  bool directive();
  size_t word_after(size_t p, std::string& word) const;
  void define(size_t p);
  void undef(size_t p);
  void ifdef(size_t p, bool wanted_missing);
  void if_or_exec(size_t p, bool is_if);
  void echo(size_t p);
  void exit_pass(size_t p);
  void deflist();
  std::string rest_of_line(size_t p) const;
  bool evaluate(const std::string& text, std::string& result);
  Interp* private_interp();

  const char* s_;
  size_t n_;
  const MppOptions& opt_;
  size_t pos_ = 0;
  std::string out_;
  int prev_ = kNone;
  MacroTable macros_;
  bool in_quotes_ = false;
  bool skipping_ = false;
  int32_t depth_ = 0;
  int32_t line_ = 0;
  int32_t quote_count_ = 0;
  int32_t braces_open_ = 0, braces_close_ = 0;
  int32_t brackets_open_ = 0, brackets_close_ = 0;
  int32_t parens_open_ = 0, parens_close_ = 0;
  std::vector<int32_t> brace_lines_;  // the line of every "{" still open
  int32_t last_close_brace_line_ = kNone;
  int32_t unmatched_close_line_ = kNone;
  int32_t last_open_bracket_line_ = kNone;
  int32_t last_close_bracket_line_ = kNone;
  int32_t last_directive_line_ = 0;
  bool stopped_ = false;
  bool error_ = false;  // stopped at an error; error_line_ says where
  int32_t error_line_ = 0;
  bool bad_escape_ = false;
  bool exited_ = false;  // #exit with text after it
  bool quote_failure_ = false;
  bool rewrite_failed_ = false;
  std::unique_ptr<Interp> priv_;
};

void Pass::say(const char* format, ...) {
  char buf[1200];
  va_list ap;
  va_start(ap, format);
  std::vsnprintf(buf, sizeof buf, format, ap);
  va_end(ap);
  if (opt_.cgi && !g_http_header_sent) {
    g_http_header_sent = true;
    orvel_print("Content-type: text/html\r\n\r\n<font color=\"grey\"><pre>");
  }
  orvel_print(buf);
}

void Pass::stop_with_error() {
  if (!error_) {
    error_ = true;
    error_line_ = line_;
  }
  stopped_ = true;
}

// Drops the rest of the line that holds p, line feed included, and leaves one line
// break in the output in its place.
void Pass::end_line_at(size_t p) {
  while (p < n_ && s_[p] != '\n') p++;
  if (p < n_) {
    p++;
    line_++;
  }
  pos_ = p;
  if (prev_ != '\n' && prev_ != kNone) emit("\r\n");
  prev_ = '\n';
}

// What a built-in name stands for; nullopt when that is not known here.
std::optional<std::string> Pass::builtin_text(int which) const {
  switch (which) {
    case B_LINE:
      return std::to_string(line_ + 1);
    case B_FILE:
      if (opt_.file_name.empty()) return std::nullopt;
      return escape_specials(opt_.file_name);
    case B_DATE:
    case B_TIME: {
      auto text = datetime::format_date(which == B_DATE ? "Ymd" : "H:i:s", datetime::local_now(),
                                        datetime::local_zone_info());
      if (!text || text->empty()) return std::nullopt;
      return text;
    }
    case B_USER: {
      std::string user = plat::user_login_name();
      if (user.empty()) return std::nullopt;
      return user;
    }
    case B_HOST:
      if (g_host_name.empty()) return std::nullopt;
      return g_host_name;
    default:
      return std::nullopt;
  }
}

// A macro name at pos_, which starts a word. Macro names match whole words only: the
// run up to the next word end, or else the identifier that starts here.
bool Pass::substitute_macro() {
  size_t e = pos_;
  while (e < n_ && !ends_body_word(s_[e])) e++;
  macros_.set_line(line_ + 1);
  if (e - pos_ <= kMaxWord && replace_word(std::string_view(s_ + pos_, e - pos_))) {
    pos_ = e;
    return true;
  }
  size_t r = pos_;
  while (r < n_ && is_ident(s_[r])) r++;
  if (r != e && r - pos_ <= kMaxWord && replace_word(std::string_view(s_ + pos_, r - pos_))) {
    pos_ = r;
    return true;
  }
  return false;
}

// Writes the value of macro `word`, following values that name macros; false when
// word is no macro or its value comes out empty.
bool Pass::replace_word(std::string_view word) {
  const std::string* v = macros_.find(word);
  if (!v) return false;
  for (int k = 0; k < 100; k++) {
    const std::string* next = macros_.find(*v);
    if (!next) break;
    v = next;
  }
  std::string value = *v;
  expand_words(value, macros_);
  drop_outer_quotes(value);
  if (value.empty()) return false;
  emit(value);
  return true;
}

// A backslash at pos_ with escapes on.
void Pass::escape() {
  const bool has_next = pos_ + 1 < n_;
  const char next = has_next ? s_[pos_ + 1] : '\0';
  if (has_next && (next == '"' || next == '\\')) {
    emit(std::string_view(s_ + pos_, 2));
    pos_ += 2;
    return;
  }
  if (next == 'x' && pos_ + 2 < n_) {
    int code = 0;
    size_t digits = 0;
    while (digits < 2 && pos_ + 2 + digits < n_) {
      int d = hex_digit_value(s_[pos_ + 2 + digits]);
      if (d < 0) break;
      code = code * 16 + d;
      digits++;
    }
    if (digits == 0) {
      bad_escape_ = true;
      stopped_ = true;
      return;
    }
    if (code == 34)
      emit("\\x22");
    else if (code == 0)
      emit("\\x00");
    else
      emit(static_cast<char>(code));
    pos_ += 2 + digits;
    return;
  }
  if (has_next && next >= '0' && next <= '7') {
    int code = 0;
    size_t digits = 0;
    while (digits < 3 && pos_ + 1 + digits < n_ && s_[pos_ + 1 + digits] >= '0' &&
           s_[pos_ + 1 + digits] <= '7') {
      code = code * 8 + (s_[pos_ + 1 + digits] - '0');
      digits++;
    }
    code &= 255;
    emit(code == 0 ? '?' : static_cast<char>(code));
    pos_ += 1 + digits;
    return;
  }
  char out = 0;
  switch (next) {
    case 'r': out = '\r'; break;
    case 'n': out = '\n'; break;
    case 'a': out = 7; break;
    case 'b': out = 8; break;
    case 'f': out = 12; break;
    case 't': out = '\t'; break;
    case 'v': out = 11; break;
    default: break;
  }
  if (out) {
    emit(out);
    pos_ += 2;
    return;
  }
  emit('\\');
  pos_++;
}

// Any other character, counting quotes and (outside quotes) brackets of every kind.
void Pass::copy_char(char c) {
  emit(c);
  pos_++;
  if (c == '\n') line_++;
  if (c == '"') {
    quote_count_++;
    in_quotes_ = !in_quotes_;
    return;
  }
  if (in_quotes_) return;
  switch (c) {
    case '{':
      braces_open_++;
      brace_lines_.push_back(line_);
      break;
    case '}':
      braces_close_++;
      last_close_brace_line_ = line_;
      if (brace_lines_.empty()) {
        unmatched_close_line_ = line_;
        stop_with_error();
        break;
      }
      brace_lines_.pop_back();
      break;
    case '[':
      brackets_open_++;
      last_open_bracket_line_ = line_;
      break;
    case ']':
      brackets_close_++;
      last_close_bracket_line_ = line_;
      break;
    case '(':
      parens_open_++;
      break;
    case ')':
      parens_close_++;
      break;
    default:
      break;
  }
}

void Pass::scan() {
  const std::string_view text(s_, n_);
  while (pos_ < n_ && !stopped_) {
    const char c = s_[pos_];
    // Block comments, line feeds inside them counted.
    if (!in_quotes_ && c == '/' && pos_ + 1 < n_ && s_[pos_ + 1] == '*') {
      size_t close = text.find("*/", pos_ + 2);
      size_t end = close == std::string_view::npos ? n_ : close;
      line_ += static_cast<int32_t>(std::count(s_ + pos_ + 2, s_ + end, '\n'));
      pos_ = close == std::string_view::npos ? n_ : close + 2;
      continue;
    }
    // The evaluator's hint about the {*} operator. The line is kept from 1, so that
    // an operator on the first line is remembered too.
    if (c == '{' && pos_ > 0 && s_[pos_ - 1] != '\\' && text.substr(pos_, 3) == "{*}")
      orvel_expand_operator_line = line_ + 1;
    // Blanks before a line end or before a comment vanish.
    if (!in_quotes_ && is_blank(c)) {
      size_t e = pos_;
      while (e < n_ && is_blank(s_[e])) e++;
      bool drop = e < n_ && (s_[e] == '\r' || s_[e] == '\n' ||
                             (s_[e] == '#' && builtin_at(text, e, true) < 0));
      if (!drop && !skipping_) emit(text.substr(pos_, e - pos_));
      pos_ = e;
      continue;
    }
    // Macros, tried where a word starts.
    if (!in_quotes_ && !skipping_ && is_ident(c) && (pos_ == 0 || !is_ident(s_[pos_ - 1]))) {
      if (substitute_macro()) continue;
      size_t r = pos_;
      while (r < n_ && is_ident(s_[r])) r++;
      emit(text.substr(pos_, r - pos_));
      pos_ = r;
      continue;
    }
    // #else and #endif, seen in a skipped branch too.
    if (!in_quotes_ && c == '#') {
      if (matches_nocase(text, pos_, "#else")) {
        skipping_ = !skipping_;
        last_directive_line_ = line_;
        end_line_at(pos_);
        continue;
      }
      if (matches_nocase(text, pos_, "#endif")) {
        depth_--;
        skipping_ = false;
        last_directive_line_ = line_;
        if (depth_ != 0) {
          stop_with_error();
          continue;
        }
        end_line_at(pos_);
        continue;
      }
    }
    if (skipping_) {
      if (c == '\n') line_++;
      pos_++;
      continue;
    }
    if (size_t after = after_line_join(pos_); after != pos_) {
      pos_ = after;
      continue;
    }
    if (c == '\\') {
      if (orvel_settings.escape) {
        escape();
        continue;
      }
      size_t pair = pos_ + 1 < n_ ? 2 : 1;
      emit(text.substr(pos_, pair));
      pos_ += pair;
      continue;
    }
    // Line feeds: the quote check, and runs of empty lines shrink to one line break.
    if (!in_quotes_ && c == '\n') {
      if ((quote_count_ & 1) && !error_) {
        say("Error: Quote mismatch near line %" PRId32 " (Count:%" PRId32 ")\n", line_ + 1,
            quote_count_);
        say("       Check \\\\path escapes, \\\" combinations and mismatched \"quotes\n");
        quote_failure_ = true;
        stop_with_error();
        continue;
      }
      line_++;
      pos_++;
      if (prev_ != '\n') emit('\n');
      continue;
    }
    if (!in_quotes_ && c == '#' && prev_ != '#') {
      hash_sign();
      continue;
    }
    copy_char(c);
  }
}

// A "#" outside quotes: a comment, a directive, or a built-in name.
void Pass::hash_sign() {
  const std::string_view text(s_, n_);
  const char next = pos_ + 1 < n_ ? s_[pos_ + 1] : '\0';
  if (next == '#' || is_blank(next)) {
    end_line_at(pos_);
    return;
  }
  if (matches_nocase(text, pos_, kBuiltinNames[B_LINE])) {
    emit(std::to_string(line_ + 1));
    end_line_at(pos_);
    return;
  }
  if (directive()) return;
  int which = builtin_at(text, pos_, false);
  if (which >= 0) {
    std::optional<std::string> t = builtin_text(which);
    emit(t ? std::string_view(*t) : std::string_view("<unknown>"));
    pos_ += kBuiltinLength;
    return;
  }
  end_line_at(pos_);
}

// ---- Directives ----

enum Directive { D_DEFINE, D_UNDEF, D_IFDEF, D_IFNDEF, D_IF, D_EXEC, D_ECHO, D_EXIT, D_DEFLIST };

struct DirectiveSpec {
  const char* name;
  Directive kind;
  bool needs_blank;  // the name must be followed by a space or tab
};

constexpr DirectiveSpec kDirectives[] = {
    {"#define", D_DEFINE, true}, {"#undef", D_UNDEF, true}, {"#ifdef", D_IFDEF, true},
    {"#ifndef", D_IFNDEF, true}, {"#if", D_IF, true},       {"#exec", D_EXEC, true},
    {"#echo", D_ECHO, true},     {"#exit", D_EXIT, false},  {"#deflist", D_DEFLIST, false},
};

// A directive at pos_; false when none starts there.
bool Pass::directive() {
  const std::string_view text(s_, n_);
  for (const DirectiveSpec& d : kDirectives) {
    if (!matches_nocase(text, pos_, d.name)) continue;
    size_t after = pos_ + std::strlen(d.name);
    char follow = after < n_ ? s_[after] : '\0';
    if (d.needs_blank && !is_blank(follow) && !(d.kind == D_ECHO && follow == '\r')) continue;
    last_directive_line_ = line_;
    switch (d.kind) {
      case D_DEFINE: define(after); break;
      case D_UNDEF: undef(after); break;
      case D_IFDEF: ifdef(after, false); break;
      case D_IFNDEF: ifdef(after, true); break;
      case D_IF: if_or_exec(after, true); break;
      case D_EXEC: if_or_exec(after, false); break;
      case D_ECHO: echo(after); break;
      case D_EXIT: exit_pass(after); break;
      case D_DEFLIST:
        deflist();
        pos_ = after;
        break;
    }
    return true;
  }
  return false;
}

// The name after the blanks at p: up to a blank or a line end. Returns the position after it.
size_t Pass::word_after(size_t p, std::string& word) const {
  while (p < n_ && is_blank(s_[p])) p++;
  size_t b = p;
  while (p < n_ && !is_blank(s_[p]) && s_[p] != '\r' && s_[p] != '\n') p++;
  word.assign(s_ + b, p - b);
  return p;
}

// The text from p to the end of its line, line break excluded.
std::string Pass::rest_of_line(size_t p) const {
  size_t e = p;
  while (e < n_ && s_[e] != '\n') e++;
  return std::string(s_ + p, e - p);
}

// #define name value
void Pass::define(size_t p) {
  std::string name;
  p = word_after(p, name);
  while (p < n_ && is_blank(s_[p])) p++;
  std::string value;
  if (p < n_ && s_[p] == '"') {
    value += '"';
    quote_count_++;
    p++;
    while (p < n_) {
      char c = s_[p];
      if (size_t after = after_line_join(p); after != p) {
        p = after;
        continue;
      }
      if (c == '\\' && p + 1 < n_ && s_[p + 1] == '"') {
        value += '"';
        p += 2;
        continue;
      }
      if (c == '\r' || c == '\n') break;
      value += c;
      p++;
      if (c == '"') {
        quote_count_++;
        break;
      }
    }
  } else {
    size_t b = p;
    // A built-in name as the value is no trailing comment.
    if (builtin_at(std::string_view(s_, n_), p, false) >= 0) p += kBuiltinLength;
    while (p < n_ && s_[p] != '\r' && s_[p] != '\n' && !(s_[p] == '#' && s_[p - 1] != '\\')) p++;
    value.assign(s_ + b, p - b);
  }
  end_line_at(p);
  trim_right(value);
  if (name.empty()) return;
  if (value.empty()) {
    value = "1";
  } else if (int which = builtin_at(value, 0, false); which >= 0 && value.size() == kBuiltinLength) {
    std::optional<std::string> t = builtin_text(which);
    if (which == B_LINE) t = std::to_string(last_directive_line_ + 1);
    if (!t) return;
    value = std::move(*t);
  } else {
    for (size_t k = 0; k < value.size(); k++) {
      if (value[k] == '#' && (k == 0 || value[k - 1] != '\\')) {
        value.resize(k);
        break;
      }
    }
    trim_right(value);
    if (value != "\"\"" && value.size() >= 2 && value.front() == '"' && value.back() == '"')
      value = value.substr(1, value.size() - 2);
    std::string unescaped;
    for (size_t k = 0; k < value.size(); k++) {
      if (value[k] == '\\' && k + 1 < value.size() && value[k + 1] == '"') continue;
      unescaped += value[k];
    }
    value = std::move(unescaped);
    for (int k = 0; k < 1000; k++) {
      const std::string* next = macros_.find(value);
      if (!next) break;
      value = *next;
    }
  }
  if (orvel_iequals(name, "ndebug")) orvel_assertions_enabled = false;
  macros_.set(name, std::move(value));
}

// #undef name (anything after the name is ignored)
void Pass::undef(size_t p) {
  std::string name;
  word_after(p, name);
  end_line_at(p);
  macros_.remove(name);
  if (orvel_iequals(name, "ndebug")) orvel_assertions_enabled = true;
}

// #ifdef name, or #ifndef name (wanted_missing) when the name must not be a macro.
void Pass::ifdef(size_t p, bool wanted_missing) {
  std::string name;
  word_after(p, name);
  end_line_at(p);
  depth_++;
  bool defined = macros_.find(name) != nullptr;
  if (defined == wanted_missing) skipping_ = true;
}

// #if text or #exec text.
void Pass::if_or_exec(size_t p, bool is_if) {
  const int32_t directive_line = line_;
  std::string t = rest_of_line(p + 1);
  if (!cut_directive_comment(t)) {
    if (verbose()) say("Error: Mismatched /\052 ... *\057 comment found\n");
    stop_with_error();
    return;
  }
  end_line_at(p);
  if (is_if) depth_++;
  trim(t);
  if (t.size() >= 2 && ((t.front() == '"' && t.back() == '"') || (t.front() == '{' && t.back() == '}') ||
                        (t.front() == '[' && t.back() == ']'))) {
    t = t.substr(1, t.size() - 2);
    trim(t);
  }
  macros_.set_line(directive_line + 1);
  expand_words(t, macros_);
  if (!opt_.evaluate_conditions) return;
  std::string result;
  if (!evaluate(t, result)) {
    if (verbose()) say("Error: Error in #if or #exec macro expression '%s'\n", t.c_str());
    error_ = true;
    error_line_ = directive_line;
    stopped_ = true;
    return;
  }
  if (is_if && !result.empty() && read_double(result.c_str()) == 0.0) skipping_ = true;
}

// #echo text: printed while the script is preprocessed.
void Pass::echo(size_t p) {
  const int32_t directive_line = line_;
  std::string t = rest_of_line(p < n_ && is_blank(s_[p]) ? p + 1 : p);
  if (!cut_directive_comment(t)) {
    say("Error: Mismatched /\052 ... *\057 comment\n");
    stop_with_error();
    return;
  }
  end_line_at(p);
  trim(t);
  std::string unescaped;
  for (size_t k = 0; k < t.size(); k++) {
    if (t[k] == '\\' && k + 1 < t.size() && (t[k + 1] == 'r' || t[k + 1] == 'n' || t[k + 1] == 't')) {
      char n = t[++k];
      unescaped += n == 'r' ? '\r' : n == 'n' ? '\n' : '\t';
      continue;
    }
    unescaped += t[k];
  }
  t = std::move(unescaped);
  if (t.size() >= 2 && t.front() == '"' && t.back() == '"') t = t.substr(1, t.size() - 2);
  macros_.set_line(directive_line + 1);
  expand_words(t, macros_);
  t += '\n';
  orvel_print(t);
}

// #exit: nothing after it is read.
void Pass::exit_pass(size_t p) {
  depth_ = 0;
  skipping_ = false;
  if (n_ - std::min(p, n_) >= 2) exited_ = true;
  pos_ = n_;
  stopped_ = true;
}

// #deflist: the macro table in its own order.
void Pass::deflist() {
  plat::console_set_attr(13);
  orvel_print("MPP deflist:\n------------\n");
  plat::console_reset();
  macros_.for_each([](std::string_view name, std::string_view value) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%-15.15s\t", std::string(name).c_str());
    std::string line = buf;
    line.append(value);
    line += '\n';
    orvel_print(line);
  });
  orvel_print("\n");
}

// Runs a directive text in the private interpreter; false when it fails.
bool Pass::evaluate(const std::string& text, std::string& result) {
  Interp* pi = private_interp();
  if (!pi) return false;
  ReturnCode rc = orvelEval(pi, text.c_str(), 0, 0);
  if (rc != ORVEL_OK && rc != ORVEL_RETURN) return false;
  result = orvel_result(pi);
  return true;
}

// The private interpreter, made on first use.
Interp* Pass::private_interp() {
  if (priv_) return priv_.get();
  MppInterpFactory factory = opt_.make_interp ? opt_.make_interp : g_interp_factory;
  if (!factory) return nullptr;
  long saved_line = orvel_last_line;
  priv_ = factory();
  orvel_last_line = saved_line;
  return priv_.get();
}

// ---- End of the pass and status ----

void Pass::finish() {
  RewriteResult rewrite = rewrite_expression_calls(out_);
  if (!rewrite.ok) {
    say("Bad preprocessor expression at line %" PRId32 ", near '%-.50s'\n", rewrite.line,
        rewrite.near.c_str());
    rewrite_failed_ = true;
    if (!error_) {
      error_ = true;
      error_line_ = rewrite.line > 0 ? rewrite.line - 1 : 0;
    }
    out_.clear();
    return;
  }
  trim(out_);
}

int Pass::status() {
  if (exited_ && !rewrite_failed_) return MPP_EXIT;
  const bool braces = braces_open_ == braces_close_;
  const bool brackets = brackets_open_ == brackets_close_;
  const bool parens = parens_open_ == parens_close_;
  if (!error_ && depth_ == 0 && !bad_escape_ && !(quote_count_ & 1) && braces && brackets &&
      parens && !out_.empty())
    return static_cast<int>(std::min<size_t>(out_.size(), INT32_MAX));
  if (error_) say("Preprocessor error near line %" PRId32 "\n", error_line_ + 1);
  if (depth_ > 0) {
    say("Error: %s near line: %" PRId32 "\n", "#if(def) without matching #endif, or nested #if(def)",
        last_directive_line_ + 1);
    say("       Did you intend a macro '#if' or the comment '# if' ?\n");
    return MPP_OPEN_CONDITIONAL;
  }
  if (depth_ < 0) {
    say("Error: %s near line: %" PRId32 "\n", "Unexpected #endif", last_directive_line_ + 1);
    return MPP_UNEXPECTED_ENDIF;
  }
  if (bad_escape_) {
    say("Error: %s near line %" PRId32 "\n", "Invalid Hex or Octal escape sequence", line_ + 1);
    return MPP_BAD_ESCAPE;
  }
  if (quote_count_ & 1) {
    say("Error: %s (%" PRId32 ")\n", "Mismatched double quotes", quote_count_);
    return MPP_QUOTES;
  }
  if (!braces) {
    if (error_) say("Error: Near line %" PRId32 "\n", error_line_ + 1);
    const bool open = braces_open_ > braces_close_;
    say("Error: %" PRId32 " too many %c braces\n",
        open ? braces_open_ - braces_close_ : braces_close_ - braces_open_, open ? '{' : '}');
    int32_t started = brace_lines_.empty() ? unmatched_close_line_ : brace_lines_.back();
    say("Error: Open brace started at line %" PRId32 ", last closing brace at %" PRId32 "\n",
        started + 1, last_close_brace_line_ + 1);
    return MPP_BRACES;
  }
  if (!brackets) {
    if (error_) say("Error: Near line %" PRId32 "\n", error_line_ + 1);
    const bool open = brackets_open_ > brackets_close_;
    say("Error: %" PRId32 " too many '%c' brackets. Missing '%c' bracket(s) near line %" PRId32 "\n",
        open ? brackets_open_ - brackets_close_ : brackets_close_ - brackets_open_, open ? '[' : ']',
        open ? ']' : '[', (open ? last_open_bracket_line_ : last_close_bracket_line_) + 1);
    return MPP_BRACKETS;
  }
  if (!parens) {
    if (error_) say("Error: Near line %" PRId32 "\n", error_line_ + 1);
    const bool open = parens_open_ > parens_close_;
    say("Error: %" PRId32 " too many %c brackets\n",
        open ? parens_open_ - parens_close_ : parens_close_ - parens_open_, open ? '(' : ')');
    return MPP_PARENS;
  }
  if (out_.empty() && !rewrite_failed_) return MPP_EMPTY;
  say("%s near line %" PRId32 "\n", "Unhandled error", error_line_ + 1);
  return MPP_ERROR;
}

}  // namespace

int mpp_run(std::string* text, const MppOptions& options) {
  if (!text) return MPP_NO_TEXT;
  orvel_expand_operator_line = 0;
  if (text->empty()) return 0;
  const bool saved_autoexec = orvel_settings.autoexec;
  orvel_settings.autoexec = false;
  Pass pass(*text, options);
  pass.scan();
  pass.finish();
  orvel_settings.autoexec = saved_autoexec;
  const int status = pass.status();
  if (!pass.keeps_input()) *text = pass.take_output();
  return status;
}

int mpp_run(std::string& text, bool evaluate_conditions) {
  MppOptions options;
  options.evaluate_conditions = evaluate_conditions;
  return mpp_run(&text, options);
}
