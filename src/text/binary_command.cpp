// The binary command: byte strings (which may hold NULs) kept in plain variables,
// whose stored length says where the bytes end, and their hexadecimal and Base64
// forms.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "core/interp.hpp"
#include "host/file_support.hpp"
#include "lang/number.hpp"
#include "support/base64.hpp"
#include "values/address_space.hpp"

namespace {

bool is(const char* word, const char* name) { return std::strcmp(word, name) == 0; }

// The byte count of a plain variable: its stored size, or the length of its text up
// to a NUL when no size is stored.
size_t byte_count(const Var* v) {
  if (v->size >= 1) return std::min(static_cast<size_t>(v->size), v->value().size());
  return std::strlen(v->value().c_str());
}

// The value of a two-character hexadecimal byte: a first character that is no digit
// gives 0, a second one that is no digit leaves the first digit's value.
unsigned char hex_byte(char hi, char lo) {
  const int h = hex_digit_value(hi);
  if (h < 0) return 0;
  const int l = hex_digit_value(lo);
  if (l < 0) return static_cast<unsigned char>(h);
  return static_cast<unsigned char>(h * 16 + l);
}

// The plain variable that is to receive bytes, made (empty) when it does not exist.
// Null when it cannot hold them: a kind other than auto (set_var reports it), a
// constant, or a link to an array element, whose elements are texts.
Var* byte_target(Interp* i, const char* name) {
  if (const Var* v = orvelGetVar(i, name, -1)) {
    if (v->is_constant || (v->is_link && v->has_subscript)) return nullptr;
  }
  if (set_var(i, name, "") != 0) return nullptr;
  return orvelGetVar(i, name, -1);
}

void set_bytes(Interp* i, Var* v, std::string_view bytes) { orvel_var_write(i, v, bytes); }

const char* kind_name(const Var* v) { return v->is_constant ? "const" : orvel_vartype_name(v->type); }

int kind_number(const Var* v) { return v->is_constant ? VT_CONST : static_cast<int>(v->type); }

// The bytes `binary set` writes for a text: "\\" is a backslash, "\xHH" (or "\XHH")
// one byte, a backslash before anything else is dropped with that character, and an
// escape cut short by the end of the text ends it.
std::string escaped_bytes(std::string_view text) {
  std::string out;
  for (size_t k = 0; k < text.size(); k++) {
    if (text[k] != '\\') {
      out.push_back(text[k]);
      continue;
    }
    if (k + 1 >= text.size()) break;
    const char next = text[k + 1];
    if (next == '\\') {
      out.push_back('\\');
      k++;
    } else if (next == 'x' || next == 'X') {
      if (k + 3 >= text.size()) break;
      out.push_back(static_cast<char>(hex_byte(text[k + 2], text[k + 3])));
      k += 3;
    } else {
      k++;
    }
  }
  return out;
}

}  // namespace

// binary tohex text | binary tohex name -var
static ReturnCode binary_tohex(Interp* i, int argc, char** argv) {
  std::string_view bytes = argv[2];
  if (argc > 3 && orvel_iequals(argv[3], "-var")) {
    const Var* v = orvelGetVar(i, argv[2], -1);
    if (!v) {
      orvelReport(i, "%s %s: Variable '%s' not found\n", argv[0], argv[1], argv[2]);
      return ORVEL_ERROR;
    }
    if (v->type != VT_AUTO || v->size < 1) {
      orvelReport(i, "%s %s: Failure to encode\n", argv[0], argv[1]);
      return ORVEL_ERROR;
    }
    bytes = std::string_view(v->value()).substr(0, byte_count(v));
  }
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (unsigned char c : bytes) {
    out.push_back(kDigits[c >> 4]);
    out.push_back(kDigits[c & 15]);
  }
  orvel_set_result(i, out);
  return ORVEL_OK;
}

