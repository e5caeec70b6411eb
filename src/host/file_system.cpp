// File system commands: existence and type tests, sizes, renaming, moving, copying
// and deleting files, directories and the current directory, temporary files, path
// texts, listings (glob, ls) and the drive queries.
#include "host/file_system.hpp"

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "core/array.hpp"
#include "core/output.hpp"
#include "host/file_support.hpp"
#include "lang/number.hpp"
#include "lang/path_escape.hpp"
#include "lang/path_text.hpp"
#include "lang/wildcard.hpp"
#include "platform/platform.hpp"

// The attribute bits listings and reports show.
constexpr unsigned kAttrDirectory = 0x10;

// A list element: braced when it holds a space.
static std::string braced_if_spaced(const std::string& text) {
  // Only a space triggers the braces, so "a b" becomes "{a b}" while a name holding a tab or a
  // brace is left as it is.
  return text.find(' ') == std::string::npos ? text : "{" + text + "}";
}

// is_file path
ReturnCode orvelCommandIsFile(Interp* i, int argc, char** argv, void*) {
  if (argc != 2) return orvelArityError(i, argc, argv);
  const std::string path = path_argument(argv[1]);
  // Because find_entries expands wildcards, a pattern gives 1 when its first match is not a
  // directory.
  std::vector<PathMatch> found = find_entries(path);
  orvel_set_result(i, !found.empty() && !found.front().is_dir ? "1" : "0");
  return ORVEL_OK;
}

// is_dir path
ReturnCode orvelCommandIsDir(Interp* i, int argc, char** argv, void*) {
  if (argc != 2) return orvelArityError(i, argc, argv);
  // Trailing separators are removed so that "dir/" is tested as "dir"; the name "nul" in any
  // letter case always gives 0.
  const std::string path = strip_trailing_separators(path_argument(argv[1]));
  orvel_set_result(i, !orvel_iequals(path, "nul") && is_directory(path) ? "1" : "0");
  return ORVEL_OK;
}

// exists path
ReturnCode orvelCommandExists(Interp* i, int argc, char** argv, void*) {
  if (argc != 2) return orvelArityError(i, argc, argv);
  const std::string path = strip_trailing_separators(path_argument(argv[1]));
  // For a wildcard pattern, the result is 1 as soon as anything matches.
  orvel_set_result(i, file_exists(path) ? "1" : "0");
  return ORVEL_OK;
}

// filesize path
ReturnCode orvelCommandFileSize(Interp* i, int argc, char** argv, void*) {
  if (argc != 2) return orvelArityError(i, argc, argv);
  // The raw argument is used without escape handling, and only the first match is measured.
  std::vector<PathMatch> found = find_entries(argv[1]);
  plat::FileFacts facts;
  if (found.empty() || !plat::file_facts(found.front().path, facts)) {
    orvel_set_result(i, "0");
    orvelReport(i, "%s: %s accessing file '%s'\n", argv[0], "Error", argv[1]);
    return ORVEL_ERROR;
  }
  // A directory reports size 0 instead of an error.
  orvel_set_result_int(i, facts.is_dir ? 0 : static_cast<int64_t>(facts.size));
  return ORVEL_OK;
}

// ren old new
ReturnCode orvelCommandRen(Interp* i, int argc, char** argv, void*) {
  if (argc != 3) return orvelArityError(i, argc, argv);
  // Both paths are checked before renaming; a failed rename gives the result 0, not an error.
  if (!path_fits(i, argv[0], argv[1]) || !path_fits(i, argv[0], argv[2])) return ORVEL_ERROR;
  orvel_set_result(i, plat::rename_no_replace(argv[1], argv[2]) ? "1" : "0");
  return ORVEL_OK;
}

