// Tests of the shell's prompt codes: their replacements, their order and letter case.
#include "shell/shell.hpp"

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "platform/platform.hpp"
#include "quiet_interp.hpp"

namespace {

class PromptTest : public QuietInterpTest {};

TEST_F(PromptTest, FixedCodesInAnyCase) {
  interp_.cmd_count = 42;
  const struct {
    const char* tmpl;
    const char* want;
  } cases[] = {
      {"$s$c$f$g$l$_", " ()><\n"},
      {"$S$C$F$G$L", " ()><"},
      {"[$k]", "[42]"},
      {"$u$g", "alice>"},
      {"$U@x", "alice@x"},
      {"plain", "plain"},
      {"$$g", "$>"},
  };
  for (const auto& c : cases) EXPECT_EQ(expand_prompt(i(), c.tmpl, "alice"), c.want) << c.tmpl;
}

// $d and $t become the date and the time through the date templates; since the codes
// of the first steps are replaced before the templates, $d is dd-mm-yyyy.
TEST_F(PromptTest, DateAndTime) {
  const std::string p = expand_prompt(i(), "$d $t", "u");
  EXPECT_TRUE(std::regex_match(p, std::regex("[0-3][0-9]-[01][0-9]-[0-9]{4} [0-2][0-9]:[0-5][0-9]:[0-5][0-9]"))) << p;
}

TEST_F(PromptTest, CurrentDirectory) {
  EXPECT_EQ(expand_prompt(i(), "$p$g", "u"), plat::current_directory() + ">");
}

}  // namespace
