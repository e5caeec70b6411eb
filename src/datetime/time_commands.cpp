// The clock commands: timer, ticks, now, time, clock and is_dst.
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/interp.hpp"
#include "core/output.hpp"
#include "datetime/calendar_math.hpp"
#include "datetime/date_commands.hpp"
#include "lang/number.hpp"
#include "platform/platform.hpp"


// The system time as the program's 32-bit value.
static int32_t system_time_32() {
  // The value goes through uint64_t before the narrowing cast, so only its low 32 bits survive,
  // read as a signed number.
  return static_cast<int32_t>(static_cast<uint64_t>(datetime::system_time_now()));
}

// The millisecond counter as the program's 32-bit unsigned value.
static uint32_t timer_ms() { return static_cast<uint32_t>(plat::tick_ms()); }

// timer
static ReturnCode orvelCommandTimer(Interp* i, int, char**, void*) {
  // Sixteen bytes hold the at most ten digits of a uint32_t plus the terminator; the counter is
  // printed unsigned, so it never shows a minus sign.
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%" PRIu32, timer_ms());
  orvel_set_result(i, buffer);
  return ORVEL_OK;
}

// ticks
static ReturnCode orvelCommandTicks(Interp* i, int, char**, void*) {
  // Widened to int64_t so a counter above INT32_MAX stays non-negative instead of turning
  // negative.
  orvel_set_result_int(i, static_cast<int64_t>(timer_ms()));
  return ORVEL_OK;
}

// now ?-ctime?
static ReturnCode orvelCommandNow(Interp* i, int argc, char** argv, void*) {
  // Only argv[1] is checked, and case matters; any other argument falls through to the serial
  // form.
  if (argc > 1 && std::strcmp(argv[1], "-ctime") == 0) {
    orvel_set_result_int(i, system_time_32());
    return ORVEL_OK;
  }
  // The serial date-time is printed with 15 decimal places.
  orvel_set_result(i, format_fixed(datetime::serial_now(), 15));
  return ORVEL_OK;
}

// `time` script count ?-info|-quiet?: evaluates the script count times and gives the
// microseconds per iteration.
static ReturnCode time_script(Interp* i, const std::vector<const char*>& p) {
  // The words are positional: p[0] is the script, p[1] the count (default 1) and p[2] the mode, so
  // only one of -info and -quiet can take effect and they are matched ignoring case.
  int32_t count = p.size() > 1 ? read_int32_decimal(p[1]) : 1;
  bool info = p.size() > 2 && orvel_iequals(p[2], "-info");
  bool quiet = p.size() > 2 && orvel_iequals(p[2], "-quiet");
  // A zero or negative count evaluates nothing and leaves the result as it was.
  if (count <= 0) return ORVEL_OK;
  std::string script = p[0];
  uint32_t start = timer_ms();
  ReturnCode code = ORVEL_OK;
  // The loop stops at the first code other than ORVEL_OK, so fewer than count runs may happen, yet
  // the average below still divides by count.
  for (int32_t n = 0; n < count && code == ORVEL_OK; ++n) code = orvelEval(i, script.c_str());
  uint32_t end = timer_ms();
  // exit and stop end the whole run, however they were reached; their result stays.
  if (code == ORVEL_EXIT || code == ORVEL_STOP) return code;
  // Subtracting as unsigned before the cast keeps the difference right across a wrap of the
  // counter: start 4294967290 and end 10 give 16.
  auto diff = static_cast<int32_t>(end - start);
  char buffer[160];
  if (info) {
    const char* name = orvel_code_name(code);
    std::snprintf(buffer, sizeof buffer,
                  "Exit code:%i (%s) start:%" PRIu32 " ms end:%" PRIu32 " ms diff:%" PRId32
                  " ms iters:%" PRId32 "\n",
                  static_cast<int>(code), name ? name : "", start, end, diff, count);
    orvel_print(buffer);
  }
  // Example: diff 25 ms over count 4 gives 6.25 ms, times 1000 and floored, 6250 microseconds.
  double per_iteration = static_cast<double>(diff) / count;
  // An error or break code is seen only in the -info line; the command still succeeds with the
  // timing.
  int32_t micros = double_to_int32(std::floor(per_iteration * 1000.0));
  if (!quiet) {
    std::snprintf(buffer, sizeof buffer, "%" PRId32 " microsecond(s) per iteration\n", micros);
    orvel_print(buffer);
  }
  // The microseconds become the result even with -quiet, which only suppresses the printed line.
  orvel_set_result_int(i, micros);
  return ORVEL_OK;
}

