// MD5 message digest (RFC 1321) on 32-bit words, little-endian byte order.
#include "support/md5.hpp"

#include <cstring>

namespace {

// T[i] = floor(abs(sin(i + 1)) * 2^32), as tabulated in RFC 1321.
constexpr uint32_t kSine[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613,
    0xfd469501, 0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193,
    0xa679438e, 0x49b40821, 0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d,
    0x02441453, 0xd8a1e681, 0xe7d3fbc8, 0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed,
    0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a, 0xfffa3942, 0x8771f681, 0x6d9d6122,
    0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70, 0x289b7ec6, 0xeaa127fa,
    0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665, 0xf4292244,
    0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb,
    0xeb86d391};

}  // namespace

// Rotates x left by n bits. Every call in this file passes an n between 4 and 23, so both shift
// counts stay below 32.
static uint32_t rotate_left(uint32_t x, uint32_t n) { return (x << n) | (x >> (32 - n)); }

// Reads four bytes as one word, least significant byte first, whatever the host's own byte order.
// For example, the bytes 01 02 03 04 give 0x04030201.
static uint32_t load_le32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

// Inverse of load_le32: 0x04030201 is written out as the bytes 01 02 03 04.
static void store_le32(uint32_t v, uint8_t* p) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
  p[2] = static_cast<uint8_t>(v >> 16);
  p[3] = static_cast<uint8_t>(v >> 24);
}

Md5Context::Md5Context() { reset(); }

// Restores the fixed starting words, a zero length and a zeroed buffer. This lets a context be
// used again after finish.
void Md5Context::reset() {
  state_ = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
  bit_count_ = 0;
  buffer_.fill(0);
}

// The four rounds written out step by step, so that every index, shift and
// constant is known when compiled.
namespace {
// Bitwise choice: each bit comes from c where b has a 1, and from d where b has a 0.
inline uint32_t step_f(uint32_t b, uint32_t c, uint32_t d) { return d ^ (b & (c ^ d)); }
// The same choice with d as the selector: b where d has a 1, c elsewhere.
inline uint32_t step_g(uint32_t b, uint32_t c, uint32_t d) { return c ^ (d & (b ^ c)); }
inline uint32_t step_h(uint32_t b, uint32_t c, uint32_t d) { return b ^ c ^ d; }
inline uint32_t step_i(uint32_t b, uint32_t c, uint32_t d) { return c ^ (b | ~d); }
}  // namespace

// The register passed first is the one updated. k picks the message word, i the table constant and
// s the rotation. The callers shift the roles a,b,c,d to d,a,b,c from one step to the next, so
// each register is updated every fourth step.
#define MD5_STEP(fn, a, b, c, d, k, i, s) a = b + rotate_left(a + fn(b, c, d) + x[k] + kSine[i], s)

