// The list commands that build, read, search, sort and rewrite list texts, and the
// small text and variable commands grouped with them (K, item, lastchar, makestr, map,
// mid, pipe, setl, setr, split).
#include <algorithm>
#include <cinttypes>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "core/interp.hpp"
#include "core/output.hpp"
#include "core/array.hpp"
#include "core/settings.hpp"
#include "lang/number.hpp"
#include "numeric/random.hpp"
#include "platform/platform.hpp"
#include "support/buffer.hpp"
#include "lang/list_model.hpp"
#include "lang/wildcard.hpp"

// ---- Shared helpers ----


static bool complaints_on() { return orvel_settings.verbose || orvel_settings.debug; }

// A count or position as the program printed it ("%li": a 32-bit long).
static void set_result_long(Interp* i, int64_t value) {
  orvel_set_result_int(i, static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value))));
}

static bool has_blank(std::string_view s) { return s.find_first_of(" \t") != std::string_view::npos; }

static bool is_blank_char(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

static std::string_view trim_blanks(std::string_view s) {
  while (!s.empty() && is_blank_char(s.front())) s.remove_prefix(1);
  while (!s.empty() && is_blank_char(s.back())) s.remove_suffix(1);
  return s;
}

// Variables whose text these commands may change: plain values, no constants.
static bool is_plain(const Var* v) { return v->type == VT_AUTO && !v->is_constant; }

static const char* kind_name(const Var* v) { return v->is_constant ? "const" : orvel_vartype_name(v->type); }

// True for a name of the form base(key): such names are array elements.
static bool is_element_name(const char* name) {
  std::string base, key;
  bool syntax_ok = false;
  return orvel_split_element(name, base, key, syntax_ok);
}

// Replaces the value of a plain variable found as v under name; a link passes the
// value on to what it stands for.
static void store_value(Interp* i, Var* v, const char* name, std::string_view value) {
  if (!v->is_link) {
    orvel_var_assign(v, value);
    return;
  }
  set_var(i, name, std::string(value).c_str());
}

// Reads an array element as `set` does, keeping the interpreter result; false when
// the element is missing.
static bool read_element(Interp* i, const char* name, std::string& value) {
  std::string saved = std::move(orvel_result(i));
  bool found = orvelSet(i, name, nullptr, 0) == ORVEL_OK;
  value = found ? std::move(orvel_result(i)) : std::string();
  orvel_set_result(i, saved);
  return found;
}

// Assigns a variable or array element as `set` does, keeping the interpreter result.
static ReturnCode assign_keeping_result(Interp* i, const char* name, const std::string& value) {
  std::string saved = std::move(orvel_result(i));
  ReturnCode rc = orvelSet(i, name, value.c_str(), 1);
  orvel_set_result(i, saved);
  return rc;
}

// Where a lappend on v writes in place: v itself, the variable a link stands for, or
// null for a link to an array element (which is written through set_var).
static Var* value_owner(Interp* i, Var* v) {
  if (!v->is_link) return v;
  if (v->has_subscript) return nullptr;
  return orvel_link_target(i, v);
}

// The text a command that rewrites v starts from: for a link, the value of what it
// stands for (a link's own copy of an empty value reads "{}").
static const std::string& current_value(Interp* i, Var* v) {
  Var* owner = value_owner(i, v);
  return owner ? owner->value() : v->value();
}

// Calls the command named by words[0] with the words exactly as given: nothing in
// them is substituted or evaluated again. An unknown name goes where the evaluator
// sends it (exec with autoexec on, else unknown), unless `strict` names the calling
// command, which then reports it. A procedure's return counts as ok.
static ReturnCode invoke_words(Interp* i, std::vector<std::string>& words, const char* strict) {
  std::vector<char*> argv;
  argv.reserve(words.size() + 2);
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  int argc = static_cast<int>(words.size());

  Command* found = orvelGetCommand(i, words[0].c_str());
  std::string fallback;
  if (!found && strict) {
    orvelReport(i, "%s: Command '%s' not found\n", strict, words[0].c_str());
    return ORVEL_ERROR;
  }
  if (!found) {
    Command* ex = orvel_settings.autoexec ? orvelGetCommand(i, "exec") : nullptr;
    found = ex ? ex : orvelGetCommand(i, "unknown");
    if (!found) {
      orvelReport(i, "eval: Command or proc '%.50s' was not found (autoexec is OFF)\n", words[0].c_str());
      return ORVEL_ERROR;
    }
    fallback = ex ? "exec" : "unknown";
    argv.insert(argv.begin(), fallback.data());
    argc++;
  }
  const bool procedure = found->flags == 1;
  CallFrame* saved = nullptr;
  if (words[0].size() >= 2 && words[0][0] == ':' && words[0][1] == ':') {
    saved = i->frame;
    i->frame = i->global.get();
  }
  ReturnCode rc =
      orvel_invoke(i, found, argc, argv.data(), INVOKE_COUNTED | INVOKE_FRAME_WORDS | INVOKE_RESULT_KIND);
  if (saved) i->frame = saved;
  if (rc == ORVEL_RETURN && procedure) rc = ORVEL_OK;
  return rc;
}

// ---- Building and reading ----

// lindex and llength split with list_parse. A word that is a value (a variable's,
// say) keeps its split, so a loop that reads one list again and again splits it
// once; any other text is split on each use, building no element but the one wanted.
static std::shared_ptr<const ListReading> word_list(Interp* i, char** argv, int k) {
  const Value* v = orvel_word_value(i, argv, k);
  return v ? list_reading(*v) : nullptr;
}

// The list_parse element count of text (or of its kept split); quote_newline as
// list_parse sets it.
static std::size_t parse_count(const ListReading* kept, const char* text, bool* quote_newline) {
  if (!kept) return list_parse_count(text, true, quote_newline);
  if (quote_newline) *quote_newline = kept->quote_newline;
  return kept->elements.size();
}

// Element index of the list_parse split of text (empty when there is none); returns
// the element count.
static std::size_t parse_element(const ListReading* kept, const char* text, std::size_t index, std::string& element,
                                 bool* quote_newline) {
  if (!kept) return list_parse_element(text, index, element, true, quote_newline);
  if (quote_newline) *quote_newline = kept->quote_newline;
  if (index < kept->elements.size())
    element.assign(kept->elements[index]);
  else
    element.clear();
  return kept->elements.size();
}

// list ?word ...?
static ReturnCode orvelCommandList(Interp* i, int argc, char** argv, void*) {
  if (argc < 2) {
    orvel_set_result(i, "");
    return ORVEL_OK;
  }
  orvel_set_result(i, list_form(argv + 1, static_cast<std::size_t>(argc - 1)));
  return ORVEL_OK;
}

// llength list
static ReturnCode orvelCommandLlength(Interp* i, int, char** argv, void*) {
  orvel_set_result_int(i, static_cast<int32_t>(parse_count(word_list(i, argv, 1).get(), argv[1], nullptr)));
  return ORVEL_OK;
}

// lcount list ?-var?
static ReturnCode orvelCommandLcount(Interp* i, int argc, char** argv, void*) {
  bool by_name = false;
  for (int k = 2; k < argc; ++k)
    if (std::strcmp(argv[k], "-var") == 0) by_name = true;
  std::string text;
  if (by_name) {
    Var* v = orvelGetVar(i, argv[1], -1);
    if (!v) {
      orvelReport(i, "%s: Value not found\n", argv[0]);
      return ORVEL_ERROR;
    }
    orvel_var_text(i, v, text);
  }
  set_result_long(i, static_cast<int64_t>(list_split_count(by_name ? std::string_view(text) : argv[1])));
  return ORVEL_OK;
}

static bool starts_with_end_nocase(const char* s) {
  return (s[0] == 'e' || s[0] == 'E') && (s[1] == 'n' || s[1] == 'N') && (s[2] == 'd' || s[2] == 'D');
}

static ReturnCode report_quote_newline(Interp* i, const char* command) {
  orvelReport(i, "%s: List element in quotes followed by \"\r\n\" instead of space\n", command);
  orvel_set_result(i, "0");
  return ORVEL_ERROR;
}

// lindex with "end" or "end-N" as its first index: only that index counts.
static ReturnCode lindex_end(Interp* i, const char* command, const ListReading* kept, const char* list,
                             const char* word) {
  bool quote_newline = false;
  const std::size_t n = parse_count(kept, list, &quote_newline);
  if (quote_newline) return report_quote_newline(i, command);
  int64_t index = static_cast<int64_t>(n) - 1;
  if (word[3] == '-') {
    index -= read_int32_decimal(word + 4);
    if (index < 0) index = 0;
  }
  std::string element;
  if (n > 0 && index < static_cast<int64_t>(n))
    parse_element(kept, list, static_cast<std::size_t>(index), element, nullptr);
  orvel_set_result(i, element);
  return ORVEL_OK;
}

// True for an index word that list_parse would leave as it is: digits, with an
// optional leading minus.
static bool is_index_word(const char* w) {
  if (*w == '-') ++w;
  if (*w == '\0') return false;
  for (; *w; ++w)
    if (*w < '0' || *w > '9') return false;
  return true;
}

// lindex list ?index ...?   (an index word may hold a path of indexes)
static ReturnCode orvelCommandLindex(Interp* i, int argc, char** argv, void*) {
  if (argc == 2) {
    orvel_set_result(i, argv[1]);
    return ORVEL_OK;
  }
  const std::shared_ptr<const ListReading> kept = word_list(i, argv, 1);
  if (starts_with_end_nocase(argv[2])) return lindex_end(i, argv[0], kept.get(), argv[1], argv[2]);

  // current is the text being indexed: the list word, then each element taken.
  const char* current = argv[1];
  std::string held;
  bool none = false;  // an index fell outside its list: the result is empty
  enum class Step { Next, WordDone, QuoteNewline };
  // Takes one index of a path.
  auto follow = [&](const char* word) -> Step {
    const int32_t index = read_int32_decimal(word);
    const std::size_t wanted = index < 0 ? SIZE_MAX : static_cast<std::size_t>(index);
    std::string element;
    bool quote_newline = false;
    const std::size_t n =
        parse_element(current == argv[1] ? kept.get() : nullptr, current, wanted, element, &quote_newline);
    if (n < 2) {
      // A single element stands for itself, less any outer braces; the word's
      // other indexes are skipped.
      if (index < 0 || static_cast<std::size_t>(index) >= (n == 0 ? 1 : n)) none = true;
      if (!none) {
        if (current != held.c_str()) held.assign(current);
        strip_braces(held);
        current = held.c_str();
      }
      return Step::WordDone;
    }
    if (quote_newline) return Step::QuoteNewline;
    if (index < 0 || static_cast<std::size_t>(index) >= n) {
      none = true;
      return Step::WordDone;
    }
    held = std::move(element);
    current = held.c_str();
    return Step::Next;
  };
  for (int w = 2; w < argc && !none; ++w) {
    // A word of digits (with a leading minus) is a path of that one index.
    if (is_index_word(argv[w])) {
      if (follow(argv[w]) == Step::QuoteNewline) return report_quote_newline(i, argv[0]);
      continue;
    }
    const std::vector<std::string> path = list_parse(argv[w]);
    if (path.empty()) {
      current = argv[1];
      break;
    }
    if (!is_simple_number(path[0])) {
      orvel_set_result(i, "");
      return ORVEL_ERROR;
    }
    for (const std::string& word : path) {
      const Step step = follow(word.c_str());
      if (step == Step::QuoteNewline) return report_quote_newline(i, argv[0]);
      if (step == Step::WordDone) break;
    }
  }
  orvel_set_result(i, none ? std::string_view() : std::string_view(current));
  return ORVEL_OK;
}

// lrange list first last
static ReturnCode orvelCommandLrange(Interp* i, int, char** argv, void*) {
  std::vector<std::string> elements = list_split(argv[1]);
  const int64_t n = static_cast<int64_t>(elements.size());
  if (n == 0) {
    orvel_set_result(i, "{}");
    return ORVEL_OK;
  }
  const int32_t first = read_int32_decimal(argv[2]);
  int32_t last;
  if (std::strncmp(argv[3], "end", 3) == 0) {
    int64_t v = n - 1;
    if (argv[3][3] == '-') {
      v = n - read_int32_decimal(argv[3] + 4) - 1;
      if (v < 0) v = 0;
    }
    last = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v)));
  } else {
    last = read_int32_decimal(argv[3]);
  }
  if (first < 0 || last >= n) {
    orvelReport(i, "%s: Invalid range value in %" PRId32 " %" PRId32 "\n", argv[0], first, last);
    return ORVEL_ERROR;
  }
  if (first > last) return ORVEL_OK;  // nothing written: the result stays as it was
  std::string out;
  for (int32_t k = first; k <= last; ++k) {
    if (k > first) out += ' ';
    out += brace_if_blank_element(elements[static_cast<std::size_t>(k)]);
  }
  orvel_set_result(i, out);
  return ORVEL_OK;
}

