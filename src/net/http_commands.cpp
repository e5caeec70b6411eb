// The HTTP client (http: GET and HEAD over HTTP/1.0 or 1.1, Basic authorization,
// chunked bodies) and the URL and address conversions urlencode, urldecode,
// ip_to_long and long_to_ip.
#include <cinttypes>
#include <cstring>
#include <new>
#include <stdexcept>
#include <string>

#include "core/interp.hpp"
#include "host/file_support.hpp"
#include "lang/number.hpp"
#include "platform/platform.hpp"
#include "support/base64.hpp"

namespace {

// Each tcp_receive call reads at most this many bytes into one reused buffer, so a response
// arrives as a series of pieces of up to this size.
constexpr size_t kReceiveBuffer = 32768;
// Longest header block, and longest chunk-size or trailer line, taken from a server.
constexpr size_t kMaxHeaderBlock = 65536;
// ChunkDecoder reports a chunk-size or trailer line that grows past this length as malformed,
// before the line's LF is even seen.
constexpr size_t kMaxChunkLine = 4096;
// Milliseconds a network wait lasts unless ::http_timeout says otherwise.
constexpr int32_t kDefaultTimeoutMs = 30000;

// Filled by orvelCommandHttp from the options and by split_url from the URL; port and path keep
// their defaults when the URL gives none, and a null variable means the response becomes the
// command result.
struct Request {
  bool head = false;
  bool http10 = false;
  bool complain = true;
  std::string user, password;
  bool has_user = false;
  std::string host, port = "80", path = "/";
  const char* variable = nullptr;
};

// Bytes below 0x20 and DEL; the URL, user and password go into request lines, where a CR or LF
// would end a line early.
bool has_control_character(std::string_view text) {
  for (unsigned char c : text)
    if (c < 0x20 || c == 0x7f) return true;
  return false;
}

bool starts_with_nocase(std::string_view text, std::string_view prefix) {
  // The length test comes first so the prefix compare never reads past the end of text.
  return text.size() >= prefix.size() && orvel_iequal_prefix(text.data(), prefix.data(), prefix.size());
}

// A port text of 1 to 65535 digits' worth; false for anything else.
bool read_port(std::string_view text, std::string& port) {
  // The port is rewritten from its value, so "0080" is stored as "80"; on failure the caller's
  // port is left unchanged.
  int64_t v = 0;
  if (!read_plain_integer(text, v) || v < 1 || v > 65535) return false;
  port = std::to_string(v);
  return true;
}

// Decodes the chunked transfer coding piece by piece into the response text.
class ChunkDecoder {
 public:
  // more asks for further input, done means the zero-size chunk and its trailer were consumed,
  // malformed stops the response.
  enum class Feed { more, done, malformed };

  // Called once per received piece; state_, line_ and remaining_ carry a line or a chunk that is
  // split across pieces. Decoded data is appended to out, and any bytes after the final empty
  // trailer line are not read.
  Feed feed(const char* data, size_t n, std::string& out) {
    for (size_t k = 0; k < n;) {
      switch (state_) {
        case State::size_line:
        case State::trailer:
        case State::data_end: {
          const char c = data[k++];
          if (c != '\n') {
            if (line_.size() >= kMaxChunkLine) return Feed::malformed;
            line_ += c;
            continue;
          }
          // A CR before the LF is dropped, so both CRLF and bare LF end a line.
          if (!line_.empty() && line_.back() == '\r') line_.pop_back();
          const Feed f = end_of_line();
          line_.clear();
          if (f != Feed::more) return f;
          continue;
        }
        case State::data: {
          // Takes whatever is left of the chunk or of the piece, whichever is smaller, so the cast
          // cannot lose bits.
          const size_t take = static_cast<size_t>(std::min<uint64_t>(remaining_, n - k));
          out.append(data + k, take);
          k += take;
          remaining_ -= take;
          // The chunk's data must now be followed by an empty line before the next size line.
          if (remaining_ == 0) state_ = State::data_end;
          continue;
        }
        case State::finished:
          return Feed::done;
      }
    }
    return state_ == State::finished ? Feed::done : Feed::more;
  }

