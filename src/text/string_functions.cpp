// The stand-alone text commands (trim, left, mids, strstr, chomp, strtok, replacechar,
// wchar_*, interp, ...) and the trimming helpers they share with `string`.
#include "text/strings.hpp"

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/interp.hpp"
#include "core/output.hpp"
#include "core/array.hpp"
#include "core/settings.hpp"
#include "lang/number.hpp"
#include "platform/platform.hpp"
#include "support/buffer.hpp"
#include "support/hash_table.hpp"
#include "lang/list_model.hpp"
#include "lang/wildcard.hpp"

// ---- Helpers ----

void trimleft_inplace(std::string& text, std::string_view set) {
  // Leaves the text alone when either the text or the set is empty. Example: "  ab" with the set "
  // " gives index 2 from find_first_not_of, and erasing 2 bytes leaves "ab".
  if (text.empty() || set.empty()) return;
  size_t k = text.find_first_not_of(set);
  // When every byte is in the set, find_first_not_of returns npos and the whole text is erased.
  text.erase(0, k == std::string::npos ? text.size() : k);
}

void trimright_inplace(std::string& text, std::string_view set) {
  if (text.empty() || set.empty()) return;
  // k is the index of the last byte to keep, so the new size is k + 1. Example: "ab  " with " "
  // gives k = 1 and size 2. When every byte is in the set, npos means the result is empty.
  size_t k = text.find_last_not_of(set);
  text.resize(k == std::string::npos ? 0 : k + 1);
}

void trim_inplace(std::string& text, std::string_view set) {
  // The right side is trimmed first, so the erase on the left only shifts the bytes that are kept.
  trimright_inplace(text, set);
  trimleft_inplace(text, set);
}

// Removes every trailing copy of c, not just one. Example: "a//" with '/' becomes "a".
void strip_trailing_char(std::string& text, char c) {
  while (!text.empty() && text.back() == c) text.pop_back();
}

void strip_leading_char(std::string& text, char c) {
  // Counts the whole run of c first, so the text is erased with a single call.
  size_t k = 0;
  while (k < text.size() && text[k] == c) k++;
  text.erase(0, k);
}

void lower_inplace(std::string& text) {
  // Works byte by byte in place, so the length never changes.
  for (char& c : text) c = ascii_lower(c);
}

void upper_inplace(std::string& text) {
  for (char& c : text) c = ascii_upper(c);
}

// A null pointer gives false, so callers can pass an orvelGetVar result straight in. Only VT_AUTO
// variables count as plain text.
bool orvel_text_var(const Var* v) { return v && v->type == VT_AUTO; }

bool orvel_writable_text_var(const Var* v) {
  // A writable text variable must also be neither a constant nor a pointer.
  return orvel_text_var(v) && !v->is_constant && !v->is_pointer;
}

static bool last_word_is(int argc, char** argv, int min_words, const char* word) {
  // The last word is only checked when there are at least min_words words. With fewer, the same
  // word is an ordinary operand.
  return argc >= min_words && std::strcmp(argv[argc - 1], word) == 0;
}

// The count is narrowed to 32 bits before it is written out in decimal.
static void set_count(Interp* i, int64_t n) { orvel_set_result(i, std::to_string(static_cast<int32_t>(n))); }


// Found means the value was read. Missing means no variable has that name. NotText means the
// variable exists but is not plain text.
enum class VarText { Found, Missing, NotText };

// The value of a "-var" operand. A variable that is no plain text variable leaves
// the name itself as the text. *writable (when given) receives the variable when
// its value may be changed, else null.
static VarText read_var_text(Interp* i, const char* name, std::string& text, Var** writable = nullptr) {
  // Cleared first, so every return path leaves *writable defined.
  if (writable) *writable = nullptr;
  Var* v = orvelGetVar(i, name, -1);
  if (!v) return VarText::Missing;
  // Callers that only test for Missing then go on working with the name as the text.
  if (!orvel_text_var(v)) {
    text = name;
    return VarText::NotText;
  }
  text = v->value();
  if (writable && orvel_writable_text_var(v)) *writable = v;
  return VarText::Found;
}

// The kind name a type message shows: "const" for a constant.
static const char* kind_name(const Var* v) { return v->is_constant ? "const" : orvel_vartype_name(v->type); }

static bool in_set(char c, std::string_view set, bool nocase) {
  // Without nocase this is a plain search of the set. With nocase, both sides are compared in
  // lower case, one set byte at a time.
  if (!nocase) return set.find(c) != std::string_view::npos;
  char l = ascii_lower(c);
  for (char s : set)
    if (ascii_lower(s) == l) return true;
  return false;
}

static bool same_text(std::string_view a, std::string_view b, bool nocase) {
  // Different lengths never match, even with nocase. With nocase, each pair of bytes is compared
  // in upper case.
  if (a.size() != b.size()) return false;
  if (!nocase) return a == b;
  for (size_t k = 0; k < a.size(); k++)
    if (ascii_upper(a[k]) != ascii_upper(b[k])) return false;
  return true;
}

// 1-based position of the first occurrence of needle (strfind / strfindi rules).
static int find_first(std::string_view text, std::string_view needle, bool nocase) {
  return nocase ? strfindi(text, needle) : strfind(text, needle);
}

// 1-based position of the last occurrence of needle; 0 when absent or empty.
static int find_last(std::string_view text, std::string_view needle, bool nocase) {
  // Returns 0 when the needle could not fit in the text, so the unsigned start below cannot wrap.
  if (needle.empty() || needle.size() > text.size()) return 0;
  // k starts one past the last possible start and is decremented before the body runs, so it
  // covers size - needle size down to 0. Example: "abab" with "ab" first tries k = 2, which
  // matches and gives 3.
  for (size_t k = text.size() - needle.size() + 1; k-- > 0;)
    if (same_text(text.substr(k, needle.size()), needle, nocase)) return static_cast<int>(k) + 1;
  return 0;
}

