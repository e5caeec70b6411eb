// Keyboard input: the paused prompt, the field editor, and the commands inkey,
// getkey, waitkey, pause and input.
#include "host/keyboard.hpp"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/interp.hpp"
#include "core/output.hpp"
#include "host/console.hpp"
#include "lang/number.hpp"
#include "platform/platform.hpp"

// ---- The operations ----

// Echo and bell of the field editor reach the screen only, never a redirected output.
static void put_to_screen(std::string_view text) {
  // When output is redirected, echo and bell are dropped entirely.
  if (plat::stdout_is_terminal()) orvel_print(text);
}

static void bell() { put_to_screen("\a"); }

int pause_with_message(const char* message, bool line_end) {
  plat::RawKeySession raw;
  // Keys typed before the prompt are discarded, so an earlier keystroke cannot end the pause.
  plat::discard_typed_keys();
  const bool console = console_state.open != 0;
  if (message && *message) {
    if (console) console_printf("%s", message);
    else orvel_print(message);
  }
  // The wait polls every 50 ms with no timeout, and the key that ends it is consumed and returned.
  while (!plat::wait_for_key(50)) {
  }
  if (line_end) orvel_print(console ? "\r\n" : "\n");
  return plat::read_key();
}

int edit_field(std::string& buffer, int max_len, bool password, char mask) {
  max_len = std::clamp(max_len, 1, 255);
  plat::RawKeySession raw;
  std::string typed;
  int end = 0;
  for (;;) {
    const int c = plat::read_key();
    // Two-code keys starting with 224 are read fully and ignored.
    if (c == 224) {
      plat::read_key();
      continue;
    }
    if (c == 0) {
      const int code = plat::read_key();
      // A key starting with 0 ends editing: second code 59 gives end 15104, 68 gives 27, and any
      // other code gives 0.
      end = code == 59 ? 15104 : code == 68 ? 27 : 0;
      break;
    }
    if (c == 8) {
      if (typed.empty()) {
        bell();
      } else {
        put_to_screen("\b \b");
        typed.pop_back();
      }
      continue;
    }
    // The editor exits on these keys; 3 and 27 are returned at once, and buffer is left unchanged.
    if (c == 3 || c == 9 || c == 13 || c == 26 || c == 27) {
      end = c;
      break;
    }
    if (c < 32) continue;
    if (static_cast<int>(typed.size()) >= max_len) {
      bell();
      continue;
    }
    typed += static_cast<char>(c);
    put_to_screen(std::string(1, password ? mask : static_cast<char>(c)));
  }
  if (end == 3 || end == 27) return end;
  // Ending with nothing typed returns 10 and keeps buffer; otherwise buffer is replaced by the
  // typed text.
  if (typed.empty()) return 10;
  buffer = typed;
  return end;
}

// ---- The commands ----

static bool starts_with_dash(const char* word) { return word[0] == '-'; }

// The key code as the result.
static ReturnCode key_result(Interp* i, int key) {
  orvel_set_result_int(i, key);
  return ORVEL_OK;
}

// inkey ?-flush?
static ReturnCode orvelCommandInkey(Interp* i, int argc, char** argv, void*) {
  if (argc > 1 && std::strcmp(argv[1], "-flush") == 0) {
    plat::discard_typed_keys();
    orvel_set_result(i, "");
    return ORVEL_OK;
  }
  // The command never blocks: with no key waiting, the result is 0.
  return key_result(i, plat::key_waiting() ? plat::read_key() : 0);
}

// getkey ?-integer? ?-lower? ?-upper?
static ReturnCode orvelCommandGetkey(Interp* i, int argc, char** argv, void*) {
  bool integer = false, lower = false, upper = false;
  for (int k = 1; k < argc; k++) {
    if (orvel_iequals(argv[k], "-integer")) integer = true;
    else if (orvel_iequals(argv[k], "-lower")) lower = true;
    else if (orvel_iequals(argv[k], "-upper")) upper = true;
  }
  int key;
  {
    // The raw session is scoped to this block so that it ends before the result is built.
    plat::RawKeySession raw;
    while (!plat::wait_for_key(10)) {
    }
    key = plat::read_key();
  }
  // When both flags are given, -lower wins.
  if (lower && key >= 'A' && key <= 'Z') key += 32;
  else if (!lower && upper && key >= 'a' && key <= 'z') key -= 32;
  if (integer) return key_result(i, key);
  orvel_set_result(i, std::string(1, static_cast<char>(key)));
  return ORVEL_OK;
}

