// Desktop services a terminal lacks, through the programs that provide them: other
// programs run with argument vectors (never through a shell) and time limits, WAV
// playback through aplay, the text clipboard through wl-copy/wl-paste or xclip with
// the process's own store as the fallback, and the terminal bell.
#include "platform/platform.hpp"

#include <fcntl.h>
#include <pthread.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>
#include <thread>

extern char** environ;

namespace plat {

namespace {

// argv as the spawn functions take it.
std::vector<char*> c_argv(const std::vector<std::string>& argv) {
  std::vector<char*> out;
  for (const std::string& a : argv) out.push_back(const_cast<char*>(a.c_str()));
  out.push_back(nullptr);
  return out;
}

// Starts argv[0] (searched on PATH) with the given descriptors as its standard
// input and output (-1: /dev/null) and standard error on /dev/null; in a process
// group of its own when asked. Returns the process id, or -1.
pid_t spawn(const std::vector<std::string>& argv, int in_fd, int out_fd, bool own_group) {
  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attr;
  posix_spawn_file_actions_init(&actions);
  posix_spawnattr_init(&attr);
  if (in_fd >= 0) posix_spawn_file_actions_adddup2(&actions, in_fd, STDIN_FILENO);
  else posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  if (out_fd >= 0) posix_spawn_file_actions_adddup2(&actions, out_fd, STDOUT_FILENO);
  else posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  short flags = POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
  sigset_t none, all;
  sigemptyset(&none);
  sigfillset(&all);
  sigdelset(&all, SIGKILL);
  sigdelset(&all, SIGSTOP);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setsigdefault(&attr, &all);
  if (own_group) {
    flags |= POSIX_SPAWN_SETPGROUP;
    posix_spawnattr_setpgroup(&attr, 0);
  }
  posix_spawnattr_setflags(&attr, flags);
  std::vector<char*> args = c_argv(argv);
  pid_t pid = -1;
  if (posix_spawnp(&pid, args[0], &actions, &attr, args.data(), environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  return pid;
}

// write() to a pipe whose reader is gone fails with EPIPE instead of ending the process.
ssize_t write_no_sigpipe(int fd, const char* data, size_t n) {
  sigset_t pipe_set, old;
  sigemptyset(&pipe_set);
  sigaddset(&pipe_set, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipe_set, &old);
  const ssize_t w = write(fd, data, n);
  const int saved = errno;
  if (w < 0 && saved == EPIPE) {
    const struct timespec zero = {0, 0};
    sigtimedwait(&pipe_set, nullptr, &zero);
  }
  pthread_sigmask(SIG_SETMASK, &old, nullptr);
  errno = saved;
  return w;
}

void close_fd(int& fd) {
  if (fd >= 0) close(fd);
  fd = -1;
}

}  // namespace

std::string find_program(const std::string& name) {
  const char* path = std::getenv("PATH");
  if (!path || name.empty()) return {};
  std::string dirs = path;
  size_t start = 0;
  while (start <= dirs.size()) {
    size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    std::string dir = dirs.substr(start, end - start);
    if (dir.empty()) dir = ".";
    const std::string full = dir + "/" + name;
    struct stat st;
    if (stat(full.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(full.c_str(), X_OK) == 0) return full;
    start = end + 1;
  }
  return {};
}

int run_program(const std::vector<std::string>& argv, const std::string& input, std::string* output,
                uint32_t timeout_ms) {
  if (argv.empty()) return -1;
  int in_pipe[2] = {-1, -1}, out_pipe[2] = {-1, -1};
  if (pipe2(in_pipe, O_CLOEXEC) != 0) return -1;
  if (output && pipe2(out_pipe, O_CLOEXEC) != 0) {
    close_fd(in_pipe[0]);
    close_fd(in_pipe[1]);
    return -1;
  }
  const pid_t pid = spawn(argv, in_pipe[0], out_pipe[1], true);
  close_fd(in_pipe[0]);
  close_fd(out_pipe[1]);
  if (pid < 0) {
    close_fd(in_pipe[1]);
    close_fd(out_pipe[0]);
    return -1;
  }
  // Feeds the input and collects the output without blocking, until both are done
  // or the time is up.
  fcntl(in_pipe[1], F_SETFL, O_NONBLOCK);
  size_t sent = 0;
  if (input.empty()) close_fd(in_pipe[1]);
  const uint64_t until = tick_ms() + timeout_ms;
  bool timed_out = false;
  while (in_pipe[1] >= 0 || out_pipe[0] >= 0) {
    const uint64_t now = tick_ms();
    if (now >= until) {
      timed_out = true;
      break;
    }
    struct pollfd fds[2];
    nfds_t n = 0;
    if (in_pipe[1] >= 0) fds[n++] = {in_pipe[1], POLLOUT, 0};
    if (out_pipe[0] >= 0) fds[n++] = {out_pipe[0], POLLIN, 0};
    const int r = poll(fds, n, static_cast<int>(until - now));
    if (r < 0 && errno != EINTR) break;
    if (r <= 0) continue;
    for (nfds_t k = 0; k < n; k++) {
      if (!fds[k].revents) continue;
      if (fds[k].fd == in_pipe[1]) {
        const ssize_t w = write_no_sigpipe(in_pipe[1], input.data() + sent, input.size() - sent);
        if (w > 0) sent += static_cast<size_t>(w);
        if ((w < 0 && errno != EAGAIN && errno != EINTR) || sent == input.size()) close_fd(in_pipe[1]);
      } else {
        char buf[4096];
        const ssize_t got = read(out_pipe[0], buf, sizeof buf);
        if (got > 0) output->append(buf, static_cast<size_t>(got));
        else if (got == 0 || (errno != EINTR && errno != EAGAIN)) close_fd(out_pipe[0]);
      }
    }
  }
  close_fd(in_pipe[1]);
  close_fd(out_pipe[0]);
  // The program itself may still be running (a clipboard tool serving its text
  // forks first, so only the one we started is waited for).
  int status = 0;
  for (;;) {
    const pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid) break;
    if (done < 0 && errno != EINTR) return -1;
    if (timed_out || tick_ms() >= until) {
      kill(-pid, SIGKILL);
      waitpid(pid, &status, 0);
      return -1;
    }
    sleep_ms(5);
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// ---- Sound ----

namespace {

// The one sound that plays in the background: a thread that runs the player (again
// and again when looping) and waits for it; stopping kills the player.
class SoundPlayer {
 public:
  ~SoundPlayer() { stop(); }

  // True when the player started and did not fail within the first moments.
  bool start(const std::string& file, bool loop, bool temporary) {
    stop();
    const std::string player = find_program("aplay");
    if (player.empty()) {
      if (temporary) unlink(file.c_str());
      return false;
    }
    std::unique_lock<std::mutex> lock(mutex_);
    stopping_ = false;
    failed_ = false;
    runs_ = 0;
    thread_ = std::thread([this, player, file, loop, temporary] { play(player, file, loop, temporary); });
    // A player that cannot open the file or the sound device gives up at once.
    wake_.wait_for(lock, std::chrono::milliseconds(150), [this] { return failed_ || runs_ > 0; });
    return !failed_;
  }

  void stop() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stopping_ = true;
      if (pid_ > 0) kill(-pid_, SIGTERM);
    }
    if (thread_.joinable()) thread_.join();
  }

 private:
  void play(const std::string& player, const std::string& file, bool loop, bool temporary) {
    for (;;) {
      pid_t pid;
      {
        std::lock_guard<std::mutex> lock(mutex_);
        if (stopping_) break;
        pid = spawn({player, "-q", file}, -1, -1, true);
        if (pid < 0) {
          failed_ = true;
          wake_.notify_all();
          break;
        }
        pid_ = pid;
      }
      // Waits without reaping, so that the id cannot be reused while stop() may kill it.
      siginfo_t info;
      std::memset(&info, 0, sizeof info);
      while (waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT) != 0 && errno == EINTR) {
      }
      int status = 0;
      std::lock_guard<std::mutex> lock(mutex_);
      pid_ = -1;
      waitpid(pid, &status, 0);
      const bool ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
      if (!ok && !stopping_) failed_ = true;
      else runs_++;
      wake_.notify_all();
      if (!ok || !loop) break;
    }
    if (temporary) unlink(file.c_str());
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::thread thread_;
  pid_t pid_ = -1;
  bool stopping_ = false;
  bool failed_ = false;
  int runs_ = 0;
};

SoundPlayer& sound_player() {
  static SoundPlayer player;
  return player;
}

}  // namespace

bool sound_play_file(const std::string& path, bool loop) {
  if (access(path.c_str(), R_OK) != 0) {
    sound_stop();
    return false;
  }
  return sound_player().start(path, loop, false);
}

bool sound_play_image(const std::string& bytes, bool loop) {
  sound_stop();
  const char* dir = std::getenv("TMPDIR");
  std::string path = std::string(dir && *dir ? dir : "/tmp") + "/orvel-sound-XXXXXX";
  const int fd = mkstemp(path.data());
  if (fd < 0) return false;
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t w = write(fd, bytes.data() + done, bytes.size() - done);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) break;
    done += static_cast<size_t>(w);
  }
  close(fd);
  if (done != bytes.size()) {
    unlink(path.c_str());
    return false;
  }
  return sound_player().start(path, loop, true);
}

void sound_stop() { sound_player().stop(); }

void terminal_bell() {
  if (!stdout_is_terminal()) return;
  std::fputc('\a', stdout);
  std::fflush(stdout);
}

// ---- Clipboard ----

namespace {

constexpr uint32_t kClipboardTimeoutMs = 2000;

// The process's own clipboard, used when no system clipboard can be reached.
std::optional<std::string> g_own_clipboard;

enum class ClipboardTool { none, wayland, x11 };

ClipboardTool clipboard_tool() {
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if (wayland && *wayland && !find_program("wl-copy").empty() && !find_program("wl-paste").empty())
    return ClipboardTool::wayland;
  const char* x = std::getenv("DISPLAY");
  if (x && *x && !find_program("xclip").empty()) return ClipboardTool::x11;
  return ClipboardTool::none;
}

}  // namespace

bool clipboard_get(std::string& text) {
  text.clear();
  switch (clipboard_tool()) {
    case ClipboardTool::wayland:
      return run_program({"wl-paste", "--no-newline", "--type", "text/plain"}, "", &text, kClipboardTimeoutMs) == 0;
    case ClipboardTool::x11:
      return run_program({"xclip", "-selection", "clipboard", "-o"}, "", &text, kClipboardTimeoutMs) == 0;
    case ClipboardTool::none:
      break;
  }
  if (!g_own_clipboard) return false;
  text = *g_own_clipboard;
  return true;
}

bool clipboard_set(const std::string& text) {
  switch (clipboard_tool()) {
    case ClipboardTool::wayland:
      return run_program({"wl-copy", "--type", "text/plain"}, text, nullptr, kClipboardTimeoutMs) == 0;
    case ClipboardTool::x11:
      return run_program({"xclip", "-selection", "clipboard", "-i"}, text, nullptr, kClipboardTimeoutMs) == 0;
    case ClipboardTool::none:
      break;
  }
  g_own_clipboard = text;
  return true;
}

void clipboard_clear() {
  switch (clipboard_tool()) {
    case ClipboardTool::wayland:
      run_program({"wl-copy", "--clear"}, "", nullptr, kClipboardTimeoutMs);
      return;
    case ClipboardTool::x11:
      // X has no empty clipboard; an empty text is the nearest.
      run_program({"xclip", "-selection", "clipboard", "-i"}, "", nullptr, kClipboardTimeoutMs);
      return;
    case ClipboardTool::none:
      break;
  }
  g_own_clipboard.reset();
}

bool clipboard_is_empty() {
  std::string text;
  switch (clipboard_tool()) {
    case ClipboardTool::wayland:
      return run_program({"wl-paste", "--list-types"}, "", &text, kClipboardTimeoutMs) != 0 || text.empty();
    case ClipboardTool::x11:
      return !clipboard_get(text) || text.empty();
    case ClipboardTool::none:
      break;
  }
  return !g_own_clipboard.has_value();
}

}  // namespace plat
