// Structs: the struct command and its subcommands, the member operators ->, =>,
// =>>, the copy command new, and the text operators @> and <=>.
#include <cinttypes>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/interp.hpp"
#include "core/output.hpp"
#include "core/settings.hpp"
#include "core/subcommand.hpp"
#include "lang/list_model.hpp"
#include "lang/number.hpp"
#include "support/text_format.hpp"
#include "values/address_space.hpp"

namespace {

// The longest member name kept.
constexpr size_t kMaxMemberName = 256;


// The three creation messages are printed, not reported, and only while verbose.
void verbose_print(const std::string& text) {
  // Nothing is printed unless verbose is set in the settings.
  if (orvel_settings.verbose) orvel_print(text);
}

// A name is global when it starts with "::".
bool has_global_prefix(std::string_view n) { return n.size() >= 2 && n[0] == ':' && n[1] == ':'; }

// The frame a name designates: the global one for "::name", else the current one.
CallFrame* frame_of(Interp* i, std::string_view& name) {
  // The "::" prefix is removed from the caller's view of the name, so afterwards the name can be
  // looked up in the frame that was returned.
  if (has_global_prefix(name)) {
    name.remove_prefix(2);
    return i->global.get();
  }
  return i->frame;
}

std::string trim_blanks(std::string_view s) {
  // Only spaces and tabs are trimmed. A text made only of them becomes empty.
  size_t b = s.find_first_not_of(" \t");
  if (b == std::string_view::npos) return {};
  size_t e = s.find_last_not_of(" \t");
  return std::string(s.substr(b, e - b + 1));
}

// The separator of a field text: its first space, else its first tab.
size_t field_separator(std::string_view field) {
  // A space wins even when a tab comes first. Example: in "a\tb c" the separator is the space, so
  // the name is "a\tb".
  size_t sep = field.find(' ');
  return sep != std::string_view::npos ? sep : field.find('\t');
}

// The member records of a struct, in field order, that still exist.
std::vector<std::shared_ptr<Var>> members_of(const StructLayout* layout) {
  std::vector<std::shared_ptr<Var>> out;
  if (!layout) return out;
  // Weak entries whose member no longer exists are skipped, so the result may be shorter than the
  // field list.
  for (const auto& w : layout->members)
    if (auto m = w.lock()) out.push_back(std::move(m));
  return out;
}

// A struct usable by the member operators: with a value, a size of at least 1 and
// a member list.
StructLayout* usable_struct(Var* s) {
  StructLayout* layout = struct_layout(s);
  // A layout is returned only for a struct with a non-empty value and a size of at least 1.
  return layout && !s->value().empty() && s->size >= 1 ? layout : nullptr;
}

using SubcommandFn = ReturnCode (*)(Interp*, int, char**);

}  // namespace

// Removes the variable record `name` of frame f when it is auto, struct or field:
// 1 removed, 0 not.
static int var_release(CallFrame* f, std::string_view name) {
  auto v = f->find(name);
  // A variable of any other type is left alone and 0 is returned.
  if (!v || (v->type != VT_AUTO && v->type != VT_STRUCT && v->type != VT_FIELD)) return 0;
  f->remove(v.get());
  return 1;
}

// Releases a struct: its members, its block and the struct variable. 0 when done.
static int struct_release(Interp* i, const char* name, bool complain) {
  std::string_view n(name);
  // n is the name without "::", in the frame it designates. Members and the struct itself are
  // removed from that frame.
  CallFrame* f = frame_of(i, n);
  auto v = orvel_get_var_shared(i, name, -1);
  // A missing name counts as failure only when complaining.
  if (!v) return complain ? 1 : 0;
  if (v->is_link) {  // only the link goes; the struct it stands for stays
    f->remove(v.get());
    return 0;
  }
  StructLayout* layout = struct_layout(v.get());
  if (!layout) {
    if (!complain) return 0;
    orvelReport(i, "%s: '%s' not found\n", "struct unset", name);
    return 1;
  }
  // Members are removed one at a time. The first one that cannot be removed stops the release,
  // with the block and the struct variable still in place.
  for (const auto& m : members_of(layout)) {
    if (m->name.empty()) continue;
    if (var_release(f, m->name) == 0) {
      if (complain) orvelReport(i, "Failed to release struct member '%s'\n", m->name.c_str());
      return 1;
    }
  }
  // The block is released and the member list emptied before the struct variable is cleared and
  // removed.
  layout->release_block();
  layout->members.clear();
  orvel_var_assign(v.get(), "");
  v->list.reset();
  if (var_release(f, n) == 0) {
    orvelReport(i, "%s: Failed to delete '%s'\n", "struct unset", name);
    return 1;
  }
  return 0;
}

