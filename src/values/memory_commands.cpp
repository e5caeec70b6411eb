// Raw memory through the script address space: addresses of variables (addressof,
// addressofb, strptr), reads through addresses (ofaddress, ofaddressb), stores
// (setb), heap blocks (malloc, free, memcpy, memset) and the dumps (dumpmem, dump).
#include <cinttypes>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/interp.hpp"
#include "core/output.hpp"
#include "lang/number.hpp"
#include "platform/platform.hpp"
#include "shell/help_viewer.hpp"
#include "shell/shell.hpp"
#include "support/stack.hpp"
#include "support/text_format.hpp"
#include "values/address_space.hpp"

namespace {

// The variable a name stands for: a plain link is followed to its target, so that an
// address handed out for a link is that of what it stands for. A link to an array
// element stands for itself (its value is a copy of the element).
std::shared_ptr<Var> shared_target(Interp* i, const char* name) {
  // The lookup may return null or a plain variable; only links are followed below, and a missing
  // name comes back as null.
  auto v = orvel_get_var_shared(i, name, -1);
  // A link is replaced by the variable its target frame holds under the target name. The guard
  // stops the walk after 1000 steps, so a chain of links that leads back into itself still ends.
  for (int guard = 0; v && v->is_link && !v->has_subscript && guard < 1000; guard++) {
    CallFrame* f = orvel_frame_at_level(i, v->target_level);
    auto t = f ? f->find(v->target_name) : nullptr;
    // When the target frame or name no longer exists, the last link reached is returned rather
    // than null.
    if (!t) break;
    v = t;
  }
  return v;
}

// An integer in the literal syntax of numbers: decimal, or hexadecimal (0x, &h),
// binary (0b, &b) or octal (0o) digits after their prefix.
bool read_integer_literal(const char* text, int64_t& value) {
  const char c0 = text[0];
  // The second character is folded to lower case by setting bit 0x20, so "0X" and "0x", "&H" and
  // "&h" match alike. It is read only when the first character is not the terminator.
  const char c1 = c0 != '\0' ? static_cast<char>(text[1] | 0x20) : '\0';
  // At least three characters are needed, so a bare prefix such as "0x" has no digits and is
  // judged by is_integer_text instead. text[2] is read only when text[1] is not the terminator.
  const bool has_digits = c0 != '\0' && text[1] != '\0' && text[2] != '\0';
  bool ok = false;
  // Example: "&hFF" has c0 '&' and c1 'h', the rest "FF" passes all_hex_digits, and the value
  // comes from read_int_operand.
  if (has_digits && ((c0 == '0' && c1 == 'x') || (c0 == '&' && c1 == 'h')))
    ok = all_hex_digits(text + 2);
  else if (has_digits && (c0 == '0' || c0 == '&') && c1 == 'b')
    ok = all_binary_digits(text + 2);
  else if (has_digits && c0 == '0' && c1 == 'o')
    ok = all_octal_digits(text + 2);
  else
    ok = is_integer_text(text);
  // value is written only on success; on failure the caller's value is left as it was.
  if (ok) value = read_int_operand(text);
  return ok;
}

// The bytes a number needs: 1, 2, 4 or 8.
size_t natural_width(int64_t v) {
  // Each range takes in both the signed and the unsigned reading of that width. So -1 and 255 need
  // 1 byte, 256 needs 2, 65536 needs 4, and 2^32 needs 8.
  if (v >= -128 && v <= 255) return 1;
  if (v >= -32768 && v <= 65535) return 2;
  if (v >= INT32_MIN && v <= static_cast<int64_t>(UINT32_MAX)) return 4;
  return 8;
}

// The n low bytes of v, least significant first.
std::string low_bytes(int64_t v, size_t n) {
  std::string out(n, '\0');
  // The cast to unsigned makes the right shifts well defined for negative numbers. Example: v = -2
  // with n = 2 gives bytes FE FF.
  uint64_t u = static_cast<uint64_t>(v);
  for (size_t k = 0; k < n; k++) out[k] = static_cast<char>((u >> (8 * k)) & 0xFF);
  return out;
}

// How dump shows a byte as a character: CR as 0x11, LF as 0xD9.
char shown_char(unsigned char c, bool wide_range) {
  if (c == '\r') return '\x11';
  if (c == '\n') return '\xD9';
  // CR and LF are caught first, so they are never dotted. With wide_range (dumpmem), bytes below
  // 0x10 and above 0x7F become dots, and 0x10 to 0x1F pass through. Without it (dump), only bytes
  // below 0x20 become dots.
  if (wide_range ? (c < 0x10 || c > 0x7F) : c < 0x20) return '.';
  return static_cast<char>(c);
}

// Zero and every negative value count as no address.
bool positive_address(int64_t a) { return a > 0; }

}  // namespace

