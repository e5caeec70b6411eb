// Text-mode dialogs: boxes drawn on the terminal's second screen with buttons, and
// the plain line prompts that stand in for them without a terminal.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.hpp"

// True when dialogs are drawn: both the keyboard and the screen are a terminal.
bool dialog_on_terminal();

// The terminal's second screen in raw key mode for a dialog's lifetime; the first
// screen, the key mode and the text attribute come back at its end.
class DialogScreen {
 public:
  DialogScreen();
  ~DialogScreen();
  DialogScreen(const DialogScreen&) = delete;
  DialogScreen& operator=(const DialogScreen&) = delete;

  int cols() const { return cols_; }
  int rows() const { return rows_; }
  // Text at a zero-based cell in an attribute, cut at the screen's right edge.
  void put(int col, int row, int attr, std::string_view text);
  // A frame of w by h cells with the title in its top edge, filled with attr.
  void frame(int col, int row, int w, int h, int attr, std::string_view title);
  void clear();

 private:
  plat::RawKeySession raw_;
  int saved_attr_;
  int cols_ = 80, rows_ = 24;
};

// A button: its label and the value it stands for.
struct DialogButton {
  std::string label;
  int id;
};

// Draws buttons side by side from a cell, the one at `focus` highlighted (-1: none).
// Returns the width taken.
int draw_buttons(DialogScreen& s, int col, int row, const std::vector<DialogButton>& buttons, int focus);
// The width draw_buttons takes.
int buttons_width(const std::vector<DialogButton>& buttons);

// Key codes of the two-code keys, after the 224 (or 0) that comes first.
enum DialogKey : int {
  KEY_UP = 72,
  KEY_DOWN = 80,
  KEY_LEFT = 75,
  KEY_RIGHT = 77,
  KEY_HOME = 71,
  KEY_END = 79,
  KEY_PGUP = 73,
  KEY_PGDN = 81,
};
// One key: a two-code key as 1000 + its second code, others as themselves (27 at
// the end of input).
int dialog_key();

// Without a terminal: writes the prompt and reads a line of standard input; false at
// the end of input.
bool dialog_read_line(const std::string& prompt, std::string& line);

// Colours of the dialogs.
constexpr int kDialogAttr = 0x70;     // black on grey
constexpr int kDialogTitle = 0x1F;    // white on blue
constexpr int kDialogFocus = 0x1F;
constexpr int kDialogField = 0x0F;    // white on black