// waitkey ?milliseconds|-flush?
static ReturnCode orvelCommandWaitkey(Interp* i, int argc, char** argv, void*) {
  if (argc > 1 && std::strcmp(argv[1], "-flush") == 0) {
    plat::discard_typed_keys();
    orvel_set_result(i, "");
    return ORVEL_OK;
  }
  int64_t timeout = 1000;
  // A negative timeout counts as 0. The wait runs in whole 100 ms rounds, so 250 waits about 200
  // ms, and anything under 100 returns 0 at once.
  if (argc > 1) timeout = std::max<int64_t>(read_int32_decimal(argv[1]), 0);
  plat::RawKeySession raw;
  // Each round ends early when a key comes, so a key is taken as soon as it is typed.
  for (int64_t round = 0; round < timeout / 100; round++)
    if (plat::wait_for_key(100)) return key_result(i, plat::read_key());
  return key_result(i, 0);
}

// pause ?message? ?-q?
static ReturnCode orvelCommandPause(Interp* i, int argc, char** argv, void*) {
  bool quiet = false;
  for (int k = 1; k < argc; k++)
    if (orvel_iequal_prefix(argv[k], "-q", 2)) quiet = true;
  orvel_set_result(i, "");
  if (quiet) {
    plat::RawKeySession raw;
    while (!plat::wait_for_key(50)) {
    }
    return ORVEL_OK;
  }
  // Even a flag in the first word would be shown as the message; with no words, the default prompt
  // is used.
  pause_with_message(argc > 1 ? argv[1] : "Press a key...", true);
  return ORVEL_OK;
}

// The options of input.
struct InputOptions {
  int width = 30;
  std::string default_text;
  int foreground = 7;
  // Stored already shifted into the high four bits so that it can be ORed with the foreground into
  // one attribute byte.
  int background = 0;
  const char* var = nullptr;
  bool password = false;
  bool crlf = false;
};

static InputOptions read_input_options(int argc, char** argv) {
  InputOptions o;
  int k = 1;
  // Width and default text are positional only when they come first and do not start with '-'; the
  // width is clamped to 1..1024.
  if (argc > 1 && !starts_with_dash(argv[1])) {
    o.width = static_cast<int>(std::clamp<int64_t>(read_int32_decimal(argv[1]), 1, 1024));
    k = 2;
    if (argc > 2 && !starts_with_dash(argv[2])) {
      o.default_text = argv[2];
      k = 3;
    }
  }
  for (; k < argc; k++) {
    const bool has_next = k + 1 < argc;
    if (orvel_iequals(argv[k], "-f") && has_next) {
      const char* c = argv[++k];
      // A numeric colour keeps its low four bits; a background number is then multiplied by 16.
      o.foreground = is_colour_number(c) ? (read_int32_decimal(c) & 15) : colour_from_name(c);
    } else if (orvel_iequals(argv[k], "-b") && has_next) {
      const char* c = argv[++k];
      o.background = is_colour_number(c) ? (read_int32_decimal(c) & 15) * 16 : background_from_name(c);
    } else if (orvel_iequals(argv[k], "-var") && has_next) {
      o.var = argv[++k];
    } else if (orvel_iequals(argv[k], "-password")) {
      o.password = true;
    } else if (orvel_iequals(argv[k], "-crlf")) {
      o.crlf = true;
    }
  }
  return o;
}

// input ?width? ?default? ?-f colour? ?-b colour? ?-var name? ?-password? ?-crlf?
static ReturnCode orvelCommandInput(Interp* i, int argc, char** argv, void*) {
  const InputOptions o = read_input_options(argc, argv);
  // The default text is cut or padded to exactly the width and drawn as the field; it is never
  // returned, since the editor starts from nothing.
  std::string field = o.default_text.substr(0, static_cast<size_t>(o.width));
  field.resize(static_cast<size_t>(o.width), ' ');
  set_text_attribute((o.background | o.foreground) & 0xFF);
  const int col = cursor_column(), row = cursor_row();
  console_printf("%s", field.c_str());
  // The cursor returns to the field start only when both its column and row are above 0.
  if (col > 0 && row > 0) cursor_to(col, row);
  std::string typed;
  const int end = edit_field(typed, o.width, o.password, '*');
  // Only the low byte is compared, so end 15104 becomes 0 and keeps the earlier result. Ending
  // with nothing typed (10) gives an empty result.
  const int8_t code = static_cast<int8_t>(end);
  // Setting the variable leaves the result as it was before.
  const std::string before = orvel_result(i);
  // The variable receives the full end code, for example 15104, not the truncated one.
  const ReturnCode rc = o.var ? orvelSet(i, o.var, std::to_string(end).c_str(), 1) : ORVEL_OK;
  orvel_set_result(i, code == 13 || code == 10 || code == 9 ? typed : before);
  reset_colour();
  // The colour is reset before the optional CR LF, so the line break is not drawn in the field
  // colours.
  if (o.crlf) console_printf("\r\n");
  return rc;
}

constexpr CommandSpec kKeyboardCommands[] = {
    {"getkey", orvelCommandGetkey}, {"inkey", orvelCommandInkey}, {"input", orvelCommandInput},
    {"pause", orvelCommandPause},   {"waitkey", orvelCommandWaitkey},
};

void register_keyboard_commands(Interp* i) {
  orvel_register_table(i, kKeyboardCommands, std::size(kKeyboardCommands));
}
