// The `string` command and its subcommand map.
#include <algorithm>
#include <cinttypes>
#include <cstring>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "core/interp.hpp"
#include "core/array.hpp"
#include "core/subcommand.hpp"
#include "lang/number.hpp"
#include "support/buffer.hpp"
#include "text/strings.hpp"

using SubcommandHandler = ReturnCode (*)(Interp* i, int argc, char** argv);

// The text a subcommand works on (the command word or the variable's value, read
// where it lies), and the variable a changed text goes back to (null unless the
// text came from a variable that may change).
struct Subject {
  std::string_view text;
  Var* var = nullptr;
};

static ReturnCode invalid_argument(Interp* i, char** argv) {
  orvelReport(i, "%s %s: Invalid argument\n", argv[0], argv[1]);
  return ORVEL_ERROR;
}

static bool is_var_word(const char* w) { return std::strcmp(w, "-var") == 0; }

// Reads the subject: the third word, or, when the last of at least min_words words
// is "-var", the value of the variable the third word names. A missing variable or
// one that holds no plain text is reported; false then.
static bool read_subject(Interp* i, int argc, char** argv, int min_words, Subject& s, const char* name = nullptr) {
  if (!name && argc >= min_words && is_var_word(argv[argc - 1])) name = argv[2];
  if (!name) {
    s.text = argv[2];
    return true;
  }
  Var* v = orvelGetVar(i, name, -1);
  if (!orvel_text_var(v)) {
    invalid_argument(i, argv);
    return false;
  }
  s.text = v->value();
  if (orvel_writable_text_var(v)) s.var = v;
  return true;
}

// Runs change on a copy of the subject's text: the copy goes back to the subject's
// variable (when there is one) and becomes the result. Without a variable the
// change is made on the result itself, so no other copy is made.
template <class Change>
static ReturnCode change_subject(Interp* i, const Subject& s, Change&& change) {
  if (!s.var) {
    orvel_set_result(i, s.text);
    change(orvel_result_edit(i));
    return ORVEL_OK;
  }
  std::string text(s.text);
  change(text);
  orvel_var_write(i, s.var, text);
  orvel_set_result(i, text);
  return ORVEL_OK;
}

// The fourth word when it is there and is not the -var word.
static const char* fourth_word(int argc, char** argv) {
  return argc >= 4 && !is_var_word(argv[3]) ? argv[3] : nullptr;
}

// string tolower text ?-var?  |  string tolower -var name  (toupper alike)
static ReturnCode change_case(Interp* i, int argc, char** argv, bool upper) {
  Subject s;
  const char* name = argc >= 4 && is_var_word(argv[2]) ? argv[3] : nullptr;
  if (!read_subject(i, argc, argv, 4, s, name)) return ORVEL_ERROR;
  return change_subject(i, s, [upper](std::string& text) {
    if (upper)
      upper_inplace(text);
    else
      lower_inplace(text);
  });
}

static ReturnCode string_tolower(Interp* i, int argc, char** argv) { return change_case(i, argc, argv, false); }
static ReturnCode string_toupper(Interp* i, int argc, char** argv) { return change_case(i, argc, argv, true); }

// string isempty text ?-var?
static ReturnCode string_isempty(Interp* i, int argc, char** argv) {
  Subject s;
  if (!read_subject(i, argc, argv, 4, s)) return ORVEL_ERROR;
  orvel_set_result(i, s.text.empty() ? "1" : "0");
  return ORVEL_OK;
}

// string length text ?-var?
static ReturnCode string_length(Interp* i, int argc, char** argv) {
  Subject s;
  if (!read_subject(i, argc, argv, 4, s)) return ORVEL_ERROR;
  orvel_set_result_int(i, static_cast<int32_t>(s.text.size()));
  return ORVEL_OK;
}

