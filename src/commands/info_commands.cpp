// The introspection command info, the existence test is_set, the expression-function
// list functions and the network facts of hostname.
#include <algorithm>
#include <cinttypes>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "commands/function_names.hpp"
#include "commands/script_path.hpp"
#include "core/array.hpp"
#include "core/interp.hpp"
#include "core/subcommand.hpp"
#include "host/file_support.hpp"
#include "lang/list_model.hpp"
#include "lang/number.hpp"
#include "lang/path_escape.hpp"
#include "lang/path_text.hpp"
#include "lang/wildcard.hpp"
#include "platform/platform.hpp"
#include "support/hash_table.hpp"
#include "support/text_format.hpp"


// The interpreter's version, as tcl_version holds it.
static const char kVersion[] = "1.26";

// ---- Name lists ----

// One name of a name list: {} when empty, in braces when it holds a space (or, with
// tabs_too, a tab), otherwise as it is.
static std::string list_name(std::string_view name, bool tabs_too) {
  if (name.empty()) return "{}";
  const bool blank = name.find(' ') != std::string_view::npos || (tabs_too && name.find('\t') != std::string_view::npos);
  return blank ? "{" + std::string(name) + "}" : std::string(name);
}

// ASCII order without regard to letter case (the order of lsort -nocase).
static bool before_nocase(const std::string& a, const std::string& b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t k = 0; k < n; k++) {
    int ca = static_cast<unsigned char>(a[k]), cb = static_cast<unsigned char>(b[k]);
    if (ca >= 'A' && ca <= 'Z') ca += 32;
    if (cb >= 'A' && cb <= 'Z') cb += 32;
    if (ca != cb) return ca < cb;
  }
  return a.size() < b.size();
}

// The names sorted without regard to case (stably), as a name list.
static std::string sorted_name_list(std::vector<std::string> names) {
  std::stable_sort(names.begin(), names.end(), before_nocase);
  std::string out;
  for (const std::string& n : names) {
    if (!out.empty()) out += ' ';
    out += list_name(n, true);
  }
  return out;
}

// The names of a frame's variables that match the pattern (every name for null) and,
// with only_constants, are constants.
static std::vector<std::string> frame_names(const CallFrame* f, const char* pattern, bool nocase,
                                            bool only_constants) {
  std::vector<std::string> names;
  for (const auto& v : f->vars) {
    if (only_constants && !v->is_constant) continue;
    if (pattern && !wildcard_match(v->name.c_str(), pattern, nocase ? 1 : 0)) continue;
    names.push_back(v->name);
  }
  return names;
}

// ---- is_set and info exists ----

// The test shared by is_set and info exists: the words after the command.
static ReturnCode exists_test(Interp* i, int nwords, char** words, int argc, char** argv) {
  if (nwords < 1) return orvelArityError(i, argc, argv);
  bool nocase = false;
  // The name words are joined; a single one (the usual case) is used where it lies.
  const char* single = nullptr;
  int names = 0;
  std::string joined;
  for (int k = 0; k < nwords; k++) {
    if (words[k][0] == '-') {
      if (orvel_iequals(words[k], "-nocase")) nocase = true;
      continue;
    }
    if (++names == 1) {
      single = words[k];
      continue;
    }
    if (names == 2) joined = single;
    joined += words[k];
  }
  const char* name = names == 1 ? single : joined.c_str();
  bool found;
  if (std::strchr(name, '(') != nullptr)
    found = orvel_array_get_ref(i, name, nullptr, nocase);
  else
    found = orvelGetVar(i, name, -1) != nullptr;
  orvel_set_result(i, found ? "1" : "0");
  return ORVEL_OK;
}

// is_set name... ?-nocase?
static ReturnCode orvelCommandIsSet(Interp* i, int argc, char** argv, void*) {
  return exists_test(i, argc - 1, argv + 1, argc, argv);
}

// ---- functions ----

// All expression-function names, or those matching a pattern without regard to case.
static std::string function_names(const char* pattern) {
  std::string out;
  for (const char* f : kExprFunctionNames) {
    if (pattern && *pattern && !wildcard_match(f, pattern, 1)) continue;
    if (!out.empty()) out += ' ';
    out += f;
  }
  return out;
}

// functions ?pattern?
static ReturnCode orvelCommandFunctions(Interp* i, int argc, char** argv, void*) {
  orvel_set_result(i, function_names(argc > 1 ? argv[1] : nullptr));
  return ORVEL_OK;
}

