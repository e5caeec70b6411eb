// Processes and environment: exec, @, shell, spawn and elevate; the process and user
// queries pid, tid, username, getsid, is_admin, is_elevated and mem_used; getenv and
// setenv; the platform error code (get_win_error, win_error); doevents.
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/interp.hpp"
#include "core/output.hpp"
#include "core/settings.hpp"
#include "host/file_support.hpp"
#include "lang/number.hpp"
#include "lang/path_escape.hpp"
#include "platform/platform.hpp"

// ---- The operations ----

// Words argv[from..argc-1] joined by single spaces, with backslash escapes resolved
// while the escape setting is on.
static std::string command_line(int argc, char** argv, int from) {
  std::string line;
  for (int k = from; k < argc; k++) {
    if (k > from) line += ' ';
    line += argv[k];
  }
  if (orvel_settings.escape) orvel_unescape_inplace(line);
  return line;
}

// Runs a command line through the command interpreter with the standard handles
// inherited and waits for it: its exit code, or -1 when it could not start.
static int run_command_line(const std::string& line) {
  const long pid = plat::process_start({plat::command_interpreter(), "-c", line});
  if (pid < 0) return -1;
  return plat::process_wait(pid);
}

static void append_piece(void* ctx, const char* data, size_t n) { static_cast<std::string*>(ctx)->append(data, n); }

static void append_and_echo(void* ctx, const char* data, size_t n) {
  static_cast<std::string*>(ctx)->append(data, n);
  plat::write_stdout(data, n);
  plat::flush_stdout();
}

// The text an error code stands for, without trailing line ends and full stops.
static std::string error_text(int code) {
  if (code == 0) code = plat::last_error();
  std::string text = plat::error_text(code);
  if (text.rfind("Unknown error", 0) == 0) text.clear();
  while (!text.empty() && (text.back() == '\r' || text.back() == '\n' || text.back() == '.')) text.pop_back();
  if (text.empty() && code == 12003) text = "Internet extended error";
  return text;
}

// ---- The commands ----

// exec word ?word...?
static ReturnCode orvelCommandExec(Interp* i, int argc, char** argv, void*) {
  const int code = run_command_line(command_line(argc, argv, 1));
  if (code < 0) {
    orvel_result_clear(i);
    return ORVEL_ERROR;
  }
  orvel_set_result_int(i, code);
  return ORVEL_OK;
}

// @ word ?word...?  (exec; the shell has no echo for the "@" prefix to suppress)
static ReturnCode orvelCommandAt(Interp* i, int argc, char** argv, void* p) { return orvelCommandExec(i, argc, argv, p); }

// shell ?word...?
static ReturnCode orvelCommandShell(Interp* i, int argc, char** argv, void*) {
  const std::string interpreter = plat::command_interpreter();
  std::vector<std::string> args{interpreter};
  if (argc > 1) {
    // The command runs first; the shell then stays for the user.
    args.push_back("-c");
    args.push_back(command_line(argc, argv, 1) + "\nexec \"$0\"");
    args.push_back(interpreter);
  } else {
    orvel_print("Type EXIT to exit the shell and return to Orvel\n\n");
  }
  const long pid = plat::process_start(args);
  if (pid < 0) {
    orvel_result_clear(i);
    return ORVEL_ERROR;
  }
  plat::process_wait(pid);
  orvel_set_result(i, "0");
  return ORVEL_OK;
}

// spawn variable ?-echo? ?-nowait? word ?word...?
static ReturnCode orvelCommandSpawn(Interp* i, int argc, char** argv, void*) {
  bool echo = false, nowait = false;
  int first = 2;
  for (int k = 2; k <= 3 && k < argc - 1; k++) {
    if (orvel_iequals(argv[k], "-echo")) {
      echo = true;
    } else if (orvel_iequals(argv[k], "-nowait")) {
      nowait = true;
    } else {
      break;
    }
    first = k + 1;
  }
  // The words go to the program as its argument vector, never through a shell.
  std::vector<std::string> words;
  for (int k = first; k < argc; k++) {
    std::string w = argv[k];
    if (orvel_settings.escape) orvel_unescape_inplace(w);
    words.push_back(std::move(w));
  }
  // A child nobody waits for writes into nothing rather than into a closed pipe.
  int fd = -1;
  const long pid = plat::process_start(words, nowait ? nullptr : &fd, nowait);
  if (pid < 0) {
    std::string shown;
    for (const std::string& w : words) {
      if (!shown.empty()) shown += ' ';
      shown += w.find(' ') == std::string::npos ? w : '"' + w + '"';
    }
    orvelReport(i, "%s: Error creating child process for:\n'%s'\nCommand:'%s'\n", argv[0], words[0].c_str(),
                shown.c_str());
    orvelReport(i, "%s: Try prefixing the command with: /bin/sh -c or $::env(COMSPEC) -c\n", argv[0]);
    return ORVEL_ERROR;
  }
  std::string out;
  if (nowait) {
    plat::process_forget(pid);
  } else {
    plat::read_all(fd, echo ? append_and_echo : append_piece, &out);
    plat::process_wait(pid);
  }
  std::string doubled;
  doubled.reserve(out.size());
  for (char c : out) {
    doubled += c;
    if (c == '\\') doubled += '\\';
  }
  if (argv[1][0] == '-') {
    orvel_set_result(i, doubled);
    return ORVEL_OK;
  }
  if (!store_variable(i, argv[1], doubled)) return ORVEL_ERROR;
  orvel_set_result_int(i, static_cast<int64_t>(doubled.size()));
  return ORVEL_OK;
}