// The address of a variable's record, or with of_text of its value text (a struct or
// a member gives the address of its data).
static ReturnCode address_of(Interp* i, char** argv, bool of_text) {
  Var* v = orvelGetVar(i, argv[1], -1);
  if (!v) {
    orvelReport(i, "%s: '%s' not found\n", argv[0], argv[1]);
    return ORVEL_ERROR;
  }
  // Constants never get an address, neither of their record nor of their text.
  if (v->is_constant) {
    orvelReport(i, "%s: Can't return the address of const '%s'\n", argv[0], argv[1]);
    return ORVEL_ERROR;
  }
  // The value of a struct or member already holds the decimal address of its data in the block, so
  // that number is returned as it is and nothing new is registered.
  if (of_text && (v->type == VT_STRUCT || v->type == VT_FIELD)) {
    orvel_set_result_int(i, read_address(v->value().c_str()));
    return ORVEL_OK;
  }
  AddressSpace& space = AddressSpace::get();
  // The address is taken from the link's final target, so addressof on a link and on its target
  // give the same number.
  const std::shared_ptr<Var> target = shared_target(i, argv[1]);
  const uint32_t address = of_text ? space.text_address(target) : space.record_address(target);
  // Zero is the address space's answer when it cannot hand out another address.
  if (address == 0) {
    orvelReport(i, "%s: No address left for '%s'\n", argv[0], argv[1]);
    return ORVEL_ERROR;
  }
  orvel_set_result_int(i, address);
  return ORVEL_OK;
}

// addressof name
static ReturnCode orvelCommandAddressOf(Interp* i, int, char** argv, void*) { return address_of(i, argv, false); }

// addressofb name  (also strptr)
static ReturnCode orvelCommandAddressOfb(Interp* i, int, char** argv, void*) { return address_of(i, argv, true); }

// ofaddress address-or-name
static ReturnCode orvelCommandOfAddress(Interp* i, int, char** argv, void*) {
  int64_t address = 0;
  bool pointer = false;
  int length = 0;
  // A variable name is read through: its value is the address. Any other word is parsed as an
  // address itself.
  if (Var* v = orvelGetVar(i, argv[1], -1)) {
    if (v->type == VT_STRUCT || v->type == VT_ARRAY || v->type == VT_VARIANT) {
      orvelReport(i, "%s: Can't dereference struct or array '%s'\n", argv[0], argv[1]);
      return ORVEL_ERROR;
    }
    address = read_address(v->value().c_str());
    // Only a variable marked as a pointer reads text from memory, bounded by its size when that is
    // positive and passed as 0 otherwise.
    pointer = v->is_pointer != 0;
    length = v->size;
  } else {
    address = read_address(argv[1]);
  }
  if (!positive_address(address)) {
    orvelReport(i, "%s: %s address '%" PRId64 "'\n", argv[0], "Invalid", address);
    return ORVEL_ERROR;
  }
  AddressSpace& space = AddressSpace::get();
  // A literal address, or a variable not marked as a pointer, takes the record branch below
  // instead of reading bytes.
  if (pointer) {
    std::string text;
    if (!space.read_text(static_cast<uint64_t>(address), length > 0 ? static_cast<size_t>(length) : 0, text))
      return report_bad_access(i, argv[0], static_cast<uint64_t>(address));
    orvel_set_result(i, text);
    return ORVEL_OK;
  }
  // A plain number designates a variable record: only addressof hands those out.
  auto record = space.record_at(static_cast<uint64_t>(address));
  if (!record) return report_bad_access(i, argv[0], static_cast<uint64_t>(address));
  // The result is the record's current value, not a copy taken when addressof ran.
  orvel_set_result(i, record->value());
  return ORVEL_OK;
}