// Writes piece n of a split to element n of the array; stops at the first failing
// write. The result is the number of pieces written.
static ReturnCode write_pieces(Interp* i, const char* array, const std::vector<std::string>& pieces) {
  // Array keys are "0", "1", ... in order. An empty list returns OK with the count 0.
  ReturnCode rc = ORVEL_OK;
  int64_t written = 0;
  for (const std::string& piece : pieces) {
    rc = orvel_element_write(i, array, std::to_string(written).c_str(), piece.c_str());
    // On a failing write, the failing code is returned, and the count covers only the pieces
    // written before it.
    if (rc != ORVEL_OK) break;
    written++;
  }
  set_count(i, written);
  return rc;
}

// ---- Case and trimming ----

static ReturnCode change_case(Interp* i, int argc, char** argv, bool upper) {
  // Unlike the `string` forms, these take only a literal word and never read a variable.
  if (argc < 2) return orvelArityError(i, argc, argv);
  std::string text(argv[1]);
  if (upper)
    upper_inplace(text);
  else
    lower_inplace(text);
  orvel_set_result(i, text);
  return ORVEL_OK;
}

// tolower text
static ReturnCode orvelCommandToLower(Interp* i, int argc, char** argv, void*) {
  return change_case(i, argc, argv, false);
}

// toupper text
static ReturnCode orvelCommandToUpper(Interp* i, int argc, char** argv, void*) {
  return change_case(i, argc, argv, true);
}

// trim text ?chars? ?-var?
static ReturnCode orvelCommandTrim(Interp* i, int argc, char** argv, void*) {
  // The text is the word itself unless -var is given. In that case read_var_text replaces it with
  // the variable's value, and sets target only when the variable can be written.
  std::string text(argv[1]);
  Var* target = nullptr;
  // Only a missing variable is an error. A variable that is not plain text leaves the name as the
  // text and target null, so nothing is written back.
  if (orvel_has_word(argc, argv, 2, "-var") && read_var_text(i, argv[1], text, &target) == VarText::Missing) {
    orvelReport(i, "%s: Variable '%s' not found\n", argv[0], argv[1]);
    return ORVEL_ERROR;
  }
  // A custom set needs a third word that is non-empty and not "-var". Otherwise blanks, tabs, CR
  // and LF are trimmed. Example: "trim xxaxx x" gives "a".
  bool custom = argc >= 3 && argv[2][0] && std::strcmp(argv[2], "-var") != 0;
  trim_inplace(text, custom ? std::string_view(argv[2]) : std::string_view(" \t\r\n"));
  // The trimmed text is written back only to a writable variable, and it becomes the result in
  // every case.
  if (target) orvel_var_write(i, target, text);
  orvel_set_result(i, text);
  return ORVEL_OK;
}

// The variable trimprefix and trimsuffix change; null after reporting.
static Var* affix_var(Interp* i, char** argv) {
  // A missing variable and one of the wrong kind give different messages. kind_name reports a
  // constant as "const".
  Var* v = orvelGetVar(i, argv[1], -1);
  if (!v) {
    orvelReport(i, "%s: %s not found\n", argv[0], argv[1]);
    return nullptr;
  }
  if (!orvel_writable_text_var(v)) {
    orvelReport(i, "%s: Variable '%s' type %s not handled\n", argv[0], argv[1], kind_name(v));
    return nullptr;
  }
  return v;
}

// trimprefix varname prefix ?-nocase?
static ReturnCode orvelCommandTrimPrefix(Interp* i, int argc, char** argv, void*) {
  Var* v = affix_var(i, argv);
  if (!v) return ORVEL_ERROR;
  std::string_view prefix(argv[2]);
  bool nocase = orvel_has_word(argc, argv, 3, "-nocase");
  // When the prefix does not match, the result is "0" and the variable is left as it was. An empty
  // prefix always matches and gives the result 0.
  if (v->value().size() < prefix.size() || !same_text(std::string_view(v->value()).substr(0, prefix.size()), prefix, nocase)) {
    orvel_set_result(i, "0");
    return ORVEL_OK;
  }
  // The (string, pos) constructor copies from the end of the prefix to the end of the value.
  // Example: "foobar" with "FOO" -nocase becomes "bar", and the result is 3.
  orvel_var_write(i, v, std::string(v->value(), prefix.size()));
  set_count(i, static_cast<int64_t>(prefix.size()));
  return ORVEL_OK;
}

// trimsuffix varname suffix ?-nocase?
static ReturnCode orvelCommandTrimSuffix(Interp* i, int argc, char** argv, void*) {
  Var* v = affix_var(i, argv);
  if (!v) return ORVEL_ERROR;
  std::string_view suffix(argv[2]);
  bool nocase = orvel_has_word(argc, argv, 3, "-nocase");
  size_t len = v->value().size();
  // An empty suffix changes nothing and returns the whole length.
  if (suffix.empty()) {
    set_count(i, static_cast<int64_t>(len));
    return ORVEL_OK;
  }
  // No match gives "0" and leaves the variable alone.
  if (len < suffix.size() || !same_text(std::string_view(v->value()).substr(len - suffix.size()), suffix, nocase)) {
    orvel_set_result(i, "0");
    return ORVEL_OK;
  }
  // Unlike trimprefix, the result is the length that is kept, not the length removed. Example:
  // "file.txt" with ".txt" becomes "file" and returns 4.
  size_t rest = len - suffix.size();
  orvel_var_write(i, v, std::string(v->value(), 0, rest));
  set_count(i, static_cast<int64_t>(rest));
  return ORVEL_OK;
}

