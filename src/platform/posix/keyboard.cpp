// Keys from a terminal or from standard input: raw mode for one read, escape
// sequences decoded into the two-code form of the console key functions, and the
// terminal restored when a signal ends the process in the middle of a read.
#include "platform/platform.hpp"

#include <poll.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

namespace plat {

namespace {

// The second code of a two-code key, delivered by the next read; -1 when none.
int g_pending = -1;

// The terminal's settings while a raw read is in progress, for the signal handlers.
struct termios g_saved_termios;
volatile sig_atomic_t g_raw_active = 0;

constexpr int kRestoreSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP};
struct sigaction g_previous[sizeof kRestoreSignals / sizeof kRestoreSignals[0]];

// A dialog has the terminal's second screen up (and the cursor hidden).
volatile sig_atomic_t g_dialog_screen = 0;
constexpr char kLeaveDialogScreen[] = "\x1b[0m\x1b[?25h\x1b[?1049l";

// Puts the terminal back and lets the signal do what it would have done.
void restore_on_signal(int sig) {
  if (g_raw_active) tcsetattr(STDIN_FILENO, TCSANOW, &g_saved_termios);
  g_raw_active = 0;
  if (g_dialog_screen) {
    const ssize_t n = write(STDOUT_FILENO, kLeaveDialogScreen, sizeof kLeaveDialogScreen - 1);
    (void)n;
    g_dialog_screen = 0;
  }
  for (size_t k = 0; k < sizeof kRestoreSignals / sizeof kRestoreSignals[0]; k++)
    if (kRestoreSignals[k] == sig) sigaction(sig, &g_previous[k], nullptr);
  raise(sig);
}

// Raw mode for the lifetime of the object: no line buffering, no echo, CR kept as
// CR; Ctrl+C still interrupts (and the handler restores the terminal first).
class RawTerminal {
 public:
  RawTerminal() {
    if (tcgetattr(STDIN_FILENO, &g_saved_termios) != 0) return;
    struct termios raw = g_saved_termios;
    raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    raw.c_iflag &= ~static_cast<tcflag_t>(ICRNL | IXON);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    struct sigaction sa;
    std::memset(&sa, 0, sizeof sa);
    sa.sa_handler = restore_on_signal;
    sigemptyset(&sa.sa_mask);
    for (size_t k = 0; k < sizeof kRestoreSignals / sizeof kRestoreSignals[0]; k++)
      sigaction(kRestoreSignals[k], &sa, &g_previous[k]);
    g_raw_active = 1;
    active_ = tcsetattr(STDIN_FILENO, TCSANOW, &raw) == 0;
    if (!active_) release();
  }
  ~RawTerminal() {
    if (!active_) return;
    tcsetattr(STDIN_FILENO, TCSANOW, &g_saved_termios);
    release();
  }
  RawTerminal(const RawTerminal&) = delete;
  RawTerminal& operator=(const RawTerminal&) = delete;

 private:
  void release() {
    g_raw_active = 0;
    for (size_t k = 0; k < sizeof kRestoreSignals / sizeof kRestoreSignals[0]; k++)
      sigaction(kRestoreSignals[k], &g_previous[k], nullptr);
  }
  bool active_ = false;
};

// Raw mode held across several reads (RawKeySession); reads inside it need no mode
// change of their own.
int g_session_depth = 0;
std::optional<RawTerminal> g_session;

// Raw mode for one operation unless a session holds it already.
class RawForOne {
 public:
  RawForOne() {
    if (g_session_depth == 0 && isatty(STDIN_FILENO)) raw_.emplace();
  }

