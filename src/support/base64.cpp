// Base64 encoding and decoding.
#include "support/base64.hpp"

#include <cstdint>

static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string base64_encode(std::string_view data, int width) {
  if (width >= 4 && width % 4 != 0) width = width / 4 + 4;
  std::string out;
  out.reserve((data.size() + 2) / 3 * 4 + (width >= 4 ? data.size() / 2 : 0));
  const auto* p = reinterpret_cast<const unsigned char*>(data.data());
  const size_t n = data.size();
  size_t written = 0;  // characters of the alphabet and padding, line breaks not counted
  for (size_t k = 0; k < n; k += 3) {
    const size_t left = n - k;
    const uint32_t b0 = p[k];
    const uint32_t b1 = left > 1 ? p[k + 1] : 0;
    const uint32_t b2 = left > 2 ? p[k + 2] : 0;
    const uint32_t group = (b0 << 16) | (b1 << 8) | b2;
    out.push_back(kAlphabet[(group >> 18) & 63]);
    out.push_back(kAlphabet[(group >> 12) & 63]);
    out.push_back(left > 1 ? kAlphabet[(group >> 6) & 63] : '=');
    out.push_back(left > 2 ? kAlphabet[group & 63] : '=');
    written += 4;
    if (width >= 4 && written % static_cast<size_t>(width) == 0) out += "\r\n";
  }
  return out;
}

// 0-63 for an alphabet character, 64 for "=", -1 for anything else.
static int sextet(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  if (c == '=') return 64;
  return -1;
}

std::string base64_decode(std::string_view text) {
  std::string out;
  out.reserve(text.size() / 4 * 3);
  int group[4];
  int have = 0;
  for (char c : text) {
    const int v = sextet(c);
    if (v < 0) continue;
    group[have++] = v;
    if (have < 4) continue;
    have = 0;
    uint32_t bits = 0;
    for (int s : group) bits = (bits << 6) | static_cast<uint32_t>(s == 64 ? 0 : s);
    size_t bytes = 3;
    if (group[2] == 64)
      bytes = 1;
    else if (group[3] == 64)
      bytes = 2;
    out.push_back(static_cast<char>((bits >> 16) & 0xFF));
    if (bytes > 1) out.push_back(static_cast<char>((bits >> 8) & 0xFF));
    if (bytes > 2) out.push_back(static_cast<char>(bits & 0xFF));
  }
  return out;
}