// `time` of a serial: its time of day, or with -ctime its system time.
static ReturnCode time_of_serial(Interp* i, const char* cmd, double v, bool ctime) {
  if (ctime) {
    // The negated comparison rejects NaN as well as values below the epoch serial.
    if (!(v >= datetime::kUnixEpochSerial)) {
      orvelReport(i, "time: Invalid C epoch time: %s < 25569\n", format_fixed(v, 6).c_str());
      return ORVEL_ERROR;
    }
    // nullopt means the serial lies outside what the system-time conversion can hold.
    auto seconds = datetime::serial_to_system_time_nudged(v);
    if (!seconds) {
      report_serial_out_of_range(i, cmd, v);
      return ORVEL_ERROR;
    }
    orvel_set_result_int(i, *seconds);
    return ORVEL_OK;
  }
  auto t = datetime::serial_time_of_day(v);
  // A failed conversion and an hour above 23 are both reported; on failure the report gets a
  // zero-filled TimeOfDay.
  if (!t || t->hour > 23) {
    report_time_out_of_range(i, cmd, v, t.value_or(datetime::TimeOfDay{}));
    return ORVEL_ERROR;
  }
  char buffer[32];
  // A precision of 2 on an integer pads with zeros, so hour 7, minute 5 and second 3 print as
  // "07:05:03".
  std::snprintf(buffer, sizeof buffer, "%2.2" PRId32 ":%2.2" PRId32 ":%2.2" PRId32, t->hour,
                t->minute, t->second);
  orvel_set_result(i, buffer);
  return ORVEL_OK;
}

// time ?timetext|serial|script ?count ?-info|-quiet??? ?-ctime? ?-hyphen? ?-separator c?
//      ?-noseconds?
static ReturnCode orvelCommandTime(Interp* i, int argc, char** argv, void*) {
  char separator = ':';
  bool with_seconds = true, ctime = false;
  std::vector<const char*> p;
  // Options may stand anywhere; every other word is collected into p in order, including
  // "-separator" when no word follows it. The separator is the first character of the next word,
  // which for an empty word is the terminator.
  for (int k = 1; k < argc; ++k) {
    if (std::strcmp(argv[k], "-hyphen") == 0)
      separator = '-';
    else if (std::strcmp(argv[k], "-separator") == 0 && k + 1 < argc)
      separator = argv[++k][0];
    else if (std::strcmp(argv[k], "-noseconds") == 0)
      with_seconds = false;
    else if (std::strcmp(argv[k], "-ctime") == 0)
      ctime = true;
    else
      p.push_back(argv[k]);
  }
  // With no positional word the command gives the current local time, or the 32-bit system time
  // with -ctime.
  if (p.empty()) {
    if (ctime)
      orvel_set_result_int(i, system_time_32());
    else
      orvel_set_result(i, datetime::format_clock_time(datetime::local_now(), separator, with_seconds));
    return ORVEL_OK;
  }
  // The order decides the form: time text is tried first, then a number, and anything else is run
  // as a script, so a script that reads as a number is taken as a serial.
  if (datetime::is_time_text(p[0])) {
    auto fraction = datetime::parse_time_text(p[0]);
    if (!fraction) {
      orvelReport(i, "%s: Invalid time value '%s'\n", argv[0], p[0]);
      // The result is set to "0" alongside the error.
      orvel_set_result(i, "0");
      return ORVEL_ERROR;
    }
    orvel_set_result(i, format_fixed(*fraction, 6));
    return ORVEL_OK;
  }
  if (auto v = datetime::parse_number_text(p[0])) return time_of_serial(i, argv[0], *v, ctime);
  return time_script(i, p);
}

static const char kClockUsage[] = "clock: clock clicks|seconds|milliseconds|format seconds\n";
static const char kClockFormatUsage[] =
    "clock: clock format <seconds|now> -format \"%%Y-%%m-%%dT%%H:%%M:%%S\"\n";

// clock format seconds|now ?-format f?
static ReturnCode clock_format(Interp* i, int argc, char** argv) {
  // Only two shapes are accepted: three words, or five with -format (matched ignoring case) as the
  // fourth; any other count gives the usage message.
  bool shape = argc == 3 || (argc == 5 && orvel_iequals(argv[3], "-format"));
  std::optional<int64_t> seconds;
  if (shape && orvel_iequals(argv[2], "now"))
    seconds = datetime::system_time_now();
  else if (shape && datetime::is_number_text(argv[2]))
    seconds = read_int32_decimal(argv[2]);
  // A missing, unparsable-shape or negative seconds value all lead to the usage text.
  if (!seconds || *seconds < 0) {
    orvelReport(i, kClockFormatUsage);
    return ORVEL_ERROR;
  }
  const char* format = argc == 5 ? argv[4] : "%a %b %d %H:%M:%S %Y";
  // A format that produces nothing leaves an empty result yet still succeeds.
  orvel_set_result(i, datetime::clock_format(*seconds, format).value_or(""));
  return ORVEL_OK;
}

// clock scan text...
static ReturnCode clock_scan(Interp* i, int argc, char** argv) {
  if (argc < 3) {
    orvelReport(i, "clock scan: <date-string>\n");
    return ORVEL_ERROR;
  }
  std::string text = argv[2];
  // The remaining words are joined with single spaces, so "clock scan 1 Jan 2020" scans "1 Jan
  // 2020"; the current local year is passed along with the text.
  for (int k = 3; k < argc; ++k) text.append(" ").append(argv[k]);
  datetime::ClockScanResult r = datetime::clock_scan(text, datetime::local_now().year);
  if (r.error != 0) {
    orvelReport(i, "clock scan: Error %" PRId32 " in date %s'\n", r.error, argv[2]);
    return ORVEL_ERROR;
  }
  orvel_set_result_int(i, r.seconds);
  return ORVEL_OK;
}