// ---- Length, matching and cutting ----

// len text
static ReturnCode orvelCommandLen(Interp* i, int, char** argv, void*) {
  // Counts bytes up to the first NUL of the word.
  set_count(i, static_cast<int64_t>(std::strlen(argv[1])));
  return ORVEL_OK;
}

// match pattern text ?-nocase?   (the pattern is the first word not starting with "-")
ReturnCode orvelCommandMatch(Interp* i, int argc, char** argv, void*) {
  // Leading option words are skipped: the pattern is the first word that does not start with "-",
  // and the text is the word after it.
  int p = 1;
  while (p < argc && argv[p][0] == '-') p++;
  if (p + 1 >= argc) return orvelArityError(i, argc, argv);
  bool nocase = false;
  // -nocase is honoured wherever it appears and in any case. Example: "match -NOCASE A* abc" takes
  // the pattern "A*" and the text "abc" and returns 1.
  for (int k = 1; k < argc; k++)
    if (orvel_iequals(argv[k], "-nocase")) nocase = true;
  orvel_set_result(i, wildcard_match(argv[p + 1], argv[p], nocase ? 1 : 0) ? "1" : "0");
  return ORVEL_OK;
}

// The text left and right cut: the word, or with -var (the last word) the value of
// the variable it names; false when the result is to be empty.
static bool edge_text(Interp* i, int argc, char** argv, std::string& text) {
  // With three words or fewer, the word itself is the text. With more words, the last one must be
  // "-var", or the result is empty. A variable that is not plain text leaves the name as the text.
  text = argv[1];
  if (argc < 4) return true;
  if (std::strcmp(argv[argc - 1], "-var") != 0) return false;
  return read_var_text(i, argv[1], text) != VarText::Missing;
}

// left text n ?-var?
ReturnCode orvelCommandLeft(Interp* i, int argc, char** argv, void*) {
  if (argc < 3) return orvelArityError(i, argc, argv);
  std::string text;
  int32_t n = read_int32_decimal(argv[2]);
  // A count below 1, or a refused operand, gives an empty result rather than an error.
  if (!edge_text(i, argc, argv, text) || n < 1) {
    orvel_set_result(i, "");
    return ORVEL_OK;
  }
  // A count at or beyond the length returns the whole text. Example: "hello" with 2 gives "he".
  if (static_cast<size_t>(n) < text.size()) text.resize(static_cast<size_t>(n));
  orvel_set_result(i, text);
  return ORVEL_OK;
}

// right text n ?-var?
ReturnCode orvelCommandRight(Interp* i, int argc, char** argv, void*) {
  if (argc < 3) return orvelArityError(i, argc, argv);
  std::string text;
  int32_t n = read_int32_decimal(argv[2]);
  if (!edge_text(i, argc, argv, text) || n < 1) {
    orvel_set_result(i, "");
    return ORVEL_OK;
  }
  // Keeps the last n bytes. Example: "hello" with 2 erases 3 bytes and gives "lo".
  if (static_cast<size_t>(n) < text.size()) text.erase(0, text.size() - static_cast<size_t>(n));
  orvel_set_result(i, text);
  return ORVEL_OK;
}

// mids text start ?length? ?-var?
ReturnCode orvelCommandMids(Interp* i, int argc, char** argv, void*) {
  if (argc < 3) return orvelArityError(i, argc, argv);
  // -var counts only as the last of at least four words. words leaves it out, so the optional
  // length is still found at argv[3]. Example: "mids name 2 -var" has words = 3, so it has no
  // length.
  bool use_var = last_word_is(argc, argv, 4, "-var");
  int words = use_var ? argc - 1 : argc;
  std::string text(argv[1]);
  // An empty text is an error here, whether it came from the word or from the variable.
  if ((use_var && read_var_text(i, argv[1], text) == VarText::Missing) || text.empty()) {
    orvelReport(i, "%s %s: Invalid argument\n", argv[0], argv[1]);
    return ORVEL_ERROR;
  }
  int32_t start = read_int32_decimal(argv[2]);
  // Start may run from 0 to the length, and 0 is taken as 1. Example: "hello" with start 2 and
  // length 3 gives substr(1, 3), which is "ell".
  if (start < 0 || static_cast<size_t>(start) > text.size()) {
    orvelReport(i, "%s: Start position %" PRId32 " is < 1 or > string length of %" PRId32 "\n", argv[0], start,
                static_cast<int32_t>(text.size()));
    return ORVEL_ERROR;
  }
  if (start == 0) start = 1;
  size_t count = std::string::npos;
  if (words >= 4) {
    int32_t n = read_int32_decimal(argv[3]);
    // A negative length gives an empty result. With no length word, npos takes the rest of the
    // text.
    count = n < 0 ? 0 : static_cast<size_t>(n);
  }
  orvel_set_result(i, std::string_view(text).substr(static_cast<size_t>(start) - 1, count));
  return ORVEL_OK;
}

// Appends one field of a sliced line.
static void add_field(std::string& out, std::string_view field) {
  // Only leading blanks and tabs are dropped. An empty field becomes "{}", and a field that still
  // holds a blank is wrapped in braces. Every field is followed by a space, so the output ends
  // with one.
  size_t k = 0;
  while (k < field.size() && (field[k] == ' ' || field[k] == '\t')) k++;
  field.remove_prefix(k);
  if (field.empty())
    out += "{}";
  else if (field.find_first_of(" \t") != std::string_view::npos)
    out.append("{").append(field).append("}");
  else
    out.append(field);
  out += ' ';
}

