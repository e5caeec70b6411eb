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

// The process environment array kept by the C runtime, read by env_all and env_block.
extern char** environ;

namespace plat {

// Cached answer of stdout_is_terminal: -1 until first asked, then 0 or 1; a later change of TERM
// or of stdout is not seen.
static int g_is_tty = -1;

bool stdout_is_terminal() {
  if (g_is_tty < 0) {
    const char* term = std::getenv("TERM");
    // TERM=dumb counts as no terminal, so every console function here that checks
    // stdout_is_terminal writes no escape sequences.
    g_is_tty = isatty(STDOUT_FILENO) && !(term && std::strcmp(term, "dumb") == 0);
  }
  return g_is_tty == 1;
}

// Nothing to do on POSIX, where stdout makes no text-mode translation.
void set_binary_stdout() {}

void write_stdout(const char* data, size_t n) { std::fwrite(data, 1, n, stdout); }
void write_stderr(const char* data, size_t n) {
  // Flushing stdout first keeps the order of output when both streams reach the same terminal.
  std::fflush(stdout);
  std::fwrite(data, 1, n, stderr);
}
void flush_stdout() { std::fflush(stdout); }

// The attribute most recently set; the console keeps it as the Windows console does.
static int g_console_attr = 7;

// Console colour bits are blue=1, green=2, red=4; ANSI numbers them red=1, blue=4.
static int ansi_index(int nibble) {
  // Swaps bits 0 and 2 and keeps bit 1: console 1 becomes ANSI 4, and 6 becomes 3.
  return ((nibble & 1) << 2) | (nibble & 2) | ((nibble & 4) >> 2);
}

std::string console_attr_sequence(int attr) {
  // Low nibble is the foreground, high nibble the background, bit 3 of each selects the bright
  // range.
  attr &= 0xFF;
  // 7, the value console_reset stores, maps to a plain reset rather than explicit colours.
  if (attr == 7) return "\x1b[0m";
  const int fg = attr & 15, bg = attr >> 4;
  char seq[32];
  // Worked: attr 0x1E gives fg 14 (bright, 90 + ansi_index(6) = 93) and bg 1 (40 + ansi_index(1) =
  // 44), producing ESC[0;93;44m.
  int n = std::snprintf(seq, sizeof seq, "\x1b[0;%d", (fg & 8 ? 90 : 30) + ansi_index(fg));
  // A background of 0 adds no background code, so the terminal's default background shows.
  if (bg != 0) n += std::snprintf(seq + n, sizeof seq - static_cast<size_t>(n), ";%d", (bg & 8 ? 100 : 40) + ansi_index(bg));
  std::snprintf(seq + n, sizeof seq - static_cast<size_t>(n), "m");
  return seq;
}

int console_attr() { return g_console_attr; }

// The attribute is stored even when output is not a terminal, so console_attr still reports it.
void console_set_attr(int attr) {
  g_console_attr = attr & 0xFF;
  if (!stdout_is_terminal()) return;
  const std::string seq = console_attr_sequence(g_console_attr);
  std::fwrite(seq.data(), 1, seq.size(), stdout);
}

void console_reset() {
  g_console_attr = 7;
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
  // Copies each "NAME=value" string; the array's terminating null ends the loop.
  for (char** e = environ; e && *e; e++) out.emplace_back(*e);
  return out;
}

std::string exe_path() {
  char buf[PATH_MAX];
  // readlink does not terminate, so the returned length builds the string; any failure gives an
  // empty string.
  ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return std::string();
  return std::string(buf, static_cast<size_t>(n));
}

uint64_t tick_ms() {
  struct timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  // Monotonic milliseconds, unaffected by wall-clock changes; the deadlines in this file are
  // measured with it.
  return static_cast<uint64_t>(ts.tv_sec) * 1000u + static_cast<uint64_t>(ts.tv_nsec) / 1000000u;
}

// Only the millisecond part, 0 to 999, of the current real-time second.
int utc_millisecond() {
  struct timespec ts;
  clock_gettime(CLOCK_REALTIME, &ts);
  return static_cast<int>(ts.tv_nsec / 1000000);
}

void sleep_ms(uint32_t ms) {
  struct timespec ts;
  ts.tv_sec = ms / 1000;
  ts.tv_nsec = static_cast<long>(ms % 1000) * 1000000L;
  // When a signal interrupts nanosleep it writes the remaining time into ts, so the loop resumes
  // with the remainder until the full delay has passed.
  while (nanosleep(&ts, &ts) != 0) {
  }
}

}  // namespace plat

#include <pthread.h>