void Md5Context::transform(const uint8_t block[64]) {
  uint32_t x[16];
  // The 64 block bytes become 16 little-endian message words, which the steps index through k.
  for (int i = 0; i < 16; ++i) x[i] = load_le32(block + 4 * i);
  uint32_t a = state_[0], b = state_[1], c = state_[2], d = state_[3];
  MD5_STEP(step_f, a, b, c, d, 0, 0, 7);
  MD5_STEP(step_f, d, a, b, c, 1, 1, 12);
  MD5_STEP(step_f, c, d, a, b, 2, 2, 17);
  MD5_STEP(step_f, b, c, d, a, 3, 3, 22);
  MD5_STEP(step_f, a, b, c, d, 4, 4, 7);
  MD5_STEP(step_f, d, a, b, c, 5, 5, 12);
  MD5_STEP(step_f, c, d, a, b, 6, 6, 17);
  MD5_STEP(step_f, b, c, d, a, 7, 7, 22);
  MD5_STEP(step_f, a, b, c, d, 8, 8, 7);
  MD5_STEP(step_f, d, a, b, c, 9, 9, 12);
  MD5_STEP(step_f, c, d, a, b, 10, 10, 17);
  MD5_STEP(step_f, b, c, d, a, 11, 11, 22);
  MD5_STEP(step_f, a, b, c, d, 12, 12, 7);
  MD5_STEP(step_f, d, a, b, c, 13, 13, 12);
  MD5_STEP(step_f, c, d, a, b, 14, 14, 17);
  MD5_STEP(step_f, b, c, d, a, 15, 15, 22);

  MD5_STEP(step_g, a, b, c, d, 1, 16, 5);
  MD5_STEP(step_g, d, a, b, c, 6, 17, 9);
  MD5_STEP(step_g, c, d, a, b, 11, 18, 14);
  MD5_STEP(step_g, b, c, d, a, 0, 19, 20);
  MD5_STEP(step_g, a, b, c, d, 5, 20, 5);
  MD5_STEP(step_g, d, a, b, c, 10, 21, 9);
  MD5_STEP(step_g, c, d, a, b, 15, 22, 14);
  MD5_STEP(step_g, b, c, d, a, 4, 23, 20);
  MD5_STEP(step_g, a, b, c, d, 9, 24, 5);
  MD5_STEP(step_g, d, a, b, c, 14, 25, 9);
  MD5_STEP(step_g, c, d, a, b, 3, 26, 14);
  MD5_STEP(step_g, b, c, d, a, 8, 27, 20);
  MD5_STEP(step_g, a, b, c, d, 13, 28, 5);
  MD5_STEP(step_g, d, a, b, c, 2, 29, 9);
  MD5_STEP(step_g, c, d, a, b, 7, 30, 14);
  MD5_STEP(step_g, b, c, d, a, 12, 31, 20);

  MD5_STEP(step_h, a, b, c, d, 5, 32, 4);
  MD5_STEP(step_h, d, a, b, c, 8, 33, 11);
  MD5_STEP(step_h, c, d, a, b, 11, 34, 16);
  MD5_STEP(step_h, b, c, d, a, 14, 35, 23);
  MD5_STEP(step_h, a, b, c, d, 1, 36, 4);
  MD5_STEP(step_h, d, a, b, c, 4, 37, 11);
  MD5_STEP(step_h, c, d, a, b, 7, 38, 16);
  MD5_STEP(step_h, b, c, d, a, 10, 39, 23);
  MD5_STEP(step_h, a, b, c, d, 13, 40, 4);
  MD5_STEP(step_h, d, a, b, c, 0, 41, 11);
  MD5_STEP(step_h, c, d, a, b, 3, 42, 16);
  MD5_STEP(step_h, b, c, d, a, 6, 43, 23);
  MD5_STEP(step_h, a, b, c, d, 9, 44, 4);
  MD5_STEP(step_h, d, a, b, c, 12, 45, 11);
  MD5_STEP(step_h, c, d, a, b, 15, 46, 16);
  MD5_STEP(step_h, b, c, d, a, 2, 47, 23);

  MD5_STEP(step_i, a, b, c, d, 0, 48, 6);
  MD5_STEP(step_i, d, a, b, c, 7, 49, 10);
  MD5_STEP(step_i, c, d, a, b, 14, 50, 15);
  MD5_STEP(step_i, b, c, d, a, 5, 51, 21);
  MD5_STEP(step_i, a, b, c, d, 12, 52, 6);
  MD5_STEP(step_i, d, a, b, c, 3, 53, 10);
  MD5_STEP(step_i, c, d, a, b, 10, 54, 15);
  MD5_STEP(step_i, b, c, d, a, 1, 55, 21);
  MD5_STEP(step_i, a, b, c, d, 8, 56, 6);
  MD5_STEP(step_i, d, a, b, c, 15, 57, 10);
  MD5_STEP(step_i, c, d, a, b, 6, 58, 15);
  MD5_STEP(step_i, b, c, d, a, 13, 59, 21);
  MD5_STEP(step_i, a, b, c, d, 4, 60, 6);
  MD5_STEP(step_i, d, a, b, c, 11, 61, 10);
  MD5_STEP(step_i, c, d, a, b, 2, 62, 15);
  MD5_STEP(step_i, b, c, d, a, 9, 63, 21);
  // Adding the working registers back into the state (mod 2^32) chains this block to every earlier
  // block.
  state_[0] += a;
  state_[1] += b;
  state_[2] += c;
  state_[3] += d;
}

