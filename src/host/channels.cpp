// Channels and file contents: open, close, gets, read, eof, tell, rewind, flush and
// seek on channels; the whole-file commands readfile, writefile and input_csv.
#include "host/channels.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/array.hpp"
#include "core/output.hpp"
#include "host/file_support.hpp"
#include "lang/number.hpp"
#include "platform/platform.hpp"

// ---- The channel table ----

namespace {

struct Channel {
  std::FILE* f = nullptr;
  bool text = false;  // opened with "t": a line feed is written as CR LF, CR LF read as a line feed
};

// The channels an interpreter opened, closed when it is released.
struct ChannelTable {
  std::map<int32_t, Channel> open;
  int32_t next = 1;
  ChannelTable() = default;
  ChannelTable(const ChannelTable&) = delete;
  ChannelTable& operator=(const ChannelTable&) = delete;
  ~ChannelTable() {
    for (auto& [handle, ch] : open) std::fclose(ch.f);
  }
};

ChannelTable& table_of(Interp* i) {
  if (!i->channels) i->channels = std::make_shared<ChannelTable>();
  return *static_cast<ChannelTable*>(i->channels.get());
}

// A handle no open channel uses; handles are not reused while others are free.
int32_t new_handle(ChannelTable& t) {
  for (;;) {
    const int32_t h = t.next;
    t.next = t.next == INT32_MAX ? 1 : t.next + 1;
    if (!t.open.count(h)) return h;
  }
}

Channel* find_channel(Interp* i, int32_t handle) {
  if (handle < 1 || !i->channels) return nullptr;
  ChannelTable& t = table_of(i);
  auto it = t.open.find(handle);
  return it == t.open.end() ? nullptr : &it->second;
}

Channel g_stdin{stdin, false};
Channel g_stdout{stdout, false};
Channel g_stderr{stderr, false};

// stdin, stdout or stderr named ignoring case; null for any other word.
Channel* standard_channel(const char* word) {
  if (orvel_iequals(word, "stdin")) return &g_stdin;
  if (orvel_iequals(word, "stdout")) return &g_stdout;
  if (orvel_iequals(word, "stderr")) return &g_stderr;
  return nullptr;
}

// What a channel word denotes: a standard channel (when allowed), an open channel,
// handle 0 (zero or no number), or a number that is no open channel.
struct ChannelWord {
  Channel* ch = nullptr;
  int32_t handle = 0;
};
ChannelWord channel_word(Interp* i, const char* word, bool standard) {
  ChannelWord w;
  if (standard) {
    if ((w.ch = standard_channel(word))) return w;
  }
  w.handle = read_int32_decimal(word);
  w.ch = find_channel(i, w.handle);
  return w;
}

// The report for a number that names no open channel.
ReturnCode invalid_handle(Interp*, const char* cmd) {
  orvelReportException(cmd, "Invalid handle");
  return ORVEL_ERROR;
}

// Writes bytes to a channel, a line feed as CR LF on a text channel.
bool channel_write(Channel& ch, std::string_view text) {
  if (!ch.text) return std::fwrite(text.data(), 1, text.size(), ch.f) == text.size();
  std::string out;
  out.reserve(text.size() + text.size() / 16);
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return std::fwrite(out.data(), 1, out.size(), ch.f) == out.size();
}

// The writer behind puts for numeric handles.
bool write_to_channel(Interp* i, int32_t handle, std::string_view text, bool newline) {
  Channel* ch = find_channel(i, handle);
  if (!ch) return false;
  if (!channel_write(*ch, text)) return false;
  if (newline && !channel_write(*ch, "\n")) return false;
  return true;
}

}  // namespace

// ---- The line reader ----