namespace plat {

namespace {
// Carries a function and its argument to another thread or stack and brings back its int result.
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

// Runs fn on a new thread with the requested stack size and waits for it, so the caller sees an
// ordinary call; if the attributes or the thread cannot be made, fn runs on the current stack
// instead.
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
  // Joining before returning keeps call, which lives on this stack, valid while the thread writes
  // its result.
  pthread_join(th, nullptr);
  return call.result;
}

}  // namespace plat

#include <fcntl.h>
#include <poll.h>
#include <pwd.h>
#include <sys/ioctl.h>

namespace plat {

static void put(const std::string& s) { std::fwrite(s.data(), 1, s.size(), stdout); }

void console_cursor_to(int col, int row) {
  if (!stdout_is_terminal()) return;
  char seq[40];
  // Coordinates are zero-based here and one-based in the sequence; negatives clamp to 0, so (-3,
  // 4) moves to row 5, column 1.
  std::snprintf(seq, sizeof seq, "\x1b[%lld;%lldH", (row < 0 ? 0LL : row) + 1LL,
                (col < 0 ? 0LL : col) + 1LL);
  put(seq);
}

// Sends the cursor-position report request to the terminal and reads the answer
// ("ESC [ row ; col R") with a short timeout.
bool console_cursor_position(int& col, int& row) {
  if (!stdout_is_terminal()) return false;
  std::fflush(stdout);
  // The controlling terminal is opened directly, so the query works even when stdin or stdout is
  // redirected.
  const int fd = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  struct termios old;
  if (tcgetattr(fd, &old) != 0) {
    close(fd);
    return false;
  }
  struct termios raw = old;
  raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
  // With VMIN and VTIME zero, read returns at once; waiting is done by poll against the deadline.
  raw.c_cc[VMIN] = 0;
  raw.c_cc[VTIME] = 0;
  tcsetattr(fd, TCSANOW, &raw);
  bool answered = false;
  char buf[48];
  size_t n = 0;
  if (write(fd, "\x1b[6n", 4) == 4) {
    const uint64_t deadline = tick_ms() + 500;
    while (n < sizeof buf - 1) {
      const uint64_t now = tick_ms();
      if (now >= deadline) break;
      struct pollfd p = {fd, POLLIN, 0};
      if (poll(&p, 1, static_cast<int>(deadline - now)) <= 0) break;
      if (read(fd, buf + n, 1) != 1) break;
      // The reply ends with 'R'; reading stops there so keys typed afterwards stay unread.
      if (buf[n++] == 'R') {
        answered = true;
        break;
      }
    }
  }
  // The old settings are restored on every path once raw mode was set, including a timeout.
  tcsetattr(fd, TCSANOW, &old);
  close(fd);
  if (!answered) return false;
  buf[n] = 0;
  // Keys typed just before the reply may precede it in buf, so parsing starts at the last ESC;
  // "ESC[12;40R" gives row 11, column 39.
  const char* start = std::strrchr(buf, '\x1b');
  int r = 0, c = 0;
  if (!start || std::sscanf(start, "\x1b[%d;%dR", &r, &c) != 2 || r < 1 || c < 1) return false;
  col = c - 1;
  row = r - 1;
  return true;
}

bool console_window_size(int& cols, int& rows) {
  if (!stdout_is_terminal()) return false;
  struct winsize ws;
  // A zero size counts as failure, as for a pseudo-terminal that was never given a size.
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) != 0 || ws.ws_col == 0 || ws.ws_row == 0) return false;
  cols = ws.ws_col;
  rows = ws.ws_row;
  return true;
}

void console_clear(char fill) {
  if (!stdout_is_terminal()) return;
  int cols = 0, rows = 0;
  // A space fill is an ordinary clear; so is any fill when the window size is unknown.
  if (fill == ' ' || !console_window_size(cols, rows)) {
    put("\x1b[H\x1b[2J");
    return;
  }
  // Auto-wrap off, so that writing the last cell does not scroll the window.
  std::string s = "\x1b[?7l";
  const std::string line(static_cast<size_t>(cols), fill);
  char seq[24];
  for (int r = 1; r <= rows; r++) {
    std::snprintf(seq, sizeof seq, "\x1b[%d;1H", r);
    s += seq;
    s += line;
  }
  // Turns auto-wrap back on and homes the cursor.
  s += "\x1b[?7h\x1b[H";
  put(s);
}

