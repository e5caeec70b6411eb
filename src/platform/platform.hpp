// The only interface to the operating system; everything else goes through it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace plat {

// ---- Standard streams and console ----
bool stdout_is_terminal();
// Standard output writes bytes unchanged (a no-op where no translation exists).
void set_binary_stdout();
void write_stdout(const char* data, size_t n);
void write_stderr(const char* data, size_t n);
void flush_stdout();
// Sets an 8-bit console attribute (foreground low nibble, background high nibble);
// writes an escape sequence only when standard output is a terminal. The attribute
// is remembered either way (console_attr).
void console_set_attr(int attr);
// Back to the terminal's own colours (attribute 7).
void console_reset();
// Clears from the cursor to the end of the line.
void console_clear_eol();

// ---- Environment ----
bool env_exists(const char* name);
const char* env_get(const char* name);
std::vector<std::string> env_all();  // "NAME=value" entries
std::string exe_path();

// ---- Time ----
uint64_t tick_ms();          // monotonic milliseconds
int utc_millisecond();       // millisecond field of the current UTC time
void sleep_ms(uint32_t ms);

// ---- Keyboard ----
// One key code without echo, as the console's key functions give them: a key that
// sends an escape sequence (arrows, Home, End, PgUp, PgDn, Insert, Delete, F11,
// F12) gives 224 and then its scan code on the next call; F1-F10 give 0 and then
// theirs. Enter gives 13 and Backspace 8. A terminal is put into raw mode only
// for the read and restored afterwards, also when a signal ends the process.
// Without a terminal the bytes of standard input are read; at the end of input,
// Esc (27).
int read_key();
// True when a key is waiting (the second code of a two-code key counts). Without a
// terminal, the end of input counts as a key (it reads as Esc).
bool key_waiting();
// Waits up to ms milliseconds for a key; true when one is waiting. A terminal is in
// raw mode meanwhile, so a key needs no Enter and is not echoed.
bool wait_for_key(uint32_t ms);
// The key typed on the terminal, read (-1 when none is waiting). Never looks at a
// redirected input, so a long loop that polls it cannot eat a script's input, nor
// at the terminal of a job in the background.
int poll_terminal_key();
// Keeps the terminal in raw mode from construction to destruction, so keys typed
// between reads are neither echoed nor held for a line end.
class RawKeySession {
 public:
  RawKeySession();
  ~RawKeySession();
  RawKeySession(const RawKeySession&) = delete;
  RawKeySession& operator=(const RawKeySession&) = delete;
};
// Switches to the terminal's second screen with the cursor hidden (on) or back to the
// first screen as it was (off); only on a terminal. A signal that ends the process
// during a RawKeySession switches back too.
void dialog_screen(bool on);
// Drops the keys already typed on a terminal (never bytes of a redirected input).
void discard_typed_keys();
bool stdin_is_terminal();

}  // namespace plat

namespace plat {
// Runs fn on a thread with a stack of the given size and waits for it; runs it
// directly when no such thread can be made. Returns fn's result.
int run_with_stack(size_t stack_bytes, int (*fn)(void*), void* arg);
// Hands the heap's free memory back to the system.
void release_free_memory();
}  // namespace plat

namespace plat {
// ---- Console screen: escape sequences only when standard output is a terminal ----
// The SGR sequence for an attribute: "\x1b[0m" (the terminal's own colours) for the
// default 7; otherwise a reset, the foreground (30-37, bright 90-97) and, unless
// the background is black, the background (40-47, bright 100-107).
std::string console_attr_sequence(int attr);
// The attribute last set through console_set_attr or console_reset; 7 at start.
int console_attr();
// Moves the cursor to a zero-based column and row.
void console_cursor_to(int col, int row);
// The zero-based cursor position, asked of the terminal; false when unknown.
bool console_cursor_position(int& col, int& row);
// The visible window in columns and rows; false when unknown.
bool console_window_size(int& cols, int& rows);
// Fills the visible window with one character in the current colours and puts
// the cursor at the top-left cell.
void console_clear(char fill);
// Moves the full-width rows top..bottom (zero-based, inclusive) down by n rows,
// or up by -n rows when n < 0; vacated rows become blanks of attribute 8.
void console_scroll_rows(int top, int bottom, int n);
// Sets the window title (control characters are dropped); false when standard
// output is not a terminal.
bool console_set_title(const std::string& title);
void console_cursor_visible(bool visible);
// The primary display in pixels; false when there is no display to ask.
bool display_size(int& width, int& height);

// ---- User ----
// The login name of the effective user; empty when unknown.
std::string user_login_name();
// True when the process runs with the superuser's rights.
bool user_is_superuser();
}  // namespace plat