// ofaddressb address-or-name ?size?
static ReturnCode orvelCommandOfAddressB(Interp* i, int argc, char** argv, void*) {
  int64_t address = 0;
  bool from_var = false;
  if (Var* v = orvelGetVar(i, argv[1], -1)) {
    if (v->is_constant) {
      orvelReport(i, "%s: Can't dereference const '%s'\n", argv[0], argv[1]);
      return ORVEL_ERROR;
    }
    if (v->type == VT_STRUCT || v->type == VT_ARRAY || v->type == VT_VARIANT) {
      orvelReport(i, "%s: Can't dereference '%s' as struct member, variant or array element\n", argv[0], argv[1]);
      return ORVEL_ERROR;
    }
    address = read_address(v->value().c_str());
    from_var = true;
  } else {
    address = read_address(argv[1]);
    // Literal addresses of zero or below stop here. So the negative and zero checks further down
    // only matter for addresses read from a variable, where 0 gives an empty result, not an error.
    if (address <= 0) {
      orvelReport(i, "%s: '%s' resolves to NULL address\n", argv[0], argv[1]);
      return ORVEL_ERROR;
    }
  }
  // The size defaults to 4 and is raised to at least 1. It is used only in the variable branch.
  int32_t size = argc > 2 ? read_int32_decimal(argv[2]) : 4;
  if (size < 1) size = 1;
  if (address < 0) {
    orvelReport(i, "%s: %s address '%" PRId64 "'\n", argv[0], "Invalid", address);
    return ORVEL_ERROR;
  }
  if (address == 0) {
    orvel_set_result(i, "");
    return ORVEL_OK;
  }
  AddressSpace& space = AddressSpace::get();
  const uint64_t at = static_cast<uint64_t>(address);
  // A literal address reads text, whatever size was given.
  if (!from_var) {
    std::string text;
    if (!space.read_text(at, 0, text)) return report_bad_access(i, argv[0], at);
    orvel_set_result(i, text);
    return ORVEL_OK;
  }
  // The size is rounded down to a supported width: 1 stays 1, 2 and 3 read 2 bytes, 4 to 7 read 4,
  // and 8 or more read 8.
  const size_t width = size == 1 ? 1 : size < 4 ? 2 : size < 8 ? 4 : 8;
  std::string bytes;
  if (!space.read(at, width, bytes)) return report_bad_access(i, argv[0], at);
  uint64_t u = 0;
  // The bytes are assembled least significant first. Example: FE FF gives u = 0xFFFE.
  for (size_t k = 0; k < width; k++) u |= static_cast<uint64_t>(static_cast<unsigned char>(bytes[k])) << (8 * k);
  // Continuing the example, bit 15 of 0xFFFE is set, so all higher bits are filled and the result
  // is -2.
  if (width < 8 && (u >> (8 * width - 1)) & 1) u |= ~0ULL << (8 * width);  // sign extension
  orvel_set_result_int(i, static_cast<int64_t>(u));
  return ORVEL_OK;
}