// binary fromhex hexdigits name
static ReturnCode binary_fromhex(Interp* i, int argc, char** argv) {
  const size_t n = std::strlen(argv[2]);
  Var* v = nullptr;
  if (argc < 4 || n < 2 || n % 2 != 0 || !(v = byte_target(i, argv[3]))) {
    orvel_set_result(i, "0");
    orvelReport(i, "%s %s: Failure to encode\n", argv[0], argv[1]);
    return ORVEL_ERROR;
  }
  std::string bytes;
  bytes.reserve(n / 2);
  for (size_t k = 0; k < n; k += 2) bytes.push_back(static_cast<char>(hex_byte(argv[2][k], argv[2][k + 1])));
  set_bytes(i, v, bytes);
  orvel_set_result(i, "1");
  return ORVEL_OK;
}

// binary update name
static ReturnCode binary_update(Interp* i, char** argv) {
  const Var* v = orvelGetVar(i, argv[2], -1);
  if (!v) {
    orvel_set_result(i, "0");
    orvelReport(i, "%s %s: Variable '%s' not found\n", argv[0], argv[1], argv[2]);
    return ORVEL_ERROR;
  }
  if (v->type != VT_AUTO || v->value_null) {
    orvel_set_result(i, "0");
    return ORVEL_OK;
  }
  // The core keeps every plain variable's size equal to the length of its value, so
  // there is never a missing size to fill in: the variable is confirmed as it is.
  orvel_set_result(i, "1");
  return ORVEL_OK;
}

// binary base64 text ?-encode target? ?-decode target?
// binary base64 name -var ?-encode target? ?-decode target?
static ReturnCode binary_base64(Interp* i, int argc, char** argv) {
  const bool from_var = argc > 3 && orvel_iequals(argv[3], "-var");
  bool decode = false;
  const char* target = nullptr;
  for (int k = 3; k + 1 < argc; k++) {
    if (is(argv[k], "-encode") || is(argv[k], "-decode")) {
      decode = is(argv[k], "-decode");
      target = argv[k + 1];
      break;
    }
  }
  std::string_view input = argv[2];
  if (from_var) {
    const Var* v = orvelGetVar(i, argv[2], -1);
    if (!v) {
      orvelReport(i, "%s %s: Variable '%s' not found\n", argv[0], argv[1], argv[2]);
      return ORVEL_ERROR;
    }
    if (v->type != VT_AUTO || v->value_null) {
      orvelReport(i, "%s %s: Invalid variable '%s'\n", argv[0], argv[1], argv[2]);
      return ORVEL_ERROR;
    }
    input = v->size > 0 ? std::string_view(v->value()).substr(0, byte_count(v)) : std::string_view();
  }
  if (input.empty()) {
    orvel_result_clear(i);
    return ORVEL_OK;
  }

  if (decode) {
    const std::string bytes = base64_decode(input.substr(0, input.find('\0')));
    Var* v = bytes.empty() ? nullptr : byte_target(i, target);
    if (!v) {
      orvel_set_result(i, "0");
      orvelReport(i, "%s %s: Failure to decode\n", argv[0], argv[1]);
      return ORVEL_ERROR;
    }
    set_bytes(i, v, bytes);
    orvel_set_result(i, "1");
    return ORVEL_OK;
  }
  std::string text = base64_encode(input, 0);
  if (!target) {
    orvel_set_result(i, text);
    return ORVEL_OK;
  }
  Var* v = byte_target(i, target);
  if (!v) {
    orvel_set_result(i, "0");
    orvelReport(i, "%s %s: Can't create new variable '%s'\n", argv[0], argv[1], target);
    return ORVEL_ERROR;
  }
  set_bytes(i, v, text);
  orvel_set_result(i, "1");
  return ORVEL_OK;
}

// binary readfile path name
static ReturnCode binary_readfile(Interp* i, char** argv) {
  std::string bytes;
  if (!read_whole_file(argv[2], bytes) || bytes.empty()) {
    orvelReport(i, "%s %s: Unexpected error\n", argv[0], argv[1]);
    return ORVEL_ERROR;
  }
  Var* v = byte_target(i, argv[3]);
  if (!v) {
    orvelReport(i, "%s %s: Can't create new variable '%s'\n", argv[0], argv[1], argv[3]);
    return ORVEL_ERROR;
  }
  set_bytes(i, v, bytes);
  orvel_set_result(i, "1");
  return ORVEL_OK;
}

