// The evaluator: substitution, word assembly and dispatch of command lines.
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/compile.hpp"
#include "core/interp.hpp"
#include "core/output.hpp"
#include "core/array.hpp"
#include "core/parser.hpp"
#include "core/settings.hpp"
#include "core/join_words.hpp"
#include "lang/number.hpp"
#include "platform/platform.hpp"
#include "support/stack.hpp"
#include "lang/list_model.hpp"

// Line recorded by the preprocessor when a script used {*}; 0 when none.
long orvel_expand_operator_line = 0;


size_t orvel_unescape_inplace(char* s) {
  char* w = s;
  for (char* r = s; *r; r++) {
    if (*r == '\\') {
      char n = r[1];
      if (n == 0) {
        *w++ = '\\';
        break;
      }
      r++;
      if (n == 'r')
        *w++ = '\r';
      else if (n == 'n')
        *w++ = '\n';
      else if (n == 't')
        *w++ = '\t';
      else
        *w++ = n;
      continue;
    }
    *w++ = *r;
  }
  *w = 0;
  return static_cast<size_t>(w - s);
}

void orvel_unescape_inplace(std::string& s) {
  size_t w = 0;
  for (size_t r = 0; r < s.size(); r++) {
    char c = s[r];
    if (c == '\\') {
      if (r + 1 >= s.size()) {
        s[w++] = '\\';
        break;
      }
      char n = s[++r];
      s[w++] = n == 'r' ? '\r' : n == 'n' ? '\n' : n == 't' ? '\t' : n;
      continue;
    }
    s[w++] = c;
  }
  s.resize(w);
}

// Prints the text before a failing term and the term itself, for "No variable".
static void print_term_context(const Parser& p) {
  const char* s = p.start;
  const char* from = s;
  int back = 0;
  while (from > p.text && back < 30) {
    from--;
    back++;
  }
  std::string before;
  bool in_blank = false;
  for (const char* c = from; c < s; c++) {
    bool blank = *c == ' ' || *c == '\t' || *c == '\r' || *c == '\n';
    if (blank) {
      if (!in_blank) before += ' ';
      in_blank = true;
    } else {
      before += *c;
      in_blank = false;
    }
  }
  orvel_print(before);
  std::string term;
  for (const char* c = s; c < p.limit && term.size() < 31; c++) {
    if (*c == ' ' || *c == '\t' || *c == '\r' || *c == '\n' || *c == '"') break;
    term += *c;
  }
  plat::console_set_attr(224);
  orvel_print(term);
  plat::console_reset();
  orvel_print("'\n");
}

static void report_no_variable(Interp* i, const Parser& p, long site, const std::string& name) {
  plat::console_reset();
  orvelReport(i, "(%ld) eval: No variable '%s' at level %d near term:\n'", site, name.c_str(), i->frame->level);
  print_term_context(p);
  if (orvel_expand_operator_line) orvel_print("Check for problematic {*} operator");
}

namespace {

// Keeps the evaluation depth bounded and restores it on every exit path.
struct DepthGuard {
  Interp* i;
  explicit DepthGuard(Interp* in) : i(in) { i->eval_depth++; }
  ~DepthGuard() { i->eval_depth--; }
};

struct FrameRestore {
  Interp* i;
  CallFrame* saved = nullptr;
  ~FrameRestore() {
    if (saved) i->frame = saved;
  }
};

}  // namespace