 private:
  std::optional<RawTerminal> raw_;
};

// One byte of standard input; -1 at the end.
int read_byte() {
  unsigned char c;
  for (;;) {
    const ssize_t n = read(STDIN_FILENO, &c, 1);
    if (n == 1) return c;
    if (n < 0 && errno == EINTR) continue;
    return -1;
  }
}

// One more byte of an escape sequence, if it arrives within a short while.
int next_sequence_byte() {
  struct pollfd p = {STDIN_FILENO, POLLIN, 0};
  if (poll(&p, 1, 40) <= 0) return -1;
  return read_byte();
}

struct SequenceKey {
  int number;  // the number of "ESC [ number ~"
  int prefix;
  int code;
};
constexpr SequenceKey kTildeKeys[] = {
    {1, 224, 71}, {7, 224, 71},  {4, 224, 79},  {8, 224, 79},  {5, 224, 73},  {6, 224, 81},
    {2, 224, 82}, {3, 224, 83},  {11, 0, 59},   {12, 0, 60},   {13, 0, 61},   {14, 0, 62},
    {15, 0, 63},  {17, 0, 64},   {18, 0, 65},   {19, 0, 66},   {20, 0, 67},   {21, 0, 68},
    {23, 224, 133}, {24, 224, 134},
};

// The two codes of a final letter of "ESC [ letter" or "ESC O letter"; false when unknown.
bool letter_key(int c, int& prefix, int& code) {
  prefix = 224;
  switch (c) {
    case 'A': code = 72; return true;
    case 'B': code = 80; return true;
    case 'C': code = 77; return true;
    case 'D': code = 75; return true;
    case 'H': code = 71; return true;
    case 'F': code = 79; return true;
    case 'P': prefix = 0; code = 59; return true;
    case 'Q': prefix = 0; code = 60; return true;
    case 'R': prefix = 0; code = 61; return true;
    case 'S': prefix = 0; code = 62; return true;
    default: return false;
  }
}

// After an Esc: decodes the rest of a sequence into a two-code key (the first code
// returned, the second kept); a lone Esc, or a sequence we do not know, is Esc.
int decode_escape() {
  const int intro = next_sequence_byte();
  if (intro != '[' && intro != 'O') return 27;
  int number = 0, c;
  // Parameters (digits and ';'): the first number names the key, modifiers are ignored.
  bool first = true;
  while ((c = next_sequence_byte()) >= 0 && ((c >= '0' && c <= '9') || c == ';')) {
    if (c == ';') first = false;
    else if (first) number = number * 10 + (c - '0');
  }
  if (c < 0) return 27;
  int prefix = 0, code = 0;
  if (c == '~') {
    for (const SequenceKey& k : kTildeKeys)
      if (k.number == number) {
        g_pending = k.code;
        return k.prefix;
      }
    return 27;
  }
  if (letter_key(c, prefix, code)) {
    g_pending = code;
    return prefix;
  }
  return 27;
}

}  // namespace

int read_key() {
  std::fflush(stdout);
  if (g_pending >= 0) {
    const int code = g_pending;
    g_pending = -1;
    return code;
  }
  const bool tty = isatty(STDIN_FILENO);
  RawForOne raw;
  int c = read_byte();
  if (c == 27) c = decode_escape();
  else if (c == 127) c = 8;
  else if (c < 0) c = 27;
  else if (c == '\n' && !tty) c = 13;
  return c;
}

bool key_waiting() { return wait_for_key(0); }

bool wait_for_key(uint32_t ms) {
  std::fflush(stdout);
  if (g_pending >= 0) return true;
  // A terminal in line mode shows nothing before Enter, so it is asked in raw mode.
  RawForOne raw;
  const uint64_t until = tick_ms() + ms;
  for (;;) {
    const uint64_t now = tick_ms();
    const int left = now >= until ? 0 : static_cast<int>(until - now);
    struct pollfd p = {STDIN_FILENO, POLLIN, 0};
    const int r = poll(&p, 1, left);
    if (r > 0) return true;
    if (r == 0 || errno != EINTR) return false;
  }
}

int poll_terminal_key() {
  // A job in the background may not change the terminal's mode (it would be stopped).
  if (!isatty(STDIN_FILENO) || tcgetpgrp(STDIN_FILENO) != getpgrp() || !key_waiting()) return -1;
  return read_key();
}

RawKeySession::RawKeySession() {
  if (g_session_depth++ == 0 && isatty(STDIN_FILENO)) g_session.emplace();
}

RawKeySession::~RawKeySession() {
  if (--g_session_depth == 0) g_session.reset();
}

void dialog_screen(bool on) {
  if (!stdout_is_terminal() || (on == (g_dialog_screen != 0))) return;
  std::fflush(stdout);
  if (on) {
    std::fputs("\x1b[?1049h\x1b[?25l\x1b[H\x1b[2J", stdout);
    g_dialog_screen = 1;
  } else {
    std::fputs(kLeaveDialogScreen, stdout);
    g_dialog_screen = 0;
  }
  std::fflush(stdout);
}

void discard_typed_keys() {
  g_pending = -1;
  if (isatty(STDIN_FILENO)) tcflush(STDIN_FILENO, TCIFLUSH);
}

bool stdin_is_terminal() { return isatty(STDIN_FILENO) == 1; }

}  // namespace plat