// slice text column ?column ...?
ReturnCode orvelCommandSlice(Interp* i, int argc, char** argv, void*) {
  if (argc < 2) return orvelArityError(i, argc, argv);
  // With no columns, the text comes back unchanged.
  if (argc == 2) {
    orvel_set_result(i, argv[1]);
    return ORVEL_OK;
  }
  std::vector<size_t> starts;  // 0-based start of each field after the first
  // Columns must never decrease. INT32_MIN lets the first column have any value.
  int32_t previous = INT32_MIN;
  for (int k = 2; k < argc; k++) {
    int32_t column = read_int32_decimal(argv[k]);
    if (column < previous) {
      orvelReport(i, "%s: stop value %" PRId32 " out of sequence\n", argv[0], column);
      return ORVEL_ERROR;
    }
    previous = column;
    // Columns are 1-based. Anything below 1 starts at offset 0.
    starts.push_back(column < 1 ? 0 : static_cast<size_t>(column) - 1);
  }
  std::string out;
  std::string_view text(argv[1]);
  // The text is split into lines at LF, and a CR at the end of a line is dropped. Each line gives
  // one field more than there are columns, and all fields go into one flat output.
  while (!text.empty()) {
    size_t eol = text.find('\n');
    std::string_view line = text.substr(0, eol);
    text.remove_prefix(eol == std::string_view::npos ? text.size() : eol + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    size_t from = 0;
    for (size_t to : starts) {
      // Because the starts never decrease, to - from is never negative, and substr stops at the
      // end of the line. Example: "abcdef" with columns 3 5 gives "ab cd ef ".
      add_field(out, from < line.size() ? line.substr(from, to - from) : std::string_view());
      from = to;
    }
    add_field(out, from < line.size() ? line.substr(from) : std::string_view());
  }
  orvel_set_result(i, out);
  return ORVEL_OK;
}

// index text i ?-var?
static ReturnCode orvelCommandIndex(Interp* i, int argc, char** argv, void*) {
  // The index is 0-based and a negative value is taken as 0. An index past the end gives an empty
  // result instead of the error that `string index` reports. A missing -var variable leaves the
  // name as the text.
  std::string text(argv[1]);
  if (orvel_has_word(argc, argv, 3, "-var")) read_var_text(i, argv[1], text);
  int32_t k = read_int32_decimal(argv[2]);
  if (k < 0) k = 0;
  orvel_set_result(i, static_cast<size_t>(k) < text.size() ? text.substr(static_cast<size_t>(k), 1) : std::string());
  return ORVEL_OK;
}

// ---- Searching ----

// instr text needle ?start? ?-nocase?
static ReturnCode orvelCommandInstr(Interp* i, int argc, char** argv, void*) {
  bool nocase = orvel_has_word(argc, argv, 3, "-nocase");
  // The third word is the 1-based start unless it is -nocase. A start below 1 becomes 1.
  int32_t start = argc >= 4 && std::strcmp(argv[3], "-nocase") != 0 ? read_int32_decimal(argv[3]) : 1;
  if (start < 1) start = 1;
  std::string_view text(argv[1]);
  // A start past the end of the text finds nothing.
  if (static_cast<size_t>(start) > text.size()) {
    orvel_set_result(i, "0");
    return ORVEL_OK;
  }
  // The position counts from the start, not from the beginning of the text. Example: "abcabc" with
  // "c" and start 4 searches "abc" and returns 3.
  set_count(i, find_first(text.substr(static_cast<size_t>(start) - 1), argv[2], nocase));
  return ORVEL_OK;
}

// strchr text chars ?-nocase?
static ReturnCode orvelCommandStrchr(Interp* i, int argc, char** argv, void*) {
  bool nocase = orvel_has_word(argc, argv, 3, "-nocase");
  std::string_view text(argv[1]);
  int64_t found = 0;
  // Only the first character of chars is looked for, and an empty chars word gives 0. The result
  // is the 1-based position of its first occurrence.
  if (argv[2][0]) {
    std::string_view first(argv[2], 1);
    for (size_t k = 0; k < text.size() && !found; k++)
      if (in_set(text[k], first, nocase)) found = static_cast<int64_t>(k) + 1;
  }
  set_count(i, found);
  return ORVEL_OK;
}

// The text and needle of strstr and rinstr: with -var both words name variables.
static bool search_operands(Interp* i, int argc, char** argv, std::string& text, std::string& needle) {
  // With -var, both words name variables and both are replaced by their values. A variable that is
  // not plain text leaves its name as the text.
  text = argv[1];
  needle = argv[2];
  if (!orvel_has_word(argc, argv, 3, "-var")) return true;
  for (int k = 1; k <= 2; k++) {
    if (read_var_text(i, argv[k], k == 1 ? text : needle) == VarText::Missing) {
      orvelReport(i, "%s: Variable '%s' not found\n", argv[0], argv[k]);
      return false;
    }
  }
  return true;
}

// strstr text needle ?-nocase? ?-var?
static ReturnCode orvelCommandStrstr(Interp* i, int argc, char** argv, void*) {
  std::string text, needle;
  if (!search_operands(i, argc, argv, text, needle)) return ORVEL_ERROR;
  set_count(i, find_first(text, needle, orvel_has_word(argc, argv, 3, "-nocase")));
  return ORVEL_OK;
}

// rinstr text needle ?-nocase? ?-var?   (also strstrr)
static ReturnCode orvelCommandRinstr(Interp* i, int argc, char** argv, void*) {
  std::string text, needle;
  if (!search_operands(i, argc, argv, text, needle)) return ORVEL_ERROR;
  set_count(i, find_last(text, needle, orvel_has_word(argc, argv, 3, "-nocase")));
  return ORVEL_OK;
}

// charcount text chars ?-nocase?
static ReturnCode orvelCommandCharcount(Interp* i, int argc, char** argv, void*) {
  bool nocase = orvel_has_word(argc, argv, 3, "-nocase");
  std::string_view text(argv[1]), set(argv[2]);
  bool backslash = set.find('\\') != std::string_view::npos;
  int64_t count = 0;
  for (size_t k = 0; k < text.size(); k++) {
    if (backslash && text[k] == '\\' && k + 1 < text.size() && text[k + 1] == '\\') {
      count++;
      k++;
      continue;
    }
    if (in_set(text[k], set, nocase)) count++;
  }
  set_count(i, count);
  return ORVEL_OK;
}

// strto text chars ?-nocase? ?-var? ?-right? and strtor text chars ?-nocase? ?-var? ?-left?
static ReturnCode cut_at_char(Interp* i, int argc, char** argv, bool last) {
  if (argc < 3) return orvelArityError(i, argc, argv);
  std::string text(argv[1]);
  if (orvel_has_word(argc, argv, 3, "-var") && read_var_text(i, argv[1], text) == VarText::Missing) {
    orvelReport(i, "%s: Variable '%s' not found\n", argv[0], argv[1]);
    return ORVEL_ERROR;
  }
  std::string_view set(argv[2]);
  // An empty set returns the text unchanged.
  if (set.empty()) {
    orvel_set_result(i, text);
    return ORVEL_OK;
  }
  bool nocase = orvel_has_word(argc, argv, 3, "-nocase");
  size_t k = std::string::npos;
  // Records the first match, or keeps going to the last one when last is set.
  for (size_t p = 0; p < text.size(); p++) {
    if (!in_set(text[p], set, nocase)) continue;
    k = p;
    if (!last) break;
  }
  // No character of the set in the text gives an empty result.
  if (k == std::string::npos) {
    orvel_set_result(i, "");
    return ORVEL_OK;
  }
  // strto keeps what lies before the match unless -right is given. strtor keeps what lies after it
  // unless -left is given. Example: "a=b=c" with "=" gives "a" from strto and "c" from strtor.
  bool after = last ? !orvel_has_word(argc, argv, 3, "-left") : orvel_has_word(argc, argv, 3, "-right");
  orvel_set_result(i, after ? text.substr(k + 1) : text.substr(0, k));
  return ORVEL_OK;
}

static ReturnCode orvelCommandStrto(Interp* i, int argc, char** argv, void*) {
  return cut_at_char(i, argc, argv, false);
}

static ReturnCode orvelCommandStrtor(Interp* i, int argc, char** argv, void*) {
  return cut_at_char(i, argc, argv, true);
}

// stripto delimiter text ?-var? ?-nocase? ?-remove? and striptor (the last occurrence)
static ReturnCode strip_at_delimiter(Interp* i, int argc, char** argv, bool last) {
  if (argc < 3) return orvelArityError(i, argc, argv);
  // The delimiter comes first and the text second, the other way round from strto.
  std::string text(argv[2]);
  if (orvel_has_word(argc, argv, 3, "-var")) {
    Var* v = orvelGetVar(i, argv[2], -1);
    if (!v) {
      orvelReport(i, "%s: Variable '%s' not found\n", argv[0], argv[2]);
      return ORVEL_ERROR;
    }
    // Unlike read_var_text, a variable that is not plain text is an error here.
    if (!orvel_text_var(v)) {
      orvelReport(i, "%s: Variable '%s' type %s not handled\n", argv[0], argv[2], kind_name(v));
      return ORVEL_ERROR;
    }
    text = v->value();
  }
  std::string_view delimiter(argv[1]);
  bool nocase = orvel_has_word(argc, argv, 3, "-nocase");
  bool remove = orvel_has_word(argc, argv, 3, "-remove");
  int pos = last ? find_last(text, delimiter, nocase) : find_first(text, delimiter, nocase);
  // A delimiter that is not found returns the whole text.
  if (pos == 0) {
    orvel_set_result(i, text);
    return ORVEL_OK;
  }
  size_t at = static_cast<size_t>(pos) - 1;
  // Example for "a/b/c" with "/": stripto gives "/b/c", or "b/c" with -remove. striptor gives
  // "a/b/", or "a/b" with -remove.
  if (last)
    orvel_set_result(i, text.substr(0, remove ? at : at + delimiter.size()));
  else
    orvel_set_result(i, text.substr(remove ? at + delimiter.size() : at));
  return ORVEL_OK;
}

static ReturnCode orvelCommandStripto(Interp* i, int argc, char** argv, void*) {
  return strip_at_delimiter(i, argc, argv, false);
}

static ReturnCode orvelCommandStriptor(Interp* i, int argc, char** argv, void*) {
  return strip_at_delimiter(i, argc, argv, true);
}

// ---- Taking text apart ----

// chomp varname ?n? ?-leave?
static ReturnCode orvelCommandChomp(Interp* i, int argc, char** argv, void*) {
  Var* v = orvelGetVar(i, argv[1], -1);
  // A missing or unwritable variable sets an empty result and returns an error.
  if (!orvel_writable_text_var(v)) {
    orvelReport(i, "%s: Variable '%s' is invalid\n", argv[0], argv[1]);
    orvel_set_result(i, "");
    return ORVEL_ERROR;
  }
  bool leave = orvel_has_word(argc, argv, 2, "-leave");
  // A word that is not -leave is read as a byte count. A count above 0 takes exactly that many
  // bytes, with no trimming.
  int32_t n = argc >= 3 && std::strcmp(argv[2], "-leave") != 0 ? read_int32_decimal(argv[2]) : 0;
  std::string value = v->value();
  if (value.empty()) {
    orvel_set_result(i, "");
    return ORVEL_OK;
  }
  static constexpr std::string_view kBreaks = "\r\n\t ";
  size_t take;
  if (n > 0) {
    take = std::min(static_cast<size_t>(n), value.size());
  } else {
    // Without a count, leading breaks are dropped and the word runs to the next break or the end.
    // Example: "  ab cd" gives "ab", and " cd" is left in the variable.
    trimleft_inplace(value, kBreaks);
    take = std::min(value.find_first_of(kBreaks), value.size());
  }
  std::string taken = value.substr(0, take);
  // -leave keeps the word in the value. Any leading breaks that were trimmed are still written
  // back, because the comparison below sees the trimmed value.
  if (!leave) value.erase(0, take);
  // The variable is written only when its value really changed.
  if (value != v->value()) orvel_var_write(i, v, value);
  orvel_set_result(i, taken);
  return ORVEL_OK;
}

// chartok text chars arrayname
static ReturnCode orvelCommandChartok(Interp* i, int, char** argv, void*) {
  // Cuts the text at any character of the set and drops empty pieces. An empty set yields the
  // whole text as one piece. Example: "a,,b" with "," gives a and b.
  std::string_view text(argv[1]), set(argv[2]);
  std::vector<std::string> pieces;
  size_t from = 0;
  while (from < text.size()) {
    size_t at = set.empty() ? std::string_view::npos : text.find_first_of(set, from);
    if (at == std::string_view::npos) at = text.size();
    if (at > from) pieces.emplace_back(text.substr(from, at - from));
    from = at + 1;
  }
  return write_pieces(i, argv[3], pieces);
}

// Cuts text at every occurrence of delimiter, dropping empty pieces.
static std::vector<std::string> split_at_text(std::string_view text, std::string_view delimiter, bool nocase) {
  // An empty delimiter takes the whole rest of the text as one piece. Example: "a::b::" with "::"
  // gives a and b.
  std::vector<std::string> pieces;
  while (!text.empty()) {
    int pos = delimiter.empty() ? 0 : find_first(text, delimiter, nocase);
    size_t at = pos > 0 ? static_cast<size_t>(pos) - 1 : text.size();
    if (at > 0) pieces.emplace_back(text.substr(0, at));
    text.remove_prefix(pos > 0 ? at + delimiter.size() : text.size());
  }
  return pieces;
}

// strtok text delimiter arrayname ?-nocase?
static ReturnCode orvelCommandStrtok(Interp* i, int argc, char** argv, void*) {
  return write_pieces(i, argv[3], split_at_text(argv[1], argv[2], orvel_has_word(argc, argv, 4, "-nocase")));
}

// strsplit text ?delimiter? ?varname?   (an absent or empty delimiter splits at { } " and space)
static ReturnCode orvelCommandStrsplit(Interp* i, int argc, char** argv, void*) {
  std::string_view text(argv[1]);
  std::vector<std::string> pieces;
  // With no delimiter, or an empty one, the text is cut at braces, double quotes and spaces, and
  // empty pieces are dropped.
  if (argc >= 3 && argv[2][0]) {
    pieces = split_at_text(text, argv[2], false);
  } else {
    size_t from = 0;
    while (from < text.size()) {
      size_t at = text.find_first_of("{}\" ", from);
      if (at == std::string_view::npos) at = text.size();
      if (at > from) pieces.emplace_back(text.substr(from, at - from));
      from = at + 1;
    }
  }
  // When no piece is left, the result is empty and the call returns an error.
  if (pieces.empty()) {
    orvel_set_result(i, "");
    return ORVEL_ERROR;
  }
  std::string list;
  for (const std::string& piece : pieces) {
    if (!list.empty()) list += ' ';
    list += brace_if_space_element(piece);
  }
  if (argc >= 4) {
    // The list is stored in the named variable before it becomes the result. A failed store
    // returns its code and leaves the result unset.
    ReturnCode rc = orvelSet(i, argv[3], list.c_str(), 1);
    if (rc != ORVEL_OK) return rc;
  }
  orvel_set_result(i, list);
  return ORVEL_OK;
}

// Replaces (or with an empty `to` deletes) the characters of `from` in text; with
// mask every character of from counts, else only its first. Returns the count.
static int64_t replace_chars(std::string& text, std::string_view from, std::string_view to, bool mask) {
  // An empty from matches nothing. Example: "a-b_c" with "-_" and "." gives "a.b.c" and 2 with
  // mask, and "a.b_c" and 1 without it.
  if (from.empty()) return 0;
  std::string_view which = mask ? from : from.substr(0, 1);
  int64_t count = 0;
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (which.find(c) == std::string_view::npos) {
      out += c;
      continue;
    }
    count++;
    // Only the first character of to is used, and an empty to deletes the matched byte.
    if (!to.empty()) out += to[0];
  }
  // The rebuilt text replaces the caller's string in a single swap.
  text.swap(out);
  return count;
}