void console_scroll_rows(int top, int bottom, int n) {
  if (!stdout_is_terminal() || n == 0 || top < 0 || bottom < top) return;
  // Save the cursor and colours, scroll inside temporary margins, restore.
  char seq[64];
  // ESC 7 saves cursor and attributes, then attribute 8's colours are set so the scroll runs under
  // them rather than the current ones; ESC 8 afterwards brings back both.
  std::string s = "\x1b" "7" + console_attr_sequence(8);
  // Margins are one-based rows; positive n emits T and negative n emits S with the count made
  // positive, and ESC[r resets the margins to the whole screen, e.g. top 2, bottom 10, n -3 give
  // ESC[3;11r ESC[3S ESC[r.
  std::snprintf(seq, sizeof seq, "\x1b[%d;%dr\x1b[%d%c\x1b[r", top + 1, bottom + 1, n > 0 ? n : -n,
                n > 0 ? 'T' : 'S');
  s += seq;
  s += "\x1b" "8";
  put(s);
}

bool console_set_title(const std::string& title) {
  if (!stdout_is_terminal()) return false;
  std::string s = "\x1b]2;";
  for (unsigned char c : title)
    if (c >= 0x20 && c != 0x7f) s += static_cast<char>(c);
  s += '\a';
  put(s);
  return true;
}

void console_cursor_visible(bool visible) {
  if (!stdout_is_terminal()) return;
  put(visible ? "\x1b[?25h" : "\x1b[?25l");
}

// No display size is available here; the result is always false.
bool display_size(int&, int&) { return false; }

std::string user_login_name() {
  const struct passwd* pw = getpwuid(geteuid());
  return pw && pw->pw_name ? std::string(pw->pw_name) : std::string();
}

bool user_is_superuser() { return geteuid() == 0; }

}  // namespace plat

#include <ctime>
#include <limits>