// elevate ?argument...?  (no way to ask for more rights here: "1" only when the
// process already has them)
static ReturnCode orvelCommandElevate(Interp* i, int, char**, void*) {
  if (plat::user_is_superuser()) {
    orvel_set_result(i, "1");
    return ORVEL_OK;
  }
  plat::console_set_attr(7);
  orvel_set_result(i, "0");
  return ORVEL_OK;
}

// is_elevated, is_admin
static ReturnCode orvelCommandIsElevated(Interp* i, int, char**, void*) {
  orvel_set_result(i, plat::user_is_superuser() ? "1" : "0");
  return ORVEL_OK;
}

// pid
static ReturnCode orvelCommandPid(Interp* i, int, char**, void*) {
  orvel_set_result_int(i, static_cast<uint32_t>(plat::process_id()));
  return ORVEL_OK;
}

// tid
static ReturnCode orvelCommandTid(Interp* i, int, char**, void*) {
  orvel_set_result_int(i, static_cast<uint32_t>(plat::thread_id()));
  return ORVEL_OK;
}

// username
static ReturnCode orvelCommandUserName(Interp* i, int, char**, void*) {
  const std::string name = plat::user_login_name();
  orvel_set_result(i, name);
  return name.empty() ? ORVEL_ERROR : ORVEL_OK;
}

// getsid account
static ReturnCode orvelCommandGetSid(Interp* i, int, char** argv, void*) {
  const std::string sid = plat::account_sid(argv[1]);
  if (sid.empty()) {
    orvelReport(i, "%s: Failed\n", argv[0]);
    orvel_result_clear(i);
    return ORVEL_ERROR;
  }
  orvel_set_result(i, sid);
  return ORVEL_OK;
}

// mem_used ?pid? ?-ws?
static ReturnCode orvelCommandMemUsed(Interp* i, int argc, char** argv, void*) {
  if (orvel_has_word(argc, argv, 1, "-ws")) {
    const int64_t bytes = plat::process_private_bytes();
    if (bytes < 0) {
      orvel_set_result_int(i, static_cast<int32_t>(bytes));
    } else {
      orvel_set_result_int(i, static_cast<uint32_t>(bytes));
    }
    return ORVEL_OK;
  }
  long pid = plat::process_id();
  if (argc > 1 && std::strcmp(argv[1], "-ws") != 0) {
    const int32_t given = read_int32_decimal(argv[1]);
    pid = given < 0 ? 0 : given;
  }
  orvel_set_result_int(i, static_cast<int32_t>(plat::process_resident_bytes(pid)));
  return ORVEL_OK;
}

// getenv name
static ReturnCode orvelCommandGetEnv(Interp* i, int, char** argv, void*) {
  const char* value = plat::env_get(argv[1]);
  orvel_set_result(i, value ? double_backslashes(value) : std::string());
  return ORVEL_OK;
}

// setenv name ?value?  (without a value the variable is removed)
static ReturnCode orvelCommandSetEnv(Interp* i, int argc, char** argv, void*) {
  const char* value = argc > 2 && argv[2][0] ? argv[2] : nullptr;
  const bool ok = argv[1][0] && !std::strchr(argv[1], '=') && plat::env_set(argv[1], value);
  orvel_set_result(i, ok ? "1" : "0");
  return ORVEL_OK;
}

// get_win_error
static ReturnCode orvelCommandGetWinError(Interp* i, int, char**, void*) {
  orvel_set_result_int(i, static_cast<uint32_t>(plat::last_error()));
  return ORVEL_OK;
}

// win_error code|clear
static ReturnCode orvelCommandWinError(Interp* i, int, char** argv, void*) {
  if (std::strcmp(argv[1], "clear") == 0) {
    plat::set_last_error(0);
    orvel_result_clear(i);
    return ORVEL_OK;
  }
  orvel_set_result(i, error_text(read_int32_decimal(argv[1])));
  return ORVEL_OK;
}

// doevents ?count? ?-sleep?  (no window messages here: only the pauses remain)
static ReturnCode orvelCommandDoEvents(Interp* i, int argc, char** argv, void*) {
  int32_t count = argc > 1 ? read_int32_decimal(argv[1]) : 1;
  if (count < 0) count = 0;
  const bool pause = argc > 2 && std::strcmp(argv[2], "-sleep") == 0;
  if (pause)
    for (int32_t k = 0; k < count; k++) plat::sleep_ms(10);
  orvel_result_clear(i);
  return ORVEL_OK;
}

constexpr CommandSpec kProcessCommands[] = {
    {"@", orvelCommandAt, 1, 0},
    {"doevents", orvelCommandDoEvents},
    {"elevate", orvelCommandElevate},
    {"exec", orvelCommandExec, 1, 0},
    {"get_win_error", orvelCommandGetWinError},
    {"getenv", orvelCommandGetEnv, 2, 0},
    {"getsid", orvelCommandGetSid, 2, 0},
    {"is_admin", orvelCommandIsElevated, 1, 1},
    {"is_elevated", orvelCommandIsElevated, 1, 1},
    {"mem_used", orvelCommandMemUsed},
    {"pid", orvelCommandPid},
    {"setenv", orvelCommandSetEnv, 2, 0},
    {"shell", orvelCommandShell},
    {"spawn", orvelCommandSpawn, 3, 0},
    {"tid", orvelCommandTid},
    {"username", orvelCommandUserName},
    {"win_error", orvelCommandWinError, 2, 0},
};

void register_process_commands(Interp* i) { orvel_register_table(i, kProcessCommands, std::size(kProcessCommands)); }