// replacechar name from to ?-mask?   (name: a plain variable, an element name(key) or an array)
static ReturnCode orvelCommandReplaceChar(Interp* i, int argc, char** argv, void*) {
  bool mask = orvel_has_word(argc, argv, 4, "-mask");
  std::string_view from(argv[2]), to(argv[3]);
  std::string base, key;
  bool syntax_ok = false;
  // In the name(key) form, the base array must exist and the element must be readable. The element
  // is written back only when something changed.
  if (orvel_split_element(argv[1], base, key, syntax_ok)) {
    if (!orvelGetVar(i, base.c_str(), -1)) {
      orvelReport(i, "%s: '%s' not found\n", argv[0], argv[1]);
      return ORVEL_ERROR;
    }
    std::string value;
    if (!syntax_ok || !orvel_element_read(i, base.c_str(), key.c_str(), value)) {
      orvelReport(i, "%s: Error processing array element '%s'\n", argv[0], argv[1]);
      return ORVEL_ERROR;
    }
    int64_t count = replace_chars(value, from, to, mask);
    if (count && orvel_element_write(i, base.c_str(), key.c_str(), value.c_str()) != ORVEL_OK) {
      orvelReport(i, "%s: Error processing array element '%s'\n", argv[0], argv[1]);
      return ORVEL_ERROR;
    }
    set_count(i, count);
    return ORVEL_OK;
  }
  Var* v = orvelGetVar(i, argv[1], -1);
  if (!v) {
    orvelReport(i, "%s: '%s' not found\n", argv[0], argv[1]);
    return ORVEL_ERROR;
  }
  // For a whole array, the elements are copied out first, so no write happens while the table is
  // being walked.
  if (v->type == VT_ARRAY) {
    std::vector<std::pair<std::string, std::string>> elements;
    if (v->table)
      v->table->for_each([&](const hash_table::node& n) {
        // Nodes without a value are skipped.
        if (n.has_value) elements.emplace_back(n.key, n.value);
      });
    int64_t count = 0;
    for (auto& [k, value] : elements) {
      int64_t here = replace_chars(value, from, to, mask);
      if (!here) continue;
      // A failing write ends the loop with an error, and elements that were already changed stay
      // changed.
      if (orvel_element_write(i, argv[1], k.c_str(), value.c_str()) != ORVEL_OK) {
        orvelReport(i, "%s: Error processing array element '%s'\n", argv[0], k.c_str());
        return ORVEL_ERROR;
      }
      count += here;
    }
    set_count(i, count);
    return ORVEL_OK;
  }
  // A plain variable must be a writable text variable, and it is written only when at least one
  // byte was replaced.
  if (!orvel_writable_text_var(v)) {
    orvelReport(i, "%s: Variable '%s' is not a string\n", argv[0], argv[1]);
    return ORVEL_ERROR;
  }
  std::string value = v->value();
  int64_t count = replace_chars(value, from, to, mask);
  if (count) orvel_var_write(i, v, value);
  set_count(i, count);
  return ORVEL_OK;
}