// string trim text ?chars? ?-var?   (an absent or empty set is a single space)
static ReturnCode string_trim(Interp* i, int argc, char** argv) {
  Subject s;
  if (!read_subject(i, argc, argv, 4, s)) return ORVEL_ERROR;
  const char* set = fourth_word(argc, argv);
  return change_subject(i, s, [set](std::string& text) { trim_inplace(text, set && *set ? set : " "); });
}

// string trimleft text ?chars? ?-var?   (an absent set is a single space)
static ReturnCode string_trimleft(Interp* i, int argc, char** argv) {
  Subject s;
  if (!read_subject(i, argc, argv, 4, s)) return ORVEL_ERROR;
  const char* set = fourth_word(argc, argv);
  return change_subject(i, s, [set](std::string& text) { trimleft_inplace(text, set ? set : " "); });
}

// string trimright text ?chars? ?-var?
static ReturnCode string_trimright(Interp* i, int argc, char** argv) {
  Subject s;
  if (!read_subject(i, argc, argv, 4, s)) return ORVEL_ERROR;
  const char* set = fourth_word(argc, argv);
  return change_subject(i, s, [set](std::string& text) { trimright_inplace(text, set ? set : " "); });
}

// string totitle text ?-var?
static ReturnCode string_totitle(Interp* i, int argc, char** argv) {
  Subject s;
  if (!read_subject(i, argc, argv, 4, s)) return ORVEL_ERROR;
  return change_subject(i, s, [](std::string& text) {
    lower_inplace(text);
    for (char& c : text) {
      if (ascii_space(c)) continue;
      c = ascii_upper(c);
      break;
    }
  });
}

// string initcaps text ?-var?
static ReturnCode string_initcaps(Interp* i, int argc, char** argv) {
  Subject s;
  if (!read_subject(i, argc, argv, 4, s)) return ORVEL_ERROR;
  return change_subject(i, s, [](std::string& text) {
    lower_inplace(text);
    for (size_t k = 0; k < text.size(); k++)
      if (k == 0 || ascii_space(text[k - 1])) text[k] = ascii_upper(text[k]);
  });
}

static bool ascii_alpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
static bool ascii_alnum(char c) { return ascii_alpha(c) || (c >= '0' && c <= '9'); }

static ReturnCode every_char(Interp* i, int argc, char** argv, bool (*test)(char)) {
  Subject s;
  if (!read_subject(i, argc, argv, 4, s)) return ORVEL_ERROR;
  bool all = true;
  for (char c : s.text) all = all && test(c);
  orvel_set_result(i, all ? "1" : "0");
  return ORVEL_OK;
}

// string is_alpha text ?-var?
static ReturnCode string_is_alpha(Interp* i, int argc, char** argv) { return every_char(i, argc, argv, ascii_alpha); }
// string is_alnum text ?-var?
static ReturnCode string_is_alnum(Interp* i, int argc, char** argv) { return every_char(i, argc, argv, ascii_alnum); }

// string repeat text ?count? ?-var?   (count copies of the text's first character)
static ReturnCode string_repeat(Interp* i, int argc, char** argv) {
  Subject s;
  if (!read_subject(i, argc, argv, 4, s)) return ORVEL_ERROR;
  const char* word = fourth_word(argc, argv);
  int32_t count = word ? read_int32_decimal(word) : 1;
  if (count < 0 || s.text.empty()) count = 0;
  try {
    orvel_set_result(i, std::string(static_cast<size_t>(count), count > 0 ? s.text[0] : ' '));
  } catch (const std::bad_alloc&) {
    orvelReport(i, "%s: Exception near line %" PRId32 "\n", argv[0], static_cast<int32_t>(orvel_last_line));
    return ORVEL_ERROR;
  }
  return ORVEL_OK;
}

// string reverse text ?-var?
static ReturnCode string_reverse(Interp* i, int argc, char** argv) {
  Subject s;
  if (!read_subject(i, argc, argv, 4, s)) return ORVEL_ERROR;
  return change_subject(i, s, [](std::string& text) { std::reverse(text.begin(), text.end()); });
}