#include <optional>

namespace plat {
// ---- Wall clock, local time and zone (the zone is read afresh at every call, so TZ counts) ----
// A date and time as the C library breaks it down.
struct CalendarTime {
  int32_t year = 1970;  // the full year
  int32_t month = 1;    // 1-12
  int32_t day = 1;      // 1-31
  int32_t hour = 0;
  int32_t minute = 0;
  int32_t second = 0;
  int32_t weekday = 4;  // 0 Sunday .. 6 Saturday
  int32_t yearday = 0;  // 0-365
  int dst = -1;         // above 0 daylight time, 0 standard time, below 0 unknown
};
// The local zone as the C library describes it.
struct ZoneFacts {
  std::string standard_name;     // "" when unknown
  std::string daylight_name;
  int32_t seconds_west = 0;      // universal time minus local standard time
  int32_t daylight_minutes = 0;  // how far this year's daylight time runs ahead of standard time
  bool daylight_now = false;     // daylight time is in effect now
};
// Seconds since 1970-01-01 00:00 universal time.
int64_t wall_time_seconds();
// Milliseconds since 1970-01-01 00:00 universal time.
int64_t wall_time_ms();
// Processor time used by the process, in milliseconds.
uint32_t process_clock_ms();
// The local date and time of a system time; nullopt when it cannot be broken down.
std::optional<CalendarTime> local_time(int64_t seconds);
// System time of local fields (mktime): t.dst is the daylight flag to assume (0 reads the
// fields as standard time, below 0 lets the zone decide). On success t holds the normalised
// fields with the flag that applies; nullopt when the conversion fails.
std::optional<int64_t> local_to_system_time(CalendarTime& t);
// strftime of the local time of a system time; nullopt when it cannot be broken down.
std::optional<std::string> format_local_time(int64_t seconds, const std::string& format);
ZoneFacts zone_info();
}  // namespace plat

namespace plat {
// Runs fn on a stack of the given size in the calling thread (a separately mapped
// stack with an inaccessible guard area below it) and returns fn's result; falls back to
// run_with_stack when the stack cannot be mapped. No thread is created, so nothing
// waits on a join and the heap stays in the main arena.
int run_on_own_stack(size_t stack_bytes, int (*fn)(void*), void* arg);
}  // namespace plat

namespace plat {
// The process environment in place: "NAME=value" texts up to a null pointer.
const char* const* env_block();
}  // namespace plat

