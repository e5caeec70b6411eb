// Tests of the console layer: attribute to escape-sequence mapping, colour names
// and the attribute arithmetic of textcolor.
#include "host/console.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/platform.hpp"

namespace {

// Console colour bits are blue 1, green 2, red 4, intensity 8; the terminal
// numbers its colours red 1, green 2, blue 4.
TEST(ConsoleAttrSequence, ForegroundColours) {
  const std::vector<std::pair<int, std::string>> cases = {
      {0, "\x1b[0;30m"},  {1, "\x1b[0;34m"},  {2, "\x1b[0;32m"},  {3, "\x1b[0;36m"},  {4, "\x1b[0;31m"},
      {5, "\x1b[0;35m"},  {6, "\x1b[0;33m"},  {8, "\x1b[0;90m"},  {9, "\x1b[0;94m"},  {10, "\x1b[0;92m"},
      {11, "\x1b[0;96m"}, {12, "\x1b[0;91m"}, {13, "\x1b[0;95m"}, {14, "\x1b[0;93m"}, {15, "\x1b[0;97m"},
  };
  for (const auto& [attr, seq] : cases)
    EXPECT_EQ(plat::console_attr_sequence(attr), seq) << "attribute " << attr;
}

TEST(ConsoleAttrSequence, DefaultIsTheTerminalsOwnColours) {
  EXPECT_EQ(plat::console_attr_sequence(7), "\x1b[0m");
  EXPECT_EQ(plat::console_attr_sequence(7 + 256), "\x1b[0m");  // only the low 8 bits count
}

TEST(ConsoleAttrSequence, BackgroundNibble) {
  const std::vector<std::pair<int, std::string>> cases = {
      {0x17, "\x1b[0;37;44m"},   // grey on blue
      {0x1C, "\x1b[0;91;44m"},   // bright red on blue
      {0x4F, "\x1b[0;97;41m"},   // white on dark red
      {0x20, "\x1b[0;30;42m"},   // black on dark green
      {0x70, "\x1b[0;30;47m"},   // black on grey
      {0x87, "\x1b[0;37;100m"},  // grey on dark grey
      {0xC0, "\x1b[0;30;101m"},  // black on red
      {0xEF, "\x1b[0;97;103m"},  // white on yellow
      {0x9E, "\x1b[0;93;104m"},  // yellow on blue
      {0x0C, "\x1b[0;91m"},      // black background: the terminal's own
  };
  for (const auto& [attr, seq] : cases)
    EXPECT_EQ(plat::console_attr_sequence(attr), seq) << "attribute " << attr;
}

TEST(ColourFromName, NamesAndAliases) {
  const char* const names[16] = {"black",      "darkblue", "darkgreen", "darkcyan", "darkred", "darkmagenta",
                                 "darkyellow", "grey",     "darkgrey",  "blue",     "green",   "cyan",
                                 "red",        "magenta",  "yellow",    "white"};
  for (int c = 0; c < 16; c++) EXPECT_EQ(colour_from_name(names[c]), c) << names[c];
  EXPECT_EQ(colour_from_name("RED"), 12);
  EXPECT_EQ(colour_from_name("DarkMagenta"), 5);
  EXPECT_EQ(colour_from_name("gray"), 7);
  EXPECT_EQ(colour_from_name("GREY"), 7);
  EXPECT_EQ(colour_from_name("darkgray"), 8);
  EXPECT_EQ(colour_from_name("WHITE"), 15);
}

TEST(ColourFromName, NumbersEmptyAndUnknown) {
  struct Case {
    const char* text;
    int colour;
  };
  const std::vector<Case> cases = {
      {nullptr, 0}, {"", 0},    {"12", 12},   {"-", 0},      {"1.5", 1}, {"30", 30}, {"+5", 5},
      {"-1", 255},  {"256", 0}, {"1.2.3", 7}, {"orange", 7}, {"12a", 7}, {" 12", 7}, {"redd", 7},
  };
  for (const auto& c : cases) EXPECT_EQ(colour_from_name(c.text), c.colour) << (c.text ? c.text : "(null)");
  EXPECT_EQ(background_from_name("red"), 0xC0);
  EXPECT_EQ(background_from_name("30"), 0xE0);  // 30 * 16 cut to 8 bits
  EXPECT_EQ(background_from_name(""), 0);
}

TEST(TextcolorAttribute, ArgumentForms) {
  // No argument: the default, whatever came before.
  EXPECT_EQ(textcolor_attribute(0x9E, 1, nullptr, nullptr), 7);
  // From grey on blue: red keeps the background; "- yellow" keeps the foreground;
  // "white -" keeps the background.
  EXPECT_EQ(textcolor_attribute(0x17, 2, "red", nullptr), 0x1C);
  EXPECT_EQ(textcolor_attribute(0x1C, 3, "-", "yellow"), 0xEC);
  EXPECT_EQ(textcolor_attribute(0xEC, 3, "white", "-"), 0xEF);
  EXPECT_EQ(textcolor_attribute(0x17, 2, "orange", nullptr), 0x17);
  EXPECT_EQ(textcolor_attribute(0x17, 2, "", nullptr), 0x10);
  EXPECT_EQ(textcolor_attribute(0x17, 2, "RED", nullptr), textcolor_attribute(0x17, 2, "red", nullptr));
  EXPECT_EQ(textcolor_attribute(0x1C, 3, "-", "-"), 0x0C);
  // A number is raw bits: 30 also sets a background bit.
  EXPECT_EQ(textcolor_attribute(0x07, 2, "30", nullptr), 0x1E);
  EXPECT_EQ(textcolor_attribute(0x07, 3, "yellow", "blue"), 0x9E);
  EXPECT_EQ(textcolor_attribute(0x07, 4, "yellow", "blue"), 0x9E);  // words after bg are ignored
}

TEST(ConsoleState, AttributeOperations) {
  set_text_attribute(0x17);
  EXPECT_EQ(get_text_attribute(), 0x17);
  set_foreground(12);
  EXPECT_EQ(get_text_attribute(), 0x1C);
  set_background(0xE0);
  EXPECT_EQ(get_text_attribute(), 0xEC);
  set_text_attribute(0x1FF);
  EXPECT_EQ(get_text_attribute(), 0xFF);
  reset_colour();
  EXPECT_EQ(get_text_attribute(), 7);
  // The platform's own reset is seen by the console layer as well.
  set_text_attribute(0x4F);
  plat::console_reset();
  EXPECT_EQ(get_text_attribute(), 7);
}

}  // namespace