// Makes the struct `name` with a zero-filled block of `size` bytes and one member
// per field text ("name size"); the block's address, or 0.
static uint32_t struct_create(Interp* i, const std::string& name, int64_t size, const std::vector<std::string>& fields) {
  // A size below 1 or an empty field list gives 0 before anything is allocated.
  if (size < 1 || fields.empty()) return 0;
  AddressSpace& space = AddressSpace::get();
  const uint32_t block = space.allocate(BlockKind::Struct, static_cast<size_t>(size));
  if (block == 0) return 0;
  // The struct variable's value is the block's address in decimal. If it cannot be set, the block
  // is released again.
  if (set_var(i, name.c_str(), std::to_string(block).c_str()) != 0) {
    orvelReport(i, "struct: Failed to create root struct var '%s'\n", name.c_str());
    space.release(block, BlockKind::Struct);
    return 0;
  }
  auto s = orvel_get_var_shared(i, name, -1);
  auto layout = std::make_shared<StructLayout>();
  layout->block = block;
  s->type = VT_STRUCT;
  s->size = static_cast<int>(size);
  s->list = layout;
  // Members are laid out back to back. Example: block 1000 with fields "a 4" and "b 2" puts a at
  // 1000 and b at 1004.
  uint32_t at = block;
  for (const std::string& field : fields) {
    const size_t sep = field_separator(field);
    // A field text without a space or tab is skipped, and its size is not added.
    if (sep == std::string::npos) continue;
    const int32_t member_size = read_int32_decimal(field.c_str() + sep + 1);
    const std::string fname = field.substr(0, sep);
    // Each member is the variable "name.field", and its value is the decimal address of its field.
    const std::string mname = name + "." + fname;
    if (orvelGetVar(i, mname.c_str(), -1)) {
      orvelReport(i, "struct create: Member variable '%s' already exists\n", fname.c_str());
      return 0;
    }
    if (set_var(i, mname.c_str(), std::to_string(at).c_str()) != 0) {
      orvelReport(i, "struct: Failed to create member variable '%s->%s'\n", name.c_str(), fname.c_str());
      // When a member cannot be created, the struct made so far is released quietly.
      struct_release(i, name.c_str(), false);
      return 0;
    }
    auto m = orvel_get_var_shared(i, mname, -1);
    m->size = member_size;
    m->is_pointer = 1;
    m->type = VT_FIELD;
    layout->members.push_back(m);
    at += static_cast<uint32_t>(member_size);
  }
  return block;
}

// The field texts of a struct's field list: each line (or brace group) of an even
// number of at least 4 words gives one field per pair, any other line is a field.
static std::vector<std::string> split_fields(std::string_view list) {
  while (!list.empty() && std::strchr(" \t\r\n", list.front())) list.remove_prefix(1);
  std::vector<std::string> fields;
  // Leading blanks and line breaks are removed first, so the list does not start with an empty
  // field.
  for (const std::string& line : line_split(list)) {
    std::vector<std::string> words;
    size_t k = 0;
    while (k < line.size()) {
      while (k < line.size() && (line[k] == ' ' || line[k] == '\t')) k++;
      size_t e = k;
      while (e < line.size() && line[e] != ' ' && line[e] != '\t') e++;
      if (e > k) words.push_back(line.substr(k, e - k));
      k = e;
    }
    // Example: "a 4 b 2" gives "a 4" and "b 2". Both "a 4" and "a 4 b" are kept whole as one field
    // each and checked by the caller.
    if (words.size() >= 4 && words.size() % 2 == 0) {
      for (size_t w = 0; w < words.size(); w += 2) fields.push_back(words[w] + " " + words[w + 1]);
    } else {
      fields.push_back(line);
    }
  }
  return fields;
}