// ---- hostname ----

// "00-1A-2B" style (separator "-") or "001A2B" (no separator).
static std::string hex_bytes(const std::vector<unsigned char>& bytes, const char* separator) {
  std::string out;
  for (size_t k = 0; k < bytes.size(); k++) {
    if (k) out += separator;
    out += format_text("%.2X", bytes[k]);
  }
  return out;
}

// The answer of hostname for a field (words[0], "hostname" when there are no words)
// and an adapter number (words[1], default 0). An empty answer leaves the result.
static ReturnCode hostname_field(Interp* i, int nwords, char** words) {
  const char* field = nwords > 0 ? words[0] : "hostname";
  std::string value;
  if (orvel_iequals(field, "hostname")) {
    value = plat::host_name();
    if (value.empty() && plat::env_get("COMPUTERNAME")) value = plat::env_get("COMPUTERNAME");
  } else if (orvel_iequals(field, "domain")) {
    value = plat::resolver_facts().domain;
  } else if (orvel_iequals(field, "primary_dns")) {
    value = plat::resolver_facts().primary_dns;
  } else if (orvel_iequals(field, "secondary_dns")) {
    value = plat::resolver_facts().secondary_dns;
  } else {
    std::vector<plat::NetworkAdapter> adapters;
    int32_t number = nwords > 1 ? read_int32_decimal(words[1]) : 0;
    if (!plat::network_adapters(adapters)) {
      orvelReport(i, "info %s: Failed for adapter #%" PRId32 "\n", field,
                  static_cast<int32_t>(static_cast<uint32_t>(number) + 1));
      return ORVEL_ERROR;
    }
    const int32_t count = static_cast<int32_t>(adapters.size());
    if (orvel_iequals(field, "adapter_count")) {
      orvel_set_result_int(i, count);
      return ORVEL_OK;
    }
    if (number > count) number = count;
    if (number < 0 || number >= count) return ORVEL_OK;
    const plat::NetworkAdapter& a = adapters[static_cast<size_t>(number)];
    if (orvel_iequals(field, "adapter_id") || orvel_iequals(field, "adapter_name"))
      value = a.name;
    else if (orvel_iequals(field, "adapter_index"))
      value = format_text("%" PRIu32, a.index);
    else if (orvel_iequals(field, "adapter_type"))
      value = format_text("%" PRId32, a.type);
    else if (orvel_iequals(field, "dhcp_enabled"))
      value = "0";  // no lease of this process's knowledge
    else if (orvel_iequals(field, "gateway"))
      value = a.gateway;
    else if (orvel_iequals(field, "ip_address"))
      value = a.ip_address;
    else if (orvel_iequals(field, "netmask"))
      value = a.netmask;
    else if (orvel_iequals(field, "mac_address"))
      value = hex_bytes(a.mac, "");
    else if (orvel_iequals(field, "fmac_address"))
      value = hex_bytes(a.mac, "-");
    // dhcp_server, dhcp_start, dhcp_end, primary_wins, secondary_wins and unknown
    // fields have no value here.
  }
  if (!value.empty()) orvel_set_result(i, value);
  return ORVEL_OK;
}

// hostname ?field? ?adapter?
static ReturnCode orvelCommandHostname(Interp* i, int argc, char** argv, void*) {
  return hostname_field(i, argc - 1, argv + 1);
}

// ---- The version text ----

// The version text of info winver and of the summary: default form, -list form, or
// the bare number with -vernum. The one version source here is the kernel's release
// (0.0.0 when unknown), so -truever shows the same numbers. There is no Windows
// version to name, and the kernel's numbers are no Windows version keys (kernel 6.1
// is no Windows 7), so the name is always the table's "Unknown Version".
static std::string version_text(bool list_form_wanted, bool vernum) {
  plat::OsVersion v;
  if (!plat::os_version(v)) v = plat::OsVersion{};
  const std::string number = format_text("%" PRId32 ".%" PRId32, v.major, v.minor);
  if (vernum) return number;
  const std::string name = "Windows Unknown Version";
  const std::string full = number + format_text(".%" PRId32, v.build);
  const char* bits = sizeof(void*) == 8 ? "64" : "32";
  // There is no service pack, so its part is never written.
  if (list_form_wanted) return "{" + name + "} " + full + " " + bits;
  return name + " [" + full + "] " + bits + " bit";
}

