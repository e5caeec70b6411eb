// Path texts taken apart and put together without asking the file system: both
// "\" and "/" count as separators.
#pragma once

#include <string>
#include <string_view>

// True for "\" and "/".
inline bool is_path_separator(char c) { return c == '\\' || c == '/'; }
// The text from the last "." after the last separator, the dot included; ".*" when
// there is none and the path ends in "*"; else empty.
std::string path_extension(std::string_view path);
// The part after the last separator; "." and ".." give an empty text.
std::string path_name(std::string_view path);
// The directory part: the text before the last separator, the separator kept when
// it is the root ("/x" gives "/", "c:\x" gives "c:\"); "." when there is none.
std::string path_dirname(std::string_view path);
// n < 1: the path unchanged. Otherwise trailing tabs and spaces and one trailing
// separator go, then the last n components: cut at the n-th separator from the end
// (a/b/c/d with n = 2 gives a/b); empty when there are fewer separators.
std::string path_strip(std::string_view path, long n);
// The path ended by a separator as addslash makes it: unchanged when it ends in one;
// two backslashes appended after a ":"; otherwise "/" appended, every "/" turned into
// "\" and one more "\" appended, so that it ends in an escaped backslash.
std::string path_add_slash(std::string_view path);
// The number of non-empty components after "\" became "/".
int path_component_count(std::string_view path);
// Drive ("x:"), directory (up to and with the last separator), base name and
// extension (from the last "." of the name), as the C library splits a path.
struct PathParts {
  std::string drive, dir, base, ext;
};
PathParts path_split(std::string_view path);