// struct create name ?size? fields  /  struct name ?size? fields
static ReturnCode struct_creation(Interp* i, int argc, char** argv) {
  // "create" is matched without regard to letter case.
  const bool create = orvel_iequals(argv[1], "create");
  if (create && argc < 4) return orvelArityError(i, argc, argv);
  const std::string name = create ? argv[2] : argv[1];
  // A size word exists only with exactly 5 words after create, or 4 without it. The fields are
  // always the last word. Example: "struct create p 16 {x 4 y 4}" has size 16, while "struct p {x
  // 4}" has none, so 0.
  const char* size_word = create ? (argc == 5 ? argv[3] : nullptr) : (argc == 4 ? argv[2] : nullptr);
  const int64_t size = size_word ? read_int32_decimal(size_word) : 0;
  // An existing name fails, with a message only while verbose.
  if (orvelGetVar(i, name.c_str(), -1)) {
    verbose_print(format_text("%s: Variable '%s' already exists\n", "struct", name.c_str()));
    return ORVEL_ERROR;
  }
  std::vector<std::string> fields = split_fields(argv[argc - 1]);
  if (fields.empty()) {
    orvelReport(i, "struct: Failed to parse struct field(s)\n");
    return ORVEL_ERROR;
  }
  int64_t sum = 0;
  for (std::string& field : fields) {
    // A field holding a brace or a quote stops creation before anything is made.
    if (field.find_first_of("{}\"") != std::string::npos) {
      orvelReport(i, "struct create '%s': field '%s' contains illegal {, } or \"\n", name.c_str(), field.c_str());
      return ORVEL_ERROR;
    }
    field = trim_blanks(field);
    const size_t sep = field_separator(field);
    if (sep == std::string::npos) {
      orvelReport(i, "struct create '%s': field '%s' missing arg\n", name.c_str(), field.c_str());
      return ORVEL_ERROR;
    }
    // The member name is the trimmed text before the separator, cut to kMaxMemberName characters.
    const std::string member = trim_blanks(std::string_view(field).substr(0, std::min(sep, kMaxMemberName)));
    const int32_t member_size = read_int32_decimal(field.c_str() + sep + 1);
    if (member.empty() || member_size < 1) {
      orvelReport(i, "struct create: Syntax error in struct '%s' field => '%s'\n", name.c_str(), field.c_str());
      return ORVEL_ERROR;
    }
    sum += member_size;
  }
  // An explicit size below the fields' total fails. A larger one leaves zero bytes after the last
  // field.
  if (size > 0 && size < sum) {
    verbose_print(format_text("Combined struct fields '%" PRId64 "' exceed struct size '%" PRId64 "'\n", sum, size));
    return ORVEL_ERROR;
  }
  // Example: fields totalling 8 with no size word give an 8-byte block.
  const int64_t block_size = std::max(size, sum);
  if (block_size <= 0 || block_size > static_cast<int64_t>(AddressSpace::kMaxBlock)) {
    verbose_print(format_text("struct create '%s': Invalid struct size '%" PRId64 "'\n", name.c_str(), block_size));
    return ORVEL_ERROR;
  }
  const uint32_t block = struct_create(i, name, block_size, fields);
  // The result is the block address, or "0" when creation failed.
  orvel_set_result(i, std::to_string(block));
  return block != 0 ? ORVEL_OK : ORVEL_ERROR;
}