// movefile source target ?-overwrite?
static ReturnCode orvelCommandMoveFile(Interp* i, int argc, char** argv, void*) {
  // The flag counts only as the fourth word and must be spelled exactly "-overwrite".
  const bool overwrite = argc > 3 && std::strcmp(argv[3], "-overwrite") == 0;
  // Both paths are made absolute so that the directory test and the name joined below do not
  // depend on how they were written.
  const std::string source = full_path(path_argument(argv[1]));
  std::string target = full_path(path_argument(argv[2]));
  if (!path_fits(i, argv[0], source) || !path_fits(i, argv[0], target)) return ORVEL_ERROR;
  plat::FileFacts facts;
  // An empty source means full_path could not read the current directory; that case is reported as
  // not found too.
  if (source.empty() || !plat::file_facts(source, facts, false)) {
    orvelReport(i, "%s: Source file %s not found\n", argv[0], argv[1]);
    return ORVEL_ERROR;
  }
  // Moving into a directory keeps the source's last name; trailing separators are stripped first,
  // so "/a/b/" contributes "b". The joined path is checked for length again.
  if (is_directory(target)) {
    if (target.back() != '/') target += '/';
    target += path_name(strip_trailing_separators(source));
    if (!path_fits(i, argv[0], target)) return ORVEL_ERROR;
  }
  // Without -overwrite, any existing target stops the move before move_path is called.
  if (!overwrite && plat::file_facts(target, facts, false)) {
    orvelReport(i, "%s: %s already exists. User -overwrite\n", argv[0], target.c_str());
    return ORVEL_ERROR;
  }
  orvel_set_result(i, plat::move_path(source, target, overwrite) ? "1" : "0");
  return ORVEL_OK;
}

// copyfile source target ?-y?
static ReturnCode orvelCommandCopyFile(Interp* i, int argc, char** argv, void*) {
  // Unlike movefile's flag, "-y" is matched in any letter case.
  const bool replace = argc > 3 && orvel_iequals(argv[3], "-y");
  const std::string source = path_argument(argv[1]);
  const std::string target = path_argument(argv[2]);
  if (!path_fits(i, argv[0], source) || !path_fits(i, argv[0], target)) return ORVEL_ERROR;
  std::vector<PathMatch> files;
  // Directories among the matches are dropped, so only files are ever copied.
  for (PathMatch& m : find_entries(source))
    if (!m.is_dir) files.push_back(std::move(m));
  const bool into_dir = is_directory(target);
  plat::FileFacts facts;
  const bool target_exists = plat::file_facts(target, facts);
  // Rejected targets are an empty one, an existing target that is neither a directory nor a
  // regular file, and several files sent to one name, for example "*.txt" matching two files
  // copied to "out.txt".
  if (target.empty() || (!into_dir && target_exists && !facts.is_regular) || (!into_dir && files.size() > 1)) {
    orvelReport(i, "%s: %s target filespec '%s'\n", argv[0], "Invalid", argv[2]);
    return ORVEL_ERROR;
  }
  int64_t copied = 0;
  for (const PathMatch& m : files) {
    std::string to = target;
    if (into_dir) {
      if (to.back() != '/') to += '/';
      to += m.name;
    }
    // A file that fails here is simply not counted, so the result is the number copied, which may
    // be fewer than matched.
    if (path_fits(i, argv[0], to) && plat::copy_file(m.path, to, replace)) copied++;
  }
  orvel_set_result_int(i, copied);
  return ORVEL_OK;
}

// unlink pattern ?-verbose? ?-nocomplain?
ReturnCode orvelCommandUnlink(Interp* i, int argc, char** argv, void*) {
  if (argc < 2) return orvelArityError(i, argc, argv);
  bool verbose = false, nocomplain = false;
  for (int k = 2; k < argc; k++) {
    if (orvel_iequals(argv[k], "-verbose")) verbose = true;
    if (orvel_iequals(argv[k], "-nocomplain")) nocomplain = true;
  }
  const std::string pattern = path_argument(argv[1]);
  // Any "*.*" in the pattern and a bare "*" are refused, while narrower patterns such as "*.txt"
  // are allowed.
  if (pattern.find("*.*") != std::string::npos || pattern == "*") {
    orvel_set_result(i, "");
    orvelReport(i, "%s: Wildcard *.* or * is not allowed\n", argv[0]);
    return ORVEL_ERROR;
  }
  // The pattern is made absolute first, so every matched path and each verbose line is a full
  // path.
  const std::string path = full_path(pattern);
  if (!path_fits(i, argv[0], path)) return ORVEL_ERROR;
  std::vector<PathMatch> found = find_entries(path);
  // No match is an error only under -verbose; otherwise the result is 0.
  if (found.empty()) {
    if (verbose) {
      orvelReport(i, "%s: %s not found\n", argv[0], path.c_str());
      return ORVEL_ERROR;
    }
    orvel_set_result(i, "0");
    return ORVEL_OK;
  }
  int64_t deleted = 0;
  for (const PathMatch& m : found) {
    // Directories are never removed; under -verbose each one is reported with the directory
    // attribute bit.
    if (m.is_dir) {
      if (verbose) orvelReport(i, "%s: %s is a directory (0x%x)\n", argv[0], m.name.c_str(), kAttrDirectory);
      continue;
    }
    std::string why;
    // Without -nocomplain, the first failure ends the command, and files already removed stay
    // removed; with it, the failure is skipped and not counted.
    if (!plat::remove_file(m.path, &why)) {
      if (nocomplain) continue;
      orvel_set_result(i, "0");
      orvelReport(i, "%s: Unlink '%s' failed (%s)\n", argv[0], pattern.c_str(), why.c_str());
      return ORVEL_ERROR;
    }
    deleted++;
    if (verbose) orvel_print(m.path + "\n");
  }
  orvel_set_result_int(i, deleted);
  return ORVEL_OK;
}