// ---- 16-bit strings ----

// The number of 16-bit units before the terminating zero unit (or the end of the value).
static size_t wide_length(const std::string& value) {
  // Counts byte pairs until a pair of two zero bytes. An odd last byte is ignored. Example: the
  // bytes A 0 B 0 0 0 give 2.
  size_t n = 0;
  while (2 * n + 1 < value.size() && (value[2 * n] != 0 || value[2 * n + 1] != 0)) n++;
  return n;
}

// wchar_to_string varname
static ReturnCode orvelCommandWcharToString(Interp* i, int, char** argv, void*) {
  Var* v = orvelGetVar(i, argv[1], -1);
  if (!v) {
    orvelReport(i, "%s: Variable '%s' not found\n", argv[0], argv[1]);
    return ORVEL_ERROR;
  }
  // Each unit is a code of the 8-bit character set; the conversion ends at the
  // first unit that has no 8-bit form.
  size_t units = wide_length(v->value());
  std::string out;
  for (size_t k = 0; k < units; k++) {
    // The low byte comes first, which matches how `string to_wchar` lays out each unit.
    char16_t unit = static_cast<char16_t>(static_cast<unsigned char>(v->value()[2 * k]) |
                                          (static_cast<unsigned char>(v->value()[2 * k + 1]) << 8));
    if (unit > 0xFF) break;
    out += static_cast<char>(unit);
  }
  orvel_set_result(i, out);
  return ORVEL_OK;
}