// ---- info with one word ----

using InfoFn = ReturnCode (*)(Interp* i, int argc, char** argv);

// Runs another command with the given words in place of the info command line.
static ReturnCode hand_over(Interp* i, const char* command, int argc, char** argv) {
  std::vector<std::string> owned = {command};
  for (int k = 1; k < argc; k++) owned.emplace_back(argv[k]);
  std::vector<char*> words;
  for (std::string& w : owned) words.push_back(w.data());
  words.push_back(nullptr);
  ReturnCode rc = ORVEL_OK;
  if (!orvel_invoke_named(i, command, static_cast<int>(owned.size()), words.data(), rc)) {
    orvelReport(i, "info %s: Command '%s' not found\n", command, command);
    return ORVEL_ERROR;
  }
  return rc;
}

// The value of exe_name as stored (doubled backslashes); false when missing or empty.
static bool exe_name(Interp* i, std::string& out) {
  Var* v = orvelGetVar(i, "exe_name", 0);
  if (!v || v->value().empty()) return false;
  out = v->value();
  return true;
}

static ReturnCode info_commands(Interp* i, int, char**) { return hand_over(i, "commands", 1, nullptr); }

// Drive letters name no file system here, so no letter has a root of any kind.
static ReturnCode info_disks(Interp* i, int, char**) {
  orvel_set_result(i, "{}");
  return ORVEL_OK;
}

static ReturnCode info_executablename(Interp* i, int, char**) {
  std::string name;
  orvel_set_result(i, exe_name(i, name) ? name : std::string());
  return ORVEL_OK;
}

static ReturnCode info_vars(Interp* i, int, char** argv) {
  const CallFrame* f = orvel_iequals(argv[1], "globals") ? i->global.get() : i->frame;
  orvel_set_result(i, sorted_name_list(frame_names(f, nullptr, false, false)));
  return ORVEL_OK;
}

static ReturnCode info_patchlevel(Interp* i, int, char**) {
  orvel_set_result(i, "0");
  return ORVEL_OK;
}

static ReturnCode info_cmdcount(Interp* i, int, char**) {
  orvel_set_result(i, format_text("%" PRIu32, i->cmd_count));
  return ORVEL_OK;
}

static ReturnCode info_level_now(Interp* i, int, char**) {
  orvel_set_result(i, format_text("%" PRId32, static_cast<int32_t>(i->frame->level)));
  return ORVEL_OK;
}

static ReturnCode info_is_elevated(Interp* i, int, char**) { return hand_over(i, "is_elevated", 1, nullptr); }

static ReturnCode info_is_networked(Interp* i, int, char**) {
  orvel_set_result(i, plat::network_present() ? "1" : "0");
  return ORVEL_OK;
}

// The library base path (none is set) doubled, and "\lib".
static ReturnCode info_lib(Interp* i, int, char**) {
  orvel_set_result(i, double_backslashes("") + "\\lib");
  return ORVEL_OK;
}

static ReturnCode info_winver_default(Interp* i, int, char**) {
  orvel_set_result(i, version_text(false, false));
  return ORVEL_OK;
}

static ReturnCode info_username(Interp* i, int, char**) { return hand_over(i, "username", 1, nullptr); }

static ReturnCode info_adapter_count(Interp* i, int, char** argv) { return hostname_field(i, 1, argv + 1); }

static ReturnCode info_script(Interp* i, int, char**) {
  orvel_set_result(i, double_backslashes(orvel_script_path));
  return ORVEL_OK;
}

static ReturnCode info_scriptpath(Interp* i, int, char**) {
  const std::string full = orvel_script_path.empty() ? std::string() : full_path(orvel_script_path);
  orvel_set_result(i, full.empty() ? "{}" : double_backslashes(path_dirname(full)));
  return ORVEL_OK;
}

static ReturnCode info_tclversion(Interp* i, int, char**) {
  orvel_set_result(i, kVersion);
  return ORVEL_OK;
}

// The doubled form as stored; without the variable the result stays as it was.
static ReturnCode info_nameofexecutable(Interp* i, int, char**) {
  Var* v = orvelGetVar(i, "exe_name", 0);
  if (v) orvel_set_result(i, v->value());
  return ORVEL_OK;
}