namespace plat {
// ---- Files and directories ----
// The longest path the platform accepts, terminating NUL included.
size_t path_limit();
// What the file system says of a path.
struct FileFacts {
  bool is_dir = false;
  bool is_regular = false;
  bool is_link = false;  // only when asked not to follow links
  bool is_device = false;
  uint64_t size = 0;
  int64_t atime = 0, mtime = 0, ctime = 0;  // seconds since 1970 UTC
  uint32_t mode = 0;
  uint64_t dev = 0, ino = 0, rdev = 0;
  uint32_t uid = 0, gid = 0, nlink = 0;
};
// False when the path cannot be examined (missing, no permission).
bool file_facts(const std::string& path, FileFacts& out, bool follow_links = true);
// One entry of a directory ("." and ".." are never listed).
struct DirEntry {
  std::string name;
  FileFacts facts;
};
// The entries of a directory sorted by name; false when it cannot be read.
bool list_directory(const std::string& dir, std::vector<DirEntry>& out);
// The current directory; empty when it cannot be read.
std::string current_directory();
bool change_directory(const std::string& path);
bool make_directory(const std::string& path);
bool remove_directory(const std::string& path);
// Removes a file (not a directory); on failure *error_text (when given) says why.
bool remove_file(const std::string& path, std::string* error_text = nullptr);
// Renames without ever replacing an existing target.
bool rename_no_replace(const std::string& from, const std::string& to);
// Moves a file or directory; an existing target file is replaced only when `replace`
// is set. Across file systems a file is copied, then removed; whenever the move
// fails the source is left as it was.
bool move_path(const std::string& from, const std::string& to, bool replace);
// Copies a regular file's bytes and permission bits; an existing target is replaced
// only when `replace` is set. A failed copy leaves no partial new target behind.
bool copy_file(const std::string& from, const std::string& to, bool replace);
// Access tests of the running user.
bool can_read(const std::string& path);
bool can_write(const std::string& path);
bool can_execute(const std::string& path);
// Creates a new, empty file that did not exist before (exclusively); false when the
// name is taken or the directory refuses.
bool create_new_file(const std::string& path);
// Bytes free for the running user on the file system holding the path.
bool disk_free_bytes(const std::string& path, uint64_t& bytes);
// The kind of file system that holds an existing path: 2 removable, 3 fixed,
// 4 remote, 5 optical disc, 6 memory; 1 when the path does not exist.
int disk_kind(const std::string& path);
// The text a symbolic link holds; false when the path is no symbolic link.
bool read_symlink(const std::string& path, std::string& target);
// Whether an error number stands for a refused access.
bool is_access_denied(int error_number);
// The platform's text for an error number.
std::string error_text(int error_number);

// ---- Line input for the shell ----
// Reads one line without its line end. On a terminal (standard input and output)
// the line is edited (cursor keys, history of the session and of earlier
// sessions, kept in `history_file` when that is not empty) and the editor shows
// the prompt; otherwise the prompt is written to standard output and the line
// read plainly, whatever its length. False at the end of input.
bool read_edited_line(const std::string& prompt, const std::string& history_file, std::string& line);

// ---- Places ----
// The user's home directory; empty when unknown.
std::string home_directory();
// The machine's host name; empty when unknown.
std::string host_name();
// Moves the cursor up n rows (nothing when standard output is no terminal).
void console_cursor_up(int n);
}  // namespace plat

namespace plat {
// ---- Other programs (argument vectors, never a shell) ----
// The path of a program found on PATH; empty when there is none.
std::string find_program(const std::string& name);
// Runs a program with `input` on its standard input and, when `output` is given,
// its standard output collected there (else /dev/null); standard error goes to
// /dev/null. A program still running after timeout_ms is killed with what it
// started. Its exit status; -1 when it could not start, was killed or timed out.
int run_program(const std::vector<std::string>& argv, const std::string& input, std::string* output,
                uint32_t timeout_ms);

// ---- Sound (through aplay; false when it is missing or refuses the sound) ----
// Starts playing a WAV file in the background, again and again when looping, after
// stopping what played before. False when the file cannot be read, no player
// exists or the player gives up at once.
bool sound_play_file(const std::string& path, bool loop);
// The same for the bytes of a WAV file held in memory.
bool sound_play_image(const std::string& bytes, bool loop);
// Stops the sound that plays, if any.
void sound_stop();
// The terminal bell, only when standard output is a terminal.
void terminal_bell();

// ---- Clipboard: the system's through wl-copy/wl-paste or xclip, else the process's own ----
// The text on the clipboard; false when it holds none (or cannot be read).
bool clipboard_get(std::string& text);
bool clipboard_set(const std::string& text);
void clipboard_clear();
bool clipboard_is_empty();

// ---- Processes ----
// The last failure of a platform call made for a script (an errno value), kept per
// thread; scripts read it with get_win_error and clear it with win_error clear.
int last_error();
void set_last_error(int code);
// The program that runs command lines: $COMSPEC when set, else /bin/sh.
std::string command_interpreter();
// Starts a program with an argument vector (looked up along PATH when it names no
// directory). The child inherits the standard handles, or writes its standard output
// and error into *output_fd (the read end of a pipe, to be closed by the caller)
// when that is given, or into nothing when `discard_output` is set. Returns the
// child's id; -1 when it cannot start (last_error says why).
long process_start(const std::vector<std::string>& argv, int* output_fd = nullptr, bool discard_output = false);
// Waits for a child without limit and reaps it: its exit code, 128 plus the signal
// number when a signal ended it; -1 when it cannot be waited for.
int process_wait(long pid);
// Reaps the children started without waiting that have ended since.
void process_reap_finished();
// Keeps a child that nobody waits for from staying behind as a zombie.
void process_forget(long pid);
// Reads a descriptor until the end (4,096 bytes a piece), calling piece() for each
// piece as it arrives; the descriptor is closed afterwards.
void read_all(int fd, void (*piece)(void* ctx, const char* data, size_t n), void* ctx);
long process_id();
long thread_id();
// Resident memory of a process in bytes; -3 when there is no such process.
int64_t process_resident_bytes(long pid);
// Private resident memory of the running process in bytes; -2 when it cannot be known.
int64_t process_private_bytes();
// Sets or (value null) removes an environment variable; false when refused.
bool env_set(const char* name, const char* value);
// The account's security identifier in the form the platform knows ("S-1-22-1-UID" for
// a local user, "S-1-22-2-GID" for a group); empty when the name is unknown.
std::string account_sid(const std::string& account);

// ---- Sockets ----
// A connected TCP stream to host:port (names resolved for IPv4 and IPv6, each candidate
// tried in order, each connect bounded by timeout_ms). Returns the socket or -1; *stage
// says where it failed: 1 name resolution (*error is the resolver's code), 2 socket
// creation, 3 no candidate connected (*error an errno value).
int tcp_connect(const std::string& host, const std::string& port, int timeout_ms, int* stage, int* error);
// Sends all bytes; false (errno in *error) on failure or when the peer stops taking
// them for timeout_ms.
bool tcp_send_all(int sock, const char* data, size_t n, int timeout_ms, int* error);
// Receives up to n bytes: the count, 0 when the peer closed, -1 on error, -2 when
// nothing arrived for timeout_ms.
long tcp_receive(int sock, char* data, size_t n, int timeout_ms);
void tcp_close(int sock);

// ---- Dynamic libraries ----
// Opens a shared object: a name without "/" is found by the platform's library search
// (never the current directory by itself); null on failure, with the reason in *why.
void* library_open(const std::string& path, std::string* why);
void* library_symbol(void* handle, const char* name);
void library_close(void* handle);
}  // namespace plat