// wchar_length varname
static ReturnCode orvelCommandWcharLength(Interp* i, int, char** argv, void*) {
  Var* v = orvelGetVar(i, argv[1], -1);
  if (!v) {
    // A missing variable is printed with orvel_print rather than reported.
    orvel_print(std::string(argv[0]) + ": '" + argv[1] + "' not found\n");
    return ORVEL_ERROR;
  }
  // The result is the unit count followed by a newline.
  orvel_set_result(i, std::to_string(static_cast<int32_t>(wide_length(v->value()))) + "\n");
  return ORVEL_OK;
}

// ---- Interpreter and heap ----

static OrvelShellRunner g_interp_shell = nullptr;
// Interpreters nested by interp inside one another; each holds a full command table.
static int g_interp_nesting = 0;
// The count is shared by all interpreters through g_interp_nesting, so one cap limits the whole
// chain.
constexpr int kMaxInterpNesting = 100;

// The runner is called on the second interpreter when its script ends without an error, return,
// break or exit.
void orvel_set_interp_shell(OrvelShellRunner runner) { g_interp_shell = runner; }

// interp script ?-var name ...?
static ReturnCode orvelCommandInterp(Interp* i, int argc, char** argv, void*) {
  // Words before the first -var are ignored. Each word after it names a variable of this
  // interpreter, and its text is copied into the second one.
  std::vector<std::pair<std::string, std::string>> copies;
  bool names = false;
  for (int k = 2; k < argc; k++) {
    if (std::strcmp(argv[k], "-var") == 0) {
      names = true;
      continue;
    }
    if (!names) continue;
    Var* v = orvelGetVar(i, argv[k], -1);
    if (!v) {
      orvelReport(i, "%s: Variable '%s' not found\n", argv[0], argv[k]);
      return ORVEL_ERROR;
    }
    std::string text;
    orvel_var_text(i, v, text);
    copies.emplace_back(argv[k], std::move(text));
  }
  // The cap is checked only after every named variable has been found, so a missing name is
  // reported first.
  if (g_interp_nesting >= kMaxInterpNesting) {
    orvelReport(i, "%s: Stack overflow\n", argv[0]);
    return ORVEL_ERROR;
  }
  // The second interpreter gets the built-in commands of this one and fresh globals.
  // Its evaluations count on top of this one's, so the evaluation depth limit covers both.
  auto second = std::make_unique<Interp>();
  orvelCreateInterp(second.get());
  // Starting at this interpreter's depth makes nested evaluations count against one limit.
  second->eval_depth = i->eval_depth;
  // Only commands whose flags are 0 are copied.
  for (const Command& c : i->commands)
    if (c.flags == 0) orvel_register_copy(second.get(), c.name.c_str(), c);
  orvelSetGlobals(second.get(), 0, nullptr);
  for (const auto& [name, value] : copies) {
    if (orvelSet(second.get(), name.c_str(), value.c_str(), 0) != ORVEL_OK) {
      // A copy that cannot be set frees the second interpreter before the error is reported.
      orvelFreeInterp(second.get());
      orvelReport(i, "%s: Failed to set variable '%s'\n", argv[0], name.c_str());
      return ORVEL_ERROR;
    }
  }
  std::string script(argv[1]);
  // Nesting is raised only for the evaluation, and lowered again before the second interpreter is
  // freed.
  g_interp_nesting++;
  ReturnCode rc = orvelEval(second.get(), script.c_str());
  ReturnCode outcome = ORVEL_OK;
  switch (rc) {
    // Error, return and break carry both the result and the code back to the caller.
    case ORVEL_ERROR:
    case ORVEL_RETURN:
    case ORVEL_BREAK:
      orvel_set_result(i, orvel_result(second.get()));
      outcome = rc;
      break;
    // Exit ends only the second interpreter. Its result is copied and the caller sees OK.
    case ORVEL_EXIT:
      orvel_set_result(i, orvel_result(second.get()));
      outcome = ORVEL_OK;
      break;
    case ORVEL_OK:
    case ORVEL_CONTINUE:
    case ORVEL_STOP:
    case ORVEL_GOTO:
    case ORVEL_DEFINED:
      // Any other code runs the shell runner, when one is set, with a fixed format string. A
      // non-zero reply turns the outcome into an error.
      outcome = g_interp_shell && g_interp_shell(second.get(), "$u@$h$s$k$g") != 0 ? ORVEL_ERROR : ORVEL_OK;
      break;
  }
  g_interp_nesting--;
  orvelFreeInterp(second.get());
  return outcome;
}