// -> member
static ReturnCode orvelCommandStructItem(Interp* i, int argc, char** argv, void*) {
  (void)argc;
  const char* word = argv[1];
  // The word must contain a dot, and the struct's name is the text before the first dot.
  const char* dot = std::strchr(word, '.');
  if (!dot) {
    orvelReport(i, "struct %s: Member field '%s' is invalid (Requires .)\n", argv[0], word);
    return ORVEL_ERROR;
  }
  const std::string sname(word, static_cast<size_t>(dot - word));
  Var* s = orvelGetVar(i, sname.c_str(), -1);
  StructLayout* layout = usable_struct(s);
  if (!layout) {
    orvelReport(i, "struct item: struct variable '%s' not found\n", word);
    return ORVEL_ERROR;
  }
  std::string_view key(word);
  // The key is the whole word after its last "::", which is compared with each member name after
  // its last ':'. Example: "::p.x" looks up struct "::p" and matches member "p.x".
  if (size_t p = key.rfind("::"); p != std::string_view::npos) key.remove_prefix(p + 2);
  for (const auto& m : members_of(layout)) {
    std::string_view mname(m->name);
    if (size_t p = mname.rfind(':'); p != std::string_view::npos) mname.remove_prefix(p + 1);
    if (mname != key) continue;
    const int64_t address = read_address(m->value().c_str());
    // A matching member with address 0 is passed over, and the search goes on.
    if (address == 0) continue;
    std::string text;
    // A member with a size below 1 gives an empty result.
    if (m->size < 1) {
      orvel_set_result(i, "");
      return ORVEL_OK;
    }
    // At most the member's size in bytes are read as text.
    if (!AddressSpace::get().read_text(static_cast<uint64_t>(address), static_cast<size_t>(m->size), text))
      return report_bad_access(i, argv[0], static_cast<uint64_t>(address));
    orvel_set_result(i, text);
    return ORVEL_OK;
  }
  orvelReport(i, "struct item: struct member '%s' not found\n", std::string(key).c_str());
  return ORVEL_ERROR;
}

// => member value ?length?
static ReturnCode orvelCommandStructPut(Interp* i, int argc, char** argv, void*) {
  const char* word = argv[1];
  const char* dot = std::strchr(word, '.');
  if (!dot) {
    orvelReport(i, "struct %s: Member field '%s' is invalid (Requires .)\n", argv[0], word);
    return ORVEL_ERROR;
  }
  // -1 stands for no length word. A given length must be at least 1.
  int32_t length = -1;
  if (argc >= 4) {
    length = read_int32_decimal(argv[3]);
    if (length < 1) {
      orvelReport(i, "struct %s: Invalid struct member length '%s'\n", argv[0], argv[3]);
      return ORVEL_ERROR;
    }
  }
  const std::string sname(word, static_cast<size_t>(dot - word));
  Var* s = orvelGetVar(i, sname.c_str(), -1);
  if (!s) {
    orvelReport(i, "struct put: Struct variable '%s' not found\n", sname.c_str());
    return ORVEL_ERROR;
  }
  StructLayout* layout = usable_struct(s);
  if (!layout) {
    orvelReport(i, "%s %s: Unexpected error\n", argv[0], word);
    return ORVEL_ERROR;
  }
  // The field is the text after the first dot. It is compared with each member name after its own
  // first dot, and members with an empty value are passed over.
  const std::string_view field(dot + 1);
  std::shared_ptr<Var> target;
  for (const auto& m : members_of(layout)) {
    const size_t mdot = m->name.find('.');
    if (mdot == std::string::npos || std::string_view(m->name).substr(mdot + 1) != field || m->value().empty())
      continue;
    target = m;
    break;
  }
  if (!target) {
    orvelReport(i, "struct put: Struct member '%s' not found\n", word);
    return ORVEL_ERROR;
  }
  const int64_t address = read_address(target->value().c_str());
  if (address == 0) {
    orvelReport(i, "struct put: Invalid address\n");
    return ORVEL_ERROR;
  }
  if (target->size <= 0) {
    orvelReport(i, "struct put: Field size %i <= 0\n", target->size);
    return ORVEL_ERROR;
  }
  // The member is cleared and the value's first bytes put in, in one write; no byte
  // beyond the value's own is taken.
  const size_t value_length = std::strlen(argv[2]);
  // Example: a member of size 8, the value "hello" and length 3 store "hel" followed by five zero
  // bytes.
  size_t n = length < 0 ? value_length : std::min(static_cast<size_t>(length), value_length);
  n = std::min(n, static_cast<size_t>(target->size));
  std::string bytes(static_cast<size_t>(target->size), '\0');
  std::memcpy(bytes.data(), argv[2], n);
  if (!AddressSpace::get().write(static_cast<uint64_t>(address), bytes.data(), bytes.size()))
    return report_bad_access(i, argv[0], static_cast<uint64_t>(address));
  // The result is the member's address.
  orvel_set_result_int(i, address);
  return ORVEL_OK;
}