 private:
  // The states run size_line, data, data_end, size_line and so on; a size of zero goes to trailer,
  // which skips header lines until an empty one reaches finished.
  enum class State { size_line, data, data_end, trailer, finished };

  Feed end_of_line() {
    switch (state_) {
      case State::data_end:
        // Any byte between a chunk's data and its line end makes the body malformed.
        if (!line_.empty()) return Feed::malformed;
        state_ = State::size_line;
        return Feed::more;
      case State::trailer:
        if (line_.empty()) {
          state_ = State::finished;
          return Feed::done;
        }
        return Feed::more;
      case State::size_line: {
        // Hexadecimal digits (at most 8); a ";" starts an extension.
        std::string_view s(line_);
        // An extension after ";" is ignored: "1a;x=y" keeps "1a", which reads as 26.
        s = s.substr(0, s.find(';'));
        while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
        // At most eight hexadecimal digits, so v stays below 2^32 and the loop cannot overflow.
        if (s.empty() || s.size() > 8) return Feed::malformed;
        uint64_t v = 0;
        for (char c : s) {
          const int d = hex_digit_value(c);
          if (d < 0) return Feed::malformed;
          v = v * 16 + static_cast<unsigned>(d);
        }
        remaining_ = v;
        state_ = v == 0 ? State::trailer : State::data;
        return Feed::more;
      }
      // Only the three line states call end_of_line, so these cases are never reached.
      case State::data:
      case State::finished:
        break;
    }
    return Feed::more;
  }