namespace plat {

// struct tm counts years from 1900 and months from 0; the calendar fields get the full year and
// month 1 to 12, while weekday and yearday stay zero-based.
static CalendarTime from_tm(const struct tm& tm) {
  CalendarTime t;
  t.year = tm.tm_year + 1900;
  t.month = tm.tm_mon + 1;
  t.day = tm.tm_mday;
  t.hour = tm.tm_hour;
  t.minute = tm.tm_min;
  t.second = tm.tm_sec;
  t.weekday = tm.tm_wday;
  t.yearday = tm.tm_yday;
  t.dst = tm.tm_isdst;
  return t;
}

// localtime_r with the zone read afresh; false when the time does not fit or cannot be broken down.
static bool local_tm(int64_t seconds, struct tm& tm) {
  // time_t may be narrower than int64_t; out-of-range seconds fail instead of wrapping.
  if (seconds < std::numeric_limits<time_t>::min() || seconds > std::numeric_limits<time_t>::max())
    return false;
  // tzset makes a changed TZ take effect before the conversion.
  tzset();
  auto t = static_cast<time_t>(seconds);
  return localtime_r(&t, &tm) != nullptr;
}

// mktime that tells failure apart from the valid result -1.
static std::optional<int64_t> checked_mktime(struct tm& tm) {
  // mktime returns -1 both on failure and for one second before the epoch, but on success it fills
  // tm_wday with 0 to 6, so -1 still there marks failure.
  tm.tm_wday = -1;
  time_t t = mktime(&tm);
  if (tm.tm_wday == -1) return std::nullopt;
  return static_cast<int64_t>(t);
}

int64_t wall_time_seconds() { return static_cast<int64_t>(time(nullptr)); }

int64_t wall_time_ms() {
  struct timespec ts;
  clock_gettime(CLOCK_REALTIME, &ts);
  return static_cast<int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

uint32_t process_clock_ms() {
  clock_t c = clock();
  if (c == static_cast<clock_t>(-1)) return 0;
  return static_cast<uint32_t>(static_cast<uint64_t>(c) * 1000u / CLOCKS_PER_SEC);
}

std::optional<CalendarTime> local_time(int64_t seconds) {
  struct tm tm{};
  if (!local_tm(seconds, tm)) return std::nullopt;
  return from_tm(tm);
}

std::optional<int64_t> local_to_system_time(CalendarTime& t) {
  tzset();
  struct tm tm{};
  tm.tm_year = t.year - 1900;
  tm.tm_mon = t.month - 1;
  tm.tm_mday = t.day;
  tm.tm_hour = t.hour;
  tm.tm_min = t.minute;
  tm.tm_sec = t.second;
  tm.tm_isdst = t.dst;
  auto result = checked_mktime(tm);
  // mktime normalises the fields and fills weekday, yearday and dst, so t is rewritten; month 13,
  // day 1 of 2023 comes back as January 2024.
  if (result) t = from_tm(tm);
  return result;
}

std::optional<std::string> format_local_time(int64_t seconds, const std::string& format) {
  struct tm tm{};
  if (!local_tm(seconds, tm)) return std::nullopt;
  // An empty format gives an empty string directly, since strftime's 0 could not be told apart
  // from a full buffer.
  if (format.empty()) return std::string();
  // strftime gives 0 both for an empty result and for a full buffer; grow a few times.
  for (size_t size = 256; size <= 65536; size *= 4) {
    // Buffers of 256, 1024, 4096, 16384 and 65536 bytes are tried; a result too long for all of
    // them, or one that is truly empty, gives an empty string.
    std::string out(size, '\0');
    size_t n = strftime(out.data(), out.size(), format.c_str(), &tm);
    if (n > 0) {
      out.resize(n);
      return out;
    }
  }
  return std::string();
}

ZoneFacts zone_info() {
  tzset();
  ZoneFacts zone;
  zone.standard_name = tzname[0] ? tzname[0] : "";
  zone.daylight_name = tzname[1] ? tzname[1] : "";
  // seconds_west is positive west of UTC, e.g. 18000 for a standard time five hours behind.
  zone.seconds_west = static_cast<int32_t>(::timezone);
  time_t now = time(nullptr);
  struct tm tm{};
  if (localtime_r(&now, &tm) == nullptr) return zone;
  zone.daylight_now = tm.tm_isdst > 0;
  // Look for daylight time in January and July of this year (one of them is summer).
  for (int month : {0, 6}) {
    struct tm probe{};
    probe.tm_year = tm.tm_year;
    probe.tm_mon = month;
    probe.tm_mday = 1;
    probe.tm_hour = 12;
    probe.tm_isdst = -1;
    if (checked_mktime(probe) && probe.tm_isdst > 0) {
      // tm_gmtoff is seconds east in daylight time and timezone is seconds west in standard time,
      // so their sum is the daylight shift: 7200 + (-3600) = 3600, i.e. 60 minutes.
      zone.daylight_minutes = static_cast<int32_t>((probe.tm_gmtoff + ::timezone) / 60);
      break;
    }
  }
  // When neither probe falls in daylight time, daylight_minutes keeps its default.
  return zone;
}

}  // namespace plat

#include <malloc.h>
#include <sys/mman.h>
#include <ucontext.h>

namespace plat {

namespace {
// The call that the switched-to stack runs; makecontext passes no pointer portably.
ThreadCall* g_stack_call = nullptr;
// Runs on the new stack; when it returns, uc_link resumes the saved context right after
// swapcontext.
void stack_entry() {
  ThreadCall* c = g_stack_call;
  c->result = c->fn(c->arg);
}
}  // namespace

// glibc's malloc_trim hands free heap memory back to the system where it can.
void release_free_memory() { malloc_trim(0); }

int run_on_own_stack(size_t stack_bytes, int (*fn)(void*), void* arg) {
  // The lowest 64 KiB of the mapping is made inaccessible; the stack grows down toward it, so an
  // overflow faults instead of writing into other memory.
  const size_t guard = 64 * 1024;
  // MAP_NORESERVE lets a large stack be reserved without committing memory up front.
  void* base = mmap(nullptr, stack_bytes + guard, PROT_READ | PROT_WRITE,
                    MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_STACK, -1, 0);
  // Each setup failure falls back to a thread with the same stack size.
  if (base == MAP_FAILED) return run_with_stack(stack_bytes, fn, arg);
  if (mprotect(base, guard, PROT_NONE) != 0) {
    munmap(base, stack_bytes + guard);
    return run_with_stack(stack_bytes, fn, arg);
  }
  ThreadCall call{fn, arg, 0};
  ucontext_t back, run;
  if (getcontext(&run) != 0) {
    munmap(base, stack_bytes + guard);
    return run_with_stack(stack_bytes, fn, arg);
  }
  run.uc_stack.ss_sp = static_cast<char*>(base) + guard;
  run.uc_stack.ss_size = stack_bytes;
  run.uc_link = &back;
  makecontext(&run, stack_entry, 0);
  // Saving and restoring g_stack_call lets a nested run on another own stack work; the outer call
  // is put back once the inner one returns.
  ThreadCall* outer = g_stack_call;
  g_stack_call = &call;
  swapcontext(&back, &run);
  g_stack_call = outer;
  // The stack is unmapped only after control is back on the caller's stack.
  munmap(base, stack_bytes + guard);
  return call.result;
}

}  // namespace plat

namespace plat {

// The live environment array, null-terminated, not a copy; setenv in env_set may replace it.
const char* const* env_block() { return environ; }

}  // namespace plat