// setb target source ?length? ?-value?
static ReturnCode orvelCommandSetb(Interp* i, int argc, char** argv, void*) {
  const char* cmd = argv[0];
  // Without a length word, 4 bytes are the limit.
  int32_t length = 4;
  if (argc > 3) {
    length = read_int32_decimal(argv[3]);
    if (length < 1) length = 1;
  }
  bool literal = false;
  // The -value flag is recognised in any word from the fourth on. The fourth word is also parsed
  // as the length.
  for (int k = 3; k < argc; k++)
    if (orvel_iequals(argv[k], "-value")) literal = true;
  // A missing target is created empty and marked as a pointer, so setb can introduce a new pointer
  // variable.
  Var* t = orvelGetVar(i, argv[1], -1);
  if (!t) {
    set_var(i, argv[1], "");
    t = orvelGetVar(i, argv[1], -1);
    if (!t) {
      orvelReport(i, "%s: Can't create new pointer variable '%s'\n", cmd, argv[1]);
      return ORVEL_ERROR;
    }
    t->is_pointer = 1;
  }
  if (t->is_constant) {
    orvelReport(i, "%s: Can't set value to const '%s'\n", cmd, argv[1]);
    return ORVEL_ERROR;
  }
  std::shared_ptr<Var> source;
  // Unless -value is given, the source word names a variable, followed through links. When no such
  // variable exists, the word itself becomes literal text.
  if (!literal) source = shared_target(i, argv[2]);
  if (!source) literal = true;
  const std::string text = source ? source->value() : std::string(argv[2]);
  // This check runs after the source is resolved. A target created above always passes it, because
  // it was just marked as a pointer.
  if (!t->is_pointer) {
    orvelReport(i, "%s: Lvalue argument '%s' is not a pointer or member\n", cmd, argv[1]);
    return ORVEL_ERROR;
  }
  const bool member = t->type == VT_FIELD;
  int64_t number = 0;
  const bool is_number = read_integer_literal(text.c_str(), number);
  size_t n = static_cast<size_t>(length);
  // n is the length, cut to the number's natural width, then to the member's size, then to 8.
  // Example: length 4 with value 300 stores 2 bytes.
  if (is_number) n = std::min(n, natural_width(number));
  if (member) n = std::min(n, static_cast<size_t>(std::max(t->size, 0)));
  n = std::min<size_t>(n, 8);
  // Lengths 1, 2 and 4 store that many bytes; any other stores its own number of
  // bytes (at most 8), so no store reaches past what the length names.
  AddressSpace& space = AddressSpace::get();
  std::string bytes;
  uint64_t at = 0;
  // In variable mode the bytes go into the source variable's own text storage. The target is then
  // made to point there. A source whose value is not an integer leaves bytes empty and ends in the
  // error below.
  if (!literal) {
    at = space.text_address(source);
    if (is_number && n > 0) bytes = low_bytes(number, n);
  } else {
    // In literal mode the target's value is the address written to. A non-positive value leaves at
    // 0, which fails below.
    const int64_t a = read_address(t->value().c_str());
    at = a > 0 ? static_cast<uint64_t>(a) : 0;
    // A member given text instead of an integer gets the text's first bytes, cut to the member's
    // size.
    if (is_number && n > 0 && (n == 1 || n == 2 || n == 4 || static_cast<int64_t>(n) <= t->size)) {
      bytes = low_bytes(number, n);
    } else if (!is_number && member && t->size > 0 && !text.empty()) {
      orvel_print(format_text("Assign byte sequence to struct member '%s' length '%i'\n", argv[1], t->size));
      bytes = text.substr(0, static_cast<size_t>(t->size));
    }
  }
  // On failure the result is set to "0" as well as an error being reported.
  if (bytes.empty() || at == 0) {
    orvelReport(i, "%s: Failed to dereference address '%s' (%s) for var '%s'\n", cmd, argv[2], text.c_str(), argv[1]);
    orvel_set_result(i, "0");
    return ORVEL_ERROR;
  }
  if (!space.write(at, bytes.data(), bytes.size())) {
    orvel_set_result(i, "0");
    return report_bad_access(i, cmd, at);
  }
  if (!literal) {
    const int size = t->size;  // a member keeps its byte size
    // The target's value becomes the decimal address of the source's text, so a later ofaddressb
    // on the target reads the bytes just stored. Writing the value would otherwise change a
    // member's byte size, so the size is put back afterwards.
    orvel_var_write(i, t, std::to_string(at));
    if (member) t->size = size;
  }
  // The result is the text that was stored from, not the number of bytes written.
  orvel_set_result(i, text);
  return ORVEL_OK;
}

// memset target char count
static ReturnCode memset_command(Interp* i, char** argv) {
  // count must be at least 1, whichever form the target takes.
  const int32_t count = read_int32_decimal(argv[3]);
  if (count <= 0) {
    orvelReport(i, "%s: %s argument(s)\n", argv[0], "Invalid");
    return ORVEL_ERROR;
  }
  // Only the first character of the word is used; an empty word gives the NUL byte.
  const char c = argv[2][0];
  Var* v = orvelGetVar(i, argv[1], -1);
  // An auto variable with a non-empty value is filled in place, never past its own length.
  // Example: value "hello" with count 10 changes 5 bytes, and the result is 5.
  if (v && v->type == VT_AUTO && !v->value().empty()) {
    if (v->is_constant) {
      orvelReport(i, "%s: Can't change const '%s'\n", argv[0], argv[1]);
      return ORVEL_ERROR;
    }
    const size_t n = std::min(static_cast<size_t>(count), v->value().size());
    orvel_var_edit(v, [&](std::string& s) { std::memset(s.data(), c, n); });
    // The edit is written through after it is made, and the result counts the bytes changed.
    orvel_var_write_through(i, v);
    orvel_set_result_int(i, static_cast<int64_t>(n));
    return ORVEL_OK;
  }
  // Otherwise the first word, even a variable's name, is parsed as an address.
  const int64_t at = read_address(argv[1]);
  if (at <= 0) {
    orvelReport(i, "%s: %s argument(s)\n", argv[0], "Invalid");
    return ORVEL_ERROR;
  }
  if (!AddressSpace::get().fill(static_cast<uint64_t>(at), static_cast<unsigned char>(c), static_cast<size_t>(count)))
    return report_bad_access(i, argv[0], static_cast<uint64_t>(at));
  orvel_set_result_int(i, count);
  return ORVEL_OK;
}

