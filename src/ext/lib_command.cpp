// The plug-in library loader: lib loads a shared object, registers the commands it
// exports and hands it the host routines; it also lists, describes and unloads them.
#include <cinttypes>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include "core/interp.hpp"
#include "core/output.hpp"
#include "core/settings.hpp"
#include "ext/host_routines.hpp"
#include "lang/path_text.hpp"
#include "platform/platform.hpp"
#include "support/text_format.hpp"

namespace {

// One loaded library; the table is shared by every interpreter of the process.
struct LoadedLibrary {
  std::string name;  // base name, compared ignoring case
  void* handle = nullptr;
};
// Entries are added on a successful open and removed on unload or when a plug-in refuses the host
// routines.
std::vector<LoadedLibrary> g_libraries;

// Put in front of a bare library name; nothing sets it, so the platform's own
// library search finds bare names.
const std::string g_library_base_path;

LoadedLibrary* find_library(std::string_view name) {
  for (LoadedLibrary& l : g_libraries)
    if (orvel_iequals(l.name, name)) return &l;
  return nullptr;
}

void drop_library(void* handle) {
  // Removes every entry with that handle, not just the first.
  std::erase_if(g_libraries, [handle](const LoadedLibrary& l) { return l.handle == handle; });
}

struct Options {
  bool list = false, nocomplain = false, verbose = false, unload = false, replace = false, info = false,
       modules = false, commands = false, description = false, loaded = false;
  int loaded_word = 0;
};

// Flags are matched ignoring case anywhere from argv[1] on; unknown words are ignored. loaded_word
// records where -loaded first stands so the other word can be taken as the name.
Options scan_options(int argc, char** argv) {
  Options o;
  struct Flag {
    const char* word;
    bool Options::*flag;
  };
  static constexpr Flag kFlags[] = {
      {"-list", &Options::list},       {"-nocomplain", &Options::nocomplain},
      {"-verbose", &Options::verbose}, {"-unload", &Options::unload},
      {"-replace", &Options::replace}, {"-info", &Options::info},
      {"-modules", &Options::modules}, {"-commands", &Options::commands},
      {"-description", &Options::description}, {"-loaded", &Options::loaded},
  };
  for (int k = 1; k < argc; k++)
    for (const Flag& f : kFlags)
      if (orvel_iequals(argv[k], f.word)) {
        o.*f.flag = true;
        if (f.flag == &Options::loaded && !o.loaded_word) o.loaded_word = k;
      }
  return o;
}

// The file to load for the library word: a bare name goes to the platform's library
// search (never the current directory by itself); a ".dll" name means the ".so" one.
std::string library_path(const char* word) {
  std::string path;
  // A name without a slash goes to the library search; a path is unescaped. Then "foo" becomes
  // "foo.so" and "x/bar.DLL" becomes "x/bar.so".
  if (!std::strchr(word, '/')) {
    path = g_library_base_path;
    if (!path.empty() && path.back() != '/') path += '/';
    path += word;
  } else {
    path = word;
    orvel_unescape_inplace(path);
  }
  const std::string ext = path_extension(path);
  if (ext.empty()) {
    path += ".so";
  } else if (orvel_iequals(ext, ".dll")) {
    path.replace(path.size() - ext.size(), ext.size(), ".so");
  }
  return path;
}

std::string module_name(const std::string& path) {
  // Keeps the text after the last slash and drops its last extension, unless the dot is first:
  // "lib/foo.so" gives "foo", ".so" stays ".so".
  std::string name = path.substr(path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1);
  const size_t dot = name.rfind('.');
  if (dot != std::string::npos && dot > 0) name.resize(dot);
  return name;
}

// The entry points a plug-in exports.
struct Exports {
  using List = const char** (*)();
  using Count = int (*)();
  using Text = const char* (*)();
  using Init = void (*)();
  using Cleanup = void (*)(int);
  List functions = nullptr, commands = nullptr;
  Count count = nullptr, version = nullptr;
  Text date = nullptr, comment = nullptr;
  Init init = nullptr;
  Cleanup cleanup = nullptr;
  void* routines = nullptr;
};

template <class T>
T symbol(void* handle, const char* name) {
  return reinterpret_cast<T>(plat::library_symbol(handle, name));
}

// Every entry point is optional; a missing symbol leaves its pointer null.
Exports find_exports(void* h) {
  Exports e;
  e.functions = symbol<Exports::List>(h, "_get_function_list");
  e.commands = symbol<Exports::List>(h, "_get_command_list");
  e.count = symbol<Exports::Count>(h, "_get_export_count");
  e.version = symbol<Exports::Count>(h, "_get_dll_version");
  e.date = symbol<Exports::Text>(h, "_get_dll_date");
  e.comment = symbol<Exports::Text>(h, "_get_dll_comment");
  e.init = symbol<Exports::Init>(h, "_lib_init");
  e.cleanup = symbol<Exports::Cleanup>(h, "_lib_cleanup");
  e.routines = plat::library_symbol(h, "_export_common_routines");
  return e;
}

// Calls into a plug-in; an exception it raises is reported and passed on.
template <class F>
auto plugin_call(const char* cmd, F&& f) -> decltype(f()) {
  // The exception is reported under the command name, then rethrown to the caller.
  try {
    return f();
  } catch (const std::exception& e) {
    orvelReportException((std::string(cmd) + ": Unhandled exception").c_str(), e.what());
    throw;
  } catch (...) {
    orvelReportException((std::string(cmd) + ": Unhandled exception").c_str(), nullptr);
    throw;
  }
}

// Removes every command whose handler is fn; false when none was there to remove.
bool remove_commands_of(Interp* i, CommandHandler fn) {
  // Names are gathered first because unregistering changes i->commands, which must not shift while
  // it is being walked.
  std::vector<std::string> names;
  for (const Command& c : i->commands)
    if (c.handler == fn) names.push_back(c.name);
  bool removed = false;
  for (const std::string& n : names) removed |= orvelUnregisterCommand(i, n.c_str()) == 1;
  return removed;
}

void print_line(const char* format, ...) __attribute__((format(printf, 1, 2)));
void print_line(const char* format, ...) {
  va_list ap;
  va_start(ap, format);
  orvel_print(vformat_text(format, ap));
  va_end(ap);
}

}  // namespace