// lreplace list first last ?element ...?
static ReturnCode orvelCommandLreplace(Interp* i, int argc, char** argv, void*) {
  if (argv[1][0] == '\0') {
    int32_t first = parse_end_index(argv[2], -1);
    if (first < 0) first = 0;
    if (first != 0) {
      orvelReport(i, "%s: List doesn't contain element %" PRId32 "\n", argv[0], first);
      return ORVEL_ERROR;
    }
    orvel_set_result(i, brace_if_blank(std::vector<std::string>(argv + 4, argv + argc)));
    return ORVEL_OK;
  }
  std::vector<std::string> elements = list_split(argv[1]);
  if (elements.empty()) {
    orvelReport(i, "%s: Failed to process arguments\n", argv[0]);
    return ORVEL_ERROR;
  }
  const int32_t top = static_cast<int32_t>(elements.size()) - 1;
  int32_t first = parse_end_index(argv[2], top);
  int32_t last = parse_end_index(argv[3], top);
  if (first < 0) first = 0;
  if (last < 0) last = 0;
  if (last < first) {
    orvelReport(i, "%s: Error, start index > end index\n", argv[0]);
    return ORVEL_ERROR;
  }
  const std::size_t n = elements.size();
  const std::size_t keep_before = static_cast<std::size_t>(first) < n ? static_cast<std::size_t>(first) : n;
  std::string out;
  if (keep_before > 0) out = list_form(elements, keep_before);
  for (int k = 4; k < argc; ++k) {
    out += ' ';
    out += brace_if_blank_element(argv[k]);
  }
  for (std::size_t k = static_cast<std::size_t>(last) + 1; k < n; ++k) {
    out += ' ';
    out += brace_if_blank_element(elements[k]);
  }
  std::size_t lead = 0;
  while (lead < out.size() && out[lead] == ' ') ++lead;
  orvel_set_result(i, std::string_view(out).substr(lead));
  return ORVEL_OK;
}