// memcpy dest src count ?-t?
static ReturnCode memcpy_command(Interp* i, int argc, char** argv) {
  const int64_t dest = read_address(argv[1]);
  const int64_t src = read_address(argv[2]);
  const int32_t count = read_int32_decimal(argv[3]);
  // The flag is matched with case, and only as the fifth word.
  const bool terminate = argc > 4 && std::strcmp(argv[4], "-t") == 0;
  // With -t, one of the count bytes is the terminator, so count must be at least 2. Example: count
  // 5 reads 4 bytes and writes those 4 plus a NUL.
  if (dest == 0 || src == 0 || (terminate ? count <= 1 : count <= 0)) {
    orvelReport(i, "%s: Error in arguments\n", argv[0]);
    return ORVEL_ERROR;
  }
  AddressSpace& space = AddressSpace::get();
  const size_t n = static_cast<size_t>(count);
  std::string bytes;
  // The source is read in full before anything is written, so overlapping ranges receive the
  // original bytes.
  if (src < 0 || !space.read(static_cast<uint64_t>(src), terminate ? n - 1 : n, bytes))
    return report_bad_access(i, argv[0], static_cast<uint64_t>(src));
  if (terminate) bytes.push_back('\0');
  if (dest < 0 || !space.write(static_cast<uint64_t>(dest), bytes.data(), bytes.size()))
    return report_bad_access(i, argv[0], static_cast<uint64_t>(dest));
  // The result is count, which includes the terminator when -t is given.
  orvel_set_result_int(i, count);
  return ORVEL_OK;
}

// free address-or-name
static ReturnCode free_command(Interp* i, char** argv) {
  Var* v = orvelGetVar(i, argv[1], -1);
  // An auto, non-constant variable supplies the address to free from its value. Any other name,
  // constants included, is parsed as an address itself.
  const bool by_var = v && v->type == VT_AUTO && !v->is_constant;
  const int64_t at = read_address(by_var ? v->value().c_str() : argv[1]);
  // A zero or negative address and a failed release of a heap block all end in the same error,
  // with result "0".
  if (at > 0 && AddressSpace::get().release(static_cast<uint64_t>(at), BlockKind::Heap)) {
    // After a successful free, the variable is reset to "0".
    if (by_var) orvel_var_write(i, v, "0");
    orvel_set_result(i, "1");
    return ORVEL_OK;
  }
  orvelReport(i, "free: Bad argument\n");
  orvel_set_result(i, "0");
  return ORVEL_ERROR;
}

// malloc size
static ReturnCode malloc_command(Interp* i, char** argv) {
  const int32_t size = read_int32_decimal(argv[1]);
  if (size <= 0) {
    orvelReport(i, "%s: %s argument '%s'\n", argv[0], "Invalid", argv[1]);
    return ORVEL_ERROR;
  }
  // One byte more than the requested size is reserved. Example: malloc 10 allocates 11 bytes, and
  // the result is the block's address.
  const uint32_t at = AddressSpace::get().allocate(BlockKind::Heap, static_cast<size_t>(size) + 1);
  if (at == 0) {
    orvelReport(i, "%s: Can't allocate %s byte(s)\n", argv[0], argv[1]);
    return ORVEL_ERROR;
  }
  orvel_set_result_int(i, at);
  return ORVEL_OK;
}