// =>> member ?arg ...?
static ReturnCode orvelCommandStructDereference(Interp* i, int argc, char** argv, void*) {
  // The member's text is read as with -> and then run as a script.
  ReturnCode rc = orvelCommandStructItem(i, argc, argv, nullptr);
  if (rc != ORVEL_OK) return rc;
  std::string script = orvel_result(i);
  // An empty member text ends with OK and an empty result.
  if (script.empty()) return ORVEL_OK;
  // Each further word is added in braces. Example: member text "puts" with word hi runs "puts
  // {hi}".
  for (int k = 2; k < argc; k++) script.append(" {").append(argv[k]).append("}");
  return orvel_eval(i, script);
}

// @> text
static ReturnCode orvelCommandSubstEval(Interp* i, int argc, char** argv, void*) {
  (void)argc;
  std::string w0 = "subst", w1 = "-novariables", w2 = argv[1];
  char* words[] = {w0.data(), w1.data(), w2.data(), nullptr};
  ReturnCode rc = ORVEL_OK;
  // The subst command is looked up by name. A false return means there is no such command.
  if (!orvel_invoke_named(i, "subst", 3, words, rc)) {
    orvelReport(i, "%s: Unknown command '%s'\n", argv[0], "subst");
    return ORVEL_ERROR;
  }
  if (rc != ORVEL_OK) return rc;
  std::string script = orvel_result(i);
  // An empty substitution is replaced by "{}" before it is set as the result and evaluated.
  if (script.empty()) script = "{}";
  orvel_set_result(i, script);
  return orvel_eval(i, script);
}

// <=> text1 text2
static ReturnCode orvelCommandCompareBytes(Interp* i, int argc, char** argv, void*) {
  (void)argc;
  const int c = std::strcmp(argv[1], argv[2]);  // compares unsigned characters
  // The sign is reduced to -1, 0 or 1. Example: "a" <=> "b" gives -1.
  orvel_set_result_int(i, c < 0 ? -1 : c > 0 ? 1 : 0);
  return ORVEL_OK;
}

// new source newname
static ReturnCode orvelCommandNew(Interp* i, int argc, char** argv, void*) {
  (void)argc;
  // The new name must be free, whether it is held by a constant or a variable.
  if (Var* existing = orvelGetVar(i, argv[2], -1)) {
    orvelReport(i, existing->is_constant ? "%s: Constant '%s' already exists\n" : "%s: Variable '%s' already exists\n",
                argv[0], argv[2]);
    return ORVEL_ERROR;
  }
  Var* source = orvelGetVar(i, argv[1], -1);
  // A missing source, or one that is not a struct, fails without a message.
  if (!source || source->type != VT_STRUCT) return ORVEL_ERROR;
  StructLayout* layout = struct_layout(source);
  if (!layout) {
    orvelReport(i, "%s: %s source struct\n", argv[0], "Invalid");
    return ORVEL_ERROR;
  }
  std::string_view source_name(argv[1]);
  if (has_global_prefix(source_name)) source_name.remove_prefix(2);
  std::vector<std::string> fields;
  int64_t sum = 0;
  for (const auto& m : members_of(layout)) {
    std::string_view fname(m->name);
    if (size_t p = fname.find("::"); p != std::string_view::npos) fname.remove_prefix(p + 2);
    // Member names such as "p.x" or "::p.x" lose the source name and the dot, leaving the field
    // "x" with its size.
    if (fname.substr(0, source_name.size()) == source_name) fname.remove_prefix(source_name.size());
    if (!fname.empty() && fname.front() == '.') fname.remove_prefix(1);
    fields.push_back(std::string(fname) + " " + std::to_string(m->size));
    sum += m->size;
  }
  // The new block's size is the sum of the member sizes, and the block is zero-filled, so only the
  // layout is copied, not the data.
  return struct_create(i, argv[2], sum, fields) != 0 ? ORVEL_OK : ORVEL_ERROR;
}