  State state_ = State::size_line;
  std::string line_;
  uint64_t remaining_ = 0;
};

// The value of a header line of that name in a header block (the status line is not
// one); false when there is none.
bool header_value(std::string_view block, std::string_view name, std::string_view& value) {
  // The search starts at the first CRLF, so the status line is never taken for a header; each pass
  // looks at the text between two CRLFs.
  size_t at = block.find("\r\n");
  while (at != std::string_view::npos && at + 2 < block.size()) {
    const size_t start = at + 2;
    const size_t end = block.find("\r\n", start);
    const std::string_view line = block.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    const size_t colon = line.find(':');
    // The colon must sit right after the name, compared without regard to case: "content-length:"
    // matches Content-Length, while "Content-Length-X:" or a space before the colon does not.
    if (colon == name.size() && orvel_iequal_prefix(line.data(), name.data(), name.size())) {
      // Leading spaces and tabs are removed; trailing ones stay in the value.
      value = line.substr(colon + 1);
      while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
      return true;
    }
    at = end;
  }
  return false;
}

// A substring test, so a Transfer-Encoding value such as "gzip, chunked" counts as chunked.
bool contains_nocase(std::string_view text, std::string_view word) {
  for (size_t k = 0; k + word.size() <= text.size(); k++)
    if (orvel_iequal_prefix(text.data() + k, word.data(), word.size())) return true;
  return false;
}

// The http_timeout variable in milliseconds; a missing variable or a value of zero or less gives
// kDefaultTimeoutMs.
int32_t network_timeout(Interp* i) {
  Var* v = orvelGetVar(i, "http_timeout", 0);
  const int32_t ms = v ? read_int32_decimal(v->value().c_str()) : 0;
  return ms > 0 ? ms : kDefaultTimeoutMs;
}

enum class Received { ok, timeout, malformed_chunk, header_too_long };

// Reads the response into `out` as the exchange's form prescribes.
Received receive_response(int sock, const Request& rq, int timeout_ms, std::string& out) {
  std::string buf(kReceiveBuffer, '\0');
  size_t header_end = std::string::npos;  // where the body starts in `out`
  bool headers_known = false;
  bool chunked = false;
  // -1 stands for no Content-Length header; such a body then runs until the connection closes.
  int64_t content_length = -1;
  ChunkDecoder chunks;
  for (;;) {
    // Checked before every receive, so the loop ends once the announced body is in, without
    // waiting for the server to close, and surplus bytes are cut: header_end 100, length 5 and 110
    // bytes held leave 105.
    if (headers_known && !chunked && content_length >= 0 &&
        out.size() - header_end >= static_cast<uint64_t>(content_length)) {
      out.resize(header_end + static_cast<size_t>(content_length));
      return Received::ok;
    }
    // -2 is a timeout; any other result of zero or less ends the response with what has arrived so
    // far.
    const long n = plat::tcp_receive(sock, buf.data(), buf.size(), timeout_ms);
    if (n == -2) return Received::timeout;
    if (n <= 0) return Received::ok;
    const char* piece = buf.data();
    size_t len = static_cast<size_t>(n);
    // With -1 the whole stream is kept raw: no header parsing, no chunk decoding, no
    // Content-Length cut and no HEAD trimming.
    if (rq.http10) {
      out.append(piece, len);
      continue;
    }
    if (headers_known) {
      if (!chunked) {
        out.append(piece, len);
        continue;
      }
      const ChunkDecoder::Feed f = chunks.feed(piece, len, out);
      if (f == ChunkDecoder::Feed::malformed) return Received::malformed_chunk;
      if (f == ChunkDecoder::Feed::done) return Received::ok;
      continue;
    }
    // The header block may arrive over several pieces.
    const size_t search_from = out.size() >= 3 ? out.size() - 3 : 0;
    out.append(piece, len);
    const size_t blank = out.find("\r\n\r\n", search_from);
    if (blank == std::string::npos) {
      if (out.size() > kMaxHeaderBlock) return Received::header_too_long;
      continue;
    }
    header_end = blank + 4;
    // The terminator was found, but the header block ending at it is still too long.
    if (header_end > kMaxHeaderBlock) return Received::header_too_long;
    headers_known = true;
    const std::string_view block(out.data(), header_end);
    std::string_view value;
    chunked = header_value(block, "Transfer-Encoding", value) && contains_nocase(value, "chunked");
    if (header_value(block, "Content-Length", value)) {
      const int64_t v = read_int64_decimal(std::string(value).c_str());
      // A negative length is treated as an empty body.
      content_length = v < 0 ? 0 : v;
    }
    // A HEAD response has no body, whatever its headers announce.
    if (rq.head) {
      out.resize(header_end);
      return Received::ok;
    }
    // Body bytes that came with the header block are moved out and passed through the decoder, so
    // out always holds the raw header block followed by the decoded body.
    if (chunked) {
      const std::string rest = out.substr(header_end);
      out.resize(header_end);
      const ChunkDecoder::Feed f = chunks.feed(rest.data(), rest.size(), out);
      if (f == ChunkDecoder::Feed::malformed) return Received::malformed_chunk;
      if (f == ChunkDecoder::Feed::done) return Received::ok;
    }
  }
}

// Splits the URL into host, port and path; false (reported) when it cannot be used.
bool split_url(Interp* i, const char* cmd, std::string url, Request& rq) {
  while (!url.empty() && (url.back() == '\r' || url.back() == '\n')) url.pop_back();
  // The scheme test ignores case; the report names the scheme from the URL's first letter.
  if (starts_with_nocase(url, "https://") || starts_with_nocase(url, "ftp://")) {
    if (rq.complain) orvelReport(i, "%s: %s is not supported\n", cmd, url[0] == 'h' || url[0] == 'H' ? "https" : "ftp");
    return false;
  }
  if (starts_with_nocase(url, "http://")) url.erase(0, 7);
  if (has_control_character(url)) {
    if (rq.complain) orvelReport(i, "%s: The URL holds a control character\n", cmd);
    return false;
  }
  const size_t slash = url.find('/');
  const std::string authority = url.substr(0, slash);
  std::string port_text;
  // A bracketed host keeps only the text inside the brackets, and a port counts only when ":"
  // follows "]" directly: "[::1]:8080/x" gives host "::1" and port 8080.
  if (!authority.empty() && authority[0] == '[') {
    const size_t close = authority.find(']');
    rq.host = authority.substr(1, close == std::string::npos ? std::string::npos : close - 1);
    if (close != std::string::npos && close + 1 < authority.size() && authority[close + 1] == ':')
      port_text = authority.substr(close + 2);
  } else {
    // Otherwise the first colon ends the host: "example:81/a" gives host "example", port 81, path
    // "/a".
    const size_t colon = authority.find(':');
    rq.host = authority.substr(0, colon);
    if (colon != std::string::npos) port_text = authority.substr(colon + 1);
  }
  // An empty or invalid port text leaves rq.port at 80.
  read_port(port_text, rq.port);
  rq.path.clear();
  if (slash == std::string::npos) rq.path = "/";
  // The path keeps the slash; spaces become %20 and every other byte is copied unchanged.
  for (size_t k = slash == std::string::npos ? url.size() : slash; k < url.size(); k++) {
    if (url[k] == ' ') {
      rq.path += "%20";
    } else {
      rq.path += url[k];
    }
  }
  return true;
}

// HTTP/1.0 sends only the request line, so neither Host nor Authorization goes out even when -u
// was given. HTTP/1.1 adds Host (the host alone, without the port), a fixed User-Agent and, with
// -u, Basic authorization.
std::string request_text(const Request& rq) {
  std::string r = rq.head ? "HEAD " : "GET ";
  r += rq.path;
  if (rq.http10) return r + " HTTP/1.0\r\n\r\n";
  r += " HTTP/1.1\r\nHost: " + rq.host + "\r\n";
  r += "User-Agent: Mozilla/5.0 (Windows; U; Windows NT 5.1; en-US; rv:1.8.1.22) Gecko/20090605 SeaMonkey/2.0.12\r\n";
  // Only -u turns authorization on; -p alone sends nothing, and -u without -p sends an empty
  // password.
  if (rq.has_user) r += "Authorization: Basic " + base64_encode(rq.user + ":" + rq.password) + "\r\n";
  return r + "\r\n";
}

// The words of one http call; the password word is shown masked while the call
// runs (info level reads the frame's words; the traces mask it themselves).
class MaskedWord {
 public:
  // Points argv[k] at the mask text for the object's lifetime and restores the original pointer on
  // destruction; an empty password shows as empty. Copying is disabled, since a copy would restore
  // the word twice and point into a string it does not own.
  MaskedWord(char** argv, int k) : argv_(argv), k_(k), saved_(argv[k]), shown_(std::strlen(argv[k]) ? "********" : "") {
    argv_[k_] = shown_.data();
  }
  ~MaskedWord() { argv_[k_] = saved_; }
  MaskedWord(const MaskedWord&) = delete;
  MaskedWord& operator=(const MaskedWord&) = delete;