// clock split seconds daysvar ?hoursvar ?minutesvar ?secondsvar???
static ReturnCode clock_split(Interp* i, int argc, char** argv) {
  // -1 stands in for a missing seconds word so the single test below rejects both a missing and a
  // negative value.
  int32_t seconds = argc > 2 ? read_int32_decimal(argv[2]) : -1;
  if (argc < 4 || seconds < 0) {
    orvelReport(i, "%s %s: Error\n", argv[0], argv[1]);
    return ORVEL_ERROR;
  }
  datetime::SplitSeconds parts = datetime::split_seconds(seconds);
  const std::string values[] = {std::to_string(parts.days), std::to_string(parts.hours),
                                std::to_string(parts.minutes), std::to_string(parts.seconds)};
  // At most four names, argv[3] to argv[6], are used and extra words are ignored; argv[3] gets
  // days, argv[4] hours and so on.
  int last = argc < 7 ? argc : 7;
  // Every name is checked before any is set, so a failing call changes nothing.
  for (int k = 3; k < last; ++k) {
    // A word starting with '-' is skipped but still takes its slot, so "- h" leaves days unset and
    // gives h the hours.
    if (argv[k][0] == '-') continue;
    if (orvelGetVar(i, argv[k], -1)) {
      orvelReport(i, "%s: Variable '%s' already exists\n", "clock split", argv[k]);
      return ORVEL_ERROR;
    }
  }
  int32_t set = 0;
  for (int k = 3; k < last; ++k) {
    if (argv[k][0] == '-') continue;
    ReturnCode code = orvelSet(i, argv[k], values[k - 3].c_str(), 1);
    if (code != ORVEL_OK) return code;
    ++set;
  }
  // The result counts the variables actually set.
  orvel_set_result_int(i, set);
  return ORVEL_OK;
}

// clock clicks|seconds|milliseconds|format|scan|split ?args?
static ReturnCode orvelCommandClock(Interp* i, int argc, char** argv, void*) {
  const char* sub = argv[1];
  // Subcommands are matched ignoring case.
  if (orvel_iequals(sub, "clicks")) {
    // The process clock is truncated to 32 bits signed.
    orvel_set_result_int(i, static_cast<int32_t>(plat::process_clock_ms()));
    return ORVEL_OK;
  }
  if (orvel_iequals(sub, "seconds")) {
    orvel_set_result_int(i, system_time_32());
    return ORVEL_OK;
  }
  if (orvel_iequals(sub, "milliseconds")) {
    char buffer[32];
    // Printed as unsigned 64-bit text, so the full wall-clock milliseconds survive without
    // narrowing.
    std::snprintf(buffer, sizeof buffer, "%" PRIu64, static_cast<uint64_t>(plat::wall_time_ms()));
    orvel_set_result(i, buffer);
    return ORVEL_OK;
  }
  if (orvel_iequals(sub, "format")) return clock_format(i, argc, argv);
  if (orvel_iequals(sub, "scan")) return clock_scan(i, argc, argv);
  if (orvel_iequals(sub, "split")) return clock_split(i, argc, argv);
  orvelReport(i, kClockUsage);
  return ORVEL_ERROR;
}

// is_dst ?-bias|-offset|-standardname|-daylightname?
static ReturnCode orvelCommandIsDst(Interp* i, int argc, char** argv, void*) {
  // The zone is read afresh on each call.
  datetime::ZoneInfo zone = datetime::local_zone_info();
  if (argc == 1) {
    orvel_set_result(i, zone.daylight_now ? "1" : "0");
    return ORVEL_OK;
  }
  std::string_view option = argv[1];
  if (option == "-bias") {
    // Seconds west become minutes east by negation and truncating division: 3600 west gives -60.
    orvel_set_result_int(i, -zone.seconds_west / 60);
  } else if (option == "-offset") {
    orvel_set_result_int(i, zone.daylight_minutes);
  } else if (option == "-standardname") {
    orvel_set_result(i, zone.name);
  } else if (option == "-daylightname") {
    orvel_set_result(i, zone.daylight_name);
  } else {
    // Any other option word goes to the arity error.
    return orvelArityError(i, argc, argv);
  }
  return ORVEL_OK;
}

constexpr CommandSpec kTimeCommands[] = {
    {"clock", orvelCommandClock, 2, 0},
    {"is_dst", orvelCommandIsDst, 0, 2},
    {"now", orvelCommandNow},
    {"ticks", orvelCommandTicks},
    {"time", orvelCommandTime},
    {"timer", orvelCommandTimer},
};

// Registers the table entries in one call.
void register_time_commands(Interp* i) {
  orvel_register_table(i, kTimeCommands, std::size(kTimeCommands));
}