// lreverse list
static ReturnCode orvelCommandLreverse(Interp* i, int, char** argv, void*) {
  std::vector<std::string> elements = list_split(argv[1]);
  std::string out;
  for (std::size_t k = elements.size(); k-- > 0;) {
    if (k + 1 < elements.size()) out += ' ';
    if (elements[k] == "{}")
      out += ' ';
    else
      out += brace_if_blank_element(elements[k]);
  }
  orvel_set_result(i, out);
  return ORVEL_OK;
}

// Appends one lappend value to a list text: specials escaped, an empty value as {},
// one holding a space in braces; a space before it unless the text is empty.
static void append_list_value(std::string& list, std::string_view value) {
  if (!list.empty()) list += ' ';
  if (value.empty()) {
    list += "{}";
    return;
  }
  std::string escaped = escape_specials(value);
  if (escaped.find(' ') != std::string::npos) {
    list += '{';
    list += escaped;
    list += '}';
    return;
  }
  list += escaped;
}

// lappend on an array element name(key): read, extend and write back.
static ReturnCode lappend_element(Interp* i, int argc, char** argv) {
  std::string value;
  read_element(i, argv[1], value);
  for (int k = 2; k < argc; ++k) append_list_value(value, argv[k]);
  ReturnCode rc = assign_keeping_result(i, argv[1], value);
  if (rc != ORVEL_OK) return rc;
  orvel_set_result(i, value);
  return ORVEL_OK;
}

// lappend varname value ?value ...?
static ReturnCode orvelCommandLappend(Interp* i, int argc, char** argv, void*) {
  const char* name = argv[1];
  if (is_element_name(name)) return lappend_element(i, argc, argv);
  Var* v = orvelGetVar(i, name, -1);
  if (!v) {
    set_var(i, name, "");
    v = orvelGetVar(i, name, -1);
  }
  if (!v) {
    if (complaints_on()) orvel_print(std::string("lappend: variable '") + name + "' does not exist\n");
    return ORVEL_ERROR;
  }
  if (!is_plain(v)) {
    orvelReport(i, "lappend: Can't lappend to existing var type in %s\n", name);
    return ORVEL_ERROR;
  }
  Var* owner = value_owner(i, v);
  if (!owner) {  // a link to an array element
    std::string value = v->value();
    for (int k = 2; k < argc; ++k) append_list_value(value, argv[k]);
    set_var(i, name, value.c_str());
    orvel_set_result(i, value);
    return ORVEL_OK;
  }
  // In place: the existing text is never split or copied to append, and the
  // result stands for the value until it is read.
  orvel_result_clear(i);
  orvel_var_edit(owner, [&](std::string& value) {
    for (int k = 2; k < argc; ++k) append_list_value(value, argv[k]);
  });
  if (owner != v) orvel_var_assign(v, owner->value());
  orvel_set_result_var(i, owner);
  return ORVEL_OK;
}