 private:
  char** argv_;
  int k_;
  char* saved_;
  std::string shown_;
};

}  // namespace

// http url ?port? ?variable? ?-head? ?-1? ?-u user? ?-p password? ?-nocomplain?
static ReturnCode orvelCommandHttp(Interp* i, int argc, char** argv, void*) {
  const char* cmd = argv[0];
  Request rq;
  int password_word = 0;
  bool word2_taken = false, word3_taken = false;
  // Options are looked for from word 2 on: -nocomplain ignores case, the rest must match exactly,
  // and -u or -p as the last word, with no value after it, is ignored.
  for (int k = 2; k < argc; k++) {
    const char* w = argv[k];
    if (orvel_iequals(w, "-nocomplain")) {
      rq.complain = false;
    } else if (std::strcmp(w, "-head") == 0) {
      rq.head = true;
    } else if (std::strcmp(w, "-1") == 0) {
      rq.http10 = true;
    } else if ((std::strcmp(w, "-u") == 0 || std::strcmp(w, "-p") == 0) && k + 1 < argc) {
      if (w[1] == 'u') {
        rq.user = argv[k + 1];
        rq.has_user = true;
      } else {
        rq.password = argv[k + 1];
        password_word = k + 1;
      }
      // These flags keep an option's value out of the port and variable positions: in "http url -u
      // bob", "bob" is word 3 but not the variable.
      if (k + 1 == 2) word2_taken = true;
      if (k + 1 == 3) word3_taken = true;
      k++;
    }
  }
  std::unique_ptr<MaskedWord> mask;
  // The mask goes in after rq.password has copied the real text.
  if (password_word) mask = std::make_unique<MaskedWord>(argv, password_word);
  // Word 2 may be the port and word 3 the variable, unless an option took them.
  std::string port_word;
  // Word 2 is the port only when it reads as one; "-" holds the place so that a variable can
  // follow with no port, as in "http url - v".
  const bool port_given = argc > 2 && !word2_taken && std::strcmp(argv[2], "-") != 0 && read_port(argv[2], port_word);
  if (argc > 3 && !word3_taken && argv[3][0] != '-') rq.variable = argv[3];

  if (!split_url(i, cmd, argv[1], rq)) return ORVEL_ERROR;
  // A port word overrides any port written in the URL.
  if (port_given) rq.port = port_word;
  if (has_control_character(rq.user) || has_control_character(rq.password)) {
    if (rq.complain) orvelReport(i, "%s: The user name or password holds a control character\n", cmd);
    return ORVEL_ERROR;
  }

  // The same timeout applies to the connect, the send and each receive.
  const int timeout = network_timeout(i);
  int stage = 0, error = 0;
  const int sock = plat::tcp_connect(rq.host, rq.port, timeout, &stage, &error);
  if (sock < 0) {
    if (!rq.complain) return ORVEL_ERROR;
    // stage tells which step of the connect failed; stages other than 1 and 2 get the generic
    // message.
    if (stage == 1) {
      orvelReport(i, "http: Connect failed with socket error %d\n", error);
    } else if (stage == 2) {
      orvelReport(i, "%s: Socket failed with error %" PRId32 "\n", cmd, static_cast<int32_t>(error));
    } else {
      orvelReport(i, "%s: Unable to connect to server '%s'\n", cmd, rq.host.c_str());
    }
    return ORVEL_ERROR;
  }
  const std::string request = request_text(rq);
  if (!plat::tcp_send_all(sock, request.data(), request.size(), timeout, &error)) {
    // The socket is closed on every path once the connect has succeeded.
    plat::tcp_close(sock);
    if (rq.complain) orvelReport(i, "%s: Send failed. error %d\n", cmd, error);
    return ORVEL_ERROR;
  }
  std::string response;
  Received how = Received::ok;
  bool out_of_memory = false;
  // Growing the response can fail for a very large body; the partial text is released before the
  // report.
  try {
    how = receive_response(sock, rq, timeout, response);
  } catch (const std::bad_alloc&) {
    out_of_memory = true;
  } catch (const std::length_error&) {
    out_of_memory = true;
  }
  plat::tcp_close(sock);
  if (out_of_memory) {
    std::string().swap(response);
    if (rq.complain) orvelReport(i, "%s: The response from '%s' does not fit in memory\n", cmd, rq.host.c_str());
    return ORVEL_ERROR;
  }
  // Without -nocomplain each failure gets its own message; the command fails either way.
  if (how != Received::ok) {
    if (!rq.complain) return ORVEL_ERROR;
    if (how == Received::timeout) {
      orvelReport(i, "%s: No answer from '%s' within %" PRId32 " ms\n", cmd, rq.host.c_str(), timeout);
    } else if (how == Received::malformed_chunk) {
      orvelReport(i, "%s: Malformed chunked body from '%s'\n", cmd, rq.host.c_str());
    } else {
      orvelReport(i, "%s: The header block from '%s' is longer than %zu bytes\n", cmd, rq.host.c_str(),
                  kMaxHeaderBlock);
    }
    return ORVEL_ERROR;
  }
  // A connection that closes without sending a byte counts as an error.
  if (response.empty()) {
    if (rq.complain) orvelReport(i, "%s: Unknown %s\n", cmd, "Error");
    return ORVEL_ERROR;
  }
  // The text kept is the header block together with the body; with a variable it is stored there
  // and the result is left empty.
  if (rq.variable) {
    if (!store_variable(i, rq.variable, response)) return ORVEL_ERROR;
    orvel_result_clear(i);
    return ORVEL_OK;
  }
  orvel_set_result(i, response);
  return ORVEL_OK;
}

