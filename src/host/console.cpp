// The console layer: attribute state and colour names, cursor, clearing,
// scrolling, console output and titles, all through the platform layer.
#include "host/console.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "core/interp.hpp"
#include "core/output.hpp"
#include "lang/number.hpp"
#include "platform/platform.hpp"
#include "support/wrapping.hpp"

// Shared console state: open_console and close_console set its flags, and set_console_title caches
// the title that get_console_title returns.
ConsoleState console_state;

// The console refuses writes larger than this; longer texts go in pieces.
static constexpr size_t kMaxConsoleWrite = 52224;
// console_printf formats into a buffer of this size, so vsnprintf cuts longer output to 10203
// bytes, and only the cut text is written and counted.
static constexpr size_t kConsolePrintfBuffer = 10204;

bool console_present() { return plat::stdout_is_terminal(); }

// Only marks the console as open and always succeeds; the functions below call it lazily before
// they first use the console.
bool open_console() {
  console_state.open = 1;
  return true;
}

void close_console() {
  console_state.open = 0;
  console_state.allocated = 0;
}

// A null text gives false. Any other text is written up to its first NUL in pieces of at most
// kMaxConsoleWrite bytes, so 120000 bytes go out as 52224, 52224 and 15552.
bool SafeWriteFile(const char* text) {
  if (!text) return false;
  if (!console_state.open) open_console();
  for (size_t left = std::strlen(text); left > 0;) {
    const size_t piece = std::min(left, kMaxConsoleWrite);
    orvel_print(std::string_view(text, piece));
    text += piece;
    left -= piece;
  }
  return true;
}

int console_printf(const char* format, ...) {
  char buf[kConsolePrintfBuffer];
  va_list ap;
  va_start(ap, format);
  std::vsnprintf(buf, sizeof buf, format, ap);
  va_end(ap);
  if (!SafeWriteFile(buf)) return 0;
  return static_cast<int>(std::strlen(buf));
}

// ---- Attributes and colours ----

void set_text_attribute(int attribute) { plat::console_set_attr(attribute & 0xFF); }

int get_text_attribute() { return plat::console_attr(); }

// Keeps the background nibble and ORs in the colour. For example, current 0x1E with colour 12
// gives 0x1C.
void set_foreground(int colour) { set_text_attribute((get_text_attribute() & 0xF0) | (colour & 0xFF)); }

// Expects a colour already moved to the high nibble, as background_from_name returns it, and keeps
// the foreground nibble. For example, current 0x1E with 0x40 gives 0x4E.
void set_background(int shifted) { set_text_attribute((get_text_attribute() & 0x0F) | (shifted & 0xFF)); }

void reset_colour() { set_text_attribute(kDefaultAttribute); }

// The index is the colour number 0 to 15 that colour_from_name returns for a name matched ignoring
// case.
static const char* const kColourNames[16] = {
    "BLACK",    "DARKBLUE", "DARKGREEN", "DARKCYAN", "DARKRED", "DARKMAGENTA", "DARKYELLOW", "GREY",
    "DARKGREY", "BLUE",     "GREEN",     "CYAN",     "RED",     "MAGENTA",     "YELLOW",     "WHITE",
};

struct ColourAlias {
  const char* name;
  int colour;
};
// Checked before kColourNames, so these spellings resolve without the table.
static constexpr ColourAlias kColourAliases[] = {
    {"white", 15}, {"gray", 7}, {"grey", 7}, {"darkgrey", 8}, {"darkgray", 8},
};

// Allows digits and signs anywhere and at most one point. An empty text passes, but
// colour_from_name has already returned 0 for it.
bool is_colour_number(const char* text) {
  int points = 0;
  for (const char* p = text; *p; p++) {
    if (*p == '.') {
      if (++points > 1) return false;
    } else if (!((*p >= '0' && *p <= '9') || *p == '+' || *p == '-')) {
      return false;
    }
  }
  return true;
}