// malloc size / free address-or-name / memcpy dest src count ?-t? / memset target char count
static ReturnCode orvelCommandMemory(Interp* i, int argc, char** argv, void*) {
  // One handler serves four command words. It chooses by argv[0] and checks each command's word
  // count here: memset exactly 4, memcpy at least 4, free exactly 2, malloc at least 2.
  const std::string_view cmd(argv[0]);
  if (argc == 4 && cmd == "memset") return memset_command(i, argv);
  if (argc >= 4 && cmd == "memcpy") return memcpy_command(i, argc, argv);
  if (argc == 2 && cmd == "free") return free_command(i, argv);
  if (argc >= 2 && cmd == "malloc") return malloc_command(i, argv);
  orvelReport(i, "%s: %s argument(s)\n", argv[0], "Invalid");
  return ORVEL_ERROR;
}

// dumpmem address ?count?
static ReturnCode orvelCommandDumpMem(Interp* i, int argc, char** argv, void*) {
  // The count defaults to 1 and a negative count is taken as positive. A negative address is shown
  // from 0.
  int64_t count = argc > 2 ? read_int32_decimal(argv[2]) : 1;
  if (count < 0) count = -count;
  int64_t address = read_address(argv[1]);
  if (address < 0) address = 0;
  // Whole rows of 8 bytes are shown, so the rows' bytes must all be readable.
  const size_t rows = static_cast<size_t>((count + 7) / 8);
  std::string bytes;
  if (rows > 0 && !AddressSpace::get().read(static_cast<uint64_t>(address), rows * 8, bytes)) {
    orvelReport(i, "\n%s: Invalid memory access at %s\n", argv[0], argv[1]);
    return ORVEL_ERROR;
  }
  // The displayed addresses are cut to 32 bits.
  const uint32_t base = static_cast<uint32_t>(address);
  std::string out = "--------------------------------\n";
  out += format_text("--- Memory Dump at @0x%x ---\n", base);
  out += "--------------------------------\n";
  out += "Address  0  1  2  3  4  5  6  7\n";
  out += format_text("%x\t", base);
  for (size_t r = 0; r < rows; r++) {
    if (r > 0) out += format_text("\n%x\t", static_cast<uint32_t>(base + r * 8));
    for (size_t k = 0; k < 8; k++) out += format_text("%2.2x ", static_cast<unsigned char>(bytes[r * 8 + k]));
    out += "  ";
    // Rows are printed without a trailing line break, and the next row starts with its own
    // newline.
    for (size_t k = 0; k < 8; k++) out += shown_char(static_cast<unsigned char>(bytes[r * 8 + k]), true);
  }
  orvel_print(out);
  return ORVEL_OK;
}

// Writes dump output, with CR LF line ends when asked.
static void dump_print(const std::string& text, bool crlf) {
  if (!crlf) {
    orvel_print(text);
    return;
  }
  std::string out;
  for (char c : text) {
    // A CR is put before each LF.
    if (c == '\n') out += '\r';
    out += c;
  }
  orvel_print(out);
}

// The hex dump of a variable's data, 16 bytes a row; a key press stops it after the
// current row.
static void dump_bytes(const std::string& data, uint32_t base, bool crlf) {
  dump_print("\n Address    0  1  2  3  4  5  6  7    8  9  A  B  C  D  E  F  ASCII\n", crlf);
  dump_print(" --------  -----------------------   -----------------------  ----------------\n", crlf);
  // A short last row is still started, and its missing bytes are padded below.
  for (size_t off = 0; off < data.size(); off += 16) {
    std::string row = format_text(" %8.8x  ", static_cast<uint32_t>(base + off));
    for (size_t k = 0; k < 16; k++) {
      // An extra "- " after the eighth byte splits the row into two groups of eight.
      if (k == 8) row += "- ";
      // Missing bytes in the last row become three spaces each, so the separator and the character
      // column stay in the same places.
      row += off + k < data.size() ? format_text("%2.2X ", static_cast<unsigned char>(data[off + k])) : "   ";
    }
    row += ' ';
    dump_print(row, crlf);
    for (size_t k = 0; k < 16 && off + k < data.size(); k++) {
      const unsigned char c = static_cast<unsigned char>(data[off + k]);
      // A NUL byte is printed as a dot under console attribute 12, and attribute 7 is set again
      // right after. These prints bypass dump_print but carry no line break.
      if (c == 0) {
        plat::console_set_attr(12);
        orvel_print(".");
        plat::console_set_attr(7);
        continue;
      }
      orvel_print(std::string(1, shown_char(c, false)));
    }
    dump_print("\n", crlf);
    // A non-negative value from the key poll ends the dump after the row just printed.
    if (plat::poll_terminal_key() >= 0) break;
  }
}

