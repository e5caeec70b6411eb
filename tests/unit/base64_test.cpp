// Tests of the Base64 coder: the RFC 4648 vectors, line breaks, and the forgiving decoder.
#include "support/base64.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Vector {
  std::string bytes;
  std::string text;
};

// RFC 4648, section 10, plus bytes that are not text.
const std::vector<Vector>& vectors() {
  static const std::vector<Vector> v = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
      {std::string("A\0B", 3), "QQBC"},
      {std::string("\xff\xfe\xfd\x00", 4), "//79AA=="},
  };
  return v;
}

TEST(Base64, EncodesAndDecodesTheVectors) {
  for (const auto& c : vectors()) {
    EXPECT_EQ(base64_encode(c.bytes), c.text) << "bytes of '" << c.text << "'";
    EXPECT_EQ(base64_decode(c.text), c.bytes) << "text '" << c.text << "'";
  }
}

TEST(Base64, LineWidth) {
  const std::string twelve = "foobarfoobar";  // sixteen characters encoded
  EXPECT_EQ(base64_encode(twelve, 8), "Zm9vYmFy\r\nZm9vYmFy\r\n");
  EXPECT_EQ(base64_encode(twelve, 16), "Zm9vYmFyZm9vYmFy\r\n");
  // A width that is no multiple of 4 becomes width / 4 + 4: 10 gives 6.
  EXPECT_EQ(base64_encode(twelve, 10), "Zm9vYmFyZm9v\r\nYmFy");
  // Below 4 (and negative) there are no breaks.
  EXPECT_EQ(base64_encode(twelve, 3), "Zm9vYmFyZm9vYmFy");
  EXPECT_EQ(base64_encode(twelve, -8), "Zm9vYmFyZm9vYmFy");
}

TEST(Base64, DecoderSkipsForeignCharacters) {
  EXPECT_EQ(base64_decode("Zm9v\r\nYmFy"), "foobar");
  EXPECT_EQ(base64_decode(" Z m 9 v !"), "foo");
  // Fewer than four accepted characters give nothing; an unfinished group is dropped.
  EXPECT_EQ(base64_decode("Zm9"), "");
  EXPECT_EQ(base64_decode("Zm9vYm"), "foo");
  // "=" in the third place leaves one byte, in the fourth two.
  EXPECT_EQ(base64_decode("YQ=="), "a");
  EXPECT_EQ(base64_decode("YWI="), "ab");
}

TEST(Base64, RoundTripsEveryByte) {
  std::string all;
  for (int c = 0; c < 256; c++) all.push_back(static_cast<char>(c));
  for (size_t n = 0; n <= all.size(); n += 37) {
    const std::string part = all.substr(0, n);
    EXPECT_EQ(base64_decode(base64_encode(part)), part) << n << " bytes";
    EXPECT_EQ(base64_decode(base64_encode(part, 76)), part) << n << " bytes, broken lines";
  }
}

// The last two alphabet characters, reached only through high bits, and a NUL byte.
TEST(Base64, HighBitsAndNul) {
  EXPECT_EQ(base64_encode(std::string("\xfb\xff\xbf", 3)), "+/+/");
  EXPECT_EQ(base64_encode(std::string("\0\0", 2)), "AAA=");
}

}  // namespace