// urlencode text
static ReturnCode orvelCommandUrlEncode(Interp* i, int, char** argv, void*) {
  // A space becomes "+", letters, digits and $-_.!*'(), stay, and every other byte becomes %XX in
  // upper case: "a b/" gives "a+b%2F".
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char* p = argv[1]; *p; p++) {
    const unsigned char c = static_cast<unsigned char>(*p);
    if (c == ' ') {
      out += '+';
    } else if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
               std::strchr("$-_.!*'(),", c)) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  orvel_set_result(i, out);
  return ORVEL_OK;
}

// urldecode text  (a "%" without two hexadecimal digits after it stays as it is)
static ReturnCode orvelCommandUrlDecode(Interp* i, int, char** argv, void*) {
  std::string out;
  for (const char* p = argv[1]; *p; p++) {
    if (*p == '+') {
      out += ' ';
      continue;
    }
    // Testing p[1] and p[2] before use keeps a trailing "%" or "%4" from reading past the end;
    // both are copied unchanged.
    if (*p == '%' && p[1] && p[2] && hex_digit_value(p[1]) >= 0 && hex_digit_value(p[2]) >= 0) {
      out += static_cast<char>(hex_digit_value(p[1]) * 16 + hex_digit_value(p[2]));
      p += 2;
      continue;
    }
    out += *p;
  }
  orvel_set_result(i, out);
  return ORVEL_OK;
}

