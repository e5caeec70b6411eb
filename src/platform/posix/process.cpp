// POSIX processes, environment, sockets and shared objects for the platform interface.
#include "platform/platform.hpp"

#include <dlfcn.h>
#include <fcntl.h>
#include <grp.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <pwd.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

extern char** environ;

namespace plat {

// Per-thread error code, an errno value or a getaddrinfo code depending on the caller.
static thread_local int t_last_error = 0;
int last_error() { return t_last_error; }
void set_last_error(int code) { t_last_error = code; }

std::string command_interpreter() {
  const char* comspec = std::getenv("COMSPEC");
  // A non-empty COMSPEC overrides the interpreter; otherwise /bin/sh.
  return comspec && *comspec ? std::string(comspec) : std::string("/bin/sh");
}

// Children started without anyone waiting for them, reaped when they end.
static std::vector<pid_t> g_unwaited;

long process_start(const std::vector<std::string>& argv, int* output_fd, bool discard_output) {
  // Each start first collects forgotten children that have ended, so they do not pile up as
  // zombies.
  process_reap_finished();
  if (argv.empty()) {
    set_last_error(EINVAL);
    return -1;
  }
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  int pipe_fds[2] = {-1, -1};
  if (output_fd) {
    if (pipe2(pipe_fds, O_CLOEXEC) != 0) {
      set_last_error(errno);
      posix_spawn_file_actions_destroy(&actions);
      return -1;
    }
    // Both stdout and stderr of the child go to the pipe's write end; the pipe's own ends are
    // close-on-exec, while the dup2 copies are not, so only descriptors 1 and 2 stay open in the
    // child.
    posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], STDERR_FILENO);
  } else if (discard_output) {
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    // stderr becomes a copy of the /dev/null descriptor just opened on 1.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  }
  // Flushing first keeps buffered output of this process from appearing after the child's.
  std::fflush(stdout);
  std::fflush(stderr);
  pid_t pid = -1;
  // posix_spawnp searches PATH for args[0] and returns an error number rather than setting errno;
  // the child gets the current environment.
  const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent closes its write end so the reader sees end of file once the child exits.
  if (output_fd) close(pipe_fds[1]);
  if (rc != 0) {
    if (output_fd) close(pipe_fds[0]);
    set_last_error(rc);
    return -1;
  }
  // The caller owns the read end; read_all closes it.
  if (output_fd) *output_fd = pipe_fds[0];
  return pid;
}