#undef MD5_STEP

void Md5Context::update(const void* data, size_t length) {
  const auto* in = static_cast<const uint8_t*>(data);
  // Counts the bytes already waiting in the buffer, taken before bit_count_ grows. After 70 bytes
  // were fed, used is 6.
  size_t used = static_cast<size_t>((bit_count_ / 8) % 64);
  bit_count_ += static_cast<uint64_t>(length) * 8;
  if (used > 0) {
    // With used 60 and length 10, take is 4. That fills the buffer, which is then transformed, and
    // 6 bytes are left for the tail.
    const size_t take = length < 64 - used ? length : 64 - used;
    std::memcpy(buffer_.data() + used, in, take);
    in += take;
    length -= take;
    used += take;
    // The block is still partial, so all of the input now sits in the buffer and nothing is
    // transformed.
    if (used < 64) return;
    transform(buffer_.data());
  }
  // Whole blocks are transformed straight from the caller's memory, without copying them into the
  // buffer.
  for (; length >= 64; in += 64, length -= 64) transform(in);
  // The remainder of under 64 bytes waits at the buffer start, where the next call's used value
  // expects it.
  if (length > 0) std::memcpy(buffer_.data(), in, length);
}

Md5Digest Md5Context::finish() {
  uint8_t length_bytes[8];
  // The length is captured before padding, because the update calls below grow bit_count_.
  const uint64_t bits = bit_count_;
  for (int i = 0; i < 8; ++i) length_bytes[i] = static_cast<uint8_t>(bits >> (8 * i));
  // One 0x80 byte, then zeros up to 56 mod 64, then the 64-bit message length.
  static const uint8_t kPadding[64] = {0x80};
  const size_t used = static_cast<size_t>((bit_count_ / 8) % 64);
  // Brings the byte count to 56 mod 64, so the 8 length bytes end a block. used 0 gives 56, 55
  // gives 1, 56 gives 64, 60 gives 60. At least one byte is always padded, so the 0x80 byte is
  // always written.
  const size_t pad = used < 56 ? 56 - used : 120 - used;
  update(kPadding, pad);
  update(length_bytes, 8);
  Md5Digest digest;
  // The digest is the four state words, each written little-endian.
  for (int i = 0; i < 4; ++i) store_le32(state_[i], digest.data() + 4 * i);
  return digest;
}

Md5Digest md5_digest(std::string_view data) {
  Md5Context ctx;
  // Under 56 bytes leaves room for the 0x80 byte and the 8 length bytes in one block. For 3 bytes,
  // 0x80 goes at index 3 and the bit count 24 at block[56]. The block is hashed directly through
  // friend access, and bit_count_ is never set, so ctx is not finished here.
  if (data.size() < 56) {
    // A short text and its padding fill a single block.
    uint8_t block[64] = {};
    std::memcpy(block, data.data(), data.size());
    block[data.size()] = 0x80;
    const uint64_t bits = static_cast<uint64_t>(data.size()) * 8;
    for (int i = 0; i < 8; ++i) block[56 + i] = static_cast<uint8_t>(bits >> (8 * i));
    ctx.transform(block);
    Md5Digest digest;
    for (int i = 0; i < 4; ++i) store_le32(ctx.state_[i], digest.data() + 4 * i);
    return digest;
  }
  // 56 bytes or more take the general update and finish path.
  ctx.update(data);
  return ctx.finish();
}

void md5_hex_into(const Md5Digest& digest, char* out) {
  static const char kHex[] = "0123456789abcdef";
  for (size_t i = 0; i < digest.size(); ++i) {
    // The high nibble is written first, so the byte 0xa5 gives 'a' then '5'. The 16 bytes fill 32
    // characters.
    out[2 * i] = kHex[digest[i] >> 4];
    out[2 * i + 1] = kHex[digest[i] & 0x0f];
  }
}

std::string md5_hex(const Md5Digest& digest) {
  // The 32 characters are made first so that md5_hex_into writes into the string's own storage.
  std::string text(32, '0');
  md5_hex_into(digest, text.data());
  return text;
}

std::string md5_hex(std::string_view data) { return md5_hex(md5_digest(data)); }
