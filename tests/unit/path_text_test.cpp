// Tests of the path text helpers: extension, name, directory, stripping, addslash,
// component count and splitting, with both separators.
#include "lang/path_text.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct TextCase {
  std::string input;
  std::string expected;
};

// The extension starts at the last dot after the last separator of either kind, so "a.b/c" has
// none. A dot-file's whole name counts as its extension.
TEST(PathText, Extension) {
  const std::vector<TextCase> cases = {
      {"c:\\x\\y.tar.gz", ".gz"}, {"a.b/c", ""},       {"/a/b.txt", ".txt"}, {"name", ""},
      {"dir\\*", ".*"},           {"dir/x.*", ".*"},   {".profile", ".profile"}, {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(path_extension(c.input), c.expected) << c.input;
}

// The name is the text after the last separator, and ".." or "." give an empty name. The dirname
// keeps a root separator ("/x" → "/", "c:\x" → "c:\") and is "." when there is no separator at
// all.
TEST(PathText, NameAndDirname) {
  const std::vector<TextCase> names = {
      {"c:\\x\\", ""}, {"c:\\x\\y.txt", "y.txt"}, {"/a/b", "b"}, {"a/..", ""}, {".", ""}, {"plain", "plain"},
  };
  for (const auto& c : names) EXPECT_EQ(path_name(c.input), c.expected) << c.input;
  const std::vector<TextCase> dirs = {
      {"/a/b/c.txt", "/a/b"}, {"/x", "/"}, {"c:\\x", "c:\\"}, {"c:\\x\\y", "c:\\x"}, {"file", "."},
  };
  for (const auto& c : dirs) EXPECT_EQ(path_dirname(c.input), c.expected) << c.input;
}

TEST(PathText, Strip) {
  // n trailing components are removed along with the separators before them.
  EXPECT_EQ(path_strip("a/b/c/d", 2), "a/b");
  EXPECT_EQ(path_strip("a/b/c/d/", 2), "a/b");   // one trailing separator goes first
  EXPECT_EQ(path_strip("a\\b/c \t", 1), "a\\b");  // trailing blanks too
  EXPECT_EQ(path_strip("a/b", 2), "");             // fewer separators than components asked
  EXPECT_EQ(path_strip("a/b", 1), "a");
  EXPECT_EQ(path_strip("a/b/", 0), "a/b/");        // n < 1: unchanged
  EXPECT_EQ(path_strip("a/b", -3), "a/b");
}

// When the path has no trailing separator, forward slashes become backslashes and two backslashes
// are appended ("c:/a/b" → "c:\a\b\\"). A path that already ends in a separator, or an empty one,
// is returned unchanged.
TEST(PathText, AddSlash) {
  EXPECT_EQ(path_add_slash("c:/a/b"), "c:\\a\\b\\\\");
  EXPECT_EQ(path_add_slash("c:/a/"), "c:/a/");
  EXPECT_EQ(path_add_slash("c:\\a\\"), "c:\\a\\");
  EXPECT_EQ(path_add_slash("c:"), "c:\\\\");
  EXPECT_EQ(path_add_slash(""), "");
}

TEST(PathText, ComponentCountAndSplit) {
  // Empty components from leading, trailing or repeated separators are not counted.
  EXPECT_EQ(path_component_count("a/b/c"), 3);
  EXPECT_EQ(path_component_count("//a\\\\b//"), 2);
  EXPECT_EQ(path_component_count(""), 0);
  // The drive is the "c:" prefix, the dir runs through the last separator, the base ends at the
  // last dot and the ext starts there. A bare name fills only the base.
  const PathParts p = path_split("c:\\a b\\name.tar.gz");
  EXPECT_EQ(p.drive, "c:");
  EXPECT_EQ(p.dir, "\\a b\\");
  EXPECT_EQ(p.base, "name.tar");
  EXPECT_EQ(p.ext, ".gz");
  const PathParts q = path_split("plain");
  EXPECT_EQ(q.drive + "|" + q.dir + "|" + q.base + "|" + q.ext, "||plain|");
}

}  // namespace