// checkheap ?line? ?-v?
// The interpreter's memory is owned by containers, so there is no heap of raw blocks
// whose links could be found broken: the check always finds it sound.
static ReturnCode orvelCommandCheckheap(Interp*, int argc, char** argv, void*) {
  // The first word that does not start with "-v" is read as the line. Any word that starts with
  // "-v" turns verbose on.
  int32_t line = 0;
  bool verbose = false, have_line = false;
  for (int k = 1; k < argc; k++) {
    if (argv[k][0] == '-' && argv[k][1] == 'v') {
      verbose = true;
    } else if (!have_line) {
      line = read_int32_decimal(argv[k]);
      have_line = true;
    }
  }
  if (verbose) {
    char buf[160];
    // %.60s caps the name, so the whole message fits in the 160-byte buffer.
    std::snprintf(buf, sizeof buf, "%.60s: Checking heap at line %" PRId32 "\n", argv[0], line);
    orvel_print(buf);
  }
  return ORVEL_OK;
}

// strstrr shares the rinstr handler. left, right, mids, match and slice are also used by the
// `string` command, which passes them the words after its own name.
constexpr CommandSpec kStringFunctions[] = {
    {"charcount", orvelCommandCharcount, 3, 0},
    {"chartok", orvelCommandChartok, 4, 0},
    {"checkheap", orvelCommandCheckheap},
    {"chomp", orvelCommandChomp, 2, 0},
    {"index", orvelCommandIndex, 3, 0},
    {"instr", orvelCommandInstr, 3, 0},
    {"interp", orvelCommandInterp, 2, 0},
    {"left", orvelCommandLeft},
    {"len", orvelCommandLen, 2, 0},
    {"match", orvelCommandMatch},
    {"mids", orvelCommandMids},
    {"replacechar", orvelCommandReplaceChar, 4, 0},
    {"right", orvelCommandRight},
    {"rinstr", orvelCommandRinstr, 3, 0},
    {"slice", orvelCommandSlice},
    {"strchr", orvelCommandStrchr, 3, 0},
    {"stripto", orvelCommandStripto},
    {"striptor", orvelCommandStriptor},
    {"strsplit", orvelCommandStrsplit, 2, 0},
    {"strstr", orvelCommandStrstr, 3, 0},
    {"strstrr", orvelCommandRinstr, 3, 0},
    {"strto", orvelCommandStrto},
    {"strtok", orvelCommandStrtok, 4, 0},
    {"strtor", orvelCommandStrtor},
    {"tolower", orvelCommandToLower},
    {"toupper", orvelCommandToUpper},
    {"trim", orvelCommandTrim, 2, 0},
    {"trimprefix", orvelCommandTrimPrefix, 3, 0},
    {"trimsuffix", orvelCommandTrimSuffix, 3, 0},
    {"wchar_length", orvelCommandWcharLength, 2, 0},
    {"wchar_to_string", orvelCommandWcharToString, 2, 0},
};

void register_string_functions(Interp* i) {
  // Registers every entry of the table above with the interpreter.
  orvel_register_table(i, kStringFunctions, std::size(kStringFunctions));
}
