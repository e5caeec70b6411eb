// Path texts taken apart and put together without asking the file system.
#include "lang/path_text.hpp"

// The index counts down from the size, so the unsigned index never wraps. An empty path gives
// npos.
static size_t last_separator(std::string_view path) {
  for (size_t k = path.size(); k > 0; k--)
    if (is_path_separator(path[k - 1])) return k - 1;
  return std::string_view::npos;
}

std::string path_extension(std::string_view path) {
  const size_t sep = last_separator(path);
  // The dot is searched only in the name, so "a.b/c" has no extension rather than ".b/c".
  const std::string_view name = sep == std::string_view::npos ? path : path.substr(sep + 1);
  const size_t dot = name.rfind('.');
  if (dot != std::string_view::npos) return std::string(name.substr(dot));
  if (!path.empty() && path.back() == '*') return ".*";
  return std::string();
}

std::string path_name(std::string_view path) {
  const size_t sep = last_separator(path);
  const std::string_view name = sep == std::string_view::npos ? path : path.substr(sep + 1);
  if (name == "." || name == "..") return std::string();
  return std::string(name);
}

std::string path_dirname(std::string_view path) {
  const size_t sep = last_separator(path);
  if (sep == std::string_view::npos) return ".";
  // The root keeps its separator: "/x" and "c:\x".
  if (sep == 0 || (sep == 2 && path[1] == ':')) return std::string(path.substr(0, sep + 1));
  return std::string(path.substr(0, sep));
}

std::string path_strip(std::string_view path, long n) {
  if (n < 1) return std::string(path);
  while (!path.empty() && (path.back() == ' ' || path.back() == '\t')) path.remove_suffix(1);
  if (!path.empty() && is_path_separator(path.back())) path.remove_suffix(1);
  for (long k = 0; k < n; k++) {
    const size_t sep = last_separator(path);
    if (sep == std::string_view::npos) return std::string();
    path = path.substr(0, sep);
  }
  return std::string(path);
}

std::string path_add_slash(std::string_view path) {
  if (path.empty() || is_path_separator(path.back())) return std::string(path);
  std::string out(path);
  if (out.back() == ':') return out + "\\\\";
  out += '/';
  // "a/b" becomes "a/b/", then "a\b\", then "a\b\\" once the final backslash is appended.
  for (char& c : out)
    if (c == '/') c = '\\';
  return out + "\\";
}

int path_component_count(std::string_view path) {
  int count = 0;
  bool in_name = false;
  // A run of separators ends a name once, so "/a//b/" counts 2.
  for (char c : path) {
    if (is_path_separator(c)) {
      in_name = false;
    } else if (!in_name) {
      in_name = true;
      count++;
    }
  }
  return count;
}

PathParts path_split(std::string_view path) {
  PathParts parts;
  // A drive is split off whenever the second character is ":", whatever the first.
  if (path.size() >= 2 && path[1] == ':') {
    parts.drive = std::string(path.substr(0, 2));
    path.remove_prefix(2);
  }
  const size_t sep = last_separator(path);
  if (sep != std::string_view::npos) {
    parts.dir = std::string(path.substr(0, sep + 1));
    path.remove_prefix(sep + 1);
  }
  // The directory has already been removed, so dots in it are not seen. "x/.profile" has the
  // extension ".profile" and an empty base.
  const size_t dot = path.rfind('.');
  if (dot != std::string_view::npos) {
    parts.ext = std::string(path.substr(dot));
    path = path.substr(0, dot);
  }
  parts.base = std::string(path);
  return parts;
}