// The chain of links from v to the variable it finally stands for.
static void dump_parents(const std::shared_ptr<Var>& v, bool crlf) {
  AddressSpace& space = AddressSpace::get();
  // A variable that is not a link gets one line and no table.
  if (!v->is_link) {
    dump_print(format_text("\n * Var %i::'%s' has no parents\n", v->level, v->name.c_str()), crlf);
    return;
  }
  const uint32_t record = space.record_address(v);
  dump_print(format_text("\n \xDA Parents of %i::'%s' (0x%x / %" PRIu32 "):\n", v->level, v->name.c_str(), record, record),
             crlf);
  dump_print(format_text(" \xC3 Value: '%-.65s'\n", v->value().c_str()), crlf);
  dump_print(" \xB3 \n", crlf);
  dump_print(" \xB3 Lvl::Variable Name           This       -> Parent      Type    Const\n", crlf);
  dump_print(" \xB3 " + std::string(68, '-') + "\n", crlf);
  std::vector<std::shared_ptr<Var>> chain{v};
  // Each step takes the link's parent through a weak pointer. The walk stops at a non-link, at a
  // parent that no longer exists, or at 1000 entries.
  while (chain.back()->is_link && chain.size() < 1000) {
    auto t = chain.back()->parent.lock();
    if (!t) break;
    chain.push_back(t);
  }
  for (size_t k = 0; k < chain.size(); k++) {
    const auto& c = chain[k];
    // The last entry in the chain shows 0 as its parent.
    const uint32_t parent = k + 1 < chain.size() ? space.record_address(chain[k + 1]) : 0;
    dump_print(format_text(" \xC3 %3i::%-20.20s\t0x%8.8x -> 0x%8.8x  %-.10s   %s\n", c->level, c->name.c_str(),
                   space.record_address(c), parent, orvel_vartype_name(c->type), c->is_constant ? "True" : "False"),
               crlf);
    dump_print(format_text(" %c   Value: '%-.65s'\n", k + 1 < chain.size() ? '\xC3' : '\xC0', c->value().c_str()), crlf);
  }
  dump_print("\n", crlf);
}

