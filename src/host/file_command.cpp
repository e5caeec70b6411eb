// The file command: path texts, file facts and tests, and the channel and file
// system commands again as its subcommands.
#include <cstdio>
#include <cstring>
#include <string>

#include "core/array.hpp"
#include "host/channels.hpp"
#include "host/file_support.hpp"
#include "host/file_system.hpp"
#include "lang/number.hpp"
#include "lang/path_escape.hpp"
#include "lang/path_text.hpp"
#include "platform/platform.hpp"
#include "support/md5.hpp"

// The subcommand handlers see the words of the whole command: argv[0] "file",
// argv[1] the subcommand, argv[2] its first argument.
using FileSub = ReturnCode (*)(Interp* i, int argc, char** argv);

// Every yes/no subcommand reports through here as "1" or "0" and never fails.
static ReturnCode result_bool(Interp* i, bool b) {
  orvel_set_result(i, b ? "1" : "0");
  return ORVEL_OK;
}

// file volumes: the drive letters whose root exists; there are none here.
static ReturnCode file_volumes(Interp* i, int, char**) {
  // Always succeeds with an empty result.
  orvel_set_result(i, "");
  return ORVEL_OK;
}

// file exepath
static ReturnCode file_exepath(Interp* i, int, char**) {
  orvel_set_result(i, plat::exe_path());
  return ORVEL_OK;
}

// file attributes path
static ReturnCode file_attributes(Interp* i, int, char** argv) {
  // Trailing separators are stripped first so that a path like "dir/" names "dir" for both the
  // lookup and the name shown.
  const std::string path = strip_trailing_separators(path_argument(argv[2]));
  plat::FileFacts facts;
  orvel_set_result(i, "");
  // A path with no facts, or one that is a device, leaves the empty result set above rather than
  // raising an error.
  if (!plat::file_facts(path, facts) || facts.is_device) return ORVEL_OK;
  std::string name = path_name(path);
  // When the path yields no last component, the whole path is used as the name.
  if (name.empty()) name = path;
  // A single "." is not counted as hidden; ".profile" is.
  const bool hidden = name.size() > 1 && name[0] == '.';
  const bool readonly = !plat::can_write(path);
  std::string out = "-archive 0 -hidden ";
  out += hidden ? "1 " : "0 ";
  out += "-system 0 -readonly ";
  out += readonly ? "1 " : "0 ";
  out += "-longname ";
  // A name holding a space or tab is braced so the result stays one list element, e.g. "my file"
  // becomes "{my file}".
  out += name.find_first_of(" \t") == std::string::npos ? name : "{" + name + "}";
  out += " -shortname {}";
  orvel_set_result(i, out);
  return ORVEL_OK;
}

// file md5 path
static ReturnCode file_md5(Interp* i, int, char** argv) {
  std::string data;
  // A file that cannot be read gives the result "0" instead of an error.
  if (!read_whole_file(path_argument(argv[2]), data)) {
    orvel_set_result(i, "0");
    return ORVEL_OK;
  }
  orvel_set_result(i, md5_hex(data));
  return ORVEL_OK;
}

// file dirname path
static ReturnCode file_dirname(Interp* i, int, char** argv) {
  orvel_set_result(i, path_dirname(argv[2]));
  return ORVEL_OK;
}

// file executable path
static ReturnCode file_executable(Interp* i, int, char** argv) {
  const std::string path = path_argument(argv[2]);
  plat::FileFacts facts;
  // A path with no facts gives an empty result, not "0".
  if (!plat::file_facts(path, facts)) {
    orvel_set_result(i, "");
    return ORVEL_OK;
  }
  const std::string ext = path_extension(path);
  bool known = false;
  // The extension test ignores case, so "RUN.EXE" counts as executable even when it lacks execute
  // permission. Any other file must be regular and pass can_execute.
  for (const char* e : {".com", ".exe", ".bat", ".cmd"})
    if (orvel_iequals(ext, e)) known = true;
  return result_bool(i, known || (facts.is_regular && plat::can_execute(path)));
}