// memtotal, memavail, memtotalpage, memavailpage, memtotalvirtual, memavailvirtual
// (bytes) and mempercentfree; any other mem... word, or a failed query, gives 0.
static ReturnCode info_memory(Interp* i, int, char** argv) {
  plat::MemoryFigures m;
  std::string out = "0";
  const char* w = argv[1];
  if (plat::memory_figures(m)) {
    const std::pair<const char*, uint64_t> figures[] = {
        {"memtotal", m.total_physical},       {"memavail", m.avail_physical},
        {"memtotalpage", m.total_page},       {"memavailpage", m.avail_page},
        {"memtotalvirtual", m.total_virtual}, {"memavailvirtual", m.avail_virtual},
    };
    for (const auto& [name, bytes] : figures)
      if (orvel_iequals(w, name)) out = format_text("%" PRIu64, bytes);
    if (orvel_iequals(w, "mempercentfree") && m.total_physical > 0)
      out = format_text("%.2f", static_cast<double>(m.avail_physical) / static_cast<double>(m.total_physical) * 100.0);
  }
  orvel_set_result(i, out);
  return ORVEL_OK;
}

// No display can be asked for its monitors here.
static ReturnCode info_monitorcount(Interp* i, int, char**) {
  orvel_set_result(i, "0");
  return ORVEL_OK;
}

static ReturnCode info_functions(Interp* i, int, char**) {
  orvel_set_result(i, function_names(nullptr));
  return ORVEL_OK;
}

static ReturnCode info_procname(Interp* i, int, char**) {
  orvel_set_result(i, i->frame->has_procname ? i->frame->procname : std::string());
  return ORVEL_OK;
}

static ReturnCode info_guid(Interp* i, int, char**) {
  orvel_set_result(i, orvel_new_guid());
  return ORVEL_OK;
}

static ReturnCode info_hostname(Interp* i, int, char** argv) { return hostname_field(i, 1, argv + 1); }

static ReturnCode info_procs(Interp* i, int, char**) { return hand_over(i, "procs", 1, nullptr); }

static ReturnCode info_args_alone(Interp* i, int argc, char** argv) { return orvelArityError(i, argc, argv); }

static ReturnCode info_is_dll(Interp* i, int, char**) {
  orvel_set_result(i, "0");
  return ORVEL_OK;
}

// In the order they are tried with exactly one word after info.
constexpr SubcommandRow<InfoFn> kInfoOneWord[] = {
    {"commands", info_commands},
    {"disks", info_disks},
    {"executablename", info_executablename},
    {"vars", info_vars},
    {"globals", info_vars},
    {"locals", info_vars},
    {"patchlevel", info_patchlevel},
    {"cmdcount", info_cmdcount},
    {"frame", info_level_now},
    {"is_elevated", info_is_elevated},
    {"is_networked", info_is_networked},
    {"lib", info_lib},
    {"winver", info_winver_default},
    {"username", info_username},
    {"adapter_count", info_adapter_count},
    {"script", info_script},
    {"scriptpath", info_scriptpath},
    {"tclversion", info_tclversion},
    {"nameofexecutable", info_nameofexecutable},
    {"level", info_level_now},
    {"mem", info_memory, 0, true},
    {"monitorcount", info_monitorcount},
    {"functions", info_functions},
    {"procname", info_procname},
    {"guid", info_guid},
    {"hostname", info_hostname},
    {"procs", info_procs},
    {"args", info_args_alone},
    {"is_dll", info_is_dll},
};

// ---- info with two or more words ----

static ReturnCode info_exists(Interp* i, int argc, char** argv) {
  return exists_test(i, argc - 2, argv + 2, argc, argv);
}

static ReturnCode info_procs_pattern(Interp* i, int argc, char** argv) {
  return hand_over(i, "procs", argc - 1, argv + 1);
}

static ReturnCode info_commands_pattern(Interp* i, int argc, char** argv) {
  return hand_over(i, "commands", argc - 1, argv + 1);
}

// info argcount array: the elements whose keys do not begin with "/".
static ReturnCode info_argcount(Interp* i, int, char** argv) {
  Var* v = orvelGetVar(i, argv[2], -1);
  Var* storage = v ? orvel_array_storage(i, v) : nullptr;
  if (!storage || storage->type != VT_ARRAY) {
    orvelReport(i, "%s: '%s' is not an array\n", argv[0], argv[2]);
    return ORVEL_ERROR;
  }
  const hash_table* table = orvel_array_table(i, v);
  if (!table) {
    orvelReport(i, "%s: Array '%s' does not exist\n", argv[0], argv[2]);
    return ORVEL_ERROR;
  }
  int32_t count = 0;
  table->for_each([&](const hash_table::node& n) {
    if (n.key.empty() || n.key[0] != '/') count++;
  });
  orvel_set_result_int(i, count);
  return ORVEL_OK;
}

