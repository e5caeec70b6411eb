// Tests of the MD5 digest: the RFC 1321 suite, padding boundaries, bytes and streaming.
#include "support/md5.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Pairs a message with the digest it must give, written as 32 lowercase hex characters to match
// md5_hex text exactly.
struct DigestCase {
  std::string input;
  const char* hex;
};

// The test suite of RFC 1321, appendix A.5.
TEST(Md5, Rfc1321Suite) {
  const std::vector<DigestCase> cases = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
       "d174ab98d277d9f5a5611c2c9f419d9f"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
  };
  for (const auto& c : cases) EXPECT_EQ(md5_hex(c.input), c.hex) << "input '" << c.input << "'";
}

// Messages whose length sits on either side of the padding boundaries (56 and 64 bytes
// mod 64) exercise the one-block and two-block endings.
TEST(Md5, PaddingBoundaries) {
  const std::vector<std::pair<size_t, const char*>> cases = {
      {55, "04364420e25c512fd958a70738aa8f72"},  {56, "668a72d5ba17f08e62dabcafad6db14b"},
      {63, "7dc2ca208106a2f703567bdff99d8981"},  {64, "c1bb4f81d892b2d57947682aeb252456"},
      {65, "1bc932052302d074bdec39795fe00cf6"},  {119, "ab347a5f68c8a443cfcddc633f12c24f"},
      {120, "fb98667f98096de92620b64f46e1c5b5"}, {128, "d69cb61a6ee87200676eb0d4b90edbcb"},
  };
  for (const auto& [length, hex] : cases) {
    // Only the length varies; a 55-byte message plus the 0x80 byte and the 8-byte length fills one
    // 64-byte block, while 56 bytes needs a second block.
    EXPECT_EQ(md5_hex(std::string(length, 'x')), hex) << length << " bytes";
  }
}

TEST(Md5, AllByteValuesIncludingNul) {
  std::string bytes;
  // Bytes 0 through 255 in order, so NUL and values above 127 are all hashed as plain bytes.
  for (int i = 0; i < 256; ++i) bytes.push_back(static_cast<char>(i));
  EXPECT_EQ(md5_hex(bytes), "e2c865db4162bed963bfaa9ef6ac18f0");
  // The explicit length 3 keeps the embedded NUL, which a string built from the bare literal would
  // stop at.
  EXPECT_EQ(md5_hex(std::string("a\0b", 3)), "70350f6027bce3713f6b76473084309b");
}

TEST(Md5, DigestBytesMatchHexText) {
  const Md5Digest d = md5_digest("abc");
  // Byte order follows the hex text: byte 0 is 0x90, the first two characters "90".
  EXPECT_EQ(d[0], 0x90);
  EXPECT_EQ(d[1], 0x01);
  EXPECT_EQ(d[15], 0x72);
  EXPECT_EQ(md5_hex(d), "900150983cd24fb0d6963f7d28e17f72");
}

// Feeding the message in pieces of any size gives the one-shot digest.
TEST(Md5, StreamingInPiecesOfEverySize) {
  const std::string message(1000, 'a');
  const std::string whole = md5_hex(message);
  // Sizes below, at and just past 64 make partial blocks carry across update calls; substr clamps
  // the last piece, so 1000 bytes in pieces of 64 end with 40.
  for (size_t piece : {1u, 3u, 55u, 63u, 64u, 65u, 200u}) {
    Md5Context ctx;
    for (size_t at = 0; at < message.size(); at += piece) {
      ctx.update(std::string_view(message).substr(at, piece));
    }
    EXPECT_EQ(md5_hex(ctx.finish()), whole) << "pieces of " << piece;
  }
}

TEST(Md5, MillionAsAndReset) {
  Md5Context ctx;
  ctx.update("garbage that reset must forget");
  // After reset only the later bytes count, so the expected digest is that of one million 'a' from
  // 1000 updates of 1000.
  ctx.reset();
  const std::string chunk(1000, 'a');
  for (int i = 0; i < 1000; ++i) ctx.update(chunk);
  EXPECT_EQ(md5_hex(ctx.finish()), "7707d6ae4e027c70eea2a935c2296f21");
}

}  // namespace
