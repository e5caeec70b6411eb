// What the channel, file-system and source commands share: path arguments, the
// existence and directory tests, full paths, pattern searches and whole-file reads.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/interp.hpp"

// A path argument as the commands use it: its backslash escapes resolved when the
// escape option is on.
std::string path_argument(const char* word);
// False, after reporting "CMD: Path too long (N characters)", when the path is longer
// than the platform accepts; a longer path is never cut to name another file.
bool path_fits(Interp* i, const char* cmd, std::string_view path);
// The full path of a path relative to the current directory, with "." and ".."
// components resolved from the text alone (the path need not exist); empty on failure.
std::string full_path(std::string_view path);
// True when the path contains "*" or "?" in its last component.
bool has_wildcard(std::string_view path);
// The entries a path names: the entry itself, or for a wildcard in the last
// component every entry of its directory whose name matches (sorted by name).
// Each result is the directory part as written followed by the name.
struct PathMatch {
  std::string path;
  std::string name;
  bool is_dir = false;
};
std::vector<PathMatch> find_entries(std::string_view pattern);
// True when something exists at the path (for a wildcard: when anything matches).
bool file_exists(std::string_view path);
// True when the path names an existing directory.
bool is_directory(std::string_view path);
// Reads a whole file (or its first `limit` bytes when limit > 0) in binary. False
// when it cannot be opened or read (a directory cannot be read).
bool read_whole_file(const std::string& path, std::string& out, int64_t limit = 0);
// Sets a variable (or an element name(key)) to a value that may hold NUL bytes;
// false, after the assignment's own report, when it cannot be set.
bool store_variable(Interp* i, const char* name, std::string_view value);
// The path without its trailing "/" and "\" characters (a lone separator stays).
std::string strip_trailing_separators(std::string_view path);