// dump ?name? ?-echo? ?-crlf?
static ReturnCode orvelCommandDump(Interp* i, int argc, char** argv, void*) {
  bool echo = false, crlf = false;
  const char* name = nullptr;
  // Options may stand anywhere. Only the first other word is taken as the name, and later ones are
  // ignored. -echo is matched without case and -crlf with case.
  for (int k = 1; k < argc; k++) {
    if (argv[k][0] == '-') {
      if (orvel_iequals(argv[k], "-echo")) echo = true;
      if (std::strcmp(argv[k], "-crlf") == 0) crlf = true;
    } else if (!name) {
      name = argv[k];
    }
  }
  // Without a name, the loaded script is shown as a listing, or with -echo returned as the result
  // instead.
  if (!name) {
    const std::string* program = loaded_program_text();
    if (!program) {
      orvel_print("No script loaded\n");
      return ORVEL_ERROR;
    }
    if (echo) {
      orvel_set_result(i, *program);
      return ORVEL_OK;
    }
    std::vector<std::string> lines;
    size_t from = 0;
    // The text is split at each LF. A last line without a line break is kept by the check below.
    for (size_t nl; (nl = program->find('\n', from)) != std::string::npos; from = nl + 1)
      lines.push_back(program->substr(from, nl - from));
    if (from < program->size()) lines.push_back(program->substr(from));
    std::vector<const char*> ptrs;
    // The pointers stay valid only while lines lives, which lasts until the listing returns.
    for (const std::string& l : lines) ptrs.push_back(l.c_str());
    show_script_listing(i, ptrs.data(), static_cast<int>(ptrs.size()), false, true);
    return ORVEL_OK;
  }
  auto v = orvel_get_var_shared(i, name, -1);
  if (!v) {
    orvelReport(i, "%s: Variable '%-.60s' not found\n", argv[0], name);
    return ORVEL_ERROR;
  }
  AddressSpace& space = AddressSpace::get();
  const bool is_struct = v->type == VT_STRUCT;
  auto data_var = shared_target(i, name);
  uint32_t data_at = 0;
  std::string data;
  // A struct's data is size bytes read from its block. Every other kind shows its value text, at
  // the text address of the variable the name finally stands for.
  if (is_struct) {
    const int64_t a = read_address(v->value().c_str());
    // Only block addresses from 1 to UINT32_MAX are used; any other gives 0 and the error below.
    data_at = a > 0 && a <= static_cast<int64_t>(UINT32_MAX) ? static_cast<uint32_t>(a) : 0;
    if (data_at != 0 && v->size > 0 && !space.read(data_at, static_cast<size_t>(v->size), data))
      return report_bad_access(i, argv[0], data_at);
  } else {
    data_at = space.text_address(data_var);
    data = v->value();
  }
  if (data_at == 0) {
    orvelReport(i, "%s: Struct '%-.60s' has NULL %saddress\n", argv[0], name, is_struct ? "block-" : "");
    return ORVEL_ERROR;
  }
  const char* kind = v->type == VT_ARRAY    ? "array"
                     : is_struct            ? "struct"
                     : v->type == VT_STACK  ? "stack"
                     : v->is_pointer        ? "pvar"
                                            : "var";
  const uint32_t record = space.record_address(v);
  std::string head = format_text("\n %s'%s' level %i (0x%x) data @%" PRIu32 " (0x%x)\n", kind, name, v->level, record,
                         data_at, data_at);
  head += format_text(" \xB3\t%i byte(s)", static_cast<int>(data.size()));
  if (is_struct) {
    const StructLayout* layout = struct_layout(v.get());
    std::vector<std::shared_ptr<Var>> members;
    if (layout)
      for (const auto& w : layout->members)
        if (auto m = w.lock()) members.push_back(m);
    // The member count shows -1 when the struct has no member list.
    head += format_text(", %i member(s)\n", layout ? static_cast<int>(members.size()) : -1);
    for (size_t k = 0; k < members.size(); k++) {
      const auto& m = members[k];
      // Each member's value is the decimal address of its field in the block.
      const uint32_t at = static_cast<uint32_t>(read_address(m->value().c_str()));
      head += format_text(" %c %i:'->%s'\t=> %" PRIu32 " (0x%x) %i byte(s)\n", k + 1 < members.size() ? '\xC3' : '\xC0',
                  static_cast<int>(k + 1), m->name.c_str(), at, at, m->size);
    }
  } else if (v->type == VT_DICTIONARY) {
    head += " (Dictionary data not shown. Use: dict walk dictname)\n";
  } else if (v->type == VT_ARRAY) {
    head += " (Array data not shown. Use: array walk arrayname)\n";
  } else if (v->type == VT_STACK && v->stack && v->stack->count() > 0) {
    head += format_text("%i size, %i item(s)\n", v->stack->capacity(), v->stack->count());
  } else {
    head += "\n";
  }
  dump_print(head, crlf);
  dump_bytes(data, data_at, crlf);
  dump_parents(v, crlf);
  return ORVEL_OK;
}

// Each row gives a command word and its handler. strptr shares addressofb's handler, and malloc,
// free, memcpy and memset share the one that chooses by argv[0].
constexpr CommandSpec kMemoryCommands[] = {
    {"addressof", orvelCommandAddressOf, 2, 2},
    {"addressofb", orvelCommandAddressOfb, 2, 2},
    {"strptr", orvelCommandAddressOfb, 2, 2},
    {"ofaddress", orvelCommandOfAddress, 2},
    {"ofaddressb", orvelCommandOfAddressB, 2},
    {"setb", orvelCommandSetb, 3},
    {"malloc", orvelCommandMemory, 2},
    {"free", orvelCommandMemory, 2},
    {"memcpy", orvelCommandMemory, 2},
    {"memset", orvelCommandMemory, 2},
    {"dumpmem", orvelCommandDumpMem, 2},
    {"dump", orvelCommandDump},
};

// All rows of the table are registered in one call.
void register_memory_commands(Interp* i) { orvel_register_table(i, kMemoryCommands, std::size(kMemoryCommands)); }
