// Line input for the shell: the line-editing library on a terminal, plain reads
// from a pipe or file; and the places the shell shows (directories, host name).
#include "platform/platform.hpp"

#include <dlfcn.h>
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

// The line-editing library (Debian libedit), loaded at the first line read on a
// terminal, so that a program that never edits a line does not pay for loading it
// at start-up. Its entry points are plain C functions.
struct LineEditor {
  char* (*readline)(const char*) = nullptr;
  int (*add_history)(const char*) = nullptr;
  void (*using_history)() = nullptr;
  void (*stifle_history)(int) = nullptr;
  int (*read_history)(const char*) = nullptr;
  int (*write_history)(const char*) = nullptr;
};

template <class Fn>
bool find_symbol(void* lib, const char* name, Fn& fn) {
  fn = reinterpret_cast<Fn>(dlsym(lib, name));
  return fn != nullptr;
}

// The editor's entry points, or null when the library cannot be loaded (lines are
// then read plainly).
const LineEditor* line_editor() {
  static const LineEditor* editor = [] () -> const LineEditor* {
    void* lib = dlopen("libedit.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!lib) lib = dlopen("libedit.so", RTLD_NOW | RTLD_LOCAL);
    if (!lib) return nullptr;
    static LineEditor e;
    if (find_symbol(lib, "readline", e.readline) && find_symbol(lib, "add_history", e.add_history) &&
        find_symbol(lib, "using_history", e.using_history) &&
        find_symbol(lib, "stifle_history", e.stifle_history) &&
        find_symbol(lib, "read_history", e.read_history) && find_symbol(lib, "write_history", e.write_history))
      return &e;
    return nullptr;
  }();
  return editor;
}

// The history file read into the editor, once per file name.
std::string g_history_loaded;

void load_history(const LineEditor& ed, const std::string& file) {
  if (g_history_loaded == file) return;
  g_history_loaded = file;
  ed.using_history();
  ed.stifle_history(kHistoryLines);
  if (!file.empty()) ed.read_history(file.c_str());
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
  const LineEditor* ed = line_editor();
  if (!ed) return read_plain_line(prompt, line);
  std::fflush(stdout);
  load_history(*ed, history_file);
  char* text = ed->readline(prompt.c_str());
  if (!text) return false;
  line.assign(text);
  std::free(text);
  if (!line.empty()) {
    ed->add_history(line.c_str());
    if (!history_file.empty()) ed->write_history(history_file.c_str());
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