int process_wait(long pid) {
  int status = 0;
  for (;;) {
    const pid_t r = waitpid(static_cast<pid_t>(pid), &status, 0);
    if (r == static_cast<pid_t>(pid)) break;
    if (r < 0 && errno == EINTR) continue;
    set_last_error(errno);
    return -1;
  }
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  // A death by signal maps to 128 plus the signal number, e.g. 9 gives 137.
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

void process_reap_finished() {
  std::erase_if(g_unwaited, [](pid_t p) {
    const pid_t r = waitpid(p, nullptr, WNOHANG);
    // A child is dropped once reaped, or when ECHILD shows it is no longer a child of this
    // process; one still running stays.
    return r == p || (r < 0 && errno == ECHILD);
  });
}

// The caller must not wait for pid afterwards; process_reap_finished collects it later.
void process_forget(long pid) { g_unwaited.push_back(static_cast<pid_t>(pid)); }

// Passes data to piece in chunks of up to 4096 bytes until end of file or an error other than
// EINTR, then closes fd in every case.
void read_all(int fd, void (*piece)(void* ctx, const char* data, size_t n), void* ctx) {
  char buf[4096];
  for (;;) {
    const ssize_t n = read(fd, buf, sizeof buf);
    if (n > 0) {
      piece(ctx, buf, static_cast<size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    break;
  }
  close(fd);
}

long process_id() { return static_cast<long>(getpid()); }
long thread_id() { return static_cast<long>(syscall(SYS_gettid)); }

// A "Name:   value kB" line of a /proc status-like file, in bytes; -1 when missing.
static int64_t kb_field(const std::string& file, const char* name) {
  std::ifstream in(file);
  if (!in) return -1;
  std::string line;
  const size_t len = std::strlen(name);
  while (std::getline(in, line)) {
    // The name must be followed directly by ':', so a longer name with the same prefix does not
    // match; strtoll skips the spaces, so "VmRSS:   2048 kB" gives 2097152.
    if (line.compare(0, len, name) == 0 && line.size() > len && line[len] == ':')
      return std::strtoll(line.c_str() + len + 1, nullptr, 10) * 1024;
  }
  return -1;
}

int64_t process_resident_bytes(long pid) {
  // -3 for an invalid pid and also for a missing status file, as for a process that has ended.
  if (pid <= 0) return -3;
  const int64_t rss = kb_field("/proc/" + std::to_string(pid) + "/status", "VmRSS");
  return rss < 0 ? -3 : rss;
}

int64_t process_private_bytes() {
  const int64_t clean = kb_field("/proc/self/smaps_rollup", "Private_Clean");
  const int64_t dirty = kb_field("/proc/self/smaps_rollup", "Private_Dirty");
  if (clean < 0 || dirty < 0) return -2;
  return clean + dirty;
}

bool env_set(const char* name, const char* value) {
  // A null value removes the variable.
  const int rc = value ? setenv(name, value, 1) : unsetenv(name);
  if (rc != 0) set_last_error(errno);
  return rc == 0;
}

std::string account_sid(const std::string& account) {
  // The uid or gid is appended to a fixed prefix; a user name is tried before a group of the same
  // name.
  if (const struct passwd* pw = getpwnam(account.c_str())) return "S-1-22-1-" + std::to_string(pw->pw_uid);
  if (const struct group* gr = getgrnam(account.c_str())) return "S-1-22-2-" + std::to_string(gr->gr_gid);
  set_last_error(ENOENT);
  return {};
}

// ---- Sockets ----

// Waits for a socket event; false when it did not come within timeout_ms.
static bool wait_for(int sock, short events, int timeout_ms) {
  struct pollfd p = {sock, events, 0};
  for (;;) {
    const int r = poll(&p, 1, timeout_ms);
    if (r < 0 && errno == EINTR) continue;
    return r > 0;
  }
}

int tcp_connect(const std::string& host, const std::string& port, int timeout_ms, int* stage, int* error) {
  struct addrinfo hints;
  std::memset(&hints, 0, sizeof hints);
  // AF_UNSPEC allows both IPv4 and IPv6; addresses are tried in the order getaddrinfo returns
  // them.
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_protocol = IPPROTO_TCP;
  struct addrinfo* list = nullptr;
  const int gai = getaddrinfo(host.c_str(), port.c_str(), &hints, &list);
  if (gai != 0) {
    *stage = 1;
    *error = gai;
    // With EAI_SYSTEM the real cause is in errno; otherwise the getaddrinfo code itself is stored.
    set_last_error(gai == EAI_SYSTEM ? errno : gai);
    return -1;
  }
  int sock = -1;
  *error = 0;
  for (struct addrinfo* a = list; a; a = a->ai_next) {
    // Non-blocking so that connect can be bounded by timeout_ms; the socket stays non-blocking,
    // which is why send and receive below wait with poll.
    sock = socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, a->ai_protocol);
    if (sock < 0) {
      *stage = 2;
      *error = errno;
      // A socket that cannot be created ends the search instead of trying the next address.
      break;
    }
    int rc = connect(sock, a->ai_addr, a->ai_addrlen);
    if (rc != 0 && errno == EINPROGRESS) {
      if (wait_for(sock, POLLOUT, timeout_ms)) {
        int err = 0;
        socklen_t len = sizeof err;
        // Once writable, SO_ERROR holds the outcome of the connect: 0 for success.
        getsockopt(sock, SOL_SOCKET, SO_ERROR, &err, &len);
        errno = err;
        rc = err == 0 ? 0 : -1;
      } else {
        errno = ETIMEDOUT;
      }
    }
    if (rc == 0) break;
    *stage = 3;
    *error = errno;
    close(sock);
    sock = -1;
  }
  freeaddrinfo(list);
  if (sock < 0) {
    // error still 0 means no address was tried at all; this is reported as stage 3 with error 0.
    if (*error == 0) *stage = 3;
    set_last_error(*error);
  }
  return sock;
}

bool tcp_send_all(int sock, const char* data, size_t n, int timeout_ms, int* error) {
  while (n > 0) {
    // MSG_NOSIGNAL makes a closed peer give EPIPE instead of raising SIGPIPE.
    const ssize_t sent = send(sock, data, n, MSG_NOSIGNAL);
    if (sent > 0) {
      data += sent;
      n -= static_cast<size_t>(sent);
      continue;
    }
    if (sent < 0 && errno == EINTR) continue;
    // A full send buffer waits up to timeout_ms for room and retries; a timeout is reported as
    // ETIMEDOUT.
    if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      if (wait_for(sock, POLLOUT, timeout_ms)) continue;
      errno = ETIMEDOUT;
    }
    *error = errno;
    set_last_error(errno);
    return false;
  }
  return true;
}

long tcp_receive(int sock, char* data, size_t n, int timeout_ms) {
  for (;;) {
    const ssize_t got = recv(sock, data, n, 0);
    // 0 means the peer closed the connection; below, -2 is a timeout and -1 any other error.
    if (got >= 0) return static_cast<long>(got);
    if (errno == EINTR) continue;
    if (errno == EAGAIN || errno == EWOULDBLOCK) {
      if (wait_for(sock, POLLIN, timeout_ms)) continue;
      set_last_error(ETIMEDOUT);
      return -2;
    }
    set_last_error(errno);
    return -1;
  }
}

void tcp_close(int sock) {
  if (sock >= 0) close(sock);
}

// ---- Shared objects ----

void* library_open(const std::string& path, std::string* why) {
  // RTLD_NOW resolves every symbol at load, so a missing one fails here; RTLD_LOCAL keeps its
  // symbols out of later lookups by other libraries.
  void* h = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!h && why) {
    const char* e = dlerror();
    *why = e ? e : "";
  }
  // Any load failure sets ENOENT whatever the cause; why carries the loader's text.
  if (!h) set_last_error(ENOENT);
  return h;
}

void* library_symbol(void* handle, const char* name) { return dlsym(handle, name); }

void library_close(void* handle) {
  if (handle) dlclose(handle);
}

}  // namespace plat