// Substitutes an element reference name(key) read from a subscripted variable token.
static bool read_subscripted(Interp* i, const std::string& name, const Parser& p, std::string& piece,
                             VarLookupCache& cache) {
  std::string_view view(p.subscript_start, static_cast<size_t>(p.subscript_len));
  size_t a = view.find_first_not_of(" \t");
  size_t b = view.find_last_not_of(" \t");
  view = a == std::string_view::npos ? std::string_view() : view.substr(a, b - a + 1);
  if (view.empty()) {
    orvelReport(i, "eval_resolve: Unknown error parsing array\n");
    return false;
  }
  // A subscript made only of plain characters and $name references substitutes to
  // the characters and the values of those variables, without the evaluator. Any
  // other subscript, or a reference that does not give a plain value, takes the
  // evaluator's way, which also words every failure.
  auto is_plain = [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           (c != '\0' && std::strchr("_-+.,:/*=@%!?&|<>~^", c) != nullptr);
  };
  auto quick_key = [&](std::string& out) {
    if (i->eval_depth >= kMaxEvalDepth || !i->frame) return false;
    for (size_t k = 0; k < view.size();) {
      if (view[k] != '$') {
        size_t e = k;
        while (e < view.size() && is_plain(view[e])) e++;
        if (e == k) return false;
        out.append(view.substr(k, e - k));
        k = e;
        continue;
      }
      size_t s = ++k;
      while (k < view.size() && orvel_is_name_char(view[k])) k++;
      if (k == s || (k < view.size() && (view[k] == '(' || view[k] == ':'))) return false;
      std::string_view var = view.substr(s, k - s);
      Var* v = orvel_get_var_cached(i, var, cache);
      if (!v || v->type == VT_FIELD || v->type == VT_DICTIONARY) return false;
      out.append(v->value());
    }
    orvel_last_line = 13479;
    return true;
  };
  std::string k2;
  std::string sub;
  if (!quick_key(k2) || k2.empty()) {
    k2.clear();
    sub.assign(view);
    std::string key;
    for (size_t k = 0; k < sub.size(); k++) {
      if (sub[k] == '\\' && k + 1 < sub.size() && sub[k + 1] == ' ') {
        key += ' ';
        k++;
      } else {
        key += sub[k];
      }
    }
    std::string saved_result = orvel_result(i);
    ReturnCode rc = orvelEval(i, key.c_str(), 1, 0);
    k2 = orvel_result(i);
    orvel_set_result(i, saved_result);
    if (rc != ORVEL_OK || k2.empty()) {
      orvelReport(i, "eval: Error parsing array subscript '%s'\n", sub.c_str());
      return false;
    }
  }
  if (!orvel_element_read(i, name.c_str(), k2.c_str(), piece)) {
    orvelReport(i, "eval: No array item '%s(%s)' in current scope\n", name.c_str(), k2.c_str());
    return false;
  }
  return true;
}

// ---- Compiling ----

// The characters a number may begin with.
static inline bool may_start_number(char c0) { return (c0 >= '0' && c0 <= '9') || c0 == '.' || c0 == '+' || c0 == '-'; }

// True for a first word that is a number: such a line is its own result.
static inline bool is_number_word(const std::string& w0) {
  const char c0 = w0.empty() ? '\0' : w0[0];
  return may_start_number(c0) && std::strlen(w0.c_str()) == w0.size() &&
         is_number_text(w0.c_str());
}

// The pieces whose text the evaluator takes as it stands.
static bool is_literal_piece(TokenType type) {
  return type == PT_ESC || type == PT_STR || type == PT_EXPAND || type == PT_FLOAT || type == PT_NONE;
}

// Marks the command lines whose words are single literal pieces, ended by a line end,
// and the lines made of one bracket alone.
// A first word that may be a number (a line that is a number is its own result) or
// that names a global command ("::name") takes the general path.
static void mark_literal_lines(std::vector<Part>& parts, const char* text) {
  size_t k = 0;
  while (k < parts.size()) {
    const size_t first = k;
    bool literal = true;
    bool simple = true;
    for (; k < parts.size() && parts[k].type != PT_EOL && parts[k].type != PT_EOF && parts[k].type != PT_UNKNOWN; k++) {
      const Part& t = parts[k];
      const bool single = t.starts_word && !t.expand;
      if (!is_literal_piece(t.type) || !single) literal = false;
      if (!single || !(is_literal_piece(t.type) || t.type == PT_CMD || (t.type == PT_VAR && t.plain_var)))
        simple = false;
    }
    if (k == first + 1 && k < parts.size() && parts[k].type == PT_EOL && parts[first].type == PT_CMD &&
        parts[first].starts_word && !parts[first].expand)
      parts[first].bracket_line = true;
    if ((literal || simple) && k > first && k < parts.size() && parts[k].type == PT_EOL &&
        is_literal_piece(parts[first].type)) {
      const std::string_view w0 = parts[first].text_in(text);
      const char c0 = w0.empty() ? '\0' : w0[0];
      if (c0 != '\0' && !may_start_number(c0) && w0.substr(0, 2) != "::")
        (literal ? parts[first].literal_line : parts[first].simple_line) = static_cast<int>(k - first);
    }
    k++;
  }
}

