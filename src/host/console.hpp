// The console layer shared by every module that writes to the screen: the
// process-wide text attribute, the colour names, cursor, clearing, scrolling and
// the console title. Everything acts through the platform layer, which writes
// escape sequences only when standard output is a terminal.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

// Grey on black: the attribute at start and after reset_colour.
constexpr int kDefaultAttribute = 7;

// The process-wide console state.
struct ConsoleState {
  uint16_t allocated = 0;            // the program made a console of its own (never here)
  uint16_t open = 0;                 // open_console has run since start or the last close
  uint32_t saved_style = 0;          // window style saved by `console noborders` (no window here)
  uint32_t saved_cursor_size = 20;   // cursor size in percent remembered by `console hidecursor`
  std::optional<std::string> title;  // the title this process last set
};
extern ConsoleState console_state;

// Screen information in the form the console commands report it.
struct console_text_info {
  uint8_t left, top, right, bottom;  // visible window, zero-based cells
  uint8_t attribute;                 // current attribute
  uint8_t normal;                    // always 0
  uint8_t mode;                      // always 255
  uint8_t height, width;             // window size
  uint8_t curx, cury;                // cursor, 1-based
};

// True when standard output is a terminal that console operations can act on.
bool console_present();
// Marks the console open; false when there is no output to open.
bool open_console();
void close_console();

// Writes text to the console output in pieces of at most 52,224 bytes; false for
// a null text.
bool SafeWriteFile(const char* text);
// printf-style output through SafeWriteFile, cut at 10,204 characters; returns the
// length written.
int console_printf(const char* format, ...) __attribute__((format(printf, 1, 2)));

// ---- Attributes and colours ----
void set_text_attribute(int attribute);
int get_text_attribute();
// New attribute = (current & 0xF0) | colour.
void set_foreground(int colour);
// New attribute = (current & 0x0F) | (shifted & 0xFF); shifted is colour * 16.
void set_background(int shifted);
void reset_colour();
// A colour name (any case, with the aliases white, gray, grey, darkgrey, darkgray),
// a number (its leading integer cut to 8 bits), 0 for an empty text, else 7.
int colour_from_name(const char* name);
// A colour given as a number: digits, signs and points only, with at most one point
// (the empty text too).
bool is_colour_number(const char* text);
// (colour_from_name & 0xFF) * 16, cut to 8 bits.
int background_from_name(const char* name);
// The attribute `textcolor` makes from the current one and its argument words
// (argc counts the command word; fg and bg may be null when not given).
int textcolor_attribute(int current, int argc, const char* fg, const char* bg);

// ---- Screen ----
// Fills the window with `fill` in `attribute` (when >= 0), cursor to the top-left
// cell, then back to the default colours (when attribute >= 0).
void clear_screen(char fill, int attribute);
// 1-based column and row; values below 1 count as 1.
void cursor_to(int x, int y);
// 1-based cursor position; 0 when unknown.
int cursor_column();
int cursor_row();
// Visible window size; 80 and 24 when unknown.
int window_width();
int window_height();
// Fills the record; false when the screen cannot be asked.
bool get_text_info(console_text_info* info);
// Clears from the cursor to the end of the line with `fill` (0 for a space).
void clear_to_end_of_line(char fill);
// Moves the rectangle at 1-based (x, y) of w by h cells down by n rows (up when
// n < 0). A terminal can move only whole rows: a rectangle narrower than the
// window is left as it is.
void scroll_region(int x, int y, int w, int h, int n);
// The screen's text; a terminal cannot be read back, so never any.
std::optional<std::string> read_screen_text();

// ---- Title ----
// Sets the title; false when there is no console.
bool set_console_title(const std::string& title);
// The title last set by this process; none when it set none.
std::optional<std::string> get_console_title();
// "Orvel".
void set_console_title_plain();
// "Orvel <user> - <path>" (at most 80 characters of the path; "<No file>" without).
void set_script_title(const char* path);
// The message for the last failed system call: "GetLastError(%li) [%s]\n" when not
// boxed; boxed, the title "%s: (GetLastError: %lu)" and the message on two lines.
void report_last_error(const char* context, bool boxed);