// Reads one line: carriage returns dropped, a tab as tab_width spaces when that is
// at least 1, the line feed not stored. Stops after `max` stored characters when max
// is above 0 (the rest of the line stays for the next call, or is dropped when
// `discard` is set). Returns the last code read: 10 after a line feed or when text
// ended at the end of the file; -1 at the end of the file with nothing read (also
// when the stream had already met its end).
static int fgetstr(std::FILE* f, std::string& line, size_t max, int tab_width, bool discard) {
  line.clear();
  if (std::feof(f)) return -1;
  int c = 0;
  for (;;) {
    if (max > 0 && line.size() >= max) break;
    c = std::fgetc(f);
    if (c == EOF) return line.empty() ? -1 : 10;
    if (c == '\n') return 10;
    if (c == '\r') continue;
    if (c == '\t' && tab_width >= 1) {
      line.append(static_cast<size_t>(tab_width), ' ');
      continue;
    }
    line += static_cast<char>(c);
  }
  if (discard) {
    int d;
    while ((d = std::fgetc(f)) != EOF && d != '\n') {
    }
  }
  return static_cast<unsigned char>(line.back());
}

// ---- Channel commands ----

// open file ?mode? ?retries?
ReturnCode orvelCommandOpen(Interp* i, int argc, char** argv, void*) {
  if (argc < 2) return orvelArityError(i, argc, argv);
  const std::string file = path_argument(argv[1]);
  const char* mode = argc > 2 ? argv[2] : "rb";
  int32_t retries = argc > 3 ? read_int32_decimal(argv[3]) : 0;
  retries = retries < 0 ? 0 : retries > 100 ? 100 : retries;
  orvel_set_result(i, "0");
  if (!path_fits(i, argv[0], file)) return ORVEL_ERROR;
  // "t" asks for line-end translation, which this command does itself.
  std::string c_mode;
  for (const char* m = mode; *m; m++)
    if (*m != 't') c_mode += *m;
  const bool text = std::strchr(mode, 't') != nullptr;
  std::FILE* f = nullptr;
  int error = 0;
  for (int32_t attempt = 0; attempt < (retries == 0 ? 1 : retries); attempt++) {
    if (is_directory(file)) {
      error = EACCES;  // a directory is no file to open
    } else {
      errno = 0;
      f = std::fopen(file.c_str(), c_mode.c_str());
      if (f) break;
      error = errno;
    }
    if (retries > 0) plat::sleep_ms(1000);
  }
  if (!f) {
    if (plat::is_access_denied(error))
      orvelReport(i, "%s: Access denied opening '%s' for mode %s access\n", argv[0], file.c_str(), mode);
    else if (retries > 0)
      orvelReport(i, "%s: Failed to open file '%s' for mode %s access after %d retries\n", argv[0],
                  file.c_str(), mode, retries);
    else
      orvelReport(i, "%s: Failed to open file '%s' for mode %s access\n", argv[0], file.c_str(), mode);
    return ORVEL_ERROR;
  }
  ChannelTable& t = table_of(i);
  const int32_t h = new_handle(t);
  t.open[h] = Channel{f, text};
  orvel_set_result_int(i, h);
  return ORVEL_OK;
}

// close handle
ReturnCode orvelCommandClose(Interp* i, int argc, char** argv, void*) {
  if (argc != 2) return orvelArityError(i, argc, argv);
  const int32_t h = read_int32_decimal(argv[1]);
  if (!find_channel(i, h)) {
    orvel_set_result(i, "0");
    orvelReport(i, "%s: %s handle\n", argv[0], "Invalid");
    return ORVEL_ERROR;
  }
  ChannelTable& t = table_of(i);
  auto it = t.open.find(h);
  std::FILE* f = it->second.f;
  t.open.erase(it);
  orvel_set_result(i, std::fclose(f) == 0 ? "1" : "0");
  return ORVEL_OK;
}

// eof handle|stdin|stdout|stderr
ReturnCode orvelCommandEof(Interp* i, int argc, char** argv, void*) {
  if (argc != 2) return orvelArityError(i, argc, argv);
  ChannelWord w = channel_word(i, argv[1], true);
  if (!w.ch && w.handle == 0) {
    orvel_set_result(i, "1");
    return ORVEL_OK;
  }
  if (!w.ch) return invalid_handle(i, argv[0]);
  orvel_set_result(i, std::feof(w.ch->f) ? "1" : "0");
  return ORVEL_OK;
}