// Cuts a whole text into pieces, exactly as the evaluator would meet its tokens one
// by one (after {*} the evaluator treats the marker as a separator, and so does this).
std::shared_ptr<const CompiledScript> orvel_compile(const char* text, int length, std::shared_ptr<BracketEnds> ends) {
  auto script = std::make_shared<CompiledScript>();
  script->text = text;
  script->length = length;
  if (!ends && length > 0 && std::memchr(text, '[', static_cast<size_t>(length)))
    ends = std::shared_ptr<BracketEnds>(orvel_new_bracket_ends(), orvel_free_bracket_ends);
  script->bracket_ends = ends;
  Parser p;
  orvelInitParser(&p, text, length);
  p.bracket_ends = ends.get();
  TokenType prev = PT_EOL;
  bool expand = false;  // a {*} marker waits for the next word
  while (true) {
    Part t{};
    if (orvelGetToken(&p) != 0) {
      t.type = PT_UNKNOWN;
      t.context = static_cast<int>((p.start ? p.start : p.p) - text);
      script->parts.push_back(std::move(t));
      script->has_error = true;
      break;
    }
    const bool quote_follows = p.len > 0 && *p.p == '"';
    t.type = p.type;
    t.start = static_cast<int>(p.start - text);
    t.end = static_cast<int>(p.end - text);
    t.has_subscript = p.has_subscript && p.type == PT_VAR;
    if (t.has_subscript) {
      t.sub_start = static_cast<int>(p.subscript_start - text);
      t.sub_len = p.subscript_len;
    }
    if (p.type == PT_VAR && t.end >= t.start) {
      const std::string_view name = t.text_in(text);
      t.plain_var = name[0] != '$' && name[0] != '{' && !(t.has_subscript && t.sub_len > 0);
      const void* nul = std::memchr(name.data(), 0, name.size());
      t.name_len = static_cast<int>(nul ? static_cast<const char*>(nul) - name.data() : name.size());
    }
    TokenType cur = p.type;
    if (p.type == PT_EXPAND && !quote_follows) {
      expand = true;
      prev = PT_SEP;
      p.type = PT_SEP;
      continue;
    }
    if (p.type == PT_SEP) {
      prev = PT_SEP;
      continue;
    }
    if (p.type == PT_EOL || p.type == PT_EOF) {
      expand = false;
    } else {
      t.starts_word = prev == PT_SEP || prev == PT_EOL;
      if (t.starts_word) {
        t.expand = expand && p.type != PT_ESC;
        expand = false;
      }
    }
    script->parts.push_back(std::move(t));
    if (cur == PT_EOF) break;
    prev = cur;
  }
  mark_literal_lines(script->parts, text);
  return script;
}

std::shared_ptr<const CompiledScript> orvel_compiled(const Value& v) {
  if (auto held = v.reading<CompiledScript>(ReadingKind::Script)) return held;
  const std::string& text = v.str();
  auto made = orvel_compile(text.c_str(), static_cast<int>(std::strlen(text.c_str())));
  v.keep_reading(ReadingKind::Script, made);
  return made;
}

// The texts an interpreter met by their characters alone (scripts given to orvelEval,
// expressions), each kept as a value with its reading; a text too large to keep gets
// a value of its own at each use. The table is emptied when it grows past its budget.
struct ScriptCache {
  std::unordered_map<std::string_view, Value> texts;
  size_t bytes = 0;
};
constexpr size_t kScriptCacheMaxText = 64 * 1024;
constexpr size_t kScriptCacheBudget = 32 * 1024 * 1024;

void orvel_free_script_cache(ScriptCache* cache) { delete cache; }

Value orvel_text_value(Interp* i, std::string_view text) {
  if (text.size() > kScriptCacheMaxText) return Value(text);
  if (!i->scripts) i->scripts.reset(new ScriptCache);
  ScriptCache& cache = *i->scripts;
  auto it = cache.texts.find(text);
  if (it != cache.texts.end()) return it->second;
  Value v(text);
  const size_t cost = text.size() * 2 + 64;
  if (cache.bytes + cost > kScriptCacheBudget) {
    cache.texts.clear();
    cache.bytes = 0;
  }
  cache.bytes += cost;
  cache.texts.emplace(std::string_view(v.str()), v);
  return v;
}

