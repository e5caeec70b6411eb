// Character tests, encodings and small utilities: the is_* character classes, asc,
// chr, escape, unescape, cmp, all, any, inrange, is_mod, base64, md5 and md5_file.
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <string>
#include <string_view>

#include "core/interp.hpp"
#include "core/settings.hpp"
#include "host/file_support.hpp"
#include "lang/number.hpp"
#include "lang/path_escape.hpp"
#include "support/base64.hpp"
#include "support/md5.hpp"

namespace {

ReturnCode truth(Interp* i, bool yes) {
  orvel_set_result(i, yes ? "1" : "0");
  return ORVEL_OK;
}

// The whole value of word k, NUL bytes included.
std::string_view word_text(Interp* i, char** argv, int k) {
  const Value* v = orvel_word_value(i, argv, k);
  return v ? std::string_view(v->str()) : std::string_view(argv[k]);
}

using CharTest = int (*)(int);

CharTest class_test(std::string_view name) {
  if (name == "is_alpha") return isalpha;
  if (name == "is_alnum") return isalnum;
  if (name == "is_digit") return isdigit;
  if (name == "is_lower") return islower;
  if (name == "is_punct") return ispunct;
  if (name == "is_space") return isspace;
  if (name == "is_upper") return isupper;
  if (name == "is_xdigit") return isxdigit;
  return nullptr;
}

// is_alpha text | is_alpha varname -var (and the seven other classes)
ReturnCode orvelCommandIsClass(Interp* i, int argc, char** argv, void*) {
  // The test is chosen by argv[0], the name the command was called under, so this one handler
  // serves all eight is_* entries of the table.
  CharTest test = class_test(argv[0]);
  if (!test) {
    orvelReport(i, "Unknown command %s\n", argv[0]);
    return ORVEL_ERROR;
  }
  std::string text;
  // With -var, argv[1] names a variable: a missing one answers 0, while a variable that is not a
  // plain value returns an error with no report.
  if (argc > 2 && orvel_iequals(argv[2], "-var")) {
    Var* v = orvelGetVar(i, argv[1], -1);
    if (!v) return truth(i, false);
    if (v->type != VT_AUTO) return ORVEL_ERROR;
    text = v->value();
  } else {
    text = word_text(i, argv, 1);
  }
  // Empty text belongs to no class, so an empty word gives 0. Each byte is passed as unsigned
  // char, since the <cctype> tests take only unsigned char values or EOF.
  if (text.empty()) return truth(i, false);
  for (char c : text)
    if (!test(static_cast<unsigned char>(c))) return truth(i, false);
  return truth(i, true);
}

// asc char
ReturnCode orvelCommandAsc(Interp* i, int, char** argv, void*) {
  std::string_view w = word_text(i, argv, 1);
  unsigned char c = 0;
  // The first byte is taken, but a leading backslash followed by another byte yields that second
  // byte: the two-byte word \n gives 110, the code of n. An empty word gives 0.
  if (!w.empty()) c = static_cast<unsigned char>(w[0] == '\\' && w.size() > 1 ? w[1] : w[0]);
  orvel_set_result_int(i, c);
  return ORVEL_OK;
}

// chr code ?offset?
ReturnCode orvelCommandChr(Interp* i, int argc, char** argv, void*) {
  const char* w = argv[1];
  int64_t code;
  // The prefix picks the base: 0x or 0X for hex, 0b or 0B for binary, and 0o (lower case only) for
  // octal; anything else is read as decimal.
  if (w[0] == '0' && (w[1] == 'x' || w[1] == 'X'))
    code = parse_hex(w);
  else if (w[0] == '0' && (w[1] == 'b' || w[1] == 'B'))
    code = parse_binary(w);
  else if (w[0] == '0' && w[1] == 'o')
    code = parse_octal(w);
  else
    code = read_int32_decimal(w);
  // Only the low 8 bits of the offset are added, in unsigned arithmetic, and overflow is checked
  // only here. For example, chr 250 10 gives 260 and reports an error, while chr 65 257 adds 1 and
  // gives B.
  if (argc > 2) {
    code = static_cast<int64_t>(static_cast<uint64_t>(code) +
                                static_cast<uint8_t>(read_int32_decimal(argv[2])));
    if (code > 255) {
      orvelReport(i, "%s: Overflow in '%s'\n", "chr", argv[1]);
      return ORVEL_ERROR;
    }
  }
  // Without an offset the code is masked to its low byte, so chr 321 gives A (65).
  char c = static_cast<char>(static_cast<uint64_t>(code) & 0xff);
  // A code of 0 gives an empty result, not a NUL byte.
  orvel_set_result(i, c ? std::string_view(&c, 1) : std::string_view());
  return ORVEL_OK;
}

// escape text
ReturnCode orvelCommandEscape(Interp* i, int, char** argv, void*) {
  orvel_set_result(i, double_backslashes(word_text(i, argv, 1)));
  return ORVEL_OK;
}

// unescape text
ReturnCode orvelCommandUnescape(Interp* i, int, char** argv, void*) {
  // The word is copied because unescaping works in place.
  std::string text(word_text(i, argv, 1));
  orvel_unescape_inplace(text);
  orvel_set_result(i, text);
  return ORVEL_OK;
}

// cmp a b start ?length? ?-nocase?  (case is ignored unless -nocase is given)
ReturnCode orvelCommandCmp(Interp* i, int argc, char** argv, void*) {
  if (argc > 4 && read_int32_decimal(argv[4]) < 1) return truth(i, false);
  std::string_view a = word_text(i, argv, 1), b = word_text(i, argv, 2);
  // The compared length is that of the shorter of the two words.
  size_t n = a.size() < b.size() ? a.size() : b.size();
  std::string first(a);
  // When argv[1] names a variable, that variable's value is compared instead of the word's text.
  if (Var* v = orvelGetVar(i, argv[1], -1)) first = v->value();
  int32_t start = read_int32_decimal(argv[3]);
  // Start is 1-based, and any value below 1 acts as 1.
  size_t from = start - 1 < 0 ? 0 : static_cast<size_t>(start) - 1;
  std::string_view part = from < first.size() ? std::string_view(first).substr(from, n) : std::string_view();
  bool exact = false;
  for (int k = 4; k < argc; k++)
    if (orvel_iequals(argv[k], "-nocase")) exact = true;
  // A part cut short by the end of the first text cannot match. For example, with first text abc,
  // second bcd and start 2, n is 3 but the part bc has only 2 bytes, so the answer is 0.
  if (part.size() < n) return truth(i, false);
  bool same = exact ? part == b.substr(0, n) : orvel_iequal_prefix(part.data(), b.data(), n);
  return truth(i, same);
}

// all value ?value ...?
ReturnCode orvelCommandAll(Interp* i, int argc, char** argv, void*) {
  for (int k = 1; k < argc; k++)
    if (read_int32_decimal(argv[k]) == 0) return truth(i, false);
  return truth(i, true);
}

// any value ?value ...?
ReturnCode orvelCommandAny(Interp* i, int argc, char** argv, void*) {
  for (int k = 1; k < argc; k++)
    if (read_int32_decimal(argv[k]) != 0) return truth(i, true);
  return truth(i, false);
}

// inrange value target ?percent?
ReturnCode orvelCommandInrange(Interp* i, int argc, char** argv, void*) {
  int64_t value = read_int64_decimal(argv[1]);
  // The value is read as 64-bit but the target only as 32-bit decimal.
  int64_t target = read_int32_decimal(argv[2]);
  double percent = argc > 3 ? read_double(argv[3]) : 10.0;
  if (percent < 0) percent = 0;
  // The window is target ± percent of target, with 10 as the default percent. For example, inrange
  // 95 100 gives a delta of 10 and a window of 90..110, so the answer is 1.
  int64_t delta = double_to_int64(static_cast<double>(target) * percent * 0.01);
  // For a negative target the delta is negated, so the window stays symmetric around the target.
  if (delta < 0) delta = static_cast<int64_t>(0 - static_cast<uint64_t>(delta));
  return truth(i, value >= target - delta && value <= target + delta);
}

// is_mod value divisor ?script?
ReturnCode orvelCommandIsMod(Interp* i, int argc, char** argv, void*) {
  int64_t value = read_int64_decimal(argv[1]);
  int64_t divisor = read_int64_decimal(argv[2]);
  // A divisor of -1 is answered directly because INT64_MIN % -1 overflows. A divisor of 0 is never
  // a multiple: is_mod 10 0 gives 0.
  bool multiple = divisor != 0 && (divisor == -1 || value % divisor == 0);
  if (argc < 4) return truth(i, multiple);
  // When a script is given, a zero divisor returns ok and leaves the result untouched.
  if (divisor == 0) return ORVEL_OK;
  if (!multiple) return truth(i, false);
  // The script runs only for a multiple. Its return code becomes the integer result, and the
  // command itself still returns ok.
  ReturnCode rc = orvel_eval_word(i, argv, 3);
  orvel_set_result_int(i, static_cast<int32_t>(rc));
  return ORVEL_OK;
}

// base64 text ?-decode? ?-format width?
ReturnCode orvelCommandBase64(Interp* i, int argc, char** argv, void*) {
  bool decode = false;
  int width = 0;
  // Options are scanned from argv[2] on. A -format that is the last word is ignored, and a
  // negative width becomes 0.
  for (int k = 2; k < argc; k++) {
    if (orvel_iequals(argv[k], "-decode")) {
      decode = true;
    } else if (orvel_iequals(argv[k], "-format") && k + 1 < argc) {
      width = read_int32_decimal(argv[++k]);
      if (width < 0) width = 0;
    }
  }
  std::string text;
  // If argv[1] names a variable, its value is used, and only a plain value is accepted.
  if (Var* v = orvelGetVar(i, argv[1], -1)) {
    if (v->type != VT_AUTO) {
      orvelReport(i, "%s: Can't encode type '%s'\n", argv[0], orvel_vartype_name(v->type));
      return ORVEL_ERROR;
    }
    text = v->value();
  } else {
    text = word_text(i, argv, 1);
  }
  // Empty input, whether encoding or decoding, clears the result.
  if (text.empty()) {
    orvel_result_clear(i);
    return ORVEL_OK;
  }
  if (!decode) {
    orvel_set_result(i, base64_encode(text, width));
    return ORVEL_OK;
  }
  std::string bytes = base64_decode(text);
  size_t nul = bytes.find('\0');
  if (nul != std::string::npos) bytes.resize(nul);  // a decoded NUL ends the text
  orvel_set_result(i, bytes);
  return ORVEL_OK;
}

// md5 text ?-var?
ReturnCode orvelCommandMd5(Interp* i, int argc, char** argv, void*) {
  // With -var at argv[2] or later, the variable's value is hashed. Without it, the whole word is
  // hashed, NULs included.
  if (orvel_has_word(argc, argv, 2, "-var")) {
    Var* v = orvelGetVar(i, argv[1], -1);
    if (!v) {
      orvelReport(i, "%s: Variable '%s' not found\n", argv[0], argv[1]);
      return ORVEL_ERROR;
    }
    orvel_set_result(i, md5_hex(std::string_view(v->value())));
    return ORVEL_OK;
  }
  orvel_set_result(i, md5_hex(word_text(i, argv, 1)));
  return ORVEL_OK;
}

// md5_file path
ReturnCode orvelCommandMd5File(Interp* i, int, char** argv, void*) {
  std::string path(argv[1]);
  // The path is unescaped only when the escape setting is on.
  if (orvel_settings.escape) orvel_unescape_inplace(path);
  std::string content;
  // An unreadable file answers 0 rather than raising an error.
  if (!read_whole_file(path, content)) return truth(i, false);
  orvel_set_result(i, md5_hex(std::string_view(content)));
  return ORVEL_OK;
}

// Each is_* name here must also appear in class_test, or its handler reports an unknown command.
constexpr CommandSpec kCharCommands[] = {
    {"all", orvelCommandAll, 2, 0},
    {"any", orvelCommandAny, 2, 0},
    {"asc", orvelCommandAsc, 2, 2},
    {"base64", orvelCommandBase64, 2, 0},
    {"chr", orvelCommandChr, 2, 0},
    {"cmp", orvelCommandCmp, 4, 0},
    {"escape", orvelCommandEscape, 2, 2},
    {"inrange", orvelCommandInrange, 3, 0},
    {"is_alnum", orvelCommandIsClass, 2, 0},
    {"is_alpha", orvelCommandIsClass, 2, 0},
    {"is_digit", orvelCommandIsClass, 2, 0},
    {"is_lower", orvelCommandIsClass, 2, 0},
    {"is_mod", orvelCommandIsMod, 3, 0},
    {"is_punct", orvelCommandIsClass, 2, 0},
    {"is_space", orvelCommandIsClass, 2, 0},
    {"is_upper", orvelCommandIsClass, 2, 0},
    {"is_xdigit", orvelCommandIsClass, 2, 0},
    {"md5", orvelCommandMd5, 2, 0},
    {"md5_file", orvelCommandMd5File, 2, 2},
    {"unescape", orvelCommandUnescape, 2, 2},
};

}  // namespace

void register_char_commands(Interp* i) {
  // All entries are registered in one call.
  orvel_register_table(i, kCharCommands, std::size(kCharCommands));
}