// mkdir path (also md)
ReturnCode orvelCommandMkdir(Interp* i, int argc, char** argv, void*) {
  if (argc != 2) return orvelArityError(i, argc, argv);
  if (!path_fits(i, argv[0], argv[1])) return ORVEL_ERROR;
  // Failure gives 0 as the result rather than an error.
  orvel_set_result(i, plat::make_directory(argv[1]) ? "1" : "0");
  return ORVEL_OK;
}

// mkdirs path
static ReturnCode orvelCommandMkdirs(Interp* i, int, char** argv, void*) {
  const std::string path = argv[1];
  if (!path_fits(i, argv[0], path)) return ORVEL_ERROR;
  bool ok = !path.empty();
  // Each "/" after the first character, and the end of the string, marks a prefix to create. For
  // "/a/b/c" these are "/a", "/a/b" and "/a/b/c"; the loop stops at the first prefix that can be
  // neither found nor made.
  for (size_t pos = 0; ok && pos <= path.size(); pos++) {
    if (pos < path.size() && path[pos] != '/') continue;
    if (pos == 0) continue;  // the root
    const std::string prefix = path.substr(0, pos);
    if (!is_directory(prefix) && !plat::make_directory(prefix)) ok = false;
  }
  // The final test confirms that the whole path exists as a directory, even when the loop made
  // nothing.
  orvel_set_result(i, ok && is_directory(path) ? "1" : "0");
  return ORVEL_OK;
}

// rmdir path
static ReturnCode orvelCommandRmdir(Interp* i, int, char** argv, void*) {
  if (!path_fits(i, argv[0], argv[1])) return ORVEL_ERROR;
  orvel_set_result(i, plat::remove_directory(argv[1]) ? "1" : "0");
  return ORVEL_OK;
}

// The directory for temporary files: the environment variable temp (its name in
// any letter case), else TMPDIR, else /tmp.
static std::string temp_directory() {
  // The whole environment is scanned so that "TEMP", "Temp" or "temp" all match; the length test
  // requires the name to be exactly four characters, and an empty value is skipped.
  for (const char* const* e = plat::env_block(); e && *e; e++) {
    const char* eq = std::strchr(*e, '=');
    if (eq && eq - *e == 4 && orvel_iequal_prefix(*e, "temp", 4) && eq[1]) return eq + 1;
  }
  if (const char* t = plat::env_get("TMPDIR"); t && *t) return t;
  return "/tmp";
}