static ReturnCode run_script(Interp* i, const CompiledScript& s, int substitute_only, int no_variables);

// Runs a text held by a value; the value is held for the run, so no writer can
// change the text under its compiled form.
static ReturnCode run_value(Interp* i, Value v, int substitute_only, int no_variables) {
  const std::shared_ptr<const CompiledScript> s = orvel_compiled(v);
  return run_script(i, *s, substitute_only, no_variables);
}

ReturnCode orvelEval(Interp* i, const char* text, int substitute_only, int no_variables) {
  orvel_last_line = 13479;
  if (!text || !*text) return ORVEL_OK;
  return run_value(i, orvel_text_value(i, text), substitute_only, no_variables);
}

ReturnCode orvel_eval(Interp* i, std::string_view text) {
  orvel_last_line = 13479;
  if (text.empty()) return ORVEL_OK;
  const void* nul = std::memchr(text.data(), 0, text.size());
  if (nul) text = text.substr(0, static_cast<size_t>(static_cast<const char*>(nul) - text.data()));
  if (text.empty()) return ORVEL_OK;
  return run_value(i, orvel_text_value(i, text), 0, 0);
}

PreparedScript orvel_prepare(const char* text) {
  PreparedScript s;
  if (!text || !*text) return s;
  s.text = Value(text);
  s.compiled = orvel_compiled(s.text);
  return s;
}

PreparedScript orvel_prepare_word(Interp* i, char** argv, int k) {
  const Value* w = orvel_word_value(i, argv, k);
  if (!w) return orvel_prepare(argv[k]);
  PreparedScript s;
  if (w->str().empty() || !w->str()[0]) return s;
  s.text = *w;
  s.compiled = orvel_compiled(s.text);
  return s;
}

ReturnCode orvel_eval_prepared(Interp* i, const PreparedScript& script) {
  orvel_last_line = 13479;
  if (!script.compiled) return ORVEL_OK;
  return run_script(i, *static_cast<const CompiledScript*>(script.compiled.get()), 0, 0);
}

ReturnCode orvel_eval_word(Interp* i, char** argv, int k) {
  const Value* w = orvel_word_value(i, argv, k);
  if (!w) return orvelEval(i, argv[k], 0, 0);
  orvel_last_line = 13479;
  if (!argv[k][0]) return ORVEL_OK;
  return run_value(i, *w, 0, 0);
}

// A scanner view of one piece, for the reports that quote the text around it.
static Parser token_view(const char* text, int length, const Part& t) {
  Parser p;
  orvelInitParser(&p, text, length);
  p.type = t.type;
  p.start = text + t.start;
  p.end = text + t.end;
  p.has_subscript = t.has_subscript;
  if (t.has_subscript) {
    p.subscript_start = text + t.sub_start;
    p.subscript_len = t.sub_len;
    p.subscript_end = p.subscript_start + t.sub_len;
  }
  return p;
}

namespace {
// The words of the command line being assembled, as values: a word made of one
// variable, one bracket or one literal shares that value; a word made of several
// pieces is built in its own buffer, which is kept for the next command line.
struct WordList {
  std::vector<Value> store;
  size_t n = 0;
  bool empty() const { return n == 0; }
  size_t size() const { return n; }
  Value& back() { return store[n - 1]; }
  Value& operator[](size_t k) { return store[k]; }
  // Every value past the n in use is empty (clear() sees to it).
  __attribute__((always_inline)) Value& add() {
    if (n == store.size()) store.emplace_back();
    return store[n++];
  }
  // Ends a command line: shared values are let go, so that their holders may change
  // them in place again.
  void clear() {
    for (size_t k = 0; k < n; k++) store[k].clear();
    n = 0;
  }
  void insert_front(std::string_view w) {
    add();
    for (size_t k = n - 1; k > 0; k--) std::swap(store[k], store[k - 1]);
    store[0].assign(w);
  }
  std::vector<std::string> copy() const {
    std::vector<std::string> out;
    for (size_t k = 0; k < n; k++) out.push_back(store[k].str());
    return out;
  }
};

// What one evaluation needs besides its pieces; reused by the next evaluation at
// the same depth, so the buffers are allocated once.
struct EvalScratch {
  WordList words;
  std::vector<char*> argv;
  std::string piece;
};
}  // namespace

