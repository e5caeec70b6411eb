// The evaluator: substitution, word assembly and dispatch of command lines.
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/interp.hpp"
#include "core/output.hpp"
#include "core/array.hpp"
#include "core/parser.hpp"
#include "core/settings.hpp"
#include "core/join_words.hpp"
#include "lang/number.hpp"
#include "platform/platform.hpp"
#include "support/stack.hpp"
#include "support/text_hash.hpp"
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
static bool read_subscripted(Interp* i, const std::string& name, const Parser& p, std::string& piece) {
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
  static VarLookupCache cache;  // where the last $name of a subscript was found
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

static ReturnCode eval_text(Interp* i, const char* text, int length, int substitute_only, int no_variables);

ReturnCode orvelEval(Interp* i, const char* text, int substitute_only, int no_variables) {
  orvel_last_line = 13479;
  if (!text || !*text) return ORVEL_OK;
  return eval_text(i, text, static_cast<int>(std::strlen(text)), substitute_only, no_variables);
}

ReturnCode orvel_eval(Interp* i, std::string_view text) {
  orvel_last_line = 13479;
  if (text.empty()) return ORVEL_OK;
  std::string copy(text);
  return eval_text(i, copy.c_str(), static_cast<int>(std::strlen(copy.c_str())), 0, 0);
}

// One token of a script, as offsets into its text, so that a token list made for
// one copy of a text serves every copy with the same characters.
struct CachedToken {
  TokenType type;
  bool error;          // the scanner reported a syntax error here
  bool quote_follows;  // a '"' comes right after the token (matters after {*})
  int start, end;      // end < start for an empty token
  int sub_start, sub_len;
  bool has_subscript;
  int context;         // where a syntax error is quoted from
  // The command this token named when it was the whole first word of a command
  // line, valid while owner and generation still match.
  mutable const Interp* cmd_owner;
  mutable uint64_t cmd_generation;
  mutable size_t cmd_index;
  // A bracket's own script, cut into tokens the first time it runs; it is part of
  // the text this list was made for, so it never changes.
  mutable std::shared_ptr<const struct TokenList> script;
  mutable VarLookupCache var_cache;  // where a plain $name was found last
  mutable int script_len;  // the bracket text up to its first NUL, as a C string reads it
};

struct TokenList {
  std::vector<CachedToken> tokens;
  bool has_error = false;
};

static ReturnCode eval_list(Interp* i, const char* text, int length, const TokenList& list, int substitute_only,
                            int no_variables);

// Cuts a whole text into tokens, exactly as the evaluator would meet them one by
// one (after {*} the evaluator treats the marker as a separator, and so does this).
static std::shared_ptr<const TokenList> tokenize(const char* text, int length) {
  auto list = std::make_shared<TokenList>();
  list->tokens.reserve(static_cast<size_t>(length) / 3 + 4);  // about one token per three characters
  Parser p;
  orvelInitParser(&p, text, length);
  while (true) {
    CachedToken t{};
    if (orvelGetToken(&p) != 0) {
      t.type = PT_UNKNOWN;
      t.error = true;
      t.context = static_cast<int>((p.start ? p.start : p.p) - text);
      list->tokens.push_back(t);
      list->has_error = true;
      break;
    }
    t.type = p.type;
    t.start = static_cast<int>(p.start - text);
    t.end = static_cast<int>(p.end - text);
    t.quote_follows = p.len > 0 && *p.p == '"';
    t.has_subscript = p.has_subscript && p.type == PT_VAR;
    if (t.has_subscript) {
      t.sub_start = static_cast<int>(p.subscript_start - text);
      t.sub_len = p.subscript_len;
    }
    list->tokens.push_back(t);
    if (p.type == PT_EOF) break;
    if (p.type == PT_EXPAND && !t.quote_follows) p.type = PT_SEP;
  }
  return list;
}


// Token lists of the texts evaluated so far, keyed by the characters of the text:
// procedure and loop bodies are cut into tokens once, not on every run.
static std::unordered_map<std::string, std::shared_ptr<const TokenList>, TextHash, TextEq> g_token_cache;
static size_t g_token_cache_bytes = 0;
constexpr size_t kTokenCacheMaxText = 64 * 1024;
constexpr size_t kTokenCacheBudget = 32 * 1024 * 1024;

// The texts met most recently, by address: a loop body is evaluated from the same
// buffer again and again, and comparing its characters is cheaper than hashing them.
struct RecentText {
  const char* ptr = nullptr;
  const std::string* key = nullptr;
  std::shared_ptr<const TokenList> list;
};
static RecentText g_recent[64];

static std::shared_ptr<const TokenList> tokens_for(const char* text, int length) {
  std::string_view key(text, static_cast<size_t>(length));
  if (key.size() > kTokenCacheMaxText) return tokenize(text, length);
  RecentText& r = g_recent[(reinterpret_cast<uintptr_t>(text) >> 4) & 63];
  if (r.ptr == text && r.key && *r.key == key) return r.list;
  auto it = g_token_cache.find(key);
  if (it == g_token_cache.end()) {
    auto list = tokenize(text, length);
    size_t cost = key.size() + list->tokens.size() * sizeof(CachedToken) + 64;
    if (g_token_cache_bytes + cost > kTokenCacheBudget) {
      for (RecentText& e : g_recent) e = RecentText{};
      g_token_cache.clear();
      g_token_cache_bytes = 0;
    }
    it = g_token_cache.emplace(std::string(key), std::move(list)).first;
    g_token_cache_bytes += cost;
  }
  r.ptr = text;
  r.key = &it->first;
  r.list = it->second;
  return it->second;
}

PreparedScript orvel_prepare(const char* text) {
  PreparedScript s;
  if (!text || !*text) return s;
  s.text = text;
  s.length = static_cast<int>(std::strlen(text));
  s.tokens = tokens_for(text, s.length);
  return s;
}

ReturnCode orvel_eval_prepared(Interp* i, const PreparedScript& script) {
  orvel_last_line = 13479;
  if (!script.tokens) return ORVEL_OK;
  return eval_list(i, script.text, script.length, *static_cast<const TokenList*>(script.tokens.get()), 0, 0);
}

// A scanner view of one cached token, for the reports that quote the text around it.
static Parser token_view(const char* text, int length, const CachedToken& t) {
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
// The words of the command line being assembled; the strings keep their buffers
// from one command line to the next.
struct WordList {
  std::vector<std::string> store;
  size_t n = 0;
  bool empty() const { return n == 0; }
  size_t size() const { return n; }
  std::string& back() { return store[n - 1]; }
  std::string& operator[](size_t k) { return store[k]; }
  __attribute__((always_inline)) std::string& add() {
    if (n == store.size()) store.emplace_back();
    std::string& w = store[n++];
    w.clear();
    return w;
  }
  void clear() { n = 0; }
  void insert_front(std::string_view w) {
    add();
    for (size_t k = n - 1; k > 0; k--) store[k].swap(store[k - 1]);
    store[0].assign(w);
  }
  std::vector<std::string> copy() const { return std::vector<std::string>(store.begin(), store.begin() + n); }
};
}  // namespace

namespace {
// What one evaluation needs besides its tokens; reused by the next evaluation at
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

static ReturnCode eval_text(Interp* i, const char* text, int length, int substitute_only, int no_variables) {
  std::shared_ptr<const TokenList> list = tokens_for(text, length);
  return eval_list(i, text, length, *list, substitute_only, no_variables);
}

// Runs the token list made for text (which stays unchanged meanwhile). Every nested
// evaluation passes through here, so this is where the depth is bounded.
static ReturnCode eval_list(Interp* i, const char* text, int length, const TokenList& list, int substitute_only,
                            int no_variables) {
  if (i->eval_depth >= kMaxEvalDepth) {
    orvelRecordError(i, 3, "eval");
    orvel_set_result(i, "");
    return ORVEL_ERROR;
  }
  EvalScratch& scratch = scratch_for(i);
  DepthGuard depth(i);
  orvel_result_clear(i);
  const CachedToken* tok = list.tokens.data();
  WordList& words = scratch.words;
  std::vector<char*>& argv = scratch.argv;
  ReturnCode rc = ORVEL_OK;
  bool expand = false;
  bool expansion_empty = false;  // the last expansion produced no word
  TokenType cur = PT_EOL;
  std::string& piece = scratch.piece;
  const CachedToken* first_word = nullptr;  // the token that alone makes the first word

  for (;; tok++) {
    TokenType prev = cur;
    const CachedToken& t = *tok;
    if (t.error) {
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
    cur = t.type;
    if (t.type == PT_EXPAND) {
      if (!t.quote_follows) {
        expand = true;
        cur = PT_SEP;
        continue;
      }
    }
    if (t.type == PT_EOF) break;
    if (t.type == PT_SEP) continue;
    // The result-kind hint only reaches `set` from a command run while its own words
    // were assembled, never from a line before.
    if (words.empty()) i->result_kind = 0;

    // Literal pieces go straight into the words; substituted ones through `piece`.
    std::string_view literal;
    bool substituted = false;
    if (t.type != PT_EOL && t.end >= t.start)
      literal = std::string_view(text + t.start, static_cast<size_t>(t.end - t.start + 1));
    if (t.type == PT_VAR || t.type == PT_CMD) substituted = true;
    if (t.type == PT_VAR) piece.assign(literal);
    const std::string* value_ref = nullptr;  // a variable's value, used where it lies

    switch (t.type) {
      case PT_VAR: {
        // A scanner view of the token, for subscripts and for the reports that
        // quote the text around it; plain variables never need it.
        Parser p;
        if (t.has_subscript) p = token_view(text, length, t);
        if (!piece.empty() && (piece[0] == '$' || piece[0] == '{') ) {
          if (!p.has_subscript) {
            std::string name;
            bool ok = orvelResolveRef(i, piece.c_str(), name);
            std::string value;
            if (ok) {
              size_t q;
              while ((q = name.find("\\ ")) != std::string::npos) name.replace(q, 2, " ");
              ok = orvelResolveRef(i, ("$" + name).c_str(), value);
            }
            if (!ok) {
              orvelReport(i, "(%ld) eval: No variable reference to '%s' at level %d\n", 13999L,
                          piece.c_str(), i->frame->level);
              orvel_result_clear(i);
              return ORVEL_ERROR;
            }
            piece = value;
          } else {
            size_t n = 0;
            while (n < piece.size() && piece[n] == '$') n++;
            std::string element;
            if (!read_subscripted(i, piece.substr(n), p, element)) {
              orvelReport(i, "(%ld) eval: No variable reference to '%s' at level %d\n", 13953L,
                          piece.c_str(), i->frame->level);
              orvel_result_clear(i);
              return ORVEL_ERROR;
            }
            std::string ref = std::string(n > 0 ? n - 1 : 0, '$') + element;
            std::string value;
            bool ok = orvelResolveRef(i, ref.c_str(), value);
            if (!ok) {
              report_no_variable(i, p, orvel_expand_operator_line ? 13906 : 13911, ref);
              orvel_result_clear(i);
              return ORVEL_ERROR;
            }
            piece = value;
          }
        } else if (no_variables) {
          piece = "$" + piece;
        } else if (p.has_subscript && p.subscript_len > 0) {
          std::string element;
          if (!read_subscripted(i, piece, p, element)) {
            orvelReport(i, "(%ld) eval: No variable reference to '%s' at level %d\n", 14183L,
                        piece.c_str(), i->frame->level);
            orvel_result_clear(i);
            return ORVEL_ERROR;
          }
          piece = element;
        } else {
          Var* v = orvel_get_var_cached(i, std::string_view(piece.c_str()), t.var_cache);
          if (!v) {
            report_no_variable(i, token_view(text, length, t), orvel_expand_operator_line ? 14246 : 14295,
                               piece);
            orvel_result_clear(i);
            return ORVEL_ERROR;
          }
          if (v->type == VT_FIELD) {
            Command* c = orvelGetCommand(i, "->");
            std::string name = v->name;
            std::string label = "->";
            char* w[] = {label.data(), name.data(), nullptr};
            if (c && orvel_invoke(i, c, 2, w) == ORVEL_OK)
              piece = orvel_result(i);
            else
              piece.clear();
          } else if (v->type == VT_DICTIONARY) {
            if (!orvel_var_text(i, v, piece)) piece.clear();
          } else {
            value_ref = &v->value();
          }
        }
        break;
      }
      case PT_CMD: {
        if (!literal.empty() && literal[0] >= '0' && literal[0] <= '9') {
          piece.assign(literal);
          orvel_set_result(i, piece);
        } else {
          if (!t.script) {
            const void* nul = literal.empty() ? nullptr : std::memchr(literal.data(), 0, literal.size());
            t.script_len = static_cast<int>(nul ? static_cast<const char*>(nul) - literal.data() : literal.size());
            t.script = tokenize(text + t.start, t.script_len);
          }
          ReturnCode c;
          if (t.script->has_error) {
            // The report quotes the text after the fault, which ends with the bracket.
            piece.assign(literal.substr(0, static_cast<size_t>(t.script_len)));
            c = eval_text(i, piece.c_str(), t.script_len, 0, 0);
          } else {
            c = eval_list(i, text + t.start, t.script_len, *t.script, 0, 0);
          }
          if (c != ORVEL_OK && c != ORVEL_RETURN && c != ORVEL_BREAK) {
            i->last_bracket_code = c;
            return c;
          }
          i->last_bracket_code = c;
          piece = orvel_result(i);
        }
        break;
      }
      default:
        break;
    }

    if (t.type != PT_EOL) {
      std::string_view value = value_ref ? std::string_view(*value_ref) : substituted ? std::string_view(piece) : literal;
      if (prev == PT_SEP || prev == PT_EOL || expansion_empty) {
        if (t.type == PT_ESC) expand = false;
        expansion_empty = false;
        if (expand) {
          expand = false;
          first_word = nullptr;
          orvel_set_result(i, value);
          i->last_bracket_code = 0;
          if (value.empty()) {
            expansion_empty = true;
          } else {
            std::vector<std::string> elems = list_split(value);
            for (auto& e : elems) {
              if (e.empty())
                words.add() = "{}";
              else if (e[0] == '$' || e[0] == '[')
                words.add() = "{" + e + "}";
              else
                words.add() = std::move(e);
            }
            if (elems.empty()) expansion_empty = true;
          }
        } else {
          words.add().append(value);  // add() gave an empty string
          if (words.size() == 1) first_word = substituted ? nullptr : &t;
        }
      } else if (!words.empty()) {
        words.back().append(value);
        if (words.size() == 1) first_word = nullptr;
      } else {
        words.add().append(value);  // add() gave an empty string
        first_word = nullptr;
      }
      continue;
    }

    // End of a command line.
    expansion_empty = false;
    expand = false;
    if (substitute_only) {
      for (size_t k = 1; k < words.size(); k++) orvel_unescape_inplace(words[k]);
      std::string joined = orvel_join_words(words.copy());
      if (!words.empty()) orvel_set_result(i, joined);
      return ORVEL_OK;
    }
    if (words.empty()) continue;

    FrameRestore restore{i};
    if (words[0].size() >= 2 && words[0][0] == ':' && words[0][1] == ':') {
      restore.saved = i->frame;
      i->frame = i->global.get();
    }
    char c0 = words[0][0];
    if (((c0 >= '0' && c0 <= '9') || c0 == '.' || c0 == '+' || c0 == '-') &&
        std::strlen(words[0].c_str()) == words[0].size() && is_number_text(words[0].c_str())) {
      orvel_set_result(i, words[0]);
      words.clear();
      first_word = nullptr;
      continue;
    }

    argv.clear();
    for (size_t k = 0; k < words.size(); k++) argv.push_back(words[k].data());
    argv.push_back(nullptr);
    int argc = static_cast<int>(words.size());

    Command* found;
    const CachedToken* named_by = first_word;
    first_word = nullptr;
    if (named_by && named_by->cmd_owner == i && named_by->cmd_generation == orvel_command_generation) {
      found = &i->commands[named_by->cmd_index];
    } else {
      found = orvelGetCommand(i, words[0].c_str());
      if (found && named_by) {
        named_by->cmd_owner = i;
        named_by->cmd_generation = orvel_command_generation;
        named_by->cmd_index = static_cast<size_t>(found - i->commands.data());
      }
    }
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
        orvelReport(i, "eval: Command or proc '%.50s' was not found (autoexec is OFF)\n", words[0].c_str());
        return ORVEL_ERROR;
      }
      words.insert_front("unknown");
      argv.clear();
      for (size_t k = 0; k < words.size(); k++) argv.push_back(words[k].data());
      argv.push_back(nullptr);
      argc = static_cast<int>(words.size());
      ReturnCode c = orvel_invoke(i, unk, argc, argv.data(), INVOKE_COUNTED | INVOKE_FRAME_WORDS);
      if (c == ORVEL_OK || c == ORVEL_RETURN) {
        rc = (c == ORVEL_RETURN && i->frame->level != 0) ? ORVEL_RETURN : ORVEL_OK;
        words.clear();
        continue;
      }
      return c;
    }

    const int flags = found->flags;  // the handler may change the command table
    ReturnCode c = orvel_invoke(i, found, argc, argv.data(), INVOKE_LINE);
    if (restore.saved) {
      i->frame = restore.saved;
      restore.saved = nullptr;
    }
    if (c == ORVEL_OK) {
      rc = ORVEL_OK;
      words.clear();
      continue;
    }
    if (c == ORVEL_RETURN) {
      if (flags == 1) {
        rc = i->frame->level == 0 ? ORVEL_OK : ORVEL_RETURN;
        words.clear();
        continue;
      }
      orvel_last_line = 15808;
      return orvel_handler_depth == 0 ? ORVEL_OK : ORVEL_RETURN;
    }
    orvel_last_line = 15808;
    return c;
  }
  orvel_last_line = 15808;
  return rc;
}