// mktemp ?prefix? ?directory?
static ReturnCode orvelCommandMkTemp(Interp* i, int argc, char** argv, void*) {
  const std::string prefix = argc > 1 ? argv[1] : "tmp";
  std::string dir = argc > 2 ? argv[2] : temp_directory();
  // A directory starting with two backslashes is never used, so mktemp fails for it.
  const bool network = dir.size() >= 2 && dir[0] == '\\' && dir[1] == '\\';
  if (!network && !dir.empty() && is_directory(dir)) {
    if (dir.back() != '/') dir += '/';
    // The generator is seeded once per process and shared by all later calls.
    static std::mt19937 gen{std::random_device{}()};
    static const char kDigits[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    // Each attempt appends 8 characters drawn from the 36 letters and digits. A name that already
    // exists leads to a new try, up to 100 tries; any other creation failure, or a name at the
    // length limit, ends the search.
    for (int attempt = 0; attempt < 100; attempt++) {
      std::string name = dir + prefix;
      for (int k = 0; k < 8; k++) name += kDigits[gen() % 36];
      if (name.size() >= plat::path_limit()) break;
      if (plat::create_new_file(name)) {
        // The result is the absolute form of the new file's path.
        orvel_set_result(i, full_path(name));
        return ORVEL_OK;
      }
      if (file_exists(name)) continue;
      break;
    }
  }
  orvelReport(i, "%s: Failed to create temp file or folder\n", argv[0]);
  return ORVEL_ERROR;
}

// cd ?path? (also chdir)
static ReturnCode orvelCommandCd(Interp* i, int argc, char** argv, void*) {
  // Without an argument, cd changes nothing and leaves the result untouched.
  if (argc < 2) return ORVEL_OK;
  // The trailing separators are removed, but a lone "/" is kept so that "cd /" still reaches the
  // root.
  const std::string path = strip_trailing_separators(path_argument(argv[1]));
  if (!path_fits(i, argv[0], path)) return ORVEL_ERROR;
  orvel_set_result(i, !path.empty() && plat::change_directory(path) ? "1" : "0");
  return ORVEL_OK;
}

// cd..
static ReturnCode orvelCommandCdUp(Interp* i, int, char**, void*) {
  orvel_set_result(i, plat::change_directory("..") ? "1" : "0");
  return ORVEL_OK;
}

// getcwd ?-unix? and pwd ?-unix?: pwd escapes the backslashes of the path.
static ReturnCode current_directory_command(Interp* i, int argc, char** argv, bool escaped) {
  std::string dir = plat::current_directory();
  // An unreadable current directory gives an empty result and an error, with no report.
  if (dir.empty()) {
    orvel_set_result(i, "");
    return ORVEL_ERROR;
  }
  // With -unix, backslashes become slashes and the doubling for pwd is skipped.
  if (orvel_has_word(argc, argv, 1, "-unix")) {
    for (char& c : dir)
      if (c == '\\') c = '/';
  } else if (escaped) {
    dir = double_backslashes(dir);
  }
  orvel_set_result(i, dir);
  return ORVEL_OK;
}
static ReturnCode orvelCommandGetCwd(Interp* i, int argc, char** argv, void*) {
  return current_directory_command(i, argc, argv, false);
}
static ReturnCode orvelCommandPwd(Interp* i, int argc, char** argv, void*) {
  return current_directory_command(i, argc, argv, true);
}

// normal_path path
ReturnCode orvelCommandNormalPath(Interp* i, int argc, char** argv, void*) {
  if (argc != 2) return orvelArityError(i, argc, argv);
  orvel_set_result(i, full_path(path_argument(argv[1])));
  return ORVEL_OK;
}

// addslash path ?-var?
static ReturnCode orvelCommandAddSlash(Interp* i, int argc, char** argv, void*) {
  // Without -var the word is the path itself; with it the word is a variable name, and a missing
  // variable counts as an empty value.
  if (!orvel_has_word(argc, argv, 2, "-var")) {
    orvel_set_result(i, path_add_slash(argv[1]));
    return ORVEL_OK;
  }
  std::string value;
  if (Var* v = orvelGetVar(i, argv[1], -1)) value = v->value();
  const std::string outcome = path_add_slash(value);
  if (set_var(i, argv[1], outcome.c_str()) != 0) return ORVEL_ERROR;
  orvel_set_result(i, outcome);
  return ORVEL_OK;
}

// glob ?-type d|f? ?-directory dir? ?-nocase? pattern
static ReturnCode orvelCommandGlob(Interp* i, int argc, char** argv, void*) {
  bool files = true, dirs = true;
  int nocase = 0;
  std::string directory;
  bool have_directory = false;
  // Options are scanned only up to the last word, which is always the pattern, and an option's
  // value may not be that last word either.
  for (int k = 1; k < argc - 1; k++) {
    // Only the first five characters are compared, so any word starting with "-type" works. The
    // value's letters choose the kinds: "fd" lists both, and a value with neither letter lists
    // nothing.
    if (std::strncmp(argv[k], "-type", 5) == 0 && k + 1 < argc - 1) {
      const char* t = argv[++k];
      files = std::strchr(t, 'f') != nullptr;
      dirs = std::strchr(t, 'd') != nullptr;
    } else if (std::strcmp(argv[k], "-directory") == 0 && k + 1 < argc - 1) {
      directory = argv[++k];
      have_directory = true;
    } else if (std::strcmp(argv[k], "-nocase") == 0) {
      nocase = 1;
    }
  }
  const std::string pattern = argv[argc - 1];
  // The pattern is split at its last "/" or "\". The prefix, with its backslashes turned into
  // slashes, is the default directory and is also put in front of every result, so "sub\*.c"
  // yields "sub/a.c" even when -directory points elsewhere.
  size_t sep = pattern.find_last_of("/\\");
  std::string prefix, name = pattern;
  if (sep != std::string::npos) {
    prefix = pattern.substr(0, sep + 1);
    for (char& c : prefix)
      if (c == '\\') c = '/';
    name = pattern.substr(sep + 1);
  }
  if (!have_directory) directory = prefix.empty() ? "." : prefix;
  if (name == "*.*") name = "*";
  std::vector<plat::DirEntry> entries;
  std::string out;
  if (plat::list_directory(directory, entries)) {
    for (const plat::DirEntry& e : entries) {
      if (e.facts.is_dir ? !dirs : !files) continue;
      if (!wildcard_match(e.name, name, nocase)) continue;
      out += braced_if_spaced(prefix + e.name);
      // Each element is followed by a space, and the spaces at the end are trimmed after the loop.
      out += ' ';
    }
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  orvel_set_result(i, out);
  return ORVEL_OK;
}

// ---- ls ----

struct LsOptions {
  bool files = true, dirs = true, long_form = false, lower = false, with_path = false, recursive = false;
  bool list = false;
  // A variable that receives the same text as the result; it is set only when a pattern came
  // before -list.
  const char* list_var = nullptr;
  // An array that receives one element per entry, keyed from 0; the array must not exist
  // beforehand.
  const char* array = nullptr;
};

// Collects the entries of dir matching name; sub is the prefix of names found in
// subdirectories.
static void ls_collect(const LsOptions& o, const std::string& dir, const std::string& sub,
                       const std::string& name, std::vector<std::string>& out) {
  std::vector<plat::DirEntry> entries;
  // A directory that cannot be listed adds nothing and reports nothing.
  if (!plat::list_directory(dir, entries)) return;
  for (const plat::DirEntry& e : entries) {
    const bool admitted = e.facts.is_dir ? o.dirs : o.files;
    // Recursion below does not depend on this test, so subdirectories are searched even when their
    // own names do not match.
    if (admitted && wildcard_match(e.name, name, 0)) {
      std::string shown = sub + e.name;
      // With -path, the relative prefix is replaced by the listed directory's absolute path; at
      // the root the "/" is not doubled.
      if (o.with_path) shown = full_path(dir) + (dir == "/" ? "" : "/") + shown.substr(sub.size());
      // Only the ASCII letters A to Z are lowered.
      if (o.lower)
        for (char& c : shown)
          if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
      if (o.long_form) {
        char stamp[64];
        const int64_t t = e.facts.mtime;
        // The last write in universal time, from the day count of the system time.
        int64_t days = t / 86400, secs = t % 86400;
        // The remainder is made non-negative so that times before 1970 fall on the previous day: t
        // = -1 gives days -1 and secs 86399, which is 23:59:59.
        if (secs < 0) {
          secs += 86400;
          days--;
        }
        // Civil date of a day count since 1970-01-01.
        int64_t z = days + 719468;
        // The day count is shifted to a calendar whose years start in March and grouped into
        // 400-year eras. For days 0: z = 719468, era 4, doe 135080, yoe 369, doy 306, mp 10, which
        // gives d 1, m 1, y 1970.
        const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
        const int64_t doe = z - era * 146097;
        const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
        const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
        const int64_t mp = (5 * doy + 2) / 153;
        const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
        const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
        const int y = static_cast<int>(yoe + era * 400 + (m <= 2));
        // The stamp reads day/month/year hour:minute:second and ends with a space before the size.
        std::snprintf(stamp, sizeof stamp, "%2.2i/%2.2i/%4.4i %2.2i:%2.2i:%2.2i ", d, m, y,
                      static_cast<int>(secs / 3600), static_cast<int>(secs / 60 % 60), static_cast<int>(secs % 60));
        const int64_t size = e.facts.is_dir ? 0 : static_cast<int64_t>(e.facts.size);
        char sz[40];
        // The size is right-aligned in 15 columns, except in list form, where it is unpadded.
        std::snprintf(sz, sizeof sz, o.list ? "%" PRId64 " " : "%15" PRId64 " ", size);
        shown = std::string(stamp) + sz + shown;
      }
      out.push_back(shown);
    }
    // Only directories that are not links are entered, which avoids cycles through linked
    // directories; names found below get the prefix sub + name + "/".
    if (o.recursive && e.facts.is_dir) {
      plat::FileFacts own;
      const std::string path = (dir == "/" ? "" : dir) + "/" + e.name;
      if (plat::file_facts(path, own, false) && !own.is_link) ls_collect(o, path, sub + e.name + "/", name, out);
    }
  }
}

// ls ?pattern? ?options?
static ReturnCode orvelCommandLs(Interp* i, int argc, char** argv, void*) {
  LsOptions o;
  bool only_files = false, only_dirs = false;
  const char* pattern = nullptr;
  for (int k = 1; k < argc; k++) {
    const char* a = argv[k];
    // Only the first word without a dash is the pattern; later ones are ignored.
    if (a[0] != '-') {
      if (!pattern) pattern = a;
    } else if (orvel_iequals(a, "-af")) {
      // Setting both -af and -ad has the same effect as -all: both kinds are listed.
      only_files = true;
    } else if (orvel_iequals(a, "-ad")) {
      only_dirs = true;
    } else if (orvel_iequals(a, "-all")) {
      only_files = only_dirs = false;
    } else if (orvel_iequals(a, "-la")) {
      o.long_form = true;
    } else if (orvel_iequals(a, "-lc")) {
      o.lower = true;
    } else if (orvel_iequals(a, "-path")) {
      o.with_path = true;
    } else if (orvel_iequals(a, "-r")) {
      o.recursive = true;
    } else if (orvel_iequals(a, "-list")) {
      o.list = true;
      // The variable name is taken only when the pattern has already been seen and the next word
      // does not start with '-'.
      if (pattern && k + 1 < argc && argv[k + 1][0] != '-') o.list_var = argv[++k];
    } else if (orvel_iequals(a, "-array") && k + 1 < argc) {
      o.array = argv[++k];
    }
  }
  // The listing narrows only when exactly one of -af or -ad is given.
  if (only_files != only_dirs) {
    o.files = only_files;
    o.dirs = only_dirs;
  }
  std::string dir = ".", name = "*";
  if (pattern) {
    const std::string p = pattern;
    // A pattern that names a directory lists everything in it; otherwise it is split at its last
    // "/", so "/x*" lists the root for names matching "x*".
    if (is_directory(p)) {
      dir = p;
    } else {
      const size_t sep = p.rfind('/');
      if (sep != std::string::npos) {
        dir = sep == 0 ? "/" : p.substr(0, sep);
        name = p.substr(sep + 1);
      } else {
        name = p;
      }
    }
  }
  if (name == "*.*") name = "*";
  if (o.array && orvelGetVar(i, o.array, -1)) {
    orvelReport(i, "%s: Variable '%s' exists\n", argv[0], o.array);
    return ORVEL_ERROR;
  }
  std::vector<std::string> entries;
  ls_collect(o, dir, "", name, entries);
  if (o.array) {
    int64_t n = 0;
    // A failed element set does not advance n, so keys stay consecutive and the result counts the
    // elements stored.
    for (const std::string& e : entries)
      if (orvel_array_set(i, o.array, std::to_string(n), e.c_str()) == 0) n++;
    orvel_set_result_int(i, n);
    return ORVEL_OK;
  }
  std::string out;
  for (const std::string& e : entries) {
    // List form joins the braced entries with spaces; otherwise each entry, including the last,
    // ends in CR LF.
    if (o.list) {
      if (!out.empty()) out += ' ';
      out += braced_if_spaced(e);
    } else {
      out += e + "\r\n";
    }
  }
  if (o.list_var && set_var(i, o.list_var, out.c_str()) != 0) return ORVEL_ERROR;
  orvel_set_result(i, out);
  return ORVEL_OK;
}

// ---- Drives ----

// diskfree drive
static ReturnCode orvelCommandDiskFree(Interp* i, int, char** argv, void*) {
  uint64_t bytes = 0;
  // A failed query gives 0 rather than an error.
  if (!plat::disk_free_bytes(argv[1], bytes)) bytes = 0;
  orvel_set_result_int(i, static_cast<int64_t>(bytes));
  return ORVEL_OK;
}

// disktype drive
static ReturnCode orvelCommandDiskType(Interp* i, int, char** argv, void*) {
  orvel_set_result_int(i, plat::disk_kind(argv[1]));
  return ORVEL_OK;
}

// diskstat drive ?-name?
static ReturnCode orvelCommandDiskStat(Interp* i, int argc, char** argv, void*) {
  // Only the first character is checked, and it must be a letter. The result is then the word
  // itself under -name, or "0" otherwise.
  const char c = argv[1][0];
  if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) {
    orvelReport(i, "%s: Invalid drive %s\n", argv[0], argv[1]);
    return ORVEL_ERROR;
  }
  // No drive letter names a network connection (or a root) here.
  orvel_set_result(i, argc > 2 && orvel_iequals(argv[2], "-name") ? argv[1] : "0");
  return ORVEL_OK;
}

// link_to_path link
static ReturnCode orvelCommandLinkToPath(Interp* i, int, char** argv, void*) {
  std::string target;
  // A path that is not a readable link gives an error with no report.
  if (!plat::read_symlink(argv[1], target)) return ORVEL_ERROR;
  // A relative target is taken relative to the link's own directory; a link named without any "/"
  // leaves it relative to the current directory, which full_path then applies.
  if (!target.empty() && target[0] != '/') {
    const std::string link = argv[1];
    const size_t sep = link.rfind('/');
    if (sep != std::string::npos) target = link.substr(0, sep + 1) + target;
  }
  orvel_set_result(i, full_path(target));
  return ORVEL_OK;
}

// Each entry binds a command name to its function; cd and chdir share one function, and so do md
// and mkdir.
constexpr CommandSpec kFileSystemCommands[] = {
    {"addslash", orvelCommandAddSlash, 2, 0},
    {"cd", orvelCommandCd},
    {"cd..", orvelCommandCdUp, 1, 1},
    {"chdir", orvelCommandCd},
    {"copyfile", orvelCommandCopyFile, 3, 0},
    {"diskfree", orvelCommandDiskFree, 2, 2},
    {"diskstat", orvelCommandDiskStat, 2, 0},
    {"disktype", orvelCommandDiskType, 2, 2},
    {"exists", orvelCommandExists},
    {"filesize", orvelCommandFileSize},
    {"getcwd", orvelCommandGetCwd},
    {"glob", orvelCommandGlob, 2, 0},
    {"is_dir", orvelCommandIsDir},
    {"is_file", orvelCommandIsFile},
    {"link_to_path", orvelCommandLinkToPath, 2, 2},
    {"ls", orvelCommandLs},
    {"md", orvelCommandMkdir},
    {"mkdir", orvelCommandMkdir},
    {"mkdirs", orvelCommandMkdirs, 2, 2},
    {"mktemp", orvelCommandMkTemp},
    {"movefile", orvelCommandMoveFile, 3, 0},
    {"normal_path", orvelCommandNormalPath},
    {"pwd", orvelCommandPwd},
    {"ren", orvelCommandRen},
    {"rmdir", orvelCommandRmdir, 2, 2},
    {"unlink", orvelCommandUnlink},
};

void register_file_system_commands(Interp* i) {
  orvel_register_table(i, kFileSystemCommands, std::size(kFileSystemCommands));
}