// lassign list varname ?varname ...?
static ReturnCode orvelCommandLassign(Interp* i, int argc, char** argv, void*) {
  std::vector<std::string> elements = list_parse(argv[1]);
  const std::size_t names = static_cast<std::size_t>(argc - 2);
  for (std::size_t k = 0; k < names; ++k) {
    const std::string value = k < elements.size() ? elements[k] : std::string("{}");
    ReturnCode rc = assign_keeping_result(i, argv[k + 2], value);
    if (rc != ORVEL_OK) return rc;
  }
  if (elements.size() > names) {
    std::vector<std::string> surplus(elements.begin() + static_cast<std::ptrdiff_t>(names), elements.end());
    std::string out = list_form(surplus);
    orvel_set_result(i, out.empty() ? std::string("{}") : out);
  }
  return ORVEL_OK;
}

// ---- lset ----

enum class LsetFault { None, InnerIndex, NoPath, LastIndex, Invalid };

// Rebuilds text with the element at path[depth...] replaced by value.
static LsetFault lset_replace(std::string_view text, const std::vector<int32_t>& path, std::size_t depth,
                              const std::string& value, std::string& out) {
  if (depth >= path.size()) return LsetFault::NoPath;
  std::vector<std::string> elements = list_split_simple(trim_blanks(text));
  const int32_t index = path[depth];
  const bool last = depth + 1 == path.size();
  if (index < 0) return LsetFault::Invalid;
  if (static_cast<std::size_t>(index) >= elements.size()) return last ? LsetFault::LastIndex : LsetFault::InnerIndex;
  std::string& slot = elements[static_cast<std::size_t>(index)];
  if (last) {
    slot = value.empty() ? std::string("{}") : value;
  } else {
    std::string rebuilt;
    LsetFault fault = lset_replace(slot, path, depth + 1, value, rebuilt);
    if (fault != LsetFault::None) return fault;
    slot = std::move(rebuilt);
  }
  out = list_form(elements);
  return LsetFault::None;
}

static ReturnCode lset_fail(Interp* i, const char* command, LsetFault fault) {
  switch (fault) {
    case LsetFault::InnerIndex:
      orvelReport(i, "%s: Element index > total list count\n", command);
      break;
    case LsetFault::NoPath:
      orvelReport(i, "%s: Invalid index into element list\n", command);
      break;
    case LsetFault::LastIndex:
      orvelReport(i, "%s: Element index value >= list element count\n", command);
      break;
    case LsetFault::Invalid:
    case LsetFault::None:
      orvelReport(i, "%s: Invalid argument\n", command);
      break;
  }
  orvel_set_result(i, "");
  return ORVEL_ERROR;
}

// The path of an lset: "end" or "end-N" (one level), else a list of indexes.
static ReturnCode lset_path(Interp* i, const char* command, const std::string& list, const std::string& index_text,
                            std::vector<int32_t>& path) {
  if (index_text.compare(0, 3, "end") == 0) {
    const int64_t n = static_cast<int64_t>(list_split_simple_count(trim_blanks(list)));
    if (n == 0) {
      orvelReport(i, "%s: Invalid index value %" PRId32 "\n", command, static_cast<int32_t>(0));
      orvel_set_result(i, "");
      return ORVEL_ERROR;
    }
    int64_t index = n - 1;
    if (index_text.size() > 3) {
      if (index_text[3] == '-')
        index -= read_int32_decimal(index_text.c_str() + 4);
      else
        index = -1;
    }
    if (index < 0) {
      orvelReport(i, "%s: Invalid end argument\n", command);
      orvel_set_result(i, "");
      return ORVEL_ERROR;
    }
    path.push_back(static_cast<int32_t>(index));
    return ORVEL_OK;
  }
  for (const std::string& word : list_split_simple(index_text)) path.push_back(read_int32_decimal(word.c_str()));
  return ORVEL_OK;
}

// lset varname ?index ...? value
static ReturnCode orvelCommandLset(Interp* i, int argc, char** argv, void*) {
  const char* name = argv[1];
  const bool element = is_element_name(name);
  std::string current;
  Var* v = nullptr;
  if (element) {
    read_element(i, name, current);
  } else {
    v = orvelGetVar(i, name, -1);
    if (!v) {
      set_var(i, name, "");
      v = orvelGetVar(i, name, -1);
    }
    if (!v || !is_plain(v)) {
      orvelReport(i, "%s: Variable '%s' type %s not handled\n", argv[0], name, v ? kind_name(v) : "unknown");
      return ORVEL_ERROR;
    }
    current = current_value(i, v);
  }

  std::string result;
  if (argc == 3 || (argc == 4 && argv[2][0] == '\0')) {
    result = argv[argc - 1];
  } else {
    std::string index_text = argv[2];
    for (int k = 3; k < argc - 1; ++k) {
      index_text += ' ';
      index_text += argv[k];
    }
    std::vector<int32_t> path;
    if (lset_path(i, argv[0], current, index_text, path) != ORVEL_OK) return ORVEL_ERROR;
    LsetFault fault = lset_replace(current, path, 0, argv[argc - 1], result);
    if (fault != LsetFault::None) return lset_fail(i, argv[0], fault);
  }
  if (element) {
    ReturnCode rc = assign_keeping_result(i, name, result);
    if (rc != ORVEL_OK) return rc;
  } else {
    store_value(i, v, name, result);
  }
  orvel_set_result(i, result);
  return ORVEL_OK;
}

// ---- Lists through commands ----

// lmap lambda list
static ReturnCode orvelCommandLmap(Interp* i, int, char** argv, void*) {
  std::vector<std::string> elements = list_split(argv[2]);
  if (elements.empty()) {
    orvel_set_result(i, "{}");
    return ORVEL_OK;
  }
  const std::string lambda = argv[1];
  std::string out;
  for (std::size_t k = 0; k < elements.size(); ++k) {
    // The element goes to apply as one word: it is data, never script.
    std::vector<std::string> words = {"apply", lambda, elements[k]};
    ReturnCode rc = invoke_words(i, words, argv[0]);
    if (rc == ORVEL_ERROR) {
      orvelReport(i, "%s: Error %" PRId32 " calling [apply %s %s]\n", argv[0],
                  static_cast<int32_t>(i->last_bracket_code), lambda.c_str(), elements[k].c_str());
      return ORVEL_ERROR;
    }
    if (rc == ORVEL_EXIT || rc == ORVEL_STOP) return rc;
    if (k > 0) out += ' ';
    if (orvel_result(i).empty())
      out += "{}";
    else
      out += brace_if_blank_element(orvel_result(i));
  }
  orvel_set_result(i, out);
  return ORVEL_OK;
}

