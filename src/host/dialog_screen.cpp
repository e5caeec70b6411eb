// The drawing and key reading shared by the text-mode dialogs.
#include "host/dialog_screen.hpp"

#include <algorithm>

#include "core/output.hpp"
#include "host/console.hpp"

// When either side is not a terminal, the dialogs fall back to line prompts.
bool dialog_on_terminal() { return plat::stdin_is_terminal() && plat::stdout_is_terminal(); }

// The attribute is read before switching screens so that the destructor can put it back.
DialogScreen::DialogScreen() : saved_attr_(get_text_attribute()) {
  plat::dialog_screen(true);
  int c = 0, r = 0;
  // A failed size query or a non-positive size keeps the 80 × 24 defaults.
  if (plat::console_window_size(c, r) && c > 0 && r > 0) {
    cols_ = c;
    rows_ = r;
  }
}

DialogScreen::~DialogScreen() {
  // The steps run in this order: leave the second screen, restore the saved attribute, then flush.
  plat::dialog_screen(false);
  set_text_attribute(saved_attr_);
  plat::flush_stdout();
}

void DialogScreen::put(int col, int row, int attr, std::string_view text) {
  if (row < 0 || row >= rows_ || col >= cols_) return;
  if (col < 0) {
    // A negative column drops that many leading bytes. For example, col -3 with "abcdef" draws
    // "def" at column 0. Text no longer than the overhang draws nothing.
    if (static_cast<size_t>(-col) >= text.size()) return;
    text.remove_prefix(static_cast<size_t>(-col));
    col = 0;
  }
  // The text is cut by bytes to the cells left. For example, with 80 columns and col 75, five
  // bytes remain.
  text = text.substr(0, static_cast<size_t>(cols_ - col));
  plat::console_cursor_to(col, row);
  set_text_attribute(attr);
  orvel_print(text);
}

void DialogScreen::frame(int col, int row, int w, int h, int attr, std::string_view title) {
  if (w < 2 || h < 2) return;
  std::string top = "+" + std::string(static_cast<size_t>(w - 2), '-') + "+";
  put(col, row, attr, top);
  if (!title.empty()) {
    // The title is cut to w-6 and padded with one space on each side, starting at col+2. This
    // leaves a corner and at least one dash at each end. For example, w = 10 allows four title
    // characters.
    std::string t = " " + std::string(title.substr(0, static_cast<size_t>(std::max(w - 6, 0)))) + " ";
    put(col + 2, row, kDialogTitle, t);
  }
  const std::string middle = "|" + std::string(static_cast<size_t>(w - 2), ' ') + "|";
  for (int r = 1; r < h - 1; r++) put(col, row + r, attr, middle);
  put(col, row + h - 1, attr, top);
}

void DialogScreen::clear() {
  set_text_attribute(7);
  plat::console_clear(' ');
}

int buttons_width(const std::vector<DialogButton>& buttons) {
  int w = 0;
  // Each button takes its label plus four bracket characters plus a gap of two, and the last gap
  // is removed. For example, "Ok" and "Cancel" give 8 + 12 - 2 = 18.
  for (const DialogButton& b : buttons) w += static_cast<int>(b.label.size()) + 4 + 2;
  return buttons.empty() ? 0 : w - 2;
}

int draw_buttons(DialogScreen& s, int col, int row, const std::vector<DialogButton>& buttons, int focus) {
  int x = col;
  for (size_t k = 0; k < buttons.size(); k++) {
    const std::string text = "[ " + buttons[k].label + " ]";
    s.put(x, row, static_cast<int>(k) == focus ? kDialogFocus : kDialogAttr, text);
    x += static_cast<int>(text.size()) + 2;
  }
  return x - col - 2;
}

int dialog_key() {
  const int c = plat::read_key();
  // A key arriving as 224 then 72 becomes 1072, which is 1000 + KEY_UP.
  if (c == 0 || c == 224) return 1000 + plat::read_key();
  return c;
}

bool dialog_read_line(const std::string& prompt, std::string& line) {
  return plat::read_edited_line(prompt, "", line);
}