// flush ?stdout|stderr|handle?
ReturnCode orvelCommandFlush(Interp* i, int argc, char** argv, void*) {
  Channel* ch = &g_stdout;
  if (argc > 1) {
    ChannelWord w = channel_word(i, argv[1], true);
    if (!w.ch) return invalid_handle(i, argv[0]);
    ch = w.ch;
  }
  orvel_set_result(i, std::fflush(ch->f) == 0 ? "1" : "0");
  return ORVEL_OK;
}

// gets ?channel? ?variable? ?-length n?
ReturnCode orvelCommandGets(Interp* i, int argc, char** argv, void*) {
  if (argc > 5) return orvelArityError(i, argc, argv);
  Channel* ch = &g_stdin;
  if (argc > 1 && std::strcmp(argv[1], "-") != 0) {
    if (std::strcmp(argv[1], "stdin") == 0) {
      ch = &g_stdin;
    } else if (is_integer_text(argv[1])) {
      ch = find_channel(i, read_int32_decimal(argv[1]));
      if (!ch) {
        orvelReport(i, "%s: Exception. Check file handle\n", argv[0]);
        return ORVEL_ERROR;
      }
    } else {
      orvelReport(i, "Unknown stream %s", argv[1]);
      return ORVEL_ERROR;
    }
  }
  const char* var = argc > 2 && std::strcmp(argv[2], "-") != 0 ? argv[2] : nullptr;
  // Without -length a line is read whole, however long.
  size_t max = 0;
  for (int k = 3; k + 1 < argc; k++) {
    if (std::strcmp(argv[k], "-length") == 0) {
      const int32_t n = read_int32_decimal(argv[k + 1]);
      max = n < 1 ? 1 : static_cast<size_t>(n);
      break;
    }
  }
  std::string line;
  if (fgetstr(ch->f, line, max, 0, false) == -1) {
    if (var && !store_variable(i, var, "")) return ORVEL_ERROR;
    orvel_set_result(i, "");
    return ORVEL_OK;
  }
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
  if (!var) {
    orvel_set_result(i, line);
    return ORVEL_OK;
  }
  if (!store_variable(i, var, line)) return ORVEL_ERROR;
  orvel_set_result_int(i, static_cast<int64_t>(line.size()));
  return ORVEL_OK;
}

// read handle ?count?
static ReturnCode orvelCommandRead(Interp* i, int argc, char** argv, void*) {
  const int32_t h = read_int32_decimal(argv[1]);
  if (h == 0) return ORVEL_ERROR;
  Channel* ch = find_channel(i, h);
  if (!ch) return invalid_handle(i, argv[0]);
  int64_t count;
  if (argc > 2) {
    count = read_int64_decimal(argv[2]);
  } else {
    std::rewind(ch->f);
    if (std::fseek(ch->f, 0, SEEK_END) != 0) return ORVEL_ERROR;
    count = static_cast<int64_t>(std::ftell(ch->f));
    std::rewind(ch->f);
  }
  if (count <= 0 || count >= (int64_t(1) << 31)) return ORVEL_ERROR;
  // Read in pieces, so that a large count asked of a small file costs no more
  // memory than the file holds.
  std::string data;
  char buf[65536];
  while (static_cast<int64_t>(data.size()) < count) {
    const size_t want = static_cast<size_t>(std::min<int64_t>(count - static_cast<int64_t>(data.size()), sizeof buf));
    const size_t n = std::fread(buf, 1, want, ch->f);
    data.append(buf, n);
    if (n < want) break;
  }
  if (data.empty()) return ORVEL_ERROR;
  if (ch->text) {
    size_t w = 0;
    for (size_t r = 0; r < data.size(); r++) {
      if (data[r] == '\r' && r + 1 < data.size() && data[r + 1] == '\n') continue;
      data[w++] = data[r];
    }
    data.resize(w);
  }
  orvel_set_result(i, data);
  return ORVEL_OK;
}