// ---- struct subcommands (the subcommand word stands first in argv) ----

// struct unset name ?-nocomplain? ?-const?
static ReturnCode struct_unset(Interp* i, int argc, char** argv) {
  bool complain = true;
  // Either flag stops the error reports of struct_release.
  for (int k = 3; k < argc; k++)
    if (std::strcmp(argv[k], "-nocomplain") == 0 || std::strcmp(argv[k], "-const") == 0) complain = false;
  return struct_release(i, argv[2], complain) == 0 ? ORVEL_OK : ORVEL_ERROR;
}

// struct size name
static ReturnCode struct_size(Interp* i, int, char** argv) {
  Var* v = orvelGetVar(i, argv[2], -1);
  if (!v) {
    orvelReport(i, "%s: '%s' not found\n", "struct size", argv[2]);
    return ORVEL_ERROR;
  }
  // The size is printed as an unsigned 32-bit number.
  orvel_set_result(i, std::to_string(static_cast<uint32_t>(v->size)));
  return ORVEL_OK;
}

// struct elements name ?-size? ?-value?
static ReturnCode struct_elements(Interp* i, int argc, char** argv) {
  const char* sub = argv[1];
  Var* v = orvelGetVar(i, argv[2], -1);
  StructLayout* layout = struct_layout(v);
  // The variable must have a member list and a non-zero data address.
  if (!layout || read_address(v->value().c_str()) == 0) {
    orvelReport(i, "%s: Struct '%s' not found or not a struct\n", sub, argv[2]);
    return ORVEL_ERROR;
  }
  // Only the fourth word is checked for -size or -value.
  const bool sizes = argc > 3 && orvel_iequals(argv[3], "-size");
  const bool values = argc > 3 && orvel_iequals(argv[3], "-value");
  const auto members = members_of(layout);
  // A struct with no live members fails without a message.
  if (members.empty()) return ORVEL_ERROR;
  std::string out;
  for (const auto& m : members) {
    if (sizes)
      out += std::to_string(m->size);
    else if (values)
      out += m->value();
    else
      out += m->name;
    // Every entry, the last one included, is followed by a space.
    out += ' ';
  }
  orvel_set_result(i, out);
  return ORVEL_OK;
}

// Runs the command `name` with the words from the subcommand on.
static ReturnCode run_as(Interp* i, const char* name, int argc, char** argv) {
  ReturnCode rc = ORVEL_OK;
  // The words are shifted by one, so the subcommand word as typed becomes the command's argv[0].
  // Example: "struct dump x" runs dump with the words "dump x".
  if (!orvel_invoke_named(i, name, argc - 1, argv + 1, rc)) {
    orvelReport(i, "struct: Unknown command '%s'\n", name);
    return ORVEL_ERROR;
  }
  return rc;
}

// struct ofaddressb ...
static ReturnCode struct_ofaddressb(Interp* i, int argc, char** argv) { return run_as(i, "ofaddressb", argc, argv); }

// struct dump ...
static ReturnCode struct_dump(Interp* i, int argc, char** argv) { return run_as(i, "dump", argc, argv); }

// struct set member ?value? ?length?
static ReturnCode struct_set(Interp* i, int argc, char** argv) {
  // With a value word this stores like =>, otherwise it reads like ->, in both cases with the
  // subcommand word as argv[0].
  if (argc >= 4) return orvelCommandStructPut(i, argc - 1, argv + 1, nullptr);
  return orvelCommandStructItem(i, argc - 1, argv + 1, nullptr);
}