// pipe command ?word ...? ?, command ...?
// Each stage runs with the previous result as its first argument (one word, never
// evaluated again); an empty result adds no word.
static ReturnCode orvelCommandPipe(Interp* i, int argc, char** argv, void*) {
  std::string joined;
  for (int k = 1; k < argc; ++k) {
    if (k > 1) joined += ' ';
    joined += argv[k];
  }
  std::size_t start = 0;
  while (start <= joined.size()) {
    std::size_t comma = joined.find(',', start);
    if (comma == std::string::npos) comma = joined.size();
    std::string_view piece = std::string_view(joined).substr(start, comma - start);
    start = comma + 1;

    std::vector<std::string> words;
    std::size_t p = 0;
    while (p < piece.size()) {
      std::size_t space = piece.find(' ', p);
      if (space == std::string_view::npos) space = piece.size();
      if (space > p) words.emplace_back(piece.substr(p, space - p));
      p = space + 1;
    }
    if (words.empty()) continue;
    if (!orvel_result(i).empty()) words.insert(words.begin() + 1, orvel_result(i));
    ReturnCode rc;
    try {
      rc = invoke_words(i, words, nullptr);
    } catch (...) {
      orvelReport(i, "%s: Exception in expression\n", argv[0]);
      return ORVEL_ERROR;
    }
    if (rc != ORVEL_OK) return rc;
  }
  return ORVEL_OK;
}

// lrand list
static ReturnCode orvelCommandLrand(Interp* i, int, char** argv, void*) {
  std::vector<std::string> elements = list_parse(argv[1]);
  if (elements.empty()) {
    orvel_set_result(i, "");
    return ORVEL_OK;
  }
  const int32_t k = random_range(0, static_cast<int32_t>(elements.size()) - 1);
  orvel_set_result(i, elements[static_cast<std::size_t>(k)]);
  return ORVEL_OK;
}

// ---- Joining and splitting text ----

// join list ?separator?
static ReturnCode orvelCommandJoin(Interp* i, int argc, char** argv, void*) {
  const std::string_view separator = argc > 2 && argv[2][0] ? std::string_view(argv[2]) : std::string_view(" ");
  std::vector<std::string> elements = list_split(argv[1]);
  std::string out;
  for (std::size_t k = 0; k < elements.size(); ++k) {
    if (k > 0) out += separator;
    const std::string& e = elements[k];
    if (e == "{}") {
      out += ' ';
    } else if (!e.empty() && e[0] == '{') {
      std::vector<std::string> items = list_split(e);
      for (std::size_t j = 0; j < items.size(); ++j) {
        if (j > 0) out += separator;
        out += items[j] == "{}" ? std::string_view(" ") : std::string_view(items[j]);
      }
    } else {
      out += e;
    }
  }
  orvel_set_result(i, out);
  return ORVEL_OK;
}

// Characters that split writes in braces when it makes one element of each.
static bool braced_single(char c) {
  return c == '\b' || c == '\t' || c == '\n' || c == '\r' || c == ' ' || c == '"' || c == '$';
}

// Writes element key of array name for split; false after reporting.
static bool split_store(Interp* i, const char* array, std::size_t key, const std::string& value) {
  const std::string k = std::to_string(key);
  if (orvel_element_write(i, array, k.c_str(), value.c_str()) == ORVEL_OK) return true;
  orvelReport(i, "%s: Failed to set array %s(%s)=%s\n", "split", array, k.c_str(), value.c_str());
  return false;
}

static bool split_array_free(Interp* i, const char* array) {
  if (!orvelGetVar(i, array, -1)) return true;
  orvelReport(i, "%s: Array variable '%s' exists\n", "split", array);
  return false;
}

// Cuts text at every occurrence of the whole separator (literal) or at every one of
// its characters; empty pieces stay. An empty text gives no pieces.
static std::vector<std::string> split_pieces(std::string_view text, std::string_view separator, bool literal) {
  std::vector<std::string> pieces;
  if (text.empty()) return pieces;
  std::size_t start = 0;
  while (true) {
    const std::size_t at = literal ? text.find(separator, start) : text.find_first_of(separator, start);
    if (at == std::string_view::npos) break;
    pieces.emplace_back(text.substr(start, at - start));
    start = at + (literal ? separator.size() : 1);
  }
  pieces.emplace_back(text.substr(start));
  return pieces;
}

// split text ?chars? ?-literal? ?-array name?
static ReturnCode orvelCommandSplit(Interp* i, int argc, char** argv, void*) {
  bool literal = false;
  const char* array = nullptr;
  const char* chars = nullptr;
  for (int k = 2; k < argc; ++k) {
    if (std::strcmp(argv[k], "-literal") == 0) {
      literal = true;
    } else if (orvel_iequals(argv[k], "-array") && k + 1 < argc) {
      array = argv[++k];
    } else if (!chars) {
      chars = argv[k];
    }
  }
  const std::string_view text = argv[1];
  if (!chars && !array) {
    orvel_set_result(i, text);
    return ORVEL_OK;
  }

  if (!chars || !*chars) {
    if (text.empty()) {
      orvel_set_result(i, "");
      return ORVEL_OK;
    }
    if (array) {
      if (!split_array_free(i, array)) return ORVEL_ERROR;
      for (std::size_t k = 0; k < text.size(); ++k)
        if (!split_store(i, array, k, std::string(1, text[k]))) return ORVEL_ERROR;
      set_result_long(i, static_cast<int64_t>(text.size()));
      return ORVEL_OK;
    }
    std::string out;
    for (std::size_t k = 0; k < text.size(); ++k) {
      if (k > 0) out += ' ';
      if (braced_single(text[k])) out += '{';
      out += text[k];
      if (braced_single(text[k])) out += '}';
    }
    orvel_set_result(i, out);
    return ORVEL_OK;
  }

  const std::string_view separator = chars;
  std::vector<std::string> pieces = split_pieces(text, separator, literal);
  if (array) {
    if (!split_array_free(i, array)) return ORVEL_ERROR;
    if (pieces.empty()) pieces.emplace_back(text);
    for (std::size_t k = 0; k < pieces.size(); ++k)
      if (!split_store(i, array, k, pieces[k])) return ORVEL_ERROR;
    set_result_long(i, static_cast<int64_t>(pieces.size()));
    return ORVEL_OK;
  }
  if (pieces.size() <= 1) {
    orvel_set_result(i, text);
    return ORVEL_OK;
  }
  std::string out;
  for (std::size_t k = 0; k < pieces.size(); ++k) {
    if (k > 0) out += ' ';
    const std::string& piece = pieces[k];
    if (piece.empty()) {
      out += "{}";
    } else if (has_blank(piece) || piece.find_first_of(separator) != std::string::npos) {
      out += '{';
      out += piece;
      out += '}';
    } else {
      out += piece;
    }
  }
  orvel_set_result(i, out);
  return ORVEL_OK;
}

