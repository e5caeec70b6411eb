// The message box and the input box: msgbox and inputbox, drawn as text boxes on a
// terminal and asked as line prompts without one.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "core/interp.hpp"
#include "core/output.hpp"
#include "host/dialog_screen.hpp"
#include "lang/number.hpp"

// ---- msgbox ----

// Button identifiers of the message box.
enum : int { ID_OK = 1, ID_CANCEL = 2, ID_ABORT = 3, ID_RETRY = 4, ID_IGNORE = 5, ID_YES = 6, ID_NO = 7,
             ID_TRYAGAIN = 10, ID_CONTINUE = 11 };

constexpr int32_t kMsgboxDefaultFlags = 65600;  // set-foreground plus the information icon

// The buttons that the low four bits of the flags choose.
static std::vector<DialogButton> msgbox_buttons(int32_t flags) {
  switch (flags & 0xF) {
    case 1: return {{"Ok", ID_OK}, {"Cancel", ID_CANCEL}};
    case 2: return {{"Abort", ID_ABORT}, {"Retry", ID_RETRY}, {"Ignore", ID_IGNORE}};
    case 3: return {{"Yes", ID_YES}, {"No", ID_NO}, {"Cancel", ID_CANCEL}};
    case 4: return {{"Yes", ID_YES}, {"No", ID_NO}};
    case 5: return {{"Retry", ID_RETRY}, {"Cancel", ID_CANCEL}};
    case 6: return {{"Cancel", ID_CANCEL}, {"Try Again", ID_TRYAGAIN}, {"Continue", ID_CONTINUE}};
    default: return {{"Ok", ID_OK}};
  }
}

// What Esc (or the end of input) answers: Cancel when the box has it, Ok in a box
// with Ok alone, else 0 (closed without an answer).
static int msgbox_escape_value(const std::vector<DialogButton>& buttons) {
  for (const DialogButton& b : buttons)
    if (b.id == ID_CANCEL) return ID_CANCEL;
  return buttons.size() == 1 && buttons[0].id == ID_OK ? ID_OK : 0;
}

// The lines of a text, cut at line feeds and wrapped at `width` characters.
static std::vector<std::string> wrap_lines(std::string_view text, size_t width) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string line(text.substr(start, end - start));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    do {
      lines.push_back(line.substr(0, width));
      line = line.size() > width ? line.substr(width) : std::string();
    } while (!line.empty());
    start = end + 1;
  }
  return lines;
}

// The box on the terminal; the identifier of the button chosen.
static int msgbox_on_terminal(const std::string& text, const std::string& title,
                              const std::vector<DialogButton>& buttons, int focus) {
  DialogScreen s;
  const int max_text = std::max(s.cols() - 8, 10);
  const std::vector<std::string> lines = wrap_lines(text, static_cast<size_t>(max_text));
  int inner = std::max(buttons_width(buttons), static_cast<int>(title.size()) + 4);
  for (const std::string& l : lines) inner = std::max(inner, static_cast<int>(l.size()));
  inner = std::min(inner, max_text);
  const int w = inner + 6, h = static_cast<int>(lines.size()) + 5;
  const int x = std::max((s.cols() - w) / 2, 0), y = std::max((s.rows() - h) / 2, 0);
  s.frame(x, y, w, h, kDialogAttr, title);
  for (size_t k = 0; k < lines.size(); k++) s.put(x + 3, y + 2 + static_cast<int>(k), kDialogAttr, lines[k]);
  const int bx = x + (w - buttons_width(buttons)) / 2, by = y + h - 2;
  const int count = static_cast<int>(buttons.size());
  for (;;) {
    draw_buttons(s, bx, by, buttons, focus);
    plat::console_cursor_to(0, s.rows() - 1);
    const int key = dialog_key();
    if (key == 13) return buttons[static_cast<size_t>(focus)].id;
    if (key == 27) return msgbox_escape_value(buttons);
    if (key == 9 || key == 1000 + KEY_RIGHT || key == 1000 + KEY_DOWN) focus = (focus + 1) % count;
    else if (key == 1000 + KEY_LEFT || key == 1000 + KEY_UP) focus = (focus + count - 1) % count;
    else if (key > 32 && key < 127) {
      // A button's first letter chooses it.
      for (const DialogButton& b : buttons)
        if ((b.label[0] | 0x20) == (key | 0x20)) return b.id;
    }
  }
}