__attribute__((always_inline)) static inline EvalScratch& scratch_for(Interp* i) {
  size_t d = static_cast<size_t>(i->eval_depth);
  if (i->eval_scratch.size() <= d) i->eval_scratch.resize(d + 1);
  if (!i->eval_scratch[d]) i->eval_scratch[d] = std::make_shared<EvalScratch>();
  EvalScratch& s = *static_cast<EvalScratch*>(i->eval_scratch[d].get());
  s.words.clear();
  return s;
}

namespace {
// Lets the words of a command line go on every way out of an evaluation.
struct WordsRelease {
  WordList& words;
  ~WordsRelease() { words.clear(); }
};
}  // namespace

static inline char* word_text(const Value& w) { return const_cast<char*>(w.str().c_str()); }

// The piece's text as a value, made at its first use and kept with the piece.
static inline const Value& literal_of(const Part& t, const char* text) {
  if (t.literal.empty() && t.end >= t.start) t.literal.assign(t.text_in(text));
  return t.literal;
}

// Points argv at the words' texts, closed by a null; the array keeps its room.
static inline char** point_at_words(std::vector<char*>& argv, WordList& words) {
  const size_t n = words.size();
  if (argv.size() < n + 1) argv.resize(n + 1);
  for (size_t k = 0; k < n; k++) argv[k] = word_text(words[k]);
  argv[n] = nullptr;
  return argv.data();
}


// The words of the literal line that starts at `first`, built at its first run from
// its pieces' own values.
static const LiteralLine& literal_line_words(const Part* first, const char* text) {
  if (!first->line) {
    auto line = std::make_unique<LiteralLine>();
    for (int k = 0; k < first->literal_line; k++) line->words.push_back(literal_of(first[k], text));
    for (const Value& w : line->words) line->argv.push_back(word_text(w));
    line->argv.push_back(nullptr);
    first->line = std::move(line);
  }
  return *first->line;
}

// The command that a line's literal first word names, found through the piece's
// cached place in the command table while the table is unchanged.
static Command* named_command(Interp* i, const Part* named_by, const char* name) {
  if (named_by->cmd_owner == i && named_by->cmd_generation == orvel_command_generation)
    return &i->commands[named_by->cmd_index];
  Command* found = orvelGetCommand(i, name);
  if (found) {
    named_by->cmd_owner = i;
    named_by->cmd_generation = orvel_command_generation;
    named_by->cmd_index = static_cast<size_t>(found - i->commands.data());
  }
  return found;
}

// After a line ran with code c: true to go on with the next line (rc is then the
// script's code so far); false to end the script with rc.
static inline bool after_line(Interp* i, ReturnCode c, int flags, ReturnCode& rc) {
  if (c == ORVEL_OK) {
    rc = ORVEL_OK;
    return true;
  }
  if (c == ORVEL_RETURN && flags == 1) {
    rc = i->frame->level == 0 ? ORVEL_OK : ORVEL_RETURN;
    return true;
  }
  orvel_last_line = 15808;
  rc = c != ORVEL_RETURN ? c : orvel_handler_depth == 0 ? ORVEL_OK : ORVEL_RETURN;
  return false;
}

// Runs the bracket piece t of `script`, leaving its value as the result. False when
// the script must end with code c.
__attribute__((always_inline)) static inline bool run_bracket(Interp* i, const Part& t, const CompiledScript& script,
                                                             ReturnCode& c) {
  const std::string_view literal = t.text_in(script.text);
  if (!literal.empty() && literal[0] >= '0' && literal[0] <= '9') {
    orvel_set_result(i, literal);
    c = ORVEL_OK;
    return true;
  }
  if (!t.script) {
    const void* nul = literal.empty() ? nullptr : std::memchr(literal.data(), 0, literal.size());
    t.script_len = static_cast<int>(nul ? static_cast<const char*>(nul) - literal.data() : literal.size());
    t.script = orvel_compile(script.text + t.start, t.script_len, script.bracket_ends);
  }
  if (t.script->has_error) {
    // The report quotes the text after the fault, which ends with the bracket.
    c = orvelEval(i, std::string(literal.substr(0, static_cast<size_t>(t.script_len))).c_str(), 0, 0);
  } else {
    const std::shared_ptr<const CompiledScript> inner = t.script;
    c = run_script(i, *inner, 0, 0);
  }
  i->last_bracket_code = c;
  return c == ORVEL_OK || c == ORVEL_RETURN || c == ORVEL_BREAK;
}

