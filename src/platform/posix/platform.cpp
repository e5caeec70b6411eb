// POSIX implementation of the platform interface.
#include "platform/platform.hpp"

#include <sys/time.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

extern char** environ;

namespace plat {

static int g_is_tty = -1;

bool stdout_is_terminal() {
  if (g_is_tty < 0) {
    const char* term = std::getenv("TERM");
    g_is_tty = isatty(STDOUT_FILENO) && !(term && std::strcmp(term, "dumb") == 0);
  }
  return g_is_tty == 1;
}

void set_binary_stdout() {}

void write_stdout(const char* data, size_t n) { std::fwrite(data, 1, n, stdout); }
void write_stderr(const char* data, size_t n) {
  std::fflush(stdout);
  std::fwrite(data, 1, n, stderr);
}
void flush_stdout() { std::fflush(stdout); }

// Console colour bits are blue=1, green=2, red=4; ANSI numbers them red=1, blue=4.
static int ansi_index(int nibble) {
  return ((nibble & 1) << 2) | (nibble & 2) | ((nibble & 4) >> 2);
}

void console_set_attr(int attr) {
  if (!stdout_is_terminal()) return;
  int fg = attr & 15, bg = (attr >> 4) & 15;
  char seq[32];
  int n = std::snprintf(seq, sizeof seq, "\x1b[0;%d;%dm", (fg & 8 ? 90 : 30) + ansi_index(fg),
                        (bg & 8 ? 100 : 40) + ansi_index(bg));
  std::fwrite(seq, 1, static_cast<size_t>(n), stdout);
}

void console_reset() {
  if (!stdout_is_terminal()) return;
  std::fputs("\x1b[0m", stdout);
}

void console_clear_eol() {
  if (!stdout_is_terminal()) return;
  std::fputs("\x1b[K", stdout);
}

bool env_exists(const char* name) { return std::getenv(name) != nullptr; }
const char* env_get(const char* name) { return std::getenv(name); }

std::vector<std::string> env_all() {
  std::vector<std::string> out;
  for (char** e = environ; e && *e; e++) out.emplace_back(*e);
  return out;
}

std::string exe_path() {
  char buf[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return std::string();
  return std::string(buf, static_cast<size_t>(n));
}

uint64_t tick_ms() {
  struct timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<uint64_t>(ts.tv_sec) * 1000u + static_cast<uint64_t>(ts.tv_nsec) / 1000000u;
}

int utc_millisecond() {
  struct timespec ts;
  clock_gettime(CLOCK_REALTIME, &ts);
  return static_cast<int>(ts.tv_nsec / 1000000);
}

void sleep_ms(uint32_t ms) {
  struct timespec ts;
  ts.tv_sec = ms / 1000;
  ts.tv_nsec = static_cast<long>(ms % 1000) * 1000000L;
  while (nanosleep(&ts, &ts) != 0) {
  }
}

int read_key() {
  std::fflush(stdout);
  unsigned char c;
  if (isatty(STDIN_FILENO)) {
    struct termios old, raw;
    if (tcgetattr(STDIN_FILENO, &old) == 0) {
      raw = old;
      raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
      raw.c_cc[VMIN] = 1;
      raw.c_cc[VTIME] = 0;
      tcsetattr(STDIN_FILENO, TCSANOW, &raw);
      ssize_t n = read(STDIN_FILENO, &c, 1);
      tcsetattr(STDIN_FILENO, TCSANOW, &old);
      return n == 1 ? c : 27;
    }
  }
  ssize_t n = read(STDIN_FILENO, &c, 1);
  return n == 1 ? c : 27;
}

}  // namespace plat

#include <pthread.h>

namespace plat {

namespace {
struct ThreadCall {
  int (*fn)(void*);
  void* arg;
  int result;
};
void* thread_entry(void* p) {
  auto* c = static_cast<ThreadCall*>(p);
  c->result = c->fn(c->arg);
  return nullptr;
}
}  // namespace

int run_with_stack(size_t stack_bytes, int (*fn)(void*), void* arg) {
  ThreadCall call{fn, arg, 0};
  pthread_attr_t attr;
  pthread_t th;
  if (pthread_attr_init(&attr) != 0) return fn(arg);
  pthread_attr_setstacksize(&attr, stack_bytes);
  if (pthread_create(&th, &attr, thread_entry, &call) != 0) {
    pthread_attr_destroy(&attr);
    return fn(arg);
  }
  pthread_attr_destroy(&attr);
  pthread_join(th, nullptr);
  return call.result;
}

}  // namespace plat