static bool same_prefix(std::string_view text, std::size_t at, std::string_view key, bool nocase) {
  if (text.size() - at < key.size()) return false;
  for (std::size_t k = 0; k < key.size(); ++k) {
    unsigned char a = static_cast<unsigned char>(text[at + k]);
    unsigned char b = static_cast<unsigned char>(key[k]);
    if (nocase) {
      if (a >= 'A' && a <= 'Z') a = static_cast<unsigned char>(a + 32);
      if (b >= 'A' && b <= 'Z') b = static_cast<unsigned char>(b + 32);
    }
    if (a != b) return false;
  }
  return true;
}

// map ?-nocase? mapping text-or-varname
static ReturnCode orvelCommandMap(Interp* i, int argc, char** argv, void*) {
  const bool nocase = argc >= 4 && std::strcmp(argv[1], "-nocase") == 0;
  const char* mapping = argv[argc - 2];
  const char* last = argv[argc - 1];
  Var* v = orvelGetVar(i, last, -1);
  if (v && v->type != VT_AUTO) v = nullptr;
  const std::string text = v ? current_value(i, v) : std::string(last);

  std::vector<std::string> pairs = list_parse(mapping);
  if (pairs.size() % 2 != 0) {
    orvelReport(i, "%s: %s unpaired arglist: '%-.25s...' argcount: %d\n", argv[0], "Error", mapping,
                static_cast<int>(pairs.size()));
    return ORVEL_ERROR;
  }
  for (std::size_t k = 0; k < pairs.size(); k += 2) {
    if (pairs[k].empty()) {
      orvelReport(i, "%s: %s list lvalue %d is empty: {}\n", argv[0], "Error", static_cast<int>(k));
      return ORVEL_ERROR;
    }
  }
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    bool replaced = false;
    for (std::size_t k = 0; k < pairs.size(); k += 2) {
      if (!same_prefix(text, at, pairs[k], nocase)) continue;
      out += pairs[k + 1];
      at += pairs[k].size();
      replaced = true;
      break;
    }
    if (!replaced) out += text[at++];
  }
  // A constant's value is mapped but the constant keeps it.
  if (v && is_plain(v)) store_value(i, v, last, out);
  orvel_set_result(i, out);
  return ORVEL_OK;
}

// ---- Searching and sorting ----

// ASCII case-insensitive order, as the C library compares in the C locale.
static int compare_nocase(std::string_view a, std::string_view b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t k = 0; k < n; ++k) {
    int ca = static_cast<unsigned char>(a[k]);
    int cb = static_cast<unsigned char>(b[k]);
    if (ca >= 'A' && ca <= 'Z') ca += 32;
    if (cb >= 'A' && cb <= 'Z') cb += 32;
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

static bool equal_nocase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && compare_nocase(a, b) == 0;
}

// Sorts texts in place, stably: equal ones keep their order, ascending or descending.
static void sort_texts(std::vector<std::string>& texts, bool nocase, bool descending) {
  if (nocase) {
    std::stable_sort(texts.begin(), texts.end(), [descending](const std::string& a, const std::string& b) {
      return descending ? compare_nocase(b, a) < 0 : compare_nocase(a, b) < 0;
    });
    return;
  }
  std::stable_sort(texts.begin(), texts.end(), [descending](const std::string& a, const std::string& b) {
    return descending ? b < a : a < b;
  });
}

// Sorts texts stably by a numeric key read from each.
template <class Key, class Reader>
static void sort_by_key(std::vector<std::string>& texts, bool descending, Reader read) {
  std::vector<std::pair<Key, std::size_t>> keys;
  keys.reserve(texts.size());
  for (std::size_t k = 0; k < texts.size(); ++k) keys.emplace_back(read(texts[k].c_str()), k);
  std::stable_sort(keys.begin(), keys.end(), [descending](const auto& a, const auto& b) {
    return descending ? b.first < a.first : a.first < b.first;
  });
  std::vector<std::string> sorted;
  sorted.reserve(texts.size());
  for (const auto& key : keys) sorted.push_back(std::move(texts[key.second]));
  texts.swap(sorted);
}

// ---- lsearch ----

struct SearchOptions {
  bool exact = false;
  bool sort = false;
  bool descending = false;
  bool negate = false;
  bool nocase = false;
  bool inline_elements = false;
  bool all = false;
  int32_t start = 0;
};

static bool matches(const std::string& element, const std::string& pattern, const SearchOptions& o) {
  bool hit;
  if (o.exact)
    hit = o.nocase ? equal_nocase(element, pattern) : element == pattern;
  else
    hit = wildcard_match(element, pattern, o.nocase ? 1 : 0) != 0;
  return hit != o.negate;
}