// The channel of tell, rewind and seek: an open handle or stdin. Null with the code
// to return when there is none.
static Channel* positioned_channel(Interp* i, const char* cmd, const char* word, ReturnCode& rc) {
  if (orvel_iequals(word, "stdin")) return &g_stdin;
  const int32_t h = read_int32_decimal(word);
  rc = ORVEL_ERROR;
  if (h == 0) return nullptr;
  Channel* ch = find_channel(i, h);
  if (!ch) rc = invalid_handle(i, cmd);
  return ch;
}

// tell handle|stdin
ReturnCode orvelCommandTell(Interp* i, int argc, char** argv, void*) {
  if (argc != 2) return orvelArityError(i, argc, argv);
  ReturnCode rc;
  Channel* ch = positioned_channel(i, argv[0], argv[1], rc);
  if (!ch) return rc;
  orvel_set_result_int(i, static_cast<int64_t>(std::ftell(ch->f)));
  return ORVEL_OK;
}

// rewind handle|stdin
ReturnCode orvelCommandRewind(Interp* i, int argc, char** argv, void*) {
  if (argc != 2) return orvelArityError(i, argc, argv);
  ReturnCode rc;
  Channel* ch = positioned_channel(i, argv[0], argv[1], rc);
  if (!ch) return rc;
  std::rewind(ch->f);
  orvel_set_result(i, std::ftell(ch->f) == 0 ? "1" : "0");
  return ORVEL_OK;
}

// seek handle|stdin ?offset? ?origin?
ReturnCode orvelCommandSeek(Interp* i, int argc, char** argv, void*) {
  if (argc < 2) return orvelArityError(i, argc, argv);
  ReturnCode rc;
  Channel* ch = positioned_channel(i, argv[0], argv[1], rc);
  if (!ch) return rc;
  const int64_t offset = argc > 2 ? read_int64_decimal(argv[2]) : 0;
  int32_t origin = argc > 3 ? read_int32_decimal(argv[3]) : 0;
  origin = origin < 0 ? 0 : origin > 2 ? 2 : origin;
  static const int kWhence[] = {SEEK_SET, SEEK_CUR, SEEK_END};
  orvel_set_result(i, std::fseek(ch->f, static_cast<long>(offset), kWhence[origin]) == 0 ? "1" : "0");
  return ORVEL_OK;
}

// ---- Whole-file commands ----

// The lines of a file, each without its line feed and one trailing carriage return;
// empty lines left out when noblank is set. False when it cannot be opened.
static bool read_lines(const std::string& path, bool noblank, size_t max_lines, std::vector<std::string>& lines) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  std::string line;
  for (;;) {
    if (max_lines > 0 && lines.size() >= max_lines) break;
    line.clear();
    int c;
    bool any = false;
    while ((c = std::fgetc(f)) != EOF) {
      any = true;
      if (c == '\n') break;
      line += static_cast<char>(c);
    }
    if (!any) break;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (noblank && line.empty()) {
      if (c == EOF) break;
      continue;
    }
    lines.push_back(line);
    if (c == EOF) break;
  }
  std::fclose(f);
  return true;
}