// info winver ?-list? ?-vernum? ?-truever?
static ReturnCode info_winver(Interp* i, int argc, char** argv) {
  bool list = false, vernum = false;
  for (int k = 2; k < argc; k++) {
    if (orvel_iequals(argv[k], "-list")) list = true;
    if (orvel_iequals(argv[k], "-vernum")) vernum = true;
    // -truever names the version pair the name lookup uses, the same pair here.
  }
  orvel_set_result(i, version_text(list, vernum));
  return ORVEL_OK;
}

// info default proc param var
static ReturnCode info_default(Interp* i, int argc, char** argv) {
  if (argc != 5) return orvelArityError(i, argc, argv);
  const ProcDef* def = orvel_proc_def(orvelGetCommand(i, argv[2]));
  if (!def || def->params.empty()) {
    orvel_set_result(i, "0");
    return ORVEL_OK;
  }
  // A copy: setting the variable must not depend on the definition staying put.
  std::string value;
  bool found = false;
  for (const ProcParam& p : def->params) {
    if (p.count == 2 && p.name == argv[3]) {
      value = p.def;
      found = true;
      break;
    }
  }
  // The low-level assignment would overwrite a constant: a constant is refused as
  // every other failed assignment is.
  const Var* target = orvelGetVar(i, argv[4], -1);
  if ((target && target->is_constant) || set_var(i, argv[4], value.c_str()) != 0) {
    orvelReport(i, "%s %s: Failed to set '%s'\n", argv[0], argv[1], argv[4]);
    return ORVEL_ERROR;
  }
  orvel_set_result(i, found ? "1" : "0");
  return ORVEL_OK;
}

// info vars|globals|locals ?pattern? ?-nocase? ?-const?
static ReturnCode info_vars_pattern(Interp* i, int argc, char** argv) {
  const char* pattern = argv[2][0] == '-' ? nullptr : argv[2];
  bool nocase = false, only_constants = false;
  for (int k = 2; k < argc; k++) {
    if (orvel_iequals(argv[k], "-nocase")) nocase = true;
    if (orvel_iequals(argv[k], "-const")) only_constants = true;
  }
  const CallFrame* f = orvel_iequals(argv[1], "globals") ? i->global.get() : i->frame;
  orvel_set_result(i, sorted_name_list(frame_names(f, pattern, nocase, only_constants)));
  return ORVEL_OK;
}

// The definition of a procedure for info args and info body; null after a report.
static const ProcDef* proc_for_info(Interp* i, const char* name) {
  const Command* c = orvelGetCommand(i, name);
  if (!c) {
    orvelReport(i, "proc '%s' not defined\n", name);
    return nullptr;
  }
  const ProcDef* def = orvel_proc_def(c);
  if (!def) orvelReport(i, "proc '%s' data is empty\n", name);
  return def;
}

static ReturnCode info_args(Interp* i, int, char** argv) {
  const ProcDef* def = proc_for_info(i, argv[2]);
  if (!def) return ORVEL_ERROR;
  std::string out;
  for (const ProcParam& p : def->params) {
    if (!out.empty()) out += ' ';
    out += list_name(p.name, false);
  }
  orvel_set_result(i, out);
  return ORVEL_OK;
}

static ReturnCode info_body(Interp* i, int, char** argv) {
  const ProcDef* def = proc_for_info(i, argv[2]);
  if (!def) return ORVEL_ERROR;
  orvel_set_result(i, def->body);
  return ORVEL_OK;
}

// The size of the file system holding the path (no drive letter names one here).
static ReturnCode info_disksize(Interp* i, int, char** argv) {
  uint64_t bytes = 0;
  if (!argv[2][0] || !plat::disk_total_bytes(argv[2], bytes)) bytes = 0;
  orvel_set_result(i, format_text("%" PRIu64, bytes));
  return ORVEL_OK;
}

// The kind of the file system holding the path, as disktype gives it.
static ReturnCode info_disktype(Interp* i, int, char** argv) {
  orvel_set_result_int(i, argv[2][0] ? plat::disk_kind(argv[2]) : 0);
  return ORVEL_OK;
}