// Null or empty gives 0. Then come aliases, names and numbers, the last cut to the low byte. Any
// other word gives 7, so "purple" becomes GREY.
int colour_from_name(const char* name) {
  if (!name || !*name) return 0;
  for (const ColourAlias& a : kColourAliases)
    if (orvel_iequals(name, a.name)) return a.colour;
  for (int c = 0; c < 16; c++)
    if (orvel_iequals(name, kColourNames[c])) return c;
  if (is_colour_number(name)) return static_cast<int>(static_cast<uint32_t>(read_int32_decimal(name)) & 0xFF);
  return 7;
}

// Moves the colour into the high nibble: "RED" (12) gives 0xC0, and 20 gives 320 & 0xFF = 64.
int background_from_name(const char* name) { return ((colour_from_name(name) & 0xFF) * 16) & 0xFF; }

// argc counts the command word. With 1 word the result is the default attribute. With 2 words, or
// without bg, only the foreground changes. fg "-" keeps the foreground, and bg "-" keeps the
// background. For example, fg "YELLOW" with bg "BLUE" gives 9*16 | 14 = 0x9E.
int textcolor_attribute(int current, int argc, const char* fg, const char* bg) {
  if (argc <= 1) return kDefaultAttribute;
  if (argc == 2 || !bg) return ((current & 0xF0) | colour_from_name(fg)) & 0xFF;
  if (fg && std::strcmp(fg, "-") == 0) return (current & 0x0F) | ((colour_from_name(bg) * 16) & 0xFF);
  if (std::strcmp(bg, "-") == 0) return ((current & 0xF0) | colour_from_name(fg)) & 0xFF;
  return ((colour_from_name(bg) * 16) | colour_from_name(fg)) & 0xFF;
}

// ---- Screen ----

void clear_screen(char fill, int attribute) {
  // The attribute applies only while clearing, so the fill takes its colour. Afterwards the
  // default attribute returns, not the one used before the clear.
  if (attribute >= 0) set_text_attribute(attribute);
  plat::console_clear(fill ? fill : ' ');
  plat::console_cursor_to(0, 0);
  if (attribute >= 0) reset_colour();
}

void cursor_to(int x, int y) {
  plat::console_cursor_to(std::max(wrap_sub32(x, 1), 0), std::max(wrap_sub32(y, 1), 0));
}

// The platform position is 0-based; the result is 1-based, or 0 when the position is unknown.
int cursor_column() {
  int col = 0, row = 0;
  return plat::console_cursor_position(col, row) ? col + 1 : 0;
}

int cursor_row() {
  int col = 0, row = 0;
  return plat::console_cursor_position(col, row) ? row + 1 : 0;
}

// Falls back to 80 columns, and to 24 rows in window_height, when the platform cannot report a
// size.
int window_width() {
  if (!console_state.open) open_console();
  int cols = 0, rows = 0;
  return plat::console_window_size(cols, rows) ? cols : 80;
}

int window_height() {
  if (!console_state.open) open_console();
  int cols = 0, rows = 0;
  return plat::console_window_size(cols, rows) ? rows : 24;
}

// Returns false without a terminal. Sizes and positions are cut to one byte each, so a 300-column
// window reports 44.
bool get_text_info(console_text_info* info) {
  if (!info) return false;
  if (!console_state.open) open_console();
  if (!console_present()) return false;
  int cols = 80, rows = 24, col = -1, row = -1;
  plat::console_window_size(cols, rows);
  plat::console_cursor_position(col, row);  // unknown: the cursor fields stay 0
  const auto byte = [](int v) { return static_cast<uint8_t>(v); };
  *info = console_text_info{
      0,          0,          byte(cols - 1), byte(rows - 1), byte(get_text_attribute()), 0, 255,
      byte(rows), byte(cols), byte(col + 1),  byte(row + 1)};
  return true;
}