// Searches list for pattern and leaves the answer as the result.
static void search_list(Interp* i, const char* list, const std::string& pattern, const SearchOptions& o) {
  std::vector<std::string> elements = list_parse(list);
  const int64_t n = static_cast<int64_t>(elements.size());
  int64_t start = o.start;
  if (start > n - 1) start = n - 1;
  if (start < 0) start = 0;
  if (start > 0) elements.erase(elements.begin(), elements.begin() + static_cast<std::ptrdiff_t>(start));
  if (o.sort) sort_texts(elements, o.nocase, o.descending);

  std::string out;
  for (std::size_t k = 0; k < elements.size(); ++k) {
    const std::string& e = elements[k];
    if (!matches(e, pattern, o)) continue;
    const int64_t index = static_cast<int64_t>(k) + start;
    if (!o.all) {
      if (o.inline_elements)
        orvel_set_result(i, e.empty() ? std::string("{}") : e);
      else
        orvel_set_result_int(i, static_cast<int32_t>(index));
      return;
    }
    if (!o.inline_elements) {
      out += std::to_string(static_cast<int32_t>(index));
    } else if (e.empty()) {
      out += "{}";
    } else {
      out += brace_if_space_element(e);
    }
    out += ' ';
  }
  if (!o.all) {
    orvel_set_result(i, "-1");
    return;
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  orvel_set_result(i, out.empty() ? std::string("{}") : out);
}

// lsearch ?options? list pattern
static ReturnCode orvelCommandLsearch(Interp* i, int argc, char** argv, void*) {
  SearchOptions o;
  int k = 1;
  for (; k < argc && argv[k][0] == '-'; ++k) {
    const char* w = argv[k];
    if (orvel_iequals(w, "-exact")) {
      o.exact = true;
    } else if (orvel_iequals(w, "-glob")) {
      o.exact = false;
    } else if (orvel_iequals(w, "-sort")) {
      o.sort = true;
    } else if (orvel_iequals(w, "-decreasing")) {
      o.descending = true;
    } else if (orvel_iequals(w, "-not")) {
      o.negate = true;
    } else if (orvel_iequals(w, "-nocase")) {
      o.nocase = true;
    } else if (orvel_iequals(w, "-inline")) {
      o.inline_elements = true;
    } else if (orvel_iequals(w, "-all")) {
      o.all = true;
    } else if (orvel_iequals(w, "-start") && k + 1 < argc) {
      if (argv[k + 1][0] == '-') {
        orvelReport(i, "%s: %s argument -start '%s'\n", argv[0], "Invalid", argv[k + 1]);
        return ORVEL_ERROR;
      }
      o.start = std::max<int32_t>(read_int32_decimal(argv[++k]), 0);
    }
    // -sorted, -increasing, -integer, -real and -ascii are accepted and change nothing.
  }
  if (k < argc && argv[k][0] == '\0') {
    orvel_set_result(i, "-1");
    return ORVEL_OK;
  }
  if (argc - k != 2) {
    orvelReport(i, "%s: Missing or malformed argument\n", argv[0]);
    return ORVEL_ERROR;
  }
  search_list(i, argv[k], argv[k + 1], o);
  return ORVEL_OK;
}

// in and ni: membership by wildcard match, or without letter case with -nocase. The
// list and the value are never read as options, whatever they begin with.
static ReturnCode membership(Interp* i, int argc, char** argv, bool want_found) {
  if (argc < 3) return orvelArityError(i, argc, argv);
  SearchOptions o;
  if (argc > 3 && std::strcmp(argv[3], "-nocase") == 0) o.nocase = true;
  bool found = false;
  if (argv[1][0] != '\0') {
    search_list(i, argv[1], argv[2], o);
    found = orvel_result(i) != "-1";
  }
  orvel_set_result(i, found == want_found ? "1" : "0");
  return ORVEL_OK;
}

// in list value ?-glob|-nocase?
static ReturnCode orvelCommandIn(Interp* i, int argc, char** argv, void*) { return membership(i, argc, argv, true); }

// ni list value ?-glob|-nocase?
static ReturnCode orvelCommandNi(Interp* i, int argc, char** argv, void*) { return membership(i, argc, argv, false); }

// ---- lsort ----

// lsort list ?options?   (options may also come first; a list word naming a variable
// sorts that variable's value)
static ReturnCode orvelCommandLsort(Interp* i, int argc, char** argv, void*) {
  bool descending = false, nocase = false, integer = false, real = false;
  const char* text = nullptr;
  for (int k = 1; k < argc; ++k) {
    const char* w = argv[k];
    if (orvel_iequals(w, "-descending") || orvel_iequals(w, "-decreasing"))
      descending = true;
    else if (orvel_iequals(w, "-nocase"))
      nocase = true;
    else if (orvel_iequals(w, "-integer"))
      integer = true;
    else if (orvel_iequals(w, "-real"))
      real = true;
    else if (!text)
      text = w;
  }
  if (!text) text = argv[1];
  std::string named;
  if (Var* v = orvelGetVar(i, text, -1)) {
    orvel_var_text(i, v, named);
    text = named.c_str();
  }
  std::vector<std::string> elements = list_parse(text, false);
  if (integer)
    sort_by_key<int64_t>(elements, descending, [](const char* s) { return read_int64_decimal(s); });
  else if (real)
    sort_by_key<double>(elements, descending, [](const char* s) { return read_double(s); });
  else
    sort_texts(elements, nocase, descending);
  orvel_set_result(i, brace_if_space(elements));
  return ORVEL_OK;
}

// ---- Small value commands ----

// K value ?value ...?
static ReturnCode orvelCommandK(Interp* i, int, char** argv, void*) {
  orvel_set_result(i, argv[1]);
  return ORVEL_OK;
}

// item varname ?default? ?-literal?
static ReturnCode orvelCommandItem(Interp* i, int argc, char** argv, void*) {
  if (argc >= 3 && std::strcmp(argv[argc - 1], "-literal") == 0) {
    if (argv[1][0])
      orvel_set_result(i, argv[1]);
    else
      orvel_set_result(i, argc >= 4 ? argv[2] : "");
    return ORVEL_OK;
  }
  std::string value;
  if (!read_element(i, argv[1], value)) {
    orvel_set_result(i, argc >= 3 ? argv[2] : "");
    return ORVEL_OK;
  }
  orvel_set_result(i, value == "{}" ? std::string() : value);
  return ORVEL_OK;
}

// lastchar text
static ReturnCode orvelCommandLastchar(Interp* i, int, char** argv, void*) {
  const std::string_view text = argv[1];
  orvel_set_result(i, text.empty() ? text : text.substr(text.size() - 1));
  return ORVEL_OK;
}

// makestr count ?char? ?varname?
static ReturnCode orvelCommandMakestr(Interp* i, int argc, char** argv, void*) {
  int32_t count = read_int32_decimal(argv[1]);
  if (count < 1) count = 1;
  char fill = ' ';
  if (argc >= 3 && std::strcmp(argv[2], "--") != 0) fill = orvel_iequals(argv[2], "NUL") ? '\0' : argv[2][0];
  std::string text = makestr(count, fill);
  if (argc < 4) {
    orvel_set_result(i, text);
    return ORVEL_OK;
  }
  Var* v = orvelGetVar(i, argv[3], -1);
  if (!v) return set_var(i, argv[3], text.c_str()) == 0 ? ORVEL_OK : ORVEL_ERROR;
  if (!is_plain(v)) return ORVEL_ERROR;
  store_value(i, v, argv[3], text);
  return ORVEL_OK;
}

// The variable that setl, setr and mid overwrite in place; null after a report.
static Var* overwrite_target(Interp* i, const char* command, const char* name) {
  Var* v = orvelGetVar(i, name, -1);
  if (!v) {
    orvelReport(i, "%s: Variable '%s' not found\n", command, name);
    return nullptr;
  }
  // A constant is refused as set refuses it.
  if (v->type == VT_AUTO && v->is_constant) {
    orvelReport(i, "%s: Variable type const object '%s' not handled\n", command, name);
    return nullptr;
  }
  if (!is_plain(v)) {
    orvel_print(std::string(command) + ": Cannot assign to variable " + name + " of type " + kind_name(v) + "\n");
    return nullptr;
  }
  return v;
}

// setl varname text
static ReturnCode orvelCommandSetl(Interp* i, int, char** argv, void*) {
  Var* v = overwrite_target(i, argv[0], argv[1]);
  if (!v) return ORVEL_ERROR;
  if (current_value(i, v).empty()) {
    orvelReport(i, "%s: Target string is empty\n", argv[0]);
    return ORVEL_ERROR;
  }
  const std::string_view text = argv[2];
  std::string value = current_value(i, v);
  value.replace(0, std::min(text.size(), value.size()), text.substr(0, std::min(text.size(), value.size())));
  store_value(i, v, argv[1], value);
  set_result_long(i, static_cast<int64_t>(text.size()));
  return ORVEL_OK;
}

// setr varname text
static ReturnCode orvelCommandSetr(Interp* i, int, char** argv, void*) {
  Var* v = overwrite_target(i, argv[0], argv[1]);
  if (!v) return ORVEL_ERROR;
  const std::string_view text = argv[2];
  std::string value = current_value(i, v);
  std::size_t written;
  if (text.size() <= value.size()) {
    value.replace(value.size() - text.size(), text.size(), text);
    written = text.size();
  } else {
    value.replace(0, value.size(), text.substr(0, value.size()));
    written = value.size();
  }
  store_value(i, v, argv[1], value);
  set_result_long(i, static_cast<int64_t>(written));
  return ORVEL_OK;
}

// mid varname text start ?length?
static ReturnCode orvelCommandMid(Interp* i, int argc, char** argv, void*) {
  Var* v = overwrite_target(i, argv[0], argv[1]);
  if (!v) return ORVEL_ERROR;
  const std::string_view text = argv[2];
  int32_t start = read_int32_decimal(argv[3]);
  if (start < 1) start = 1;
  const int64_t length = argc > 4 ? read_int32_decimal(argv[4]) : static_cast<int64_t>(text.size());
  std::string value = current_value(i, v);
  if (static_cast<std::size_t>(start) > value.size()) {
    orvelReport(i, "%s: Bounds error. Insert position %" PRId32 " in string length %" PRId32 "\n", argv[0], start,
                static_cast<int32_t>(value.size()));
    return ORVEL_ERROR;
  }
  const std::size_t at = static_cast<std::size_t>(start) - 1;
  int64_t count = std::min<int64_t>(length, static_cast<int64_t>(text.size()));
  count = std::min<int64_t>(count, static_cast<int64_t>(value.size() - at));
  if (count < 1) return ORVEL_OK;
  value.replace(at, static_cast<std::size_t>(count), text.substr(0, static_cast<std::size_t>(count)));
  store_value(i, v, argv[1], value);
  set_result_long(i, count);
  return ORVEL_OK;
}

constexpr CommandSpec kListCommands[] = {
    {"K", orvelCommandK, 2, 0},
    {"in", orvelCommandIn},
    {"item", orvelCommandItem, 2, 0},
    {"join", orvelCommandJoin, 2, 0},
    {"lappend", orvelCommandLappend, 3, 0},
    {"lassign", orvelCommandLassign, 3, 0},
    {"lastchar", orvelCommandLastchar, 2, 0},
    {"lcount", orvelCommandLcount, 2, 0},
    {"lindex", orvelCommandLindex, 2, 0},
    {"list", orvelCommandList},
    {"llength", orvelCommandLlength, 2, 0},
    {"lmap", orvelCommandLmap, 3, 0},
    {"lrand", orvelCommandLrand, 2, 0},
    {"lrange", orvelCommandLrange, 4, 0},
    {"lreplace", orvelCommandLreplace, 4, 0},
    {"lreverse", orvelCommandLreverse, 2, 0},
    {"lsearch", orvelCommandLsearch, 3, 0},
    {"lset", orvelCommandLset, 3, 0},
    {"lsort", orvelCommandLsort, 2, 0},
    {"makestr", orvelCommandMakestr, 2, 0},
    {"map", orvelCommandMap, 3, 0},
    {"mid", orvelCommandMid, 4, 0},
    {"ni", orvelCommandNi},
    {"pipe", orvelCommandPipe},
    {"setl", orvelCommandSetl, 3, 0},
    {"setr", orvelCommandSetr, 3, 0},
    {"split", orvelCommandSplit, 2, 0},
};

void register_list_commands(Interp* i) {
  orvel_register_table(i, kListCommands, sizeof kListCommands / sizeof kListCommands[0]);
}