// binary set name text ?-length n?
static ReturnCode binary_set(Interp* i, int argc, char** argv, Var* v) {
  int32_t limit = 0;
  for (int k = 4; k + 1 < argc; k++)
    if (orvel_iequals(argv[k], "-length")) {
      limit = read_int32_decimal(argv[k + 1]);
      break;
    }
  std::string bytes = escaped_bytes(argv[3]);
  if (limit > 0 && static_cast<size_t>(limit) <= bytes.size()) bytes.resize(static_cast<size_t>(limit));
  set_bytes(i, v, bytes);
  orvel_set_result(i, "1");
  return ORVEL_OK;
}

// binary memcpy name address count
// The bytes come from the script address space: an address outside every live block,
// or a range running past the end of its block, is refused with the message of every
// failed copy, and the variable is left as it was.
static ReturnCode binary_memcpy(Interp* i, char** argv, Var* v, int32_t count) {
  const int64_t address = read_address(argv[3]);
  if (address == 0) {
    set_bytes(i, v, "");
    orvelReport(i, "Exception in %s %s %s\n", argv[0], argv[1], argv[2]);
    return ORVEL_ERROR;
  }
  std::string bytes;
  if (address < 0 || !AddressSpace::get().read(static_cast<uint64_t>(address), static_cast<size_t>(count), bytes)) {
    orvelReport(i, "Exception in %s %s %s\n", argv[0], argv[1], argv[2]);
    return ORVEL_ERROR;
  }
  set_bytes(i, v, bytes);
  orvel_set_result(i, "1");
  return ORVEL_OK;
}

// binary subcommand ...
static ReturnCode orvelCommandBinary(Interp* i, int argc, char** argv, void*) {
  const char* sub = argv[1];
  if (is(sub, "tohex")) return binary_tohex(i, argc, argv);
  if (is(sub, "fromhex")) return binary_fromhex(i, argc, argv);
  if (is(sub, "update")) return binary_update(i, argv);
  if (is(sub, "base64")) return binary_base64(i, argc, argv);
  if (is(sub, "readfile") && argc >= 4) return binary_readfile(i, argv);

  // The subcommands that work on the variable named by the third word; an unknown
  // subcommand or one with too few words prepares the variable too, then fails.
  const bool length = is(sub, "length");
  const bool writes = is(sub, "set") || is(sub, "memcpy");
  Var* v = orvelGetVar(i, argv[2], -1);
  if (!v && length) {
    orvel_set_result_int(i, static_cast<int32_t>(std::strlen(argv[2])));
    return ORVEL_OK;
  }
  if (!v) {
    if (set_var(i, argv[2], "") != 0 || !(v = orvelGetVar(i, argv[2], -1))) {
      orvelReport(i, "%s %s: Can't create new variable '%s'\n", argv[0], sub, argv[2]);
      return ORVEL_ERROR;
    }
  }
  if (v->type != VT_AUTO || (writes && (v->is_constant || (v->is_link && v->has_subscript)))) {
    orvelReport(i, "%s %s: Requires a simple variable, Found %i (%s)\n", argv[0], sub, kind_number(v),
                v->is_link && v->has_subscript && !v->is_constant ? "array element" : kind_name(v));
    return ORVEL_ERROR;
  }
  if (length) {
    orvel_set_result_int(i, static_cast<int32_t>(static_cast<uint32_t>(byte_count(v))));
    return ORVEL_OK;
  }
  if (is(sub, "set") && argc >= 4) return binary_set(i, argc, argv, v);
  if (is(sub, "memcpy") && argc >= 5) {
    const int32_t count = read_int32_decimal(argv[4]);
    if (count <= 0) {
      orvelReport(i, "Exception in %s %s %s\n", argv[0], sub, argv[2]);
      return ORVEL_ERROR;
    }
    return binary_memcpy(i, argv, v, count);
  }
  orvelReport(i, "Exception in %s %s %s\n", argv[0], sub, argv[2]);
  return ORVEL_ERROR;
}

static void report_binary_exception(Interp*, int, char** argv, const char*) {
  orvelReportException("orvelCommandBinary", argv[0]);
}

constexpr CommandSpec kBinaryCommands[] = {
    {"binary", orvelCommandBinary, 3, 0, 0, report_binary_exception},
};

void register_binary_command(Interp* i) { orvel_register_table(i, kBinaryCommands, std::size(kBinaryCommands)); }