namespace plat {
// ---- System information (uname, /proc/meminfo, getifaddrs, resolv.conf) ----
// The kernel's release numbers (major, minor, patch); false when uname fails.
struct OsVersion {
  int32_t major = 0;
  int32_t minor = 0;
  int32_t build = 0;
};
bool os_version(OsVersion& out);
// Memory figures in bytes. Physical memory is MemTotal and MemAvailable; the "page
// file" is what can be committed, physical memory plus swap (MemTotal + SwapTotal,
// MemAvailable + SwapFree); the virtual figures are the process's user address space
// (its address-space limit when one is set, else 2^47) and what of it is not mapped.
struct MemoryFigures {
  uint64_t total_physical = 0;
  uint64_t avail_physical = 0;
  uint64_t total_page = 0;
  uint64_t avail_page = 0;
  uint64_t total_virtual = 0;
  uint64_t avail_virtual = 0;
};
bool memory_figures(MemoryFigures& out);
// One network adapter: an interface other than the loopback one.
struct NetworkAdapter {
  std::string name;         // the interface's name (eth0)
  uint32_t index = 0;       // the kernel's interface index
  int32_t type = 1;         // 6 Ethernet, 71 wireless, 23 PPP, 1 other
  std::string ip_address;   // its first IPv4 address; empty when it has none
  std::string netmask;      // that address's mask
  std::string gateway;      // the default route's gateway through it; empty when none
  std::vector<unsigned char> mac;  // the hardware address; empty when it has none
};
// The adapters in the order of their interface indexes; false when the interfaces
// cannot be listed.
bool network_adapters(std::vector<NetworkAdapter>& out);
// True when an interface other than the loopback one is up.
bool network_present();
// The resolver's settings: the first two name servers and the domain ("domain", else
// the first "search" entry); each empty when not set.
struct ResolverFacts {
  std::string primary_dns;
  std::string secondary_dns;
  std::string domain;
};
ResolverFacts resolver_facts();
// Total bytes of the file system holding the path; false when it cannot be examined.
bool disk_total_bytes(const std::string& path, uint64_t& bytes);
}  // namespace plat