// Without a terminal: the box as lines, then an answer line: a button's name or the
// start of it (any case), an empty line for the default button.
static int msgbox_on_lines(const std::string& text, const std::string& title,
                           const std::vector<DialogButton>& buttons, int focus) {
  std::string shown;
  if (!title.empty()) shown += title + "\n";
  shown += text + "\n";
  orvel_print(shown);
  std::string prompt;
  for (size_t k = 0; k < buttons.size(); k++)
    prompt += (static_cast<int>(k) == focus ? "<" : "[") + buttons[k].label +
              (static_cast<int>(k) == focus ? "> " : "] ");
  for (;;) {
    std::string answer;
    if (!dialog_read_line(prompt, answer)) {
      orvel_print("\n");
      return msgbox_escape_value(buttons);
    }
    while (!answer.empty() && (answer.back() == '\r' || answer.back() == ' ')) answer.pop_back();
    if (answer.empty()) return buttons[static_cast<size_t>(focus)].id;
    for (const DialogButton& b : buttons)
      if (answer.size() <= b.label.size() && orvel_iequal_prefix(b.label.c_str(), answer.c_str(), answer.size()))
        return b.id;
  }
}

// msgbox text ?title? ?flags?
static ReturnCode orvelCommandMsgbox(Interp* i, int argc, char** argv, void*) {
  const std::string text = argv[1];
  std::string title;
  if (argc > 2 && std::strcmp(argv[2], "-") != 0) title = std::string(argv[2]).substr(0, 63);
  const int32_t flags = argc > 3 ? read_int32_decimal(argv[3]) : kMsgboxDefaultFlags;
  if (text.empty()) {
    orvel_set_result(i, "0");
    return ORVEL_OK;
  }
  const std::vector<DialogButton> buttons = msgbox_buttons(flags);
  const int focus = std::min((flags >> 8) & 3, static_cast<int32_t>(buttons.size()) - 1);
  const int id = dialog_on_terminal() ? msgbox_on_terminal(text, title, buttons, focus)
                                      : msgbox_on_lines(text, title, buttons, focus);
  orvel_set_result_int(i, id);
  return ORVEL_OK;
}

// ---- inputbox ----

constexpr size_t kInputboxMax = 255;

struct InputboxArgs {
  std::string prompt = "Enter input:";
  std::string title = "Input";
  std::string text;
  bool password = false;
  int32_t x = -1, y = -1, w = -1, h = -1;
};

// Pixels of the desktop in character cells of the terminal.
constexpr int kCellWidth = 8, kCellHeight = 16;