// lib name ?-list? ?-nocomplain? ?-verbose? ?-unload? ?-replace? ?-info? ?-commands?
//     ?-description? ?-loaded?;  lib -modules;  lib -loaded name
static ReturnCode orvelCommandLib(Interp* i, int argc, char** argv, void*) {
  const char* cmd = argv[0];
  const Options o = scan_options(argc, argv);
  const bool complain = !o.nocomplain;
  const bool verbose = o.verbose || orvel_settings.debug;

  // For "lib -loaded name" argv[2] is tested, for "lib name -loaded" argv[1]; the word is compared
  // with stored module names as it stands, without path or extension handling.
  if (o.loaded && argc >= 3) {
    const char* tested = o.loaded_word == 1 ? argv[2] : argv[1];
    orvel_set_result(i, find_library(tested) ? "1" : "0");
    return ORVEL_OK;
  }
  if (o.modules) {
    std::string names;
    // Names are space-separated in load order.
    for (const LoadedLibrary& l : g_libraries) names += (names.empty() ? "" : " ") + l.name;
    orvel_set_result(i, names);
    return ORVEL_OK;
  }

  const std::string path = library_path(argv[1]);
  const std::string module = module_name(path);
  LoadedLibrary* found = find_library(module);
  // Only an explicit -verbose prints this, not the debug setting.
  if (found && o.verbose && !o.unload) print_line("lib: Module %s already loaded\n", module.c_str());

  if (o.commands || o.info) {
    if (!found) {
      orvelReport(i, "%s: Module '%s' is not loaded\n", cmd, module.c_str());
      return ORVEL_ERROR;
    }
    const Exports e = find_exports(found->handle);
    if (o.commands) {
      // The command list is read only when both it and the count are exported.
      const char** names = e.commands && e.count ? plugin_call(cmd, e.commands) : nullptr;
      if (!names) {
        orvel_result_clear(i);
        if (!complain) return ORVEL_OK;
        orvelReport(i, "%s: Failed to link to exports in '%s'\n", cmd, module.c_str());
        return ORVEL_ERROR;
      }
      const int count = plugin_call(cmd, e.count);
      std::string out;
      // Stops at the exported count or at the first null name, whichever comes first.
      for (int k = 0; k < count && names[k]; k++) out += (k ? " " : "") + std::string(names[k]);
      orvel_set_result(i, out);
      return ORVEL_OK;
    }
    // Without both date and version exports the command fails with no message.
    if (!e.date || !e.version) return ORVEL_ERROR;
    const char* date = plugin_call(cmd, e.date);
    const int version = plugin_call(cmd, e.version);
    char buf[96];
    // The version is in hundredths: 123 prints "1.23 ", followed by the date and the handle's low
    // 32 bits in hex.
    std::snprintf(buf, sizeof buf, "%.2f ", version * 0.01);
    std::string text = buf;
    text += date ? date : "";
    // The module handle as a 32-bit program showed it.
    std::snprintf(buf, sizeof buf, " 0x%" PRIx32,
                  static_cast<uint32_t>(reinterpret_cast<uintptr_t>(found->handle)));
    orvel_set_result(i, text + buf);
    return ORVEL_OK;
  }

  // A loaded library without -unload or -replace is only described or complained about.
  if (found && !o.unload && !o.replace) {
    if (o.description) {
      const Exports e = find_exports(found->handle);
      const char* comment = e.comment ? plugin_call(cmd, e.comment) : nullptr;
      orvel_set_result(i, comment ? comment : "");
      return ORVEL_OK;
    }
    orvel_result_clear(i);
    if (!complain) return ORVEL_OK;
    orvelReport(i, "%s: Library '%s' already loaded\n", cmd, module.c_str());
    return ORVEL_ERROR;
  }

  // -unload and -replace reuse the recorded handle; otherwise the file is opened and recorded
  // under its module name.
  void* handle = found ? found->handle : nullptr;
  if (!handle) {
    std::string why;
    handle = plat::library_open(path, &why);
    if (!handle) {
      orvelReport(i, "%s: Failed to link to library %s\n", cmd, path.c_str());
      return ORVEL_ERROR;
    }
    g_libraries.push_back({module, handle});
  }

  const Exports e = find_exports(handle);
  // Init runs on every load and replace, never on unload.
  if (!o.unload && e.init) plugin_call(cmd, e.init);

  int32_t count = 0;
  std::string list;
  if (e.count && e.functions && e.commands) {
    const char** functions = plugin_call(cmd, e.functions);
    const char** commands = plugin_call(cmd, e.commands);
    if (!functions || !commands) {
      if (complain) orvelReport(i, "%s: No exported functions found\n", cmd);
    } else {
      const int n = plugin_call(cmd, e.count);
      for (int k = 0; k < n; k++) {
        // functions[k] names the handler for commands[k]; the two lists are paired by index.
        const auto fn = symbol<CommandHandler>(handle, functions[k]);
        if (!fn) {
          if (complain) orvelReport(i, "%s: No exported DLL function '%s' in library %s\n", cmd, functions[k], path.c_str());
          continue;
        }
        if (o.unload) {
          // On unload, count is the number of handlers whose commands were removed.
          if (remove_commands_of(i, fn)) count++;
          continue;
        }
        // -replace removes any existing command of that name, whatever its handler.
        if (o.replace && orvelGetCommand(i, commands[k])) orvelUnregisterCommand(i, commands[k]);
        const int rc = orvelRegisterCommand(i, commands[k], fn, nullptr, 0);
        if (rc == ORVEL_DEFINED) {
          if (complain) orvelReport(i, "lib: Command '%s' already defined\n", commands[k]);
          continue;
        }
        if (rc != 0) {
          if (complain) orvelReport(i, "%s: Failed to register command '%s' -> '%s'\n", cmd, commands[k], functions[k]);
          continue;
        }
        if (verbose) print_line("%s: Loaded command '%s'\n", cmd, commands[k]);
        if (o.list) list += std::string(commands[k]) + " ";
        count++;
      }
    }
  }

  if (o.unload) {
    // Cleanup must run before the library is closed, since its code is gone afterwards; the record
    // is dropped last.
    if (e.cleanup) plugin_call(cmd, [&] { e.cleanup(0); });
    plat::library_close(handle);
    drop_library(handle);
  }

  if (o.list && !o.unload) {
    while (!list.empty() && list.back() == ' ') list.pop_back();
    orvel_set_result(i, list);
  } else {
    if (verbose) {
      if (o.unload) {
        print_line("%s: Unloaded '%s'\n", cmd, path.c_str());
      } else {
        print_line("%s: Loaded %s - %" PRId32 " command(s)'\n", cmd, path.c_str(), count);
      }
    }
    orvel_set_result_int(i, count);
  }

  // Host routines are handed over only after commands are registered, and never on unload.
  if (o.unload || !e.routines) return ORVEL_OK;
  const int accepted = plugin_call(cmd, [&] { return orvel_export_host_routines(e.routines); });
  if (accepted == ORVEL_PLUGIN_ROUTINES) return ORVEL_OK;
  // A plug-in built for other host routines must not stay half loaded.
  if (e.count && e.functions && e.commands) {
    // These entry points are called directly here, outside plugin_call.
    const char** functions = e.functions();
    const char** commands = e.commands();
    const int n = functions && commands ? e.count() : 0;
    for (int k = 0; k < n; k++)
      if (const auto fn = symbol<CommandHandler>(handle, functions[k])) remove_commands_of(i, fn);
  }
  // Commands are removed before closing so no registered handler points into unloaded code.
  plat::library_close(handle);
  drop_library(handle);
  orvelReport(i, "lib: Error exporting common functions for '%s'. Check library version (%" PRId32 " export(s))\n",
              module.c_str(), static_cast<int32_t>(accepted));
  return ORVEL_ERROR;
}

constexpr CommandSpec kLibCommands[] = {
    {"lib", orvelCommandLib, 2, 0},
};

// Registers the lib command from its table.
void register_lib_command(Interp* i) { orvel_register_table(i, kLibCommands, std::size(kLibCommands)); }
