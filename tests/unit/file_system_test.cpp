// Tests of the file system commands where a script cannot set up the case: the
// listing's last-write time of a file whose time is known.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "quiet_interp.hpp"

namespace {

class FileSystemTest : public QuietInterpTest {
 protected:
  void SetUp() override {
    QuietInterpTest::SetUp();
    dir_ = std::filesystem::temp_directory_path() / ("orvel_fs_" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
    QuietInterpTest::TearDown();
  }
  std::filesystem::path dir_;
};

// A file written at a known universal time.
void write_at(const std::filesystem::path& p, const std::string& text, std::chrono::sys_seconds when) {
  std::ofstream(p, std::ios::binary) << text;
  std::filesystem::last_write_time(p, std::chrono::file_clock::from_sys(when));
}

TEST_F(FileSystemTest, LongListingShowsTheLastWriteInUniversalTime) {
  using namespace std::chrono;
  // 2024-02-29 13:45:07 UTC: a leap day, to catch an off-by-one in the date.
  write_at(dir_ / "leap.txt", "hello", sys_days{year{2024} / February / 29} + hours{13} + minutes{45} + seconds{7});
  // 1999-12-31 23:59:59 UTC: the last second of a day and a year.
  write_at(dir_ / "old.txt", "", sys_days{year{1999} / December / 31} + hours{23} + minutes{59} + seconds{59});
  const std::string script = "ls {" + dir_.string() + "} -la -list";
  ASSERT_EQ(eval(script.c_str()), ORVEL_OK);
  EXPECT_EQ(orvel_result(i()), "{29/02/2024 13:45:07 5 leap.txt} {31/12/1999 23:59:59 0 old.txt}");
  const std::string plain = "ls {" + (dir_ / "leap.txt").string() + "} -la";
  ASSERT_EQ(eval(plain.c_str()), ORVEL_OK);
  EXPECT_EQ(orvel_result(i()), "29/02/2024 13:45:07               5 leap.txt\r\n");
}

}  // namespace
