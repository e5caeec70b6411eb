// Unit tests of the configuration file reader, the build date text, path escaping,
// the standard globals and the release of an interpreter.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "app/shared/app.hpp"
#include "core/array.hpp"
#include "core/interp.hpp"
#include "core/settings.hpp"
#include "lang/path_escape.hpp"

namespace {

// Points the configuration file at a temporary file for one test.
class ConfigFile : public ::testing::Test {
 protected:
  // The file is written in binary mode so the "\r\n" endings reach the reader unchanged. The
  // temporary stream is closed at the end of its statement, before the path is published.
  void write(const std::string& text) {
    path_ = ::testing::TempDir() + "orvel_options_test.ini";
    std::ofstream(path_, std::ios::binary) << text;
    orvel_settings.config_path = path_;
  }
  // Clearing the global path keeps later tests from reading this file. The file is removed only
  // when write ran.
  void TearDown() override {
    orvel_settings.config_path.clear();
    if (!path_.empty()) std::remove(path_.c_str());
  }
  std::string path_;
};

// Only keys under the header whose name trims to "config" are read, and the next header ends the
// section. The cases show case-insensitive key names, values trimmed of blanks and of single or
// double quotes, and a trailing ';' note dropped.
TEST_F(ConfigFile, ReadsOnlyTheConfigSectionWithItsValueWords) {
  write(
      "; settings\r\n"
      "[Other]\r\n"
      "AutoExec=yes\r\n"
      "StackTrace=yes\r\n"
      "[ config ]\r\n"
      "AutoExec = \"no\" ;\r\n"
      "verbose=\t true \r\n"
      "BackslashEscapes=FALSE\r\n"
      "EnablePreprocessor='1'\r\n"
      "ConsoleEcho=maybe\r\n"
      "FlowControlUsesExpression = 0\r\n"
      "[Later]\r\n"
      "StackTrace=no\r\n");
  struct Case {
    const char* key;
    bool found;
    bool value;
  };
  const Case cases[] = {
      {"AutoExec", true, false},
      {"Verbose", true, true},
      {"BackslashEscapes", true, false},
      {"EnablePreprocessor", true, true},
      {"FlowControlUsesExpression", true, false},
      {"ConsoleEcho", false, true},  // an unknown word leaves the value alone
      {"StackTrace", false, true},   // only in other sections
  };
  for (const Case& c : cases) {
    // The value starts true, so a false result proves the key was read, and an unknown word is
    // seen to leave it true.
    bool value = true;
    EXPECT_EQ(orvel_config_read(c.key, value), c.found) << c.key;
    EXPECT_EQ(value, c.value) << c.key;
  }
}

TEST_F(ConfigFile, NoLocationOrNoFileReadsNothing) {
  // With no path set, as TearDown leaves it, nothing is read. A path to a missing file is refused
  // the same way, and value stays untouched.
  bool value = true;
  EXPECT_FALSE(orvel_config_read("AutoExec", value));
  orvel_settings.config_path = ::testing::TempDir() + "orvel_no_such_file.ini";
  EXPECT_FALSE(orvel_config_read("AutoExec", value));
  EXPECT_TRUE(value);
}

// A month from 01 to 12 becomes its three-letter name. Any other month, or text of another shape,
// is returned as it came.
TEST(BuildDate, MonthNumberBecomesItsEnglishAbbreviation) {
  EXPECT_EQ(orvel_build_date_text("2022/01/17@01:03:16"), "2022/Jan/17@01:03:16");
  EXPECT_EQ(orvel_build_date_text("1999/12/31@23:59:59"), "1999/Dec/31@23:59:59");
  EXPECT_EQ(orvel_build_date_text("2024/06/01@00:00:00"), "2024/Jun/01@00:00:00");
  EXPECT_EQ(orvel_build_date_text("2024/13/01@00:00:00"), "2024/13/01@00:00:00");
  EXPECT_EQ(orvel_build_date_text("garbage"), "garbage");
}

// Backslashes are doubled and $ [ ] { } each get a backslash in front. Blanks and forward slashes
// pass through.
TEST(PathEscape, DoublesBackslashesAndEscapesSubstitutionCharacters) {
  EXPECT_EQ(double_backslashes("C:\\tmp\\a b"), "C:\\\\tmp\\\\a b");
  EXPECT_EQ(double_backslashes("$x[y]{z}"), "\\$x\\[y\\]\\{z\\}");
  EXPECT_EQ(double_backslashes("/usr/bin/orvel"), "/usr/bin/orvel");
  EXPECT_EQ(double_backslashes(""), "");
}

// A fresh interpreter with every built-in; the process-wide one is restored after.
class Globals : public ::testing::Test {
 protected:
  // The process-wide interpreter pointer is saved first and restored in TearDown, so each test
  // leaves it as it found it.
  void SetUp() override {
    saved_ = _pglobal_interp;
    orvelCreateInterp(&interp_);
    orvel_register_builtins(&interp_);
  }
  void TearDown() override {
    orvelFreeInterp(&interp_);
    _pglobal_interp = saved_;
  }
  // "<missing>" tells an absent variable apart from an empty value such as argv0.
  std::string value(const char* name) {
    Var* v = orvelGetVar(&interp_, name, 0);
    return v ? v->value() : "<missing>";
  }
  // The sentinel stays in out when the array has no such key, as the argv case with key "2"
  // expects.
  std::string element(const char* array, const char* key) {
    std::string out = "<missing>";
    orvel_element_read(&interp_, array, key, out);
    return out;
  }
  Interp interp_;
  Interp* saved_ = nullptr;
};

// With no arguments, the constant globals are both constant and protected, while autoexec_ran and
// tcl_cgi stay ordinary. argv and tcl_config are not created.
TEST_F(Globals, ConstantsAndOrdinaryVariables) {
  orvelSetGlobals(&interp_, 0, nullptr);
  struct Case {
    const char* name;
    const char* value;
    bool constant;
  };
  const Case cases[] = {
      {"argc", "0", true},
      {"argv0", "", true},
      {"tcl_precision", "2", true},
      {"tcl_version", "1.26", true},
      {"tcl_threaded", "0", true},
      {"tcl_cli", "0", true},
      {"win64", "True", true},
      {"NAN", "-1.#IND00000000000", true},
      {"pi", "3.14159265358979323", true},
      {"qbf", "The quick brown fox jumps over the lazy dog", true},
      {"eof", "-1", true},
      {"true", "1", true},
      {"false", "0", true},
      {"autoexec_ran", "0", false},
      {"tcl_cgi", "0", false},
  };
  for (const Case& c : cases) {
    Var* v = orvelGetVar(&interp_, c.name, 0);
    ASSERT_NE(v, nullptr) << c.name;
    EXPECT_EQ(v->value(), c.value) << c.name;
    EXPECT_EQ(v->is_constant, c.constant ? 1 : 0) << c.name;
    EXPECT_EQ(v->is_protected, c.constant ? 1 : 0) << c.name;
  }
  EXPECT_EQ(orvelGetVar(&interp_, "argv", 0), nullptr);
  EXPECT_EQ(orvelGetVar(&interp_, "tcl_config", 0), nullptr);
  EXPECT_NE(value("exe_name"), "<missing>");
  // tcl_date: YYYY/Mon/DD@hh:mm:ss
  std::string date = value("tcl_date");
  // "2022/Jan/17@01:03:16" has 4 + 1 + 3 + 1 + 2 + 1 + 8 = 20 characters, with separators at
  // offsets 4, 8 and 11 and the month at 5–7.
  ASSERT_EQ(date.size(), 20u) << date;
  EXPECT_EQ(date.substr(4, 1) + date.substr(8, 1) + date.substr(11, 1), "//@") << date;
  EXPECT_NE(std::string("JanFebMarAprMayJunJulAugSepOctNovDec").find(date.substr(5, 3)), std::string::npos)
      << date;
}

// The environment and config path are cleared before any check, so the values must have been taken
// when orvelSetGlobals ran. The program name is skipped, making argc 3 − 1 = 2. argv0 keeps the
// raw first argument, while argv elements, env values and tcl_config are escaped: "C:\dir\{x}"
// becomes "C:\\dir\\\{x\}".
TEST_F(Globals, ArgumentsEnvironmentAndConfigurationPath) {
  ::setenv("ORVEL_OPTIONS_TEST", "C:\\dir\\{x}", 1);
  orvel_settings.config_path = "C:\\orvel.ini";
  char prog[] = "prog", a[] = "a\\b", b[] = "two words";
  char* words[] = {prog, a, b, nullptr};
  orvelSetGlobals(&interp_, 3, words);
  orvel_settings.config_path.clear();
  ::unsetenv("ORVEL_OPTIONS_TEST");
  EXPECT_EQ(value("argc"), "2");
  EXPECT_EQ(value("argv0"), "a\\b");
  EXPECT_EQ(element("argv", "0"), "a\\\\b");
  EXPECT_EQ(element("argv", "1"), "two words");
  EXPECT_EQ(element("argv", "2"), "<missing>");
  EXPECT_EQ(element("env", "ORVEL_OPTIONS_TEST"), "C:\\\\dir\\\\\\{x\\}");
  EXPECT_EQ(value("tcl_config"), "C:\\\\orvel.ini");
  // Both arrays are created constant.
  for (const char* name : {"argv", "env"}) {
    Var* v = orvelGetVar(&interp_, name, 0);
    ASSERT_NE(v, nullptr) << name;
    EXPECT_EQ(v->is_constant, 1) << name;
  }
}

// Freeing must empty the global and current frames, the command table, the breakpoint names and
// the result. The errorMsg global and the "*" breakpoint make sure something was there to clear.
TEST_F(Globals, FreeingLeavesAnEmptyRecord) {
  orvelSetGlobals(&interp_, 0, nullptr);
  orvel_set_global(&interp_, "errorMsg", "boom");
  interp_.breakpoint_names.push_back("*");
  ASSERT_FALSE(interp_.commands.empty());
  orvelFreeInterp(&interp_);
  EXPECT_EQ(interp_.global, nullptr);
  EXPECT_EQ(interp_.frame, nullptr);
  EXPECT_TRUE(interp_.commands.empty());
  EXPECT_TRUE(interp_.breakpoint_names.empty());
  EXPECT_TRUE(orvel_result(&interp_).empty());
  // A freed record can be created again.
  orvelCreateInterp(&interp_);
  EXPECT_EQ(orvelGetVar(&interp_, "pi", 0), nullptr);
}

}  // namespace
