// MD5 message digest (RFC 1321): incremental context and one-shot helpers.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

using Md5Digest = std::array<uint8_t, 16>;

// Incremental digest: feed any number of pieces, then take the digest once.
class Md5Context {
 public:
  Md5Context();
  void update(const void* data, size_t length);
  void update(std::string_view data) { update(data.data(), data.size()); }
  // Pads and finishes; the context must be reset before it is fed again.
  Md5Digest finish();
  void reset();

 private:
  friend Md5Digest md5_digest(std::string_view data);
  void transform(const uint8_t block[64]);

  std::array<uint32_t, 4> state_;
  uint64_t bit_count_ = 0;
  std::array<uint8_t, 64> buffer_{};
};

// The 16 digest bytes of data.
Md5Digest md5_digest(std::string_view data);

// The digest written as 32 lower-case hexadecimal digits.
std::string md5_hex(const Md5Digest& digest);
std::string md5_hex(std::string_view data);

// Writes the 32 hexadecimal digits (no terminator) into out, which must hold 32 chars.
void md5_hex_into(const Md5Digest& digest, char* out);
