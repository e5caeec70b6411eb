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
// writes an escape sequence only when standard output is a terminal.
void console_set_attr(int attr);
// Back to the terminal's own colours.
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
// One key without echo; Esc (27) at the end of input.
int read_key();

}  // namespace plat

namespace plat {
// Runs fn on a thread with a stack of the given size and waits for it; runs it
// directly when no such thread can be made. Returns fn's result.
int run_with_stack(size_t stack_bytes, int (*fn)(void*), void* arg);
}  // namespace plat