// The 32-bit value of a dotted address as ip_to_long reads it; 0 when unusable.
static uint32_t dotted_to_long(const char* text) {
  // An empty text or more than three dots gives 0. A group runs to the next dot or space,
  // non-digits within it are skipped, and at most four digits are kept.
  if (!*text) return 0;
  int dots = 0;
  for (const char* p = text; *p; p++) dots += *p == '.';
  if (dots > 3) return 0;
  uint32_t value = 0;
  int group = 0;
  const char* p = text;
  for (;;) {
    char digits[5] = {};
    int count = 0;
    while (*p && *p != '.' && *p != ' ') {
      if (*p >= '0' && *p <= '9' && count < 4) digits[count++] = *p;
      p++;
    }
    uint32_t g = 0;
    // A group that begins with 0 is read as octal from the digits after it, so "010" gives 8.
    if (count > 0 && digits[0] == '0') {
      for (int k = 1; k < count; k++) g = g * 8 + static_cast<uint32_t>(digits[k] - '0');
    } else if (count == 4) {
      // Four digits without a leading 0 cannot be a value up to 255.
      return 0;
    } else {
      for (int k = 0; k < count; k++) g = g * 10 + static_cast<uint32_t>(digits[k] - '0');
    }
    // A space also starts a group, which is how a fifth group can appear: "1 2 3 4 5" gives 0.
    if (g > 255 || group > 3) return 0;
    // Groups fill from the top byte down, so a short address leaves the low bytes zero: "10.1"
    // gives 167837696.
    value |= g << (8 * (3 - group));
    group++;
    if (!*p) break;
    p++;
  }
  return value;
}

// ip_to_long address
static ReturnCode orvelCommandIpToLong(Interp* i, int, char** argv, void*) {
  orvel_set_result_int(i, dotted_to_long(argv[1]));
  return ORVEL_OK;
}

// long_to_ip number
static ReturnCode orvelCommandLongToIp(Interp* i, int, char** argv, void*) {
  const uint32_t v = static_cast<uint32_t>(read_int64_decimal(argv[1]));
  char buf[32];
  std::snprintf(buf, sizeof buf, "%" PRIu32 ".%" PRIu32 ".%" PRIu32 ".%" PRIu32, v >> 24, (v >> 16) & 255,
                (v >> 8) & 255, v & 255);
  orvel_set_result(i, buf);
  return ORVEL_OK;
}

constexpr CommandSpec kHttpCommands[] = {
    {"http", orvelCommandHttp, 2, 0, CMD_HIDES_PASSWORD},
    {"ip_to_long", orvelCommandIpToLong, 2, 0},
    {"long_to_ip", orvelCommandLongToIp, 2, 0},
    {"urldecode", orvelCommandUrlDecode, 2, 2},
    {"urlencode", orvelCommandUrlEncode, 2, 2},
};

// Registers the five rows of the table with the interpreter in one call.
void register_http_commands(Interp* i) { orvel_register_table(i, kHttpCommands, std::size(kHttpCommands)); }