// file extension path
static ReturnCode file_extension(Interp* i, int, char** argv) {
  // A lone "." is treated as having no extension.
  orvel_set_result(i, std::strcmp(argv[2], ".") == 0 ? "" : path_extension(argv[2]));
  return ORVEL_OK;
}

// file isroot path
static ReturnCode file_isroot(Interp* i, int, char** argv) {
  const std::string_view p = argv[2];
  // Three forms count as a root: a single separator ("/"), two characters ending in a backslash
  // ("C\"), or a letter, colon and separator ("C:/"). "C:" alone is not a root.
  const bool root = (p.size() == 1 && is_path_separator(p[0])) || (p.size() == 2 && p[1] == '\\') ||
                    (p.size() == 3 && p[1] == ':' && is_path_separator(p[2]));
  return result_bool(i, root);
}

// file name path
static ReturnCode file_name(Interp* i, int, char** argv) {
  orvel_set_result(i, path_name(argv[2]));
  return ORVEL_OK;
}

// file readable path / file writeable path
static ReturnCode file_readable(Interp* i, int, char** argv) {
  return result_bool(i, plat::can_read(path_argument(argv[2])));
}
static ReturnCode file_writeable(Interp* i, int, char** argv) { return result_bool(i, plat::can_write(argv[2])); }

// A list element of file split: braced when it holds a space or a tab.
static std::string split_element(const std::string& s) {
  // E.g. "my dir" becomes "{my dir}"; text without blanks is returned as it is.
  return s.find_first_of(" \t") == std::string::npos ? s : "{" + s + "}";
}

// file split path
static ReturnCode file_split(Interp* i, int, char** argv) {
  const PathParts p = path_split(argv[2]);
  // Four words result: drive, dir, base and ext. Only dir and base are braced, so an empty drive
  // leaves a leading space.
  orvel_set_result(i, p.drive + " " + split_element(p.dir) + " " + split_element(p.base) + " " + p.ext);
  return ORVEL_OK;
}

// file stat path array
static ReturnCode file_stat(Interp* i, int argc, char** argv) {
  // This subcommand checks for the array name itself, because the dispatcher only requires the
  // path.
  if (argc < 4) return orvelArityError(i, argc, argv);
  // The array must be new, so an existing variable of that name is refused instead of overwritten.
  if (orvelGetVar(i, argv[3], -1)) {
    orvelReport(i, "%s %s: Variable '%s' already exists\n", "file", argv[1], argv[3]);
    return ORVEL_ERROR;
  }
  plat::FileFacts f;
  // A missing file gives "0", and no array is created.
  if (!plat::file_facts(argv[2], f)) return result_bool(i, false);
  const std::pair<const char*, std::string> elements[] = {
      {"atime", std::to_string(f.atime)}, {"ctime", std::to_string(f.ctime)}, {"dev", std::to_string(f.dev)},
      {"gid", std::to_string(f.gid)},     {"ino", std::to_string(f.ino)},     {"mode", std::to_string(f.mode)},
      {"mtime", std::to_string(f.mtime)}, {"nlink", std::to_string(f.nlink)}, {"size", std::to_string(f.size)},
      {"drive", ""},                      {"rdev", std::to_string(f.rdev)},   {"uid", std::to_string(f.uid)},
  };
  // The elements are set in table order, with "drive" always empty. The first failure stops with
  // "0" and leaves the earlier elements in place.
  for (const auto& [key, value] : elements)
    if (orvel_array_set(i, argv[3], key, value.c_str()) != 0) return result_bool(i, false);
  return result_bool(i, true);
}

// file pathcount path
static ReturnCode file_pathcount(Interp* i, int, char** argv) {
  orvel_set_result_int(i, path_component_count(argv[2]));
  return ORVEL_OK;
}

