// Line input for the shell: the line-editing library on a terminal, plain reads
// from a pipe or file; and the places the shell shows (directories, host name).
#include "platform/platform.hpp"

#include <editline/readline.h>
#include <limits.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace plat {

namespace {

constexpr int kHistoryLines = 1000;

// The history file read into the editor, once per file name.
std::string g_history_loaded;

void load_history(const std::string& file) {
  if (g_history_loaded == file) return;
  g_history_loaded = file;
  using_history();
  stifle_history(kHistoryLines);
  if (!file.empty()) read_history(file.c_str());
}

bool read_plain_line(const std::string& prompt, std::string& line) {
  std::fwrite(prompt.data(), 1, prompt.size(), stdout);
  std::fflush(stdout);
  line.clear();
  // Byte by byte, unbuffered, so that keys read later from the same input (by
  // a pager or a key command) are the bytes that follow this line.
  char c;
  for (;;) {
    const ssize_t n = read(STDIN_FILENO, &c, 1);
    if (n < 0 && errno == EINTR) continue;
    if (n != 1) break;
    if (c == '\n') return true;
    line += c;
  }
  // A last line without a line end still counts.
  return !line.empty();
}

}  // namespace

bool read_edited_line(const std::string& prompt, const std::string& history_file, std::string& line) {
  if (!isatty(STDIN_FILENO) || !stdout_is_terminal()) return read_plain_line(prompt, line);
  std::fflush(stdout);
  load_history(history_file);
  char* text = readline(prompt.c_str());
  if (!text) return false;
  line.assign(text);
  std::free(text);
  if (!line.empty()) {
    add_history(line.c_str());
    if (!history_file.empty()) write_history(history_file.c_str());
  }
  return true;
}

std::string home_directory() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  const struct passwd* pw = getpwuid(geteuid());
  return pw && pw->pw_dir ? std::string(pw->pw_dir) : std::string();
}

std::string host_name() {
  char buf[256];
  if (gethostname(buf, sizeof buf) != 0) return {};
  buf[sizeof buf - 1] = 0;
  return buf;
}

void console_cursor_up(int n) {
  if (!stdout_is_terminal() || n <= 0) return;
  char seq[24];
  std::snprintf(seq, sizeof seq, "\x1b[%dA", n);
  std::fputs(seq, stdout);
}

}  // namespace plat