// string equal a b ?-var?
static ReturnCode string_equal(Interp* i, int argc, char** argv) {
  if (argc < 4) return orvelArityError(i, argc, argv);
  Subject s;
  if (!read_subject(i, argc, argv, 5, s)) return ORVEL_ERROR;
  orvel_set_result(i, s.text == std::string_view(argv[3]) ? "1" : "0");
  return ORVEL_OK;
}

// string to_wchar text-or-varname target
// Each byte becomes the 16-bit unit of the same code; the target receives the units
// and a terminating zero unit, low byte first.
static ReturnCode string_to_wchar(Interp* i, int argc, char** argv) {
  if (argc < 4) return orvelArityError(i, argc, argv);
  std::string source(argv[2]);
  if (Var* v = orvelGetVar(i, argv[2], -1)) orvel_var_text(i, v, source);
  Var* target = orvelGetVar(i, argv[3], -1);
  if (target && !orvel_writable_text_var(target)) return invalid_argument(i, argv);
  if (!target) {
    if (set_var(i, argv[3], "") != 0) return ORVEL_ERROR;
    target = orvelGetVar(i, argv[3], -1);
    if (!target) return invalid_argument(i, argv);
  }
  std::string wide;
  wide.reserve(2 * source.size() + 2);
  for (char c : source) {
    char16_t unit = static_cast<unsigned char>(c);
    wide += static_cast<char>(unit & 0xFF);
    wide += static_cast<char>(unit >> 8);
  }
  wide.append(2, '\0');
  orvel_var_write(i, target, wide);
  orvel_set_result(i, "");
  return ORVEL_OK;
}

// Runs a stand-alone command with the words after `string`.
static ReturnCode run_standalone(Interp* i, int argc, char** argv, CommandHandler handler) {
  return handler(i, argc - 1, argv + 1, nullptr);
}

static ReturnCode string_slice(Interp* i, int argc, char** argv) { return run_standalone(i, argc, argv, orvelCommandSlice); }
static ReturnCode string_left(Interp* i, int argc, char** argv) { return run_standalone(i, argc, argv, orvelCommandLeft); }
static ReturnCode string_mids(Interp* i, int argc, char** argv) { return run_standalone(i, argc, argv, orvelCommandMids); }
static ReturnCode string_match(Interp* i, int argc, char** argv) { return run_standalone(i, argc, argv, orvelCommandMatch); }
static ReturnCode string_right(Interp* i, int argc, char** argv) { return run_standalone(i, argc, argv, orvelCommandRight); }

// string map ...: the built-in `map` command of the list family.
static ReturnCode string_map(Interp* i, int argc, char** argv) {
  Command* map = orvelGetCommand(i, "map");
  if (!map || map->flags != 0) {
    orvelReport(i, "%s %s: Unhandled command\n", argv[0], argv[1]);
    return ORVEL_ERROR;
  }
  return orvel_invoke(i, map, argc - 1, argv + 1);
}

// string index text i ?-var?   (0-based)
static ReturnCode string_index(Interp* i, int argc, char** argv) {
  if (argc < 4) return orvelArityError(i, argc, argv);
  Subject s;
  if (!read_subject(i, argc, argv, 5, s)) return ORVEL_ERROR;
  int32_t k = read_int32_decimal(argv[3]);
  if (k < 0 || static_cast<size_t>(k) >= s.text.size()) return invalid_argument(i, argv);
  orvel_set_result(i, s.text.substr(static_cast<size_t>(k), 1));
  return ORVEL_OK;
}

