// What the channel, file-system and source commands share.
#include "host/file_support.hpp"

#include <cstdio>
#include <cstring>

#include "core/array.hpp"
#include "core/settings.hpp"
#include "lang/wildcard.hpp"
#include "platform/platform.hpp"

std::string path_argument(const char* word) {
  std::string path(word ? word : "");
  // A null word gives an empty path; escapes are resolved only while the escape setting is on, so
  // the same word can name different files depending on that setting.
  if (orvel_settings.escape) orvel_unescape_inplace(path);
  return path;
}

bool path_fits(Interp* i, const char* cmd, std::string_view path) {
  // The test is strict, so a path whose length equals the platform limit is rejected as well.
  if (path.size() < plat::path_limit()) return true;
  orvelReport(i, "%s: Path too long (%zu characters)\n", cmd, path.size());
  return false;
}

std::string full_path(std::string_view path) {
  if (path.empty()) return std::string();
  std::string whole;
  // A relative path is prefixed with the current directory; when that cannot be read, the result
  // is empty rather than a path relative to nothing.
  if (path[0] != '/') {
    whole = plat::current_directory();
    if (whole.empty()) return std::string();
    whole += '/';
  }
  whole += path;
  // The trailing slash is recorded before splitting because splitting drops empty components:
  // "/a/b/" comes back as "/a/b/", while "/a/b" stays without one.
  const bool trailing = whole.size() > 1 && whole.back() == '/';
  std::vector<std::string_view> parts;
  std::string_view rest(whole);
  while (!rest.empty()) {
    const size_t slash = rest.find('/');
    std::string_view part = rest.substr(0, slash);
    rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      // A ".." at the root is dropped instead of failing, so "/../x" becomes "/x".
      if (!parts.empty()) parts.pop_back();
      continue;
    }
    parts.push_back(part);
  }
  std::string out;
  for (std::string_view p : parts) {
    out += '/';
    out += p;
  }
  // When every component cancels out, as in "/a/..", the result is the root "/".
  if (out.empty() || trailing) out += '/';
  return out;
}

// The position after the last "/" (0 when there is none).
static size_t name_start(std::string_view path) {
  const size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? 0 : slash + 1;
}

bool has_wildcard(std::string_view path) {
  return path.find_first_of("*?", name_start(path)) != std::string_view::npos;
}

std::vector<PathMatch> find_entries(std::string_view pattern) {
  std::vector<PathMatch> out;
  if (pattern.empty()) return out;
  if (!has_wildcard(pattern)) {
    plat::FileFacts facts;
    std::string p(pattern);
    // If either form of the lookup succeeds, the single result keeps the pattern exactly as
    // written as its path.
    if (plat::file_facts(p, facts) || plat::file_facts(p, facts, false))
      out.push_back({p, std::string(pattern.substr(name_start(pattern))), facts.is_dir});
    return out;
  }
  const size_t start = name_start(pattern);
  const std::string dir(pattern.substr(0, start));
  std::string name(pattern.substr(start));
  // "*.*" names every entry, with or without a dot.
  if (name == "*.*") name = "*";
  std::vector<plat::DirEntry> entries;
  // An empty directory part lists ".", but results keep the empty prefix, so names come back
  // without "./".
  if (!plat::list_directory(dir.empty() ? "." : dir, entries)) return out;
  for (const plat::DirEntry& e : entries)
    if (wildcard_match(e.name, name, 0)) out.push_back({dir + e.name, e.name, e.facts.is_dir});
  return out;
}

bool file_exists(std::string_view path) { return !find_entries(path).empty(); }

bool is_directory(std::string_view path) {
  if (path.empty()) return false;
  plat::FileFacts facts;
  return plat::file_facts(std::string(path), facts) && facts.is_dir;
}

bool read_whole_file(const std::string& path, std::string& out, int64_t limit) {
  out.clear();
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  char buf[65536];
  bool ok = true;
  for (;;) {
    size_t want = sizeof buf;
    // With a limit, each read asks only for what is left: for a limit of 100000, the first read
    // takes 65536 bytes and the second 34464, and then the loop ends on left == 0.
    if (limit > 0) {
      const uint64_t left = static_cast<uint64_t>(limit) - out.size();
      if (left == 0) break;
      if (left < want) want = static_cast<size_t>(left);
    }
    const size_t n = std::fread(buf, 1, want, f);
    out.append(buf, n);
    // A short read ends the loop; only a stream error, not end of file, makes the result false,
    // and the bytes read so far stay in out.
    if (n < want) {
      ok = !std::ferror(f);
      break;
    }
  }
  std::fclose(f);
  return ok;
}

bool store_variable(Interp* i, const char* name, std::string_view value) {
  // Array elements and values without NUL go through the ordinary assignment; otherwise the
  // variable is first created empty and then written through its Var so the NUL bytes survive.
  if (std::strchr(name, '(') || value.find('\0') == std::string_view::npos)
    return orvelSet(i, name, std::string(value).c_str(), 1) == ORVEL_OK;
  if (orvelSet(i, name, "", 1) != ORVEL_OK) return false;
  Var* v = orvelGetVar(i, name, -1);
  if (!v) return false;
  orvel_var_write(i, v, value);
  return true;
}

// Both separator kinds are removed, and the size check keeps a lone "/" or "\" intact.
std::string strip_trailing_separators(std::string_view path) {
  while (path.size() > 1 && (path.back() == '/' || path.back() == '\\')) path.remove_suffix(1);
  return std::string(path);
}