// Space or 0 uses the platform erase. Any other fill prints width minus (col + 1) characters: with
// 80 columns and cursor column 9, that is 70.
void clear_to_end_of_line(char fill) {
  if (!console_present()) return;
  if (fill == 0 || fill == ' ') {
    plat::console_clear_eol();
    return;
  }
  int cols = 0, rows = 0, col = 0, row = 0;
  if (!plat::console_cursor_position(col, row)) return;
  const int count = (plat::console_window_size(cols, rows) ? cols : 79) - (col + 1);
  if (count > 0) {
    const std::string text(static_cast<size_t>(count), fill);
    orvel_print(text);
  }
}

// Takes 1-based coordinates. With width 80 and height 25, the region (1,1,80,10) with n=2 scrolls
// rows 0 to 9 by 2, and with n=-2 it scrolls rows 0 to 8 by -2.
void scroll_region(int x, int y, int w, int h, int n) {
  if (!console_present()) return;
  const int width = window_width(), height = window_height();
  const int x0 = std::max(x - 1, 0), y0 = std::max(y - 1, 0);
  const int64_t w1 = std::max(w, 0), h1 = std::max(h, 0);
  const int64_t right = std::min<int64_t>(width - 1, x0 + w1 - 1);
  // A terminal moves whole rows only.
  if (x0 != 0 || right != width - 1) return;
  if (n >= 0) {
    const int64_t bottom = std::min<int64_t>(height - 1, y0 + h1 - n - 1);
    if (bottom < y0) return;
    const int64_t shift = std::min<int64_t>(bottom - y0, n);
    const int64_t last = std::min<int64_t>(height - 1, bottom + shift);
    if (shift > 0) plat::console_scroll_rows(y0, static_cast<int>(last), static_cast<int>(shift));
    return;
  }
  const int64_t m = -static_cast<int64_t>(n);
  const int64_t bottom = std::min<int64_t>(height - 1, y0 + h1 - m);
  if (bottom < y0 + m) return;
  plat::console_scroll_rows(y0, static_cast<int>(bottom), static_cast<int>(-m));
}

// Screen text is never available here, so callers always get nullopt.
std::optional<std::string> read_screen_text() { return std::nullopt; }

// ---- Title ----

bool set_console_title(const std::string& title) {
  // The title is cached only when the platform accepts it, so get_console_title never reports a
  // title that failed to apply.
  if (!plat::console_set_title(title)) return false;
  console_state.title = title;
  return true;
}

std::optional<std::string> get_console_title() { return console_state.title; }

void set_console_title_plain() { set_console_title("Orvel"); }

// Builds "Orvel [Elevated] - path" or "Orvel user - path", with the user name cut to 24 bytes and
// the path to 80.
void set_script_title(const char* path) {
  std::string head = "Orvel";
  if (plat::user_is_superuser()) {
    head += " [Elevated]";
  } else {
    std::string user = plat::user_login_name();
    if (user.size() > 24) user.resize(24);
    head += " " + user;
  }
  if (head.size() > 255) head.resize(255);
  std::string title = head + " - ";
  if (path)
    title.append(path, std::min<size_t>(std::strlen(path), 80));
  else
    title += "<No file>";
  set_console_title(title);
}

void report_last_error(const char* context, bool boxed) {
  // errno is read first, before strerror or formatting can change it.
  const int code = errno;
  std::string message = std::strerror(code);
  char buf[1024];
  if (boxed) {
    std::snprintf(buf, sizeof buf, "%.200s: (GetLastError: %d)\n%s\n", context ? context : "", code,
                  message.c_str());
  } else {
    while (!message.empty() && (message.back() == '\n' || message.back() == '.')) message.pop_back();
    // The plain form drops trailing line feeds and periods from the message, so it fits inside the
    // brackets.
    std::snprintf(buf, sizeof buf, "GetLastError(%d) [%s]\n", code, message.c_str());
  }
  orvel_print(buf);
}