// readfile file ?variable? ?-array? ?-noblank? ?-max n?
static ReturnCode orvelCommandReadFile(Interp* i, int argc, char** argv, void*) {
  const std::string file = path_argument(argv[1]);
  bool as_array = false, noblank = false;
  int32_t max = 0;
  const char* var = nullptr;
  for (int k = 2; k < argc; k++) {
    if (orvel_iequals(argv[k], "-array")) {
      as_array = true;
    } else if (orvel_iequals(argv[k], "-noblank")) {
      noblank = true;
    } else if (orvel_iequals(argv[k], "-max")) {
      if (k + 1 < argc) max = read_int32_decimal(argv[++k]);
    } else if (argv[k][0] != '-' && !var) {
      var = argv[k];
    }
  }
  if (!path_fits(i, argv[0], file)) return ORVEL_ERROR;
  if (!file_exists(file)) {
    orvelReport(i, "%s: File '%s' not found\n", argv[0], argv[1]);
    return ORVEL_ERROR;
  }
  if (as_array) {
    std::vector<std::string> lines;
    read_lines(file, noblank, max > 0 ? static_cast<size_t>(max) : 0, lines);
    int64_t count = 0;
    for (const std::string& line : lines) {
      if (!var || orvel_array_set(i, var, std::to_string(count), line.c_str()) != 0) break;
      count++;
    }
    orvel_set_result_int(i, count);
    return ORVEL_OK;
  }
  std::string data;
  read_whole_file(file, data, max > 0 ? max : 0);
  if (!var) {
    orvel_set_result(i, data);
    return ORVEL_OK;
  }
  if (!store_variable(i, var, data)) return ORVEL_ERROR;
  orvel_set_result_int(i, static_cast<int64_t>(data.size()));
  return ORVEL_OK;
}

// writefile file data ?length? ?-append? ?-unescape? ?-var?
static ReturnCode orvelCommandWriteFile(Interp* i, int argc, char** argv, void*) {
  const std::string file = argv[1];
  bool append = false, unescape = false, from_var = false;
  int64_t length = 0;
  bool have_length = false;
  for (int k = 3; k < argc; k++) {
    if (orvel_iequals(argv[k], "-append"))
      append = true;
    else if (std::strcmp(argv[k], "-unescape") == 0)
      unescape = true;
    else if (std::strcmp(argv[k], "-var") == 0)
      from_var = true;
    else if (argv[k][0] != '-' && !have_length) {
      length = read_int64_decimal(argv[k]);
      have_length = true;
    }
  }
  std::string data;
  if (from_var) {
    Var* v = orvelGetVar(i, argv[2], -1);
    if (!v || v->type != VT_AUTO) {
      orvel_set_result(i, "0");
      return ORVEL_ERROR;
    }
    data = v->value();
  } else {
    data = argv[2];
  }
  if (unescape) orvel_unescape_inplace(data);
  if (length >= 1 && static_cast<uint64_t>(length) < data.size()) data.resize(static_cast<size_t>(length));
  if (!path_fits(i, argv[0], file)) return ORVEL_ERROR;
  std::FILE* f = std::fopen(file.c_str(), append ? "ab+" : "wb");
  if (!f) {
    orvel_set_result(i, "0");
    return ORVEL_OK;
  }
  const bool written = std::fwrite(data.data(), 1, data.size(), f) == data.size();
  const bool flushed = std::fflush(f) == 0;
  const bool closed = std::fclose(f) == 0;
  orvel_set_result(i, written && flushed && closed ? "1" : "0");
  return ORVEL_OK;
}

// The fields of a CSV text as a list: commas and line ends outside double quotes
// separate fields, quotes are dropped, empty fields skipped, at most max fields
// (when max >= 1); each field loses its trailing spaces and is braced when it holds
// a space. With crlf, a line end follows the fields of each line. *count (when
// given) receives the number of fields taken.
static std::string csv_to_list(std::string_view text, int32_t max, bool crlf, int64_t* count = nullptr) {
  std::string out, field;
  int32_t taken = 0;
  bool quoted = false;
  auto finish = [&]() {
    while (!field.empty() && field.back() == ' ') field.pop_back();
    if (!field.empty() && (max < 1 || taken < max)) {
      if (!out.empty() && out.back() != '\n') out += ' ';
      if (field.find(' ') != std::string::npos)
        out += "{" + field + "}";
      else
        out += field;
      taken++;
    }
    field.clear();
  };
  for (char c : text) {
    if (c == '"') {
      quoted = !quoted;
    } else if (!quoted && c == ',') {
      finish();
    } else if (!quoted && (c == '\n' || c == '\r')) {
      finish();
      if (crlf && c == '\n' && !out.empty() && out.back() != '\n') out += "\r\n";
    } else {
      field += c;
    }
  }
  finish();
  if (count) *count = taken;
  return out;
}