// string toarray text arrayname   (one element per line, keys from 0)
static ReturnCode string_toarray(Interp* i, int argc, char** argv) {
  if (argc < 4) return orvelArityError(i, argc, argv);
  const char* array = argv[3];
  if (orvelGetVar(i, array, -1)) {
    orvelReport(i, "%s %s: Array '%s' exists\n", argv[0], argv[1], array);
    return ORVEL_ERROR;
  }
  std::string_view text(argv[2]);
  std::vector<std::string_view> pieces;
  for (size_t from = 0; !text.empty();) {
    size_t eol = text.find('\n', from);
    pieces.push_back(text.substr(from, eol == std::string_view::npos ? std::string_view::npos : eol - from));
    if (eol == std::string_view::npos) break;
    from = eol + 1;
  }
  ReturnCode rc = ORVEL_ERROR;
  int32_t written = 0;
  for (std::string_view piece : pieces) {
    std::string value(piece);
    rc = orvel_element_write(i, array, std::to_string(written).c_str(), value.c_str());
    if (rc != ORVEL_OK) break;
    written++;
  }
  orvel_set_result(i, std::to_string(written));
  return rc;
}

// string replace text from to ?-glob?
static ReturnCode string_replace(Interp* i, int argc, char** argv) {
  if (argc >= 6 && std::strcmp(argv[argc - 1], "-glob") == 0) {
    orvel_set_result(i, argv[2]);
    return ORVEL_OK;
  }
  orvel_set_result(i, replace_all(argv[2], argv[3], argv[4]));
  return ORVEL_OK;
}

// string range text first last   (0-based; last may be "end")
static ReturnCode string_range(Interp* i, int, char** argv) {
  std::string_view text(argv[2]);
  int32_t length = static_cast<int32_t>(text.size());
  int32_t first = read_int32_decimal(argv[3]);
  if (first < 0) {
    orvelReport(i, "%s: Invalid argument '%s'\n", argv[0], argv[3]);
    return ORVEL_ERROR;
  }
  int32_t last = length - 1;
  if (!orvel_iequals(argv[4], "end")) {
    last = read_int32_decimal(argv[4]);
    if (last < 0) {
      orvelReport(i, "%s: Invalid argument '%s'\n", argv[0], argv[4]);
      return ORVEL_ERROR;
    }
  }
  if (last > length - 1) last = length - 1;
  if (first > last || first >= length || last < 0) {
    orvel_set_result(i, "");
    return ORVEL_OK;
  }
  orvel_set_result(i, text.substr(static_cast<size_t>(first), static_cast<size_t>(last - first + 1)));
  return ORVEL_OK;
}

// In the order they are tried; replace and range need five words.
constexpr SubcommandRow<SubcommandHandler> kStringSubcommands[] = {
    {"tolower", string_tolower},   {"isempty", string_isempty},   {"toupper", string_toupper},
    {"length", string_length},     {"trim", string_trim},         {"trimleft", string_trimleft},
    {"trimright", string_trimright}, {"totitle", string_totitle}, {"initcaps", string_initcaps},
    {"is_alpha", string_is_alpha}, {"is_alnum", string_is_alnum}, {"repeat", string_repeat},
    {"reverse", string_reverse},   {"equal", string_equal},       {"to_wchar", string_to_wchar},
    {"slice", string_slice},       {"index", string_index},       {"left", string_left},
    {"mids", string_mids},         {"match", string_match},       {"right", string_right},
    {"map", string_map},           {"toarray", string_toarray},   {"replace", string_replace, 5},
    {"range", string_range, 5},
};

// string subcommand text ?arg ...?
static ReturnCode orvelCommandString(Interp* i, int argc, char** argv, void*) {
  const SubcommandRow<SubcommandHandler>* row = nullptr;
  switch (orvel_match_subcommand(kStringSubcommands, argc, argv[1], row)) {
    case SubcommandMatch::found:
      return row->fn(i, argc, argv);
    case SubcommandMatch::too_few_words:
      return orvelArityError(i, argc, argv);
    case SubcommandMatch::unknown:
      break;
  }
  orvelReport(i, "%s %s: Unhandled command\n", argv[0], argv[1]);
  return ORVEL_ERROR;
}

constexpr CommandSpec kStringCommands[] = {
    {"string", orvelCommandString, 3, 0},
};

void register_string_commands(Interp* i) {
  orvel_register_table(i, kStringCommands, std::size(kStringCommands));
}