static ReturnCode info_adapter_field(Interp* i, int argc, char** argv) {
  return hostname_field(i, argc - 1, argv + 1);
}

// info level n: the words of the call that entered level n (n <= 0 counts back from
// the current level).
static ReturnCode info_level(Interp* i, int, char** argv) {
  const int32_t current = i->frame->level;
  int32_t n = read_int32_decimal(argv[2]);
  if (n <= 0) n = static_cast<int32_t>(static_cast<uint32_t>(n) + static_cast<uint32_t>(current));
  const int32_t level = n - 1 < 0 ? 0 : n - 1;
  if (level > current) {
    orvelReport(i, "%s %s: Invalid callframe reference %" PRId32 "\n", argv[0], argv[1], level);
    return ORVEL_ERROR;
  }
  std::string words;
  for (const CallFrame* f = i->frame; f; f = f->parent) {
    if (f->level != level) continue;
    words = list_form(f->argv, static_cast<size_t>(f->argc > 0 && f->argv ? f->argc : 0));
    break;
  }
  if (words.empty()) {
    orvelReport(i, "%s %s: Failed to locate level %s\n", argv[0], argv[1], argv[2]);
    return ORVEL_ERROR;
  }
  orvel_set_result(i, words);
  return ORVEL_OK;
}

// In the order they are tried with two or more words after info.
constexpr SubcommandRow<InfoFn> kInfoMoreWords[] = {
    {"exists", info_exists},
    {"procs", info_procs_pattern},
    {"commands", info_commands_pattern},
    {"argcount", info_argcount},
    {"winver", info_winver},
    {"default", info_default},
    {"vars", info_vars_pattern},
    {"globals", info_vars_pattern},
    {"locals", info_vars_pattern},
    {"args", info_args},
    {"body", info_body},
    {"disksize", info_disksize},
    {"disktype", info_disktype},
    {"frame", info_level_now},
    {"adapter_id", info_adapter_field},
    {"adapter_index", info_adapter_field},
    {"adapter_name", info_adapter_field},
    {"adapter_type", info_adapter_field},
    {"dhcp_enabled", info_adapter_field},
    {"dhcp_end", info_adapter_field},
    {"dhcp_server", info_adapter_field},
    {"dhcp_start", info_adapter_field},
    {"domain", info_adapter_field},
    {"fmac_address", info_adapter_field},
    {"gateway", info_adapter_field},
    {"hostname", info_adapter_field},
    {"ip_address", info_adapter_field},
    {"mac_address", info_adapter_field},
    {"netmask", info_adapter_field},
    {"primary_dns", info_adapter_field},
    {"primary_wins", info_adapter_field},
    {"secondary_dns", info_adapter_field},
    {"secondary_wins", info_adapter_field},
    {"level", info_level},
};

// The summary of info alone: version, platform, executable and commands run.
static ReturnCode info_summary(Interp* i) {
  std::string out = std::string("Tcl Version\t") + kVersion + "\r\n";
  const std::string version = version_text(false, false);
  if (!version.empty()) out += "Windows:\t" + version + "\r\n";
  std::string exe;
  if (exe_name(i, exe)) {
    orvel_unescape_inplace(exe);
    out += "Executable:\t" + exe + "\r\n";
  }
  out += format_text("Commands:\t%" PRId32 "\r\n", static_cast<int32_t>(i->cmd_count));
  orvel_set_result(i, out);
  return ORVEL_OK;
}

// info ?subcommand? ?word ...?
static ReturnCode orvelCommandInfo(Interp* i, int argc, char** argv, void*) {
  if (argc < 2) return info_summary(i);
  const SubcommandRow<InfoFn>* row = nullptr;
  const SubcommandMatch m = argc == 2 ? orvel_match_subcommand(kInfoOneWord, argc, argv[1], row)
                                      : orvel_match_subcommand(kInfoMoreWords, argc, argv[1], row);
  if (m == SubcommandMatch::found) return row->fn(i, argc, argv);
  orvelReport(i, "%s: Unknown argument '%s'\n", argv[0], argv[1]);
  return ORVEL_ERROR;
}

constexpr CommandSpec kInfoCommands[] = {
    {"functions", orvelCommandFunctions},
    {"hostname", orvelCommandHostname},
    {"info", orvelCommandInfo},
    {"is_set", orvelCommandIsSet},
};

void register_info_commands(Interp* i) { orvel_register_table(i, kInfoCommands, std::size(kInfoCommands)); }
