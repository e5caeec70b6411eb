// The plain text writers puts and echo.
#include <cstdio>
#include <cstring>
#include <string>

#include "core/interp.hpp"
#include "core/output.hpp"
#include "core/settings.hpp"
#include "lang/number.hpp"
#include "platform/platform.hpp"

// Hook for numeric channel handles; it gets the newline flag and returns success. While it is
// null, every handle fails with an invalid-handle error.
ChannelWriter orvel_channel_writer = nullptr;

enum class Target { Stdout, Stderr, Stdin, Handle };

// puts ?-nonewline? ?channel? text ?-nonewline?
static ReturnCode orvelCommandPuts(Interp* i, int argc, char** argv, void*) {
  // n counts the words still in play once a trailing -nonewline has been dropped.
  int n = argc;
  if (n < 2) return ORVEL_OK;
  bool newline = true;
  int chan_pos = 1, text_pos = 1;
  const char* last = argv[n - 1];
  bool skip_first = false;
  // A trailing word that starts with '-' but is not -nonewline sets skip_first, which turns off
  // the leading -nonewline check below.
  if (last[0] == '-') {
    if (orvel_iequals(last, "-nonewline")) {
      newline = false;
      n--;
    } else {
      skip_first = true;
    }
  }
  // For "puts -nonewline stderr hi" (argc 4): chan_pos 2, text_pos 3, n 3, so the channel branch
  // reads stderr and hi. For "puts -nonewline hi" (argc 3): text_pos 2 and n drops to 2, so hi is
  // read as plain text.
  if (!skip_first && argv[n - 1][0] != '-' && argc > 1 && argv[1][0] == '-' &&
      orvel_iequals(argv[1], "-nonewline") && last[0] != '-') {
    newline = false;
    chan_pos = 2;
    text_pos = n > 3 ? 3 : 2;
    n--;
  }
  // The count in the message is n-1, the arguments left after the -nonewline handling.
  if (n > 4) {
    orvelReport(i, "%s: Too many arguments (%d)\n", argv[0], n - 1);
    return ORVEL_ERROR;
  }
  Target target = Target::Stdout;
  int32_t handle = 0;
  const char* text;
  // With n at 4, only the channel and the word after it are read; any later word is not used.
  if (n == 3 || n == 4) {
    const char* ch = argv[chan_pos];
    text = argv[chan_pos + 1];
    // A channel starting with 's' that is neither stderr nor stdin, stdout itself included, goes
    // to standard output.
    if (ch[0] == 's') {
      if (orvel_iequals(ch, "stderr"))
        target = Target::Stderr;
      else if (orvel_iequals(ch, "stdin"))
        target = Target::Stdin;
      else
        target = Target::Stdout;
    } else {
      target = Target::Handle;
      handle = read_int32_decimal(ch);
      // Handles below 1 are rejected before any write is tried.
      if (handle < 1) {
        orvelReport(i, "%s: Invalid stream handle '%d'\n", argv[0], handle);
        return ORVEL_ERROR;
      }
    }
  } else {
    text = argv[text_pos];
  }
  std::string t(text);
  // One pair of enclosing braces is stripped, so "{a b}" prints as "a b" and "{}" as an empty
  // line.
  if (t.size() >= 2 && t.front() == '{' && t.back() == '}') t = t.substr(1, t.size() - 2);
  if (orvel_settings.escape) orvel_unescape_inplace(t);
  switch (target) {
    case Target::Stdout:
      if (newline) t += '\n';
      orvel_print(t);
      break;
    case Target::Stderr:
      if (newline) t += '\n';
      // Standard error bypasses orvel_print and goes straight to the platform writer.
      plat::write_stderr(t.data(), t.size());
      break;
    case Target::Stdin:
      // Stdin cannot be written, so it is reported as handle 0.
      orvelReport(i, "%s: Invalid stream handle '%d'\n", argv[0], 0);
      return ORVEL_ERROR;
    case Target::Handle:
      // The newline is not appended here; the writer gets the flag and decides for itself.
      if (!orvel_channel_writer || !orvel_channel_writer(i, handle, t, newline)) {
        orvelReport(i, "%s: Invalid stream handle '%d'\n", argv[0], handle);
        return ORVEL_ERROR;
      }
      break;
  }
  orvel_set_result(i, "");
  return ORVEL_OK;
}

// echo text ?-var? ?-hex?
static ReturnCode orvelCommandEcho(Interp* i, int argc, char** argv, void*) {
  if (argc < 2) return ORVEL_OK;
  bool use_var = false, hex = false;
  // Flags are read from argv[2] on and must match exactly, case included.
  for (int k = 2; k < argc; k++) {
    if (std::strcmp(argv[k], "-var") == 0) use_var = true;
    if (std::strcmp(argv[k], "-hex") == 0) hex = true;
  }
  std::string text;
  if (use_var) {
    Var* v = orvelGetVar(i, argv[1], -1);
    if (!v) {
      orvelReport(i, "%s: Syntax is puts ?stream? string ?-nonewline?\n", argv[0]);
      return ORVEL_ERROR;
    }
    text = v->value();
  } else {
    text = argv[1];
  }
  // Each byte becomes two lowercase hex digits with no separators, so "Hi" prints 4869. Unlike
  // plain echo, the result is left empty.
  if (hex) {
    std::string out;
    char b[4];
    for (unsigned char c : text) {
      std::snprintf(b, sizeof b, "%2.2x", c);
      out += b;
    }
    out += '\n';
    orvel_print(out);
    orvel_set_result(i, "");
    return ORVEL_OK;
  }
  // Only the printed line gets the newline; the result holds the text without it.
  std::string line = text + "\n";
  orvel_print(line);
  orvel_set_result(i, text);
  return ORVEL_OK;
}

constexpr CommandSpec kOutputCommands[] = {
    {"echo", orvelCommandEcho},
    {"puts", orvelCommandPuts},
};

void register_output_commands(Interp* i) {
  orvel_register_table(i, kOutputCommands, std::size(kOutputCommands));
}