// Runs a compiled script whose text stays unchanged meanwhile. Every nested
// evaluation passes through here, so this is where the depth is bounded.
static ReturnCode run_script(Interp* i, const CompiledScript& script, int substitute_only, int no_variables) {
  if (i->eval_depth >= kMaxEvalDepth) {
    orvelRecordError(i, 3, "eval");
    orvel_set_result(i, "");
    return ORVEL_ERROR;
  }
  const char* text = script.text;
  const int length = script.length;
  EvalScratch& scratch = scratch_for(i);
  DepthGuard depth(i);
  orvel_result_clear(i);
  const Part* tok = script.parts.data();
  WordList& words = scratch.words;
  WordsRelease release{words};
  std::vector<char*>& argv = scratch.argv;
  ReturnCode rc = ORVEL_OK;
  bool expansion_empty = false;  // the last expansion produced no word
  std::string& piece = scratch.piece;
  const Part* first_word = nullptr;  // the piece that alone makes the first word

  for (;; tok++) {
    const Part& t = *tok;
    if (t.type == PT_UNKNOWN) {
      const char* ctx = text + t.context;
      int back = 0;
      while (ctx > text && back < 30) {
        ctx--;
        back++;
      }
      char buf[256];
      std::snprintf(buf, sizeof buf, "eval: Parse error near term:\n'%-.30s'...", ctx);
      orvelRecordError(i, 1, buf);
      // A script that cannot be read must not pass for one that ran.
      orvel_set_result(i, buf);
      orvel_last_line = 15808;
      return ORVEL_ERROR;
    }
    if (t.type == PT_EOF) break;
    // The result-kind hint only reaches `set` from a command run while its own words
    // were assembled, never from a line before.
    if (words.empty()) i->result_kind = 0;

    if (t.literal_line && !substitute_only) {
      // A line of literal words is dispatched with the words built at its first run.
      const LiteralLine& line = literal_line_words(&t, text);
      if (Command* found = named_command(i, &t, line.argv[0])) {
        // A copy, for a handler may repoint its words.
        const size_t n = line.argv.size();
        if (argv.size() < n) argv.resize(n);
        std::memcpy(argv.data(), line.argv.data(), n * sizeof(char*));
        const int flags = found->flags;  // the handler may change the command table
        const ReturnCode c =
            orvel_invoke(i, found, static_cast<int>(line.words.size()), argv.data(), INVOKE_LINE, line.words.data());
        tok += t.literal_line;  // the line's end, which the loop steps past
        if (after_line(i, c, flags, rc)) continue;
        return rc;
      }
    }

    if (t.simple_line && !substitute_only && !no_variables) {
      // A line of single-piece words: each word shares its piece's value.
      const Part* const end = &t + t.simple_line;
      words.add() = literal_of(t, text);
      first_word = &t;
      const Part* p = &t + 1;
      for (; p < end; p++) {
        if (p->type == PT_VAR) {
          Var* v = orvel_get_var_cached(i, std::string_view(text + p->start, static_cast<size_t>(p->name_len)),
                                        p->var_cache);
          if (!v || v->type == VT_FIELD || v->type == VT_DICTIONARY) break;
          words.add() = v->shared_value();
        } else if (p->type == PT_CMD) {
          ReturnCode c;
          if (!run_bracket(i, *p, script, c)) return c;
          words.add() = i->result;
        } else {
          words.add() = literal_of(*p, text);
        }
      }
      Command* found = p == end ? named_command(i, &t, word_text(words[0])) : nullptr;
      if (!found) {
        // A variable of another kind, or no such command: the general path goes on
        // from this piece, or from the line's end.
        tok = p - 1;
        continue;
      }
      const int flags = found->flags;  // the handler may change the command table
      const ReturnCode c = orvel_invoke(i, found, static_cast<int>(words.size()), point_at_words(argv, words),
                                        INVOKE_LINE, words.store.data());
      words.clear();
      first_word = nullptr;
      tok = end;  // the line's end, which the loop steps past
      if (after_line(i, c, flags, rc)) continue;
      return rc;
    }

    if (t.type != PT_EOL) {
      // The value of this piece: its literal text, a variable's value or a bracket's
      // result, shared where it lies; `piece` holds what had to be made.
      const Value* shared = nullptr;
      bool substituted = false;
      std::string_view value;
      switch (t.type) {
        case PT_VAR: {
          substituted = true;
          if (t.plain_var && !no_variables) {
            // The hot path of $name: the name is read where it lies in the text.
            Var* v = orvel_get_var_cached(i, std::string_view(text + t.start, static_cast<size_t>(t.name_len)),
                                          t.var_cache);
            if (v && v->type != VT_FIELD && v->type != VT_DICTIONARY) {
              shared = &v->shared_value();
              break;
            }
          }
          piece.assign(t.text_in(text));
          if (!piece.empty() && (piece[0] == '$' || piece[0] == '{')) {
            if (!t.has_subscript) {
              std::string name;
              bool ok = orvelResolveRef(i, piece.c_str(), name);
              std::string resolved;
              if (ok) {
                size_t q;
                while ((q = name.find("\\ ")) != std::string::npos) name.replace(q, 2, " ");
                ok = orvelResolveRef(i, ("$" + name).c_str(), resolved);
              }
              if (!ok) {
                orvelReport(i, "(%ld) eval: No variable reference to '%s' at level %d\n", 13999L, piece.c_str(),
                            i->frame->level);
                orvel_result_clear(i);
                return ORVEL_ERROR;
              }
              piece = resolved;
            } else {
              // A scanner view of the token, for the subscript and for the reports
              // that quote the text around it.
              const Parser p = token_view(text, length, t);
              size_t n = 0;
              while (n < piece.size() && piece[n] == '$') n++;
              std::string element;
              if (!read_subscripted(i, piece.substr(n), p, element, t.var_cache)) {
                orvelReport(i, "(%ld) eval: No variable reference to '%s' at level %d\n", 13953L, piece.c_str(),
                            i->frame->level);
                orvel_result_clear(i);
                return ORVEL_ERROR;
              }
              std::string ref = std::string(n > 0 ? n - 1 : 0, '$') + element;
              std::string resolved;
              if (!orvelResolveRef(i, ref.c_str(), resolved)) {
                report_no_variable(i, p, orvel_expand_operator_line ? 13906 : 13911, ref);
                orvel_result_clear(i);
                return ORVEL_ERROR;
              }
              piece = resolved;
            }
          } else if (no_variables) {
            piece = "$" + piece;
          } else if (t.has_subscript && t.sub_len > 0) {
            const Parser p = token_view(text, length, t);
            std::string element;
            if (!read_subscripted(i, piece, p, element, t.var_cache)) {
              orvelReport(i, "(%ld) eval: No variable reference to '%s' at level %d\n", 14183L, piece.c_str(),
                          i->frame->level);
              orvel_result_clear(i);
              return ORVEL_ERROR;
            }
            piece = element;
          } else {
            Var* v = orvel_get_var_cached(i, std::string_view(piece.c_str()), t.var_cache);
            if (!v) {
              report_no_variable(i, token_view(text, length, t), orvel_expand_operator_line ? 14246 : 14295, piece);
              orvel_result_clear(i);
              return ORVEL_ERROR;
            }
            if (v->type == VT_FIELD) {
              if (!orvel_field_text(i, piece, piece)) piece.clear();
            } else if (v->type == VT_DICTIONARY) {
              if (!orvel_var_text(i, v, piece)) piece.clear();
            } else {
              shared = &v->shared_value();
            }
          }
          break;
        }
        case PT_CMD: {
          substituted = true;
          ReturnCode c;
          if (!run_bracket(i, t, script, c)) return c;
          int64_t known = 0;
          if (t.bracket_line && !substitute_only &&
              (exact_plain_integer(i->result, known) || is_number_word(i->result.str()))) {
            // A line that is one bracket giving a number: the number, already the
            // result, is the line's result.
            tok++;  // the line's end, which the loop steps past
            continue;
          }
          shared = &i->result;
          break;
        }
        case PT_ESC:
        case PT_STR:
        case PT_EXPAND:
        case PT_FLOAT:
        case PT_NONE:
          shared = &literal_of(t, text);
          break;
        case PT_SEP:
        case PT_EOL:
        case PT_EOF:
        case PT_UNKNOWN:
          break;
      }
      value = shared ? std::string_view(shared->str()) : std::string_view(piece);

      if (t.starts_word || expansion_empty) {
        expansion_empty = false;
        if (t.expand) {
          first_word = nullptr;
          orvel_set_result(i, value);
          i->last_bracket_code = 0;
          if (value.empty()) {
            expansion_empty = true;
          } else {
            std::vector<std::string> elems = list_split(value);
            for (auto& e : elems) {
              if (e.empty())
                words.add().assign("{}");
              else if (e[0] == '$' || e[0] == '[')
                words.add().assign("{" + e + "}");
              else
                words.add().take(std::move(e));
            }
            if (elems.empty()) expansion_empty = true;
          }
        } else {
          Value& w = words.add();
          if (shared)
            w = *shared;
          else
            w.assign(value);
          if (words.size() == 1) first_word = substituted ? nullptr : &t;
        }
      } else if (!words.empty()) {
        words.back().edit().append(value);
        if (words.size() == 1) first_word = nullptr;
      } else {
        words.add().assign(value);
        first_word = nullptr;
      }
      continue;
    }

    // End of a command line.
    expansion_empty = false;
    if (substitute_only) {
      std::vector<std::string> all = words.copy();
      for (size_t k = 1; k < all.size(); k++) orvel_unescape_inplace(all[k]);
      std::string joined = orvel_join_words(all);
      if (!words.empty()) orvel_set_result(i, joined);
      return ORVEL_OK;
    }
    if (words.empty()) continue;

    FrameRestore restore{i};
    const std::string& w0 = words[0].str();
    if (w0.size() >= 2 && w0[0] == ':' && w0[1] == ':') {
      restore.saved = i->frame;
      i->frame = i->global.get();
    }
    if (is_number_word(w0)) {
      i->result = words[0];  // the number is the result; its value is shared
      words.clear();
      first_word = nullptr;
      continue;
    }

    point_at_words(argv, words);
    int argc = static_cast<int>(words.size());

    const Part* named_by = first_word;
    first_word = nullptr;
    Command* found = named_by ? named_command(i, named_by, argv[0]) : orvelGetCommand(i, argv[0]);
    if (!found) {
      Command* ex = orvel_settings.autoexec ? orvelGetCommand(i, "exec") : nullptr;
      if (ex) {
        // exec receives the words as its own arguments.
        std::vector<char*> xargv;
        xargv.push_back(const_cast<char*>("exec"));
        for (int k = 0; k < argc; k++) xargv.push_back(argv[k]);
        xargv.push_back(nullptr);
        ReturnCode c = orvel_invoke(i, ex, argc + 1, xargv.data(), INVOKE_COUNTED);
        if (c != ORVEL_OK) return c;
        words.clear();
        continue;
      }
      Command* unk = orvelGetCommand(i, "unknown");
      if (!unk) {
        orvelReport(i, "eval: Command or proc '%.50s' was not found (autoexec is OFF)\n", argv[0]);
        return ORVEL_ERROR;
      }
      words.insert_front("unknown");
      point_at_words(argv, words);
      argc = static_cast<int>(words.size());
      ReturnCode c =
          orvel_invoke(i, unk, argc, argv.data(), INVOKE_COUNTED | INVOKE_FRAME_WORDS, words.store.data());
      if (c == ORVEL_OK || c == ORVEL_RETURN) {
        rc = (c == ORVEL_RETURN && i->frame->level != 0) ? ORVEL_RETURN : ORVEL_OK;
        words.clear();
        continue;
      }
      return c;
    }

    const int flags = found->flags;  // the handler may change the command table
    ReturnCode c = orvel_invoke(i, found, argc, argv.data(), INVOKE_LINE, words.store.data());
    words.clear();
    if (restore.saved) {
      i->frame = restore.saved;
      restore.saved = nullptr;
    }
    if (after_line(i, c, flags, rc)) continue;
    return rc;
  }
  orvel_last_line = 15808;
  return rc;
}
