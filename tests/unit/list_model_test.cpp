// Tests of the list model: the four splitters, the forming rules and the list helpers.
#include "lang/list_model.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Elements = std::vector<std::string>;

struct SplitCase {
  std::string text;
  Elements expected;
};

// Quotes a text so that blanks and control characters show in failure messages.
std::string shown(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else {
      out += c;
    }
  }
  return out + "\"";
}

std::string shown(const Elements& v) {
  std::string out = "[";
  for (size_t k = 0; k < v.size(); ++k) out += (k ? ", " : "") + shown(v[k]);
  return out + "]";
}

// ---------------------------------------------------------------- list_split

TEST(ListSplit, Table) {
  const std::vector<SplitCase> cases = {
      {"", {}},
      {" \t\r\n ", {}},
      {"a b c", {"a", "b", "c"}},
      {"  a\tb\r\nc\nd  ", {"a", "b", "c", "d"}},
      {"a\tb", {"a", "b"}},
      {"a\r\n\r\nb", {"a", "b"}},
      // Brace groups lose their outer pair; characters glued to the closing brace stay.
      {"a {} b", {"a", "", "b"}},
      {"{}", {""}},
      {"{a}b c", {"ab", "c"}},
      {"{a}{b}", {"a{b}"}},
      {"{a}\"b c\"", {"a\"b", "c\""}},
      {"{a}\n{b}", {"a", "b"}},
      {"{a}\r\n{b}", {"a", "b"}},
      {"{a {b c} d}", {"a {b c} d"}},
      {"{a\nb} c", {"a\nb", "c"}},
      {"{a b", {"a b"}},
      // Braces inside a bare word are ordinary characters.
      {"x{y z}w", {"x{y", "z}w"}},
      {"a}b", {"a}b"}},
      // A backslash stays in the element together with the character after it.
      {"a\\ b", {"a\\ b"}},
      {"\\a b", {"\\a", "b"}},
      {"a\\", {"a\\"}},
      {"\\", {"\\"}},
      // Quotes group and are removed; an empty quoted element is kept.
      {"\"a b\"x", {"a b", "x"}},
      {"\"a b\"", {"a b"}},
      {"\"\"", {""}},
      {"a \"\" b", {"a", "", "b"}},
      {"\"a\\\"b\" c", {"a\\\"b", "c"}},
      {"\"a\"\"b\"", {"a", "\"b\""}},
      {"x\"a b\"", {"x\"a", "b\""}},
      // An unclosed quote runs to the end, trailing blanks trimmed.
      {"\"a b \t", {"a b"}},
      // Inside quotes CR LF ends the element, a lone CR or LF is dropped.
      {"\"a\r\nb\" c", {"a", "b", "c"}},
      {"\"a\nb\"", {"ab"}},
      {"\"a\rb\"", {"ab"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(list_split(c.text), c.expected)
        << "text " << shown(c.text) << " gave " << shown(list_split(c.text));
    EXPECT_EQ(list_split_count(c.text), c.expected.size()) << "count of " << shown(c.text);
  }
}

// A lone line break inside a long quoted element is dropped the same way as in a
// short one, and CR LF ends the element wherever it stands.
TEST(ListSplit, LongQuotedElements) {
  const std::string head(1200, 'x');
  const std::string tail(300, 'y');
  EXPECT_EQ(list_split("\"" + head + "\n" + tail + "\""), Elements{head + tail});
  EXPECT_EQ(list_split("\"" + head + "\r\n" + tail + "\""), (Elements{head, tail}));
  const std::string word(3000, 'w');
  EXPECT_EQ(list_split("{" + word + "} " + word), (Elements{word, word}));
}

// ---------------------------------------------------------------- list_parse

TEST(ListParse, TableKeepingEmptyElements) {
  const std::vector<SplitCase> cases = {
      {"", {}},
      {" \t\r\n", {}},
      {"a b c", {"a", "b", "c"}},
      {"  a   b  ", {"a", "b"}},
      {"a {} b", {"a", "", "b"}},
      {"{}", {""}},
      {"\"\"", {""}},
      {"a {}", {"a", ""}},
      {"{} a", {"", "a"}},
      {"a \"\" b", {"a", "", "b"}},
      // Groups join with the characters next to them.
      {"{a}b c", {"ab", "c"}},
      {"x{y z}w", {"xy zw"}},
      {"\"a b\"x", {"a bx"}},
      {"a\"b c\"", {"ab c"}},
      {"a{b", {"ab"}},
      {"\"a b", {"a b"}},
      // Tabs outside groups neither separate nor stay; inside groups they stay.
      {"a\tb", {"ab"}},
      {"a \tb", {"a", "b"}},
      {"{a\tb}", {"a\tb"}},
      {"\"a\tb\"", {"a\tb"}},
      // Line breaks end elements outside braces and stay inside them.
      {"a\nb", {"a", "b"}},
      {"a\rb", {"a", "b"}},
      {"a\r\nb", {"a", "b"}},
      {"a\n\nb", {"a", "b"}},
      {"a\n\n\nb", {"a", "b"}},
      {"a \n\nb", {"a", "b"}},
      {"a\r\n\r\nb", {"a", "b"}},
      {"{a\nb} c", {"a\nb", "c"}},
      {"{a}\n{b}", {"a", "b"}},
      // Nesting, and characters that are ordinary inside the other kind of group.
      {"{a {b} c}", {"a {b} c"}},
      {"{{a}}", {"{a}"}},
      {"{\"a b\"}", {"\"a b\""}},
      {"\"{a\"", {"{a"}},
      {"a} b", {"a}", "b"}},
      {"\\ a", {"\\", "a"}},
      {"a\\\"b c\"", {"a\\b c"}},
      // Bare words next to every kind of character that ends a run of one.
      {"word{x y} next", {"wordx y", "next"}},
      {"\"q\"word next", {"qword", "next"}},
      {"{g}word\tmore next", {"gwordmore", "next"}},
      {"one\ntwo\r\nthree", {"one", "two", "three"}},
      {"abcdefghijklmnopqrstuvwxyz 0123456789abcdefghijkl", {"abcdefghijklmnopqrstuvwxyz", "0123456789abcdefghijkl"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(list_parse(c.text), c.expected)
        << "text " << shown(c.text) << " gave " << shown(list_parse(c.text));
    const PackedList packed = list_parse_packed(c.text);
    EXPECT_EQ(packed.size(), c.expected.size()) << "packed count of " << shown(c.text);
    for (std::size_t k = 0; k < packed.size() && k < c.expected.size(); ++k) {
      EXPECT_EQ(packed[k], c.expected[k]) << "packed element " << k << " of " << shown(c.text);
      EXPECT_EQ(std::string(packed.c_str(k)), c.expected[k]) << "packed C text " << k << " of " << shown(c.text);
    }
    EXPECT_EQ(list_parse_count(c.text), c.expected.size()) << "count of " << shown(c.text);
    // The single-element pass agrees at every index and gives nothing past the end.
    for (std::size_t k = 0; k <= c.expected.size(); ++k) {
      std::string one = "stale";
      EXPECT_EQ(list_parse_element(c.text, k, one), c.expected.size()) << "count of " << shown(c.text);
      EXPECT_EQ(one, k < c.expected.size() ? c.expected[k] : std::string())
          << "element " << k << " of " << shown(c.text);
    }
  }
}

TEST(ListParse, PackedLongList) {
  // Many elements of every length up to past the inline copy, so the block grows.
  std::string text;
  Elements expected;
  for (int k = 0; k < 3000; ++k) {
    std::string element(static_cast<std::size_t>(k % 40 + 1), static_cast<char>('a' + k % 26));
    text += (k % 7 == 0 ? "{" + element + " x}" : element) + (k % 5 == 0 ? "\n" : " ");
    expected.push_back(k % 7 == 0 ? element + " x" : element);
  }
  const PackedList packed = list_parse_packed(text);
  ASSERT_EQ(packed.size(), expected.size());
  for (std::size_t k = 0; k < expected.size(); ++k) {
    ASSERT_EQ(packed[k], expected[k]) << "element " << k;
    ASSERT_EQ(std::string(packed.c_str(k)), expected[k]) << "element " << k;
  }
  EXPECT_EQ(list_parse(text), expected);
}

TEST(ListParse, TableDroppingEmptyElements) {
  const std::vector<SplitCase> cases = {
      {"a {} b", {"a", "b"}},    {"{} b", {"b"}}, {"b {}", {"b"}},
      {"\"\" x", {"x"}},         {"{}", {}},      {"a\n{}\nb", {"a", "b"}},
      {"{a b} c", {"a b", "c"}}, {"x{}", {"x"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(list_parse(c.text, false), c.expected)
        << "text " << shown(c.text) << " gave " << shown(list_parse(c.text, false));
    EXPECT_EQ(list_parse_packed(c.text, false).size(), c.expected.size()) << "packed count of " << shown(c.text);
    EXPECT_EQ(list_parse_count(c.text, false), c.expected.size()) << "count of " << shown(c.text);
  }
}

TEST(ListParse, QuoteFollowedByLineBreak) {
  struct Case {
    std::string text;
    bool flag;
    Elements expected;
  };
  const std::vector<Case> cases = {
      {"\"a\"\r\nb", true, {"a", "b"}},
      {"\"a\"\nb", true, {"a", "b"}},
      {"\"a\"\n", true, {"a"}},
      {"\"a\" b", false, {"a", "b"}},
      {"\"a\"b\nc", false, {"ab", "c"}},
      {"a\nb", false, {"a", "b"}},
      {"{\"a\"\nb}", false, {"\"a\"\nb"}},
      {"", false, {}},
  };
  for (const auto& c : cases) {
    bool flag = !c.flag;  // starts opposite, so a splitter that never writes it fails
    EXPECT_EQ(list_parse(c.text, true, &flag), c.expected) << "text " << shown(c.text);
    EXPECT_EQ(flag, c.flag) << "text " << shown(c.text);
    flag = !c.flag;
    EXPECT_EQ(list_parse_count(c.text, true, &flag), c.expected.size())
        << "count of " << shown(c.text);
    EXPECT_EQ(flag, c.flag) << "count of " << shown(c.text);
    flag = !c.flag;
    EXPECT_EQ(list_parse_packed(c.text, true, &flag).size(), c.expected.size())
        << "packed count of " << shown(c.text);
    EXPECT_EQ(flag, c.flag) << "packed split of " << shown(c.text);
  }
}

// ---------------------------------------------------------------- list_split_simple

TEST(ListSplitSimple, Table) {
  const std::vector<SplitCase> cases = {
      {"", {}},
      {" \t ", {}},
      {"a {} b", {"a", "b"}},
      {"\"\" x", {"x"}},
      {"x{y z}w q", {"x", "y z", "w", "q"}},
      {"  a\tb  c  ", {"a", "b", "c"}},
      {"{ a } b", {" a", "b"}},
      {"{a {b c}}", {"a {b c}"}},
      {"{a b", {"a b"}},
      // Quoted text is one element, not trimmed; braces inside it are ordinary.
      {"\"a b \" c", {"a b ", "c"}},
      {"x\"y z\"w", {"x", "y z", "w"}},
      {"\"{a b}\"", {"{a b}"}},
      {"{\"a b\"}", {"\"a b\""}},
      {"\"a b", {"a b"}},
      // LF and CR LF separate outside braces; a lone CR is an ordinary character.
      {"a\nb", {"a", "b"}},
      {"a\r\nb", {"a", "b"}},
      {"a\rb", {"a\rb"}},
      {"{a\nb}", {"a\nb"}},
      {"{a\r\nb}", {"a\r\nb"}},
      {"a}b c", {"a}b", "c"}},
      {"\\ a", {"\\", "a"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(list_split_simple(c.text), c.expected)
        << "text " << shown(c.text) << " gave " << shown(list_split_simple(c.text));
    EXPECT_EQ(list_split_simple_count(c.text), c.expected.size()) << "count of " << shown(c.text);
  }
}

// ---------------------------------------------------------------- line_split

TEST(LineSplit, Table) {
  const std::vector<SplitCase> cases = {
      {"", {}},
      {"a b\n{c d}", {"a b", "c d"}},
      {"  a b  \r\n  c\td\t", {"a b", "c\td"}},
      {"x {y z} w", {"x", "y z", "w"}},
      {"{a 4}", {"a 4"}},
      {"{a 4} {b 8}", {"a 4", "b 8"}},
      {"{ a\t}", {"a"}},
      {"\"a b\" c", {"\"a b\" c"}},
      {"{a\nb}", {"a\nb"}},
      {"{{a}}", {"{a}"}},
      {"\n\n a \n", {"a"}},
      {"a}b", {"a}b"}},
      {"a\rb", {"a\rb"}},
      {"int a\r\nint b\r\n", {"int a", "int b"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(line_split(c.text), c.expected)
        << "text " << shown(c.text) << " gave " << shown(line_split(c.text));
  }
}

// ---------------------------------------------------------------- forming

TEST(ListForm, Table) {
  struct Case {
    Elements elements;
    size_t maximum;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {{}, 0, ""},
      {{"a", "b c", "", "{x y}"}, 0, "a {b c} {} {x y}"},
      {{"a\tb"}, 0, "{a\tb}"},
      {{"{x"}, 0, "{x"},
      {{""}, 0, "{}"},
      {{"", ""}, 0, "{} {}"},
      // Only spaces and tabs call for braces; nothing inside an element is escaped.
      {{"a\nb"}, 0, "a\nb"},
      {{"a\"b", "c\\d", "[x]", "$y", "}z"}, 0, "a\"b c\\d [x] $y }z"},
      {{"x}y z"}, 0, "{x}y z}"},
      {{"a", "b", "c"}, 2, "a b"},
      {{"a", "b", "c"}, 3, "a b c"},
      {{"a", "b", "c"}, 5, "a b c"},
      {{"a", "b", "c"}, 1, "a"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(list_form(c.elements, c.maximum), c.expected) << "elements " << shown(c.elements);
  }
}

TEST(ListForm, CommandWords) {
  const char* words[] = {"a", "b c", nullptr, "", "{x y}"};
  EXPECT_EQ(list_form(words, 5), "a {b c} {} {} {x y}");
  EXPECT_EQ(list_form(words, 5, 2), "a {b c}");
  EXPECT_EQ(list_form(words, 0), "");
}

TEST(ListForm, SingleElements) {
  EXPECT_EQ(list_form_element(""), "{}");
  EXPECT_EQ(list_form_element("a b"), "{a b}");
  EXPECT_EQ(list_form_element("{a b"), "{a b");
  EXPECT_EQ(list_form_element("ab"), "ab");
  EXPECT_EQ(brace_if_blank_element(""), "");
  EXPECT_EQ(brace_if_blank_element("a\tb"), "{a\tb}");
  EXPECT_EQ(brace_if_blank_element("{a b}"), "{{a b}}");
  EXPECT_EQ(brace_if_space_element("a\tb"), "a\tb");
  EXPECT_EQ(brace_if_space_element("a b"), "{a b}");
  EXPECT_EQ(brace_if_space_element(""), "");
}

TEST(BraceIfBlank, Table) {
  const std::vector<std::pair<Elements, std::string>> cases = {
      {{}, ""},
      {{"a", "b c", "d\te"}, "a {b c} {d\te}"},
      {{"a", "", "b"}, "a  b"},
      {{""}, ""},
      {{"{x y}"}, "{{x y}}"},
      {{"a\nb", "c"}, "a\nb c"},
  };
  for (const auto& [elements, expected] : cases)
    EXPECT_EQ(brace_if_blank(elements), expected) << shown(elements);
}

TEST(BraceIfSpace, Table) {
  const std::vector<std::pair<Elements, std::string>> cases = {
      {{}, ""},
      {{"a b", "c\td"}, "{a b} c\td"},
      {{"a", "", "b"}, "a  b"},
      {{"x y z"}, "{x y z}"},
  };
  for (const auto& [elements, expected] : cases)
    EXPECT_EQ(brace_if_space(elements), expected) << shown(elements);
}

// Elements without quotes, braces, line breaks or a trailing backslash come back
// unchanged from the splitters after list_form.
TEST(ListForm, RoundTripsThroughSplitters) {
  const std::vector<Elements> sets = {
      {"a"},
      {"a", "b c", "", "x\ty", "p.q", "--", "1,2"},
      {"", ""},
      {"a b", "c d e"},
      {"$x", "[y]", "a\\b", "a\\ b"},
      {" lead", "trail "},
  };
  for (const auto& elements : sets) {
    const std::string text = list_form(elements);
    EXPECT_EQ(list_split(text), elements) << "via " << shown(text);
    EXPECT_EQ(list_parse(text), elements) << "via " << shown(text);
  }
}

// The same for brace_if_blank and the splitter that drops empty elements.
TEST(BraceIfBlank, RoundTripsThroughSplitters) {
  const std::vector<Elements> sets = {
      {"a", "b c", "x\ty", "[y]"},
      {"one"},
      {"a b", "c d e", "f"},
  };
  for (const auto& elements : sets) {
    const std::string text = brace_if_blank(elements);
    EXPECT_EQ(list_split(text), elements) << "via " << shown(text);
    EXPECT_EQ(list_parse(text), elements) << "via " << shown(text);
    EXPECT_EQ(list_split_simple(text), elements) << "via " << shown(text);
  }
}

// A list in the form list_form writes is reproduced exactly by splitting and forming.
TEST(ListForm, CanonicalTextsAreStable) {
  for (const std::string text : {"a {b c} {} d", "x {y\tz}", "{} {}", "one"}) {
    EXPECT_EQ(list_form(list_split(text)), text);
    EXPECT_EQ(list_form(list_parse(text)), text);
  }
}

// ---------------------------------------------------------------- helpers

TEST(EscapeSpecials, Table) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"a[$b]", "a\\[\\$b\\]"},
      {"{x}\\", "\\{x\\}\\\\"},
      {"plain text \"q\"", "plain text \"q\""},
      {"", ""},
      {"$$", "\\$\\$"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(escape_specials(in), out) << shown(in);
}

TEST(StripBraces, Table) {
  struct Case {
    std::string text;
    bool stripped;
    std::string after;
  };
  const std::vector<Case> cases = {
      {"{a b}", true, "a b"}, {"x{a}y", true, "a"}, {"{a {b} c}", true, "a {b} c"},
      {"{a} b", true, "a"},   {"{}", true, ""},     {"{a}{b", false, "{a}{b"},
      {"abc", false, "abc"},  {"", false, ""},      {"}{", false, "}{"},
      {"a}", false, "a}"},    {"{a", false, "{a"},
  };
  for (const auto& c : cases) {
    std::string text = c.text;
    EXPECT_EQ(strip_braces(text), c.stripped) << shown(c.text);
    EXPECT_EQ(text, c.after) << shown(c.text);
  }
}

TEST(ParseEndIndex, Table) {
  struct Case {
    std::string text;
    int32_t length;
    int32_t expected;
  };
  const std::vector<Case> cases = {
      {"end-2", 4, 2},
      {"end-9", 4, 0},
      {"endx", 4, 0},
      {"3", 4, 3},
      {"end", 4, 4},
      {"END-1", 4, 3},
      {"End", 0, 0},
      {"end-4", 4, 0},
      {"end-3", 4, 1},
      {"end--2", 4, 6},
      {"-1", 4, -1},
      {"  7", 4, 7},
      {"12abc", 4, 12},
      {"abc", 4, 0},
      {"en", 4, 0},
      {"+5", 4, 5},
      {"", 4, 0},
      // Integers wrap to 32 bits.
      {"4294967297", 0, 1},
      {"2147483648", 0, INT32_MIN},
  };
  for (const auto& c : cases)
    EXPECT_EQ(parse_end_index(c.text, c.length), c.expected)
        << shown(c.text) << " length " << c.length;
}

TEST(IsSimpleNumber, Table) {
  const std::vector<std::pair<std::string, bool>> cases = {
      {"123", true}, {"-1.5", true}, {"+3", true},     {"", true},
      {"-", true},   {".5", true},   {"1.2.3", false}, {"1e5", false},
      {"..", false}, {" 1", false},  {"1a", false},    {"0x10", false},
  };
  for (const auto& [text, expected] : cases)
    EXPECT_EQ(is_simple_number(text), expected) << shown(text);
}

}  // namespace