// The box on the terminal; false when cancelled.
static bool inputbox_on_terminal(const InputboxArgs& a, std::string& text) {
  DialogScreen s;
  int w = a.w < 2 ? std::max(s.cols() * 3 / 10, 250 / kCellWidth) : std::max(a.w, 250) / kCellWidth;
  int h = a.h < 2 ? 7 : std::max(std::max(a.h, 120) / kCellHeight, 7);
  w = std::min(w, s.cols());
  h = std::min(h, s.rows());
  const int x = a.x >= 0 ? std::min(a.x / kCellWidth, s.cols() - w) : (s.cols() - w) / 2;
  const int y = a.y >= 0 ? std::min(a.y / kCellHeight, s.rows() - h) : (s.rows() - h) / 2;
  const std::vector<DialogButton> buttons = {{"Ok", 1}, {"Cancel", 2}};
  const int field_w = std::max(w - 4, 1);
  s.frame(x, y, w, h, kDialogAttr, a.title);
  s.put(x + 2, y + 1, kDialogAttr, a.prompt.substr(0, static_cast<size_t>(std::max(w - 4, 0))));
  int focus = 0;  // 0 the field, 1 Ok, 2 Cancel
  for (;;) {
    std::string shown = a.password ? std::string(text.size(), '*') : text;
    if (static_cast<int>(shown.size()) >= field_w) shown = shown.substr(shown.size() - static_cast<size_t>(field_w - 1));
    shown.resize(static_cast<size_t>(field_w), ' ');
    s.put(x + 2, y + 3, kDialogField, shown);
    const int bx = x + (w - buttons_width(buttons)) / 2;
    draw_buttons(s, bx, y + h - 2, buttons, focus - 1);
    plat::console_cursor_to(0, s.rows() - 1);
    const int key = dialog_key();
    if (key == 27) return false;
    if (key == 13) return focus != 2;
    if (key == 9 || (focus > 0 && (key == 1000 + KEY_RIGHT || key == 1000 + KEY_DOWN))) focus = (focus + 1) % 3;
    else if (focus > 0 && (key == 1000 + KEY_LEFT || key == 1000 + KEY_UP)) focus = (focus + 2) % 3;
    else if (focus == 0 && key == 8 && !text.empty()) text.pop_back();
    else if (focus == 0 && key >= 32 && key < 256 && key != 127 && text.size() < kInputboxMax)
      text += static_cast<char>(key);
  }
}

// Without a terminal: the title and prompt, then one line; an empty line keeps the
// default text, the end of input cancels.
static bool inputbox_on_lines(const InputboxArgs& a, std::string& text) {
  std::string prompt = a.prompt;
  if (!a.text.empty() && !a.password) prompt += " [" + a.text + "]";
  prompt += " ";
  if (!a.title.empty()) orvel_print(a.title + "\n");
  std::string line;
  if (!dialog_read_line(prompt, line)) {
    orvel_print("\n");
    return false;
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  if (!line.empty()) text = line.substr(0, kInputboxMax);
  return true;
}

// inputbox ?prompt ?title ?default??? ?-password? ?-x n? ?-y n? ?-w n? ?-h n?
static ReturnCode orvelCommandInputbox(Interp* i, int argc, char** argv, void*) {
  InputboxArgs a;
  int positional = 0;
  for (int k = 1; k < argc; k++) {
    const char* word = argv[k];
    if (word[0] != '-') {
      if (positional == 0) a.prompt = word;
      else if (positional == 1) a.title = word;
      else if (positional == 2) a.text = word;
      positional++;
      continue;
    }
    int32_t* number = orvel_iequals(word, "-x") ? &a.x
                      : orvel_iequals(word, "-y") ? &a.y
                      : orvel_iequals(word, "-w") ? &a.w
                      : orvel_iequals(word, "-h") ? &a.h
                                                  : nullptr;
    if (number && k + 1 < argc) {
      *number = std::max<int32_t>(read_int32_decimal(argv[++k]), 0);
    } else if (orvel_iequals(word, "-password")) {
      a.password = true;
    } else {
      orvelReport(i, "%s: Unknown option '%s'\n", argv[0], word);
      return ORVEL_ERROR;
    }
  }
  std::string text = a.text.substr(0, kInputboxMax);
  const bool ok = dialog_on_terminal() ? inputbox_on_terminal(a, text) : inputbox_on_lines(a, text);
  orvel_set_result(i, ok ? text : std::string());
  return ORVEL_OK;
}

void register_file_dialog_commands(Interp* i);

constexpr CommandSpec kDialogCommands[] = {
    {"inputbox", orvelCommandInputbox},
    {"msgbox", orvelCommandMsgbox, 2, 0},
};

void register_dialog_commands(Interp* i) {
  orvel_register_table(i, kDialogCommands, std::size(kDialogCommands));
  register_file_dialog_commands(i);
}