// file type path
static ReturnCode file_type(Interp* i, int, char** argv) {
  const std::string path = strip_trailing_separators(argv[2]);
  plat::FileFacts f;
  // A regular file ending in ".lnk" (in any case) is reported as "link" just like a real link.
  if (!plat::file_facts(path, f, false)) {
    orvel_set_result(i, "");
  } else if (f.is_link || (f.is_regular && orvel_iequals(path_extension(path), ".lnk"))) {
    orvel_set_result(i, "link");
  } else {
    orvel_set_result(i, f.is_dir ? "directory" : "file");
  }
  return ORVEL_OK;
}

// file crc path: handed to file_crc when a library registered it.
static ReturnCode file_crc(Interp* i, int, char** argv) {
  ReturnCode rc;
  char* words[] = {const_cast<char*>("file_crc"), argv[2], nullptr};
  // The registered file_crc command gets the path as its one argument, and its return code is
  // passed straight back.
  if (orvel_invoke_named(i, "file_crc", 2, words, rc)) return rc;
  orvelReport(i, "file %s: lib orvel_crc is not loaded\n", argv[1]);
  return ORVEL_ERROR;
}

// file runtype path ?-v?: the executable kind from the file's header.
static ReturnCode file_runtype(Interp* i, int argc, char** argv) {
  int code = -1;
  // Only the first five bytes are read: the four-byte ELF signature and the class byte after it.
  // Class 1 gives 0 and class 2 gives 6. A file that cannot be opened, is too short or has any
  // other header ends in an error.
  if (std::FILE* f = std::fopen(argv[2], "rb")) {
    unsigned char head[5] = {};
    if (std::fread(head, 1, 5, f) == 5 && std::memcmp(head, "\x7f" "ELF", 4) == 0)
      code = head[4] == 1 ? 0 : head[4] == 2 ? 6 : -1;
    std::fclose(f);
  }
  if (code < 0) {
    orvelReport(i, "%s %s: Error checking file\n", "file", argv[1]);
    return ORVEL_ERROR;
  }
  if (argc > 3 && std::strcmp(argv[3], "-v") == 0) {
    // Only indexes 0 ("32bit") and 6 ("64bit") can be reached, because code is either 0 or 6 here.
    static const char* const kNames[] = {"32bit", "dos", "wow", "pif", "posix", "os216", "64bit"};
    orvel_set_result(i, kNames[code]);
    return ORVEL_OK;
  }
  orvel_set_result_int(i, code);
  return ORVEL_OK;
}

// file pathstrip path ?n? ?-unix?
static ReturnCode file_pathstrip(Interp* i, int argc, char** argv) {
  std::string path;
  // A doubled backslash collapses to one, and every backslash becomes '/'. For example, `a\\b\c`
  // becomes "a/b/c" before stripping.
  for (const char* p = argv[2]; *p; p++) {
    if (p[0] == '\\' && p[1] == '\\') p++;
    path += *p == '\\' ? '/' : *p;
  }
  // A missing count is 0, and negative counts are raised to 0.
  int32_t n = argc > 3 ? read_int32_decimal(argv[3]) : 0;
  if (n < 0) n = 0;
  std::string out = path_strip(path, n);
  // "-unix" is looked for from the fourth word on. Without it the separators go back to
  // backslashes, and these are then doubled in the result.
  if (!orvel_has_word(argc, argv, 4, "-unix"))
    for (char& c : out)
      if (c == '/') c = '\\';
  orvel_set_result(i, double_backslashes(out));
  return ORVEL_OK;
}

