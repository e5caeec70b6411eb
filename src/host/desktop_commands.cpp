// Sound and the clipboard: beep, play_wav, stop_wav and clipboard.
#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

#include "core/interp.hpp"
#include "host/console.hpp"
#include "lang/number.hpp"
#include "platform/platform.hpp"

// ---- Sound ----

constexpr int32_t kBeepFrequency = 700;
constexpr int32_t kBeepDuration = 200;

// beep ?frequency? ?duration?
static ReturnCode orvelCommandBeep(Interp* i, int argc, char** argv, void*) {
  int32_t frequency = kBeepFrequency, duration = kBeepDuration;
  if (argc > 1 && std::strcmp(argv[1], "-") != 0) frequency = read_int32_decimal(argv[1]);
  if (argc > 2 && std::strcmp(argv[2], "-") != 0) duration = read_int32_decimal(argv[2]);
  // A terminal has one bell sound; the beep lasts as long as asked, as the
  // platform's beep does.
  (void)frequency;
  plat::terminal_bell();
  if (duration > 0) plat::sleep_ms(static_cast<uint32_t>(duration));
  orvel_set_result(i, "");
  return ORVEL_OK;
}

// The bytes of a Base64 text (RFC 4648 alphabet, "=" padding; line breaks and
// spaces between the groups are skipped); nullopt when it is not Base64.
static std::optional<std::string> strict_base64_bytes(std::string_view text) {
  std::string out;
  uint32_t bits = 0;
  int have = 0, pads = 0;
  for (char ch : text) {
    if (ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n') continue;
    int v;
    if (ch >= 'A' && ch <= 'Z') v = ch - 'A';
    else if (ch >= 'a' && ch <= 'z') v = ch - 'a' + 26;
    else if (ch >= '0' && ch <= '9') v = ch - '0' + 52;
    else if (ch == '+') v = 62;
    else if (ch == '/') v = 63;
    else if (ch == '=') {
      pads++;
      have++;
      if (have == 4) have = 0;
      continue;
    } else return std::nullopt;
    if (pads) return std::nullopt;  // nothing may follow the padding
    bits = (bits << 6) | static_cast<uint32_t>(v);
    if (++have == 4) {
      out += static_cast<char>((bits >> 16) & 0xFF);
      out += static_cast<char>((bits >> 8) & 0xFF);
      out += static_cast<char>(bits & 0xFF);
      bits = 0;
      have = 0;
    }
  }
  if (have != 0 || pads > 2) return std::nullopt;
  // The last group held 4 - pads characters: 2 give one byte, 3 give two.
  if (pads) {
    const int chars = 4 - pads;
    if (chars < 2) return std::nullopt;
    const uint32_t group = bits << (6 * pads);
    out += static_cast<char>((group >> 16) & 0xFF);
    if (chars == 3) out += static_cast<char>((group >> 8) & 0xFF);
  }
  return out;
}

// play_wav file ?-loop? | play_wav -var name ?-loop?
static ReturnCode orvelCommandPlayWav(Interp* i, int argc, char** argv, void*) {
  bool loop = false;
  const char* var_name = nullptr;
  for (int k = 1; k < argc; k++) {
    if (orvel_iequals(argv[k], "-loop")) loop = true;
    else if (orvel_iequals(argv[k], "-var") && k + 1 < argc && !var_name) var_name = argv[++k];
  }
  bool started;
  if (var_name) {
    Var* v = orvelGetVar(i, var_name, -1);
    std::string text;
    if (!v || !orvel_var_text(i, v, text)) {
      orvelReport(i, "%s: Invalid variable '%s'\n", argv[0], var_name);
      return ORVEL_ERROR;
    }
    const std::optional<std::string> image = strict_base64_bytes(text);
    if (!image) {
      orvelReport(i, "%s: Invalid variable contents '%s'\n", argv[0], var_name);
      return ORVEL_ERROR;
    }
    started = plat::sound_play_image(*image, loop);
  } else if (argv[1][0] == '\0') {
    plat::sound_stop();
    started = true;
  } else {
    started = plat::sound_play_file(argv[1], loop);
  }
  orvel_set_result(i, started ? "1" : "0");
  return ORVEL_OK;
}

// stop_wav
static ReturnCode orvelCommandStopWav(Interp* i, int, char**, void*) {
  plat::sound_stop();
  orvel_set_result(i, "1");
  return ORVEL_OK;
}

// ---- Clipboard ----

// The clipboard's text with `text` after it when appending, else `text`.
static std::string with_present_text(const std::string& text, bool append) {
  std::string present;
  if (append && plat::clipboard_get(present)) return present + text;
  return text;
}

// clipboard gettext ?x? ?-append?
static ReturnCode clipboard_gettext(Interp* i, int argc, char** argv) {
  const std::optional<std::string> screen = read_screen_text();
  if (!screen) {
    orvel_set_result(i, "");
    return ORVEL_OK;
  }
  const bool append = argc > 3 && orvel_iequals(argv[3], "-append");
  orvel_set_result(i, *screen);
  if (!plat::clipboard_set(with_present_text(*screen, append))) {
    orvelReport(i, "%s %s: Failed to set the clipboard\n", argv[0], argv[1]);
    return ORVEL_ERROR;
  }
  return ORVEL_OK;
}

// clipboard get|clear|isempty|printscreen|gettext ?x? ?-append?|WORD text ?-append?
static ReturnCode orvelCommandClipboard(Interp* i, int argc, char** argv, void*) {
  const char* sub = argv[1];
  if (orvel_iequals(sub, "get")) {
    std::string text;
    if (plat::clipboard_get(text)) orvel_set_result(i, text);
    return ORVEL_OK;
  }
  if (orvel_iequals(sub, "clear")) {
    if (!plat::clipboard_is_empty()) plat::clipboard_clear();
    return ORVEL_OK;
  }
  if (orvel_iequals(sub, "isempty")) {
    orvel_set_result(i, plat::clipboard_is_empty() ? "1" : "0");
    return ORVEL_OK;
  }
  // A terminal has no print-screen key and no picture clipboard: nothing happens.
  if (orvel_iequals(sub, "printscreen")) return ORVEL_OK;
  if (orvel_iequals(sub, "gettext")) return clipboard_gettext(i, argc, argv);
  if (argc < 3) return orvelArityError(i, argc, argv);
  const bool append = argc > 3 && orvel_iequals(argv[3], "-append");
  const bool ok = plat::clipboard_set(with_present_text(argv[2], append));
  plat::sleep_ms(10);
  orvel_set_result(i, ok ? "1" : "0");
  return ORVEL_OK;
}

constexpr CommandSpec kDesktopCommands[] = {
    {"beep", orvelCommandBeep},
    {"clipboard", orvelCommandClipboard, 2, 0},
    {"play_wav", orvelCommandPlayWav, 2, 0},
    {"stop_wav", orvelCommandStopWav},
};

void register_desktop_commands(Interp* i) {
  orvel_register_table(i, kDesktopCommands, std::size(kDesktopCommands));
}
