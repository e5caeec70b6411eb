// Tests of the Base64 encoder: the RFC 4648 vectors and bytes above 127.
#include "support/base64.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// RFC 4648, section 10: every padding case.
TEST(Base64, Rfc4648Vectors) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(base64_encode(in), out) << in;
}

// The last two alphabet characters, reached only through high bits, and a NUL byte.
TEST(Base64, HighBitsAndNul) {
  EXPECT_EQ(base64_encode(std::string("\xfb\xff\xbf", 3)), "+/+/");
  EXPECT_EQ(base64_encode(std::string("\0\0", 2)), "AAA=");
}

}  // namespace