// file resolve path ?name? ?-addslash? ?-unix?
static ReturnCode file_resolve(Interp* i, int argc, char** argv) {
  // An empty path argument resolves the current directory ".".
  std::string path = full_path(argv[2][0] ? argv[2] : ".");
  // When full_path yields nothing, the result is empty rather than an error.
  if (path.empty()) {
    orvel_set_result(i, "");
    return ORVEL_OK;
  }
  // A fourth word not starting with '-' is taken as a name and joined after one slash. In that
  // case "-addslash" is not checked, though "-unix" still is.
  const bool named = argc > 3 && argv[3][0] != '-';
  if (named) {
    if (path.back() != '/') path += '/';
    path += argv[3];
  } else if (orvel_has_word(argc, argv, 3, "-addslash")) {
    if (path.back() != '/') path += '/';
  } else if (path.size() > 1 && path.back() == '/') {
    path.pop_back();
  }
  if (orvel_has_word(argc, argv, 3, "-unix"))
    for (char& c : path)
      if (c == '\\') c = '/';
  orvel_set_result(i, path);
  return ORVEL_OK;
}

// A command of its own, called with the subcommand word in the command word's place.
template <CommandHandler H>
static ReturnCode same_as(Interp* i, int argc, char** argv) {
  // The argument words shift by one, so "file open x r" reaches the open handler as "open x r"
  // with argc one less. The handler receives no client data.
  return H(i, argc - 1, argv + 1, nullptr);
}

// One table row: the subcommand word and its handler.
struct FileRow {
  const char* name;
  FileSub fn;
};
// Lookup is a case-insensitive linear scan in this order. "delete"/"unlink" and
// "normalize"/"normal_path" are two spellings of the same handler.
static constexpr FileRow kFileSubcommands[] = {
    {"volumes", file_volumes},
    {"exepath", file_exepath},
    {"attributes", file_attributes},
    {"open", same_as<orvelCommandOpen>},
    {"close", same_as<orvelCommandClose>},
    {"eof", same_as<orvelCommandEof>},
    {"flush", same_as<orvelCommandFlush>},
    {"gets", same_as<orvelCommandGets>},
    {"rewind", same_as<orvelCommandRewind>},
    {"seek", same_as<orvelCommandSeek>},
    {"tell", same_as<orvelCommandTell>},
    {"delete", same_as<orvelCommandUnlink>},
    {"unlink", same_as<orvelCommandUnlink>},
    {"exists", same_as<orvelCommandExists>},
    {"isdirectory", same_as<orvelCommandIsDir>},
    {"isfile", same_as<orvelCommandIsFile>},
    {"mkdir", same_as<orvelCommandMkdir>},
    {"rename", same_as<orvelCommandRen>},
    {"size", same_as<orvelCommandFileSize>},
    {"md5", file_md5},
    {"dirname", file_dirname},
    {"executable", file_executable},
    {"extension", file_extension},
    {"isroot", file_isroot},
    {"name", file_name},
    {"normalize", same_as<orvelCommandNormalPath>},
    {"normal_path", same_as<orvelCommandNormalPath>},
    {"readable", file_readable},
    {"writeable", file_writeable},
    {"split", file_split},
    {"stat", file_stat},
    {"pathcount", file_pathcount},
    {"type", file_type},
    {"crc", file_crc},
    {"runtype", file_runtype},
    {"pathstrip", file_pathstrip},
    {"resolve", file_resolve},
};

// file subcommand ?arg ...?
static ReturnCode orvelCommandFile(Interp* i, int argc, char** argv, void*) {
  for (const FileRow& row : kFileSubcommands) {
    if (!orvel_iequals(argv[1], row.name)) continue;
    // Only "volumes" and "exepath" may come without a further word. Every other subcommand needs
    // argv[2], so argc must be at least 3 before the handler reads it.
    const bool bare = row.fn == file_volumes || row.fn == file_exepath;
    if (!bare && argc < 3) return orvelArityError(i, argc, argv);
    return row.fn(i, argc, argv);
  }
  // A word matching no row is reported as an invalid command.
  orvelReport(i, "%s: Invalid command '%s'\n", "file", argv[1]);
  return ORVEL_ERROR;
}

constexpr CommandSpec kFileCommand[] = {
    {"file", orvelCommandFile, 2, 0},
};

// Registers the single "file" command through the shared command-table registration.
void register_file_command(Interp* i) { orvel_register_table(i, kFileCommand, std::size(kFileCommand)); }
