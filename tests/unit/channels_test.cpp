// Tests of the channel table: numbers that name no open channel are refused by every
// command, and an interpreter closes its channels when it is released.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "core/settings.hpp"
#include "quiet_interp.hpp"

namespace {

class ChannelsTest : public QuietInterpTest {
 protected:
  void SetUp() override {
    QuietInterpTest::SetUp();
    // A random number in the name makes it unlikely that two test runs at once share one
    // directory.
    dir_ = std::filesystem::temp_directory_path() / ("orvel_channels_" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override {
    // The error_code overload of remove_all reports a failure in ec instead of throwing, so
    // TearDown always reaches the base class TearDown.
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
    QuietInterpTest::TearDown();
  }
  std::string path(const char* name) const { return (dir_ / name).string(); }
  // Reads the whole file in binary mode, so no byte is translated. A file that cannot be opened
  // gives an empty string.
  static std::string slurp(const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  std::filesystem::path dir_;
};

// Channel 0 is open, so "eof 0" succeeds with "1". Number 77 names no open channel, and every
// command given it must fail.
TEST_F(ChannelsTest, UnknownHandlesAreRefused) {
  struct Case {
    const char* script;
    ReturnCode code;
    const char* result;  // null: not checked
  } cases[] = {
      {"eof 0", ORVEL_OK, "1"},        {"eof 77", ORVEL_ERROR, nullptr},
      {"tell 77", ORVEL_ERROR, nullptr}, {"rewind 77", ORVEL_ERROR, nullptr},
      {"read 77", ORVEL_ERROR, nullptr}, {"read 77 5", ORVEL_ERROR, nullptr},
      {"file seek 77 0", ORVEL_ERROR, nullptr}, {"flush 77", ORVEL_ERROR, nullptr},
      {"close 77", ORVEL_ERROR, "0"},  {"gets 77", ORVEL_ERROR, nullptr},
      {"puts 77 x", ORVEL_ERROR, nullptr},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(eval(c.script), c.code) << c.script;
    // The result is checked only for the cases that give one.
    if (c.result) {
      EXPECT_EQ(orvel_result(i()), c.result) << c.script;
    }
  }
}

TEST_F(ChannelsTest, ClosedHandleIsNoLongerUsable) {
  const std::string file = path("c.txt");
  // Opening with "w" creates the file empty.
  const std::string script = "set h [open {" + file + "} w]";
  ASSERT_EQ(eval(script.c_str()), ORVEL_OK);
  ASSERT_EQ(eval("close $h"), ORVEL_OK);
  EXPECT_EQ(orvel_result(i()), "1");
  // Once closed, the handle is refused both for writing and for a second close. So "late" never
  // reaches the file, which stays empty.
  EXPECT_EQ(eval("puts $h late"), ORVEL_ERROR);
  EXPECT_EQ(eval("close $h"), ORVEL_ERROR);
  EXPECT_EQ(slurp(file), "");
}

TEST_F(ChannelsTest, ReleasedInterpreterClosesItsChannels) {
  const std::string file = path("open.txt");
  const std::string script = "set h [open {" + file + "} w]; puts -nonewline $h unflushed";
  ASSERT_EQ(eval(script.c_str()), ORVEL_OK);
  // The text still waits in the stream's buffer.
  EXPECT_EQ(slurp(file), "");
  // Releasing the interpreter closes its open channel, and closing writes out the buffered text.
  orvelFreeInterp(i());
  EXPECT_EQ(slurp(file), "unflushed");
}

TEST_F(ChannelsTest, ReadfileKeepsZeroBytesInTheVariable) {
  const std::string file = path("z.bin");
  {
    std::ofstream out(file, std::ios::binary);
    // The length 4 is given explicitly because the literal holds a zero byte. Without it the write
    // would stop after "a".
    out.write("a\0b\xff", 4);
  }
  const std::string script = "readfile {" + file + "} v";
  ASSERT_EQ(eval(script.c_str()), ORVEL_OK);
  // The result is the number of bytes read, zero byte included.
  EXPECT_EQ(orvel_result(i()), "4");
  Var* v = orvelGetVar(i(), "v", -1);
  ASSERT_NE(v, nullptr);
  // The expected string is built with an explicit length so that its zero byte and 0xff byte are
  // compared too.
  EXPECT_EQ(v->value(), std::string("a\0b\xff", 4));
}

}  // namespace