// struct setb target source ?length? ?-value?
static ReturnCode struct_setb(Interp* i, int argc, char** argv) {
  if (argc < 4) return orvelArityError(i, argc, argv);
  return run_as(i, "setb", argc, argv);
}

// struct item member
static ReturnCode struct_item(Interp* i, int argc, char** argv) {
  return orvelCommandStructItem(i, argc - 1, argv + 1, nullptr);
}

// struct copy name address
static ReturnCode struct_copy(Interp* i, int argc, char** argv) {
  if (argc < 4) return orvelArityError(i, argc, argv);
  Var* v = orvelGetVar(i, argv[2], -1);
  // size bytes are copied from the given address into the struct's block, read in full before the
  // write.
  const int64_t from = read_address(argv[3]);
  const int64_t to = v ? read_address(v->value().c_str()) : 0;
  if (!v || v->type != VT_STRUCT || v->value().empty() || v->size <= 0 || from == 0 || to == 0) {
    orvelReport(i, "struct copy: Error in struct copy (struct must exist)\n");
    return ORVEL_ERROR;
  }
  AddressSpace& space = AddressSpace::get();
  std::string bytes;
  if (from < 0 || !space.read(static_cast<uint64_t>(from), static_cast<size_t>(v->size), bytes))
    return report_bad_access(i, "struct copy", static_cast<uint64_t>(from));
  if (to < 0 || !space.write(static_cast<uint64_t>(to), bytes.data(), bytes.size()))
    return report_bad_access(i, "struct copy", static_cast<uint64_t>(to));
  orvel_set_result_int(i, v->size);
  return ORVEL_OK;
}

// struct clear name
static ReturnCode struct_clear(Interp* i, int, char** argv) {
  Var* v = orvelGetVar(i, argv[2], -1);
  const int64_t at = v ? read_address(v->value().c_str()) : 0;
  if (!v || at == 0 || v->size <= 0) {
    orvelReport(i, "%s: Variable '%s' not found\n", "struct clear", argv[2]);
    return ORVEL_ERROR;
  }
  // The whole block, size bytes of it, is filled with zeros.
  if (at < 0 || !AddressSpace::get().fill(static_cast<uint64_t>(at), 0, static_cast<size_t>(v->size)))
    return report_bad_access(i, "struct clear", static_cast<uint64_t>(at));
  return ORVEL_OK;
}

// Compared without regard to letter case, in this order; any other word creates.
constexpr SubcommandRow<SubcommandFn> kStructSubcommands[] = {
    {"unset", struct_unset}, {"size", struct_size}, {"elements", struct_elements},
    {"ofaddressb", struct_ofaddressb}, {"dump", struct_dump}, {"set", struct_set},
    {"setb", struct_setb}, {"item", struct_item}, {"copy", struct_copy}, {"clear", struct_clear},
};

// struct subcommand ... / struct create name ?size? fields / struct name ?size? fields
static ReturnCode orvelCommandStruct(Interp* i, int argc, char** argv, void*) {
  const SubcommandRow<SubcommandFn>* row = nullptr;
  // Any word not found as a subcommand, "create" among them, falls through to creation.
  if (orvel_match_subcommand(kStructSubcommands, argc, argv[1], row) == SubcommandMatch::found)
    return row->fn(i, argc, argv);
  return struct_creation(i, argc, argv);
}

// Each row gives a command word and its handler. -> and => share their code with struct item and
// struct set.
constexpr CommandSpec kStructCommands[] = {
    {"struct", orvelCommandStruct, 3},
    {"->", orvelCommandStructItem, 2},
    {"=>", orvelCommandStructPut, 3},
    {"=>>", orvelCommandStructDereference, 2},
    {"@>", orvelCommandSubstEval, 2},
    {"<=>", orvelCommandCompareBytes, 3},
    {"new", orvelCommandNew, 3},
};

// All rows of the table are registered in one call.
void register_struct_commands(Interp* i) { orvel_register_table(i, kStructCommands, std::size(kStructCommands)); }