// input_csv file ?variable? ?-array name? ?-r? ?-max n? ?-crlf? ?-retries n?
static ReturnCode orvelCommandInputCsv(Interp* i, int argc, char** argv, void*) {
  const std::string file = argv[1];
  const char* array = nullptr;
  const char* var = nullptr;
  bool reverse = false, crlf = false;
  int32_t max = 0, retries = 0;
  for (int k = 2; k < argc; k++) {
    const char* a = argv[k];
    const bool has_next = k + 1 < argc;
    if (std::strcmp(a, "-array") == 0 && has_next)
      array = argv[++k];
    else if (std::strcmp(a, "-max") == 0 && has_next)
      max = read_int32_decimal(argv[++k]);
    else if (std::strcmp(a, "-retries") == 0 && has_next)
      retries = read_int32_decimal(argv[++k]);
    else if (std::strcmp(a, "-r") == 0)
      reverse = true;
    else if (std::strcmp(a, "-crlf") == 0)
      crlf = true;
    else if (k == 2)
      var = a;
  }
  if (max < 0) max = 0;
  retries = retries < 0 ? 0 : retries > 200 ? 200 : retries;
  if (!path_fits(i, argv[0], file)) return ORVEL_ERROR;
  for (int32_t attempt = 0; attempt < retries && !file_exists(file); attempt++) plat::sleep_ms(1000);
  if (array) {
    std::vector<std::string> lines;
    plat::FileFacts facts;
    if (!plat::file_facts(file, facts) || facts.size == 0 || !read_lines(file, true, 0, lines) ||
        lines.empty()) {
      orvelReport(i, "%s: Failed to read file '%s'\n", argv[0], file.c_str());
      return ORVEL_ERROR;
    }
    // Element i belongs to line i; a line that gives no field sets none.
    for (size_t index = 0; index < lines.size(); index++) {
      const std::string list = csv_to_list(lines[index], max, crlf);
      if (list.empty()) continue;
      const std::string key = std::to_string(index);
      const std::string& element = reverse ? list : key;
      const std::string& value = reverse ? key : list;
      if (orvel_array_set(i, array, element, value.c_str()) != 0) {
        orvelReport(i, "%s: Failed to set array %s(%s)=%s\n", argv[0], array, element.c_str(), value.c_str());
        return ORVEL_ERROR;
      }
    }
    orvel_set_result(i, "");
    return ORVEL_OK;
  }
  std::string text;
  read_whole_file(file, text);
  int64_t fields = 0;
  std::string list = csv_to_list(text, max, crlf, &fields);
  while (!list.empty() && (list.back() == ' ' || (!crlf && list.back() == '\n'))) list.pop_back();
  if (!var) {
    orvel_set_result(i, list);
    return ORVEL_OK;
  }
  if (!store_variable(i, var, list)) return ORVEL_ERROR;
  orvel_set_result_int(i, fields);
  return ORVEL_OK;
}

constexpr CommandSpec kChannelCommands[] = {
    {"close", orvelCommandClose},
    {"eof", orvelCommandEof},
    {"flush", orvelCommandFlush, 1, 2},
    {"gets", orvelCommandGets},
    {"input_csv", orvelCommandInputCsv, 2, 0},
    {"open", orvelCommandOpen},
    {"read", orvelCommandRead, 2, 3},
    {"readfile", orvelCommandReadFile, 2, 0},
    {"rewind", orvelCommandRewind},
    {"tell", orvelCommandTell},
    {"writefile", orvelCommandWriteFile, 3, 0},
};

void register_channel_commands(Interp* i) {
  orvel_channel_writer = write_to_channel;
  orvel_register_table(i, kChannelCommands, std::size(kChannelCommands));
}
