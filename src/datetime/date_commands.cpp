// The date commands: leap years, weekdays, serial dates, date texts and conversions to system time.
#include "datetime/date_commands.hpp"

#include <cinttypes>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/interp.hpp"
#include "datetime/calendar_math.hpp"
#include "datetime/date_template.hpp"
#include "lang/number.hpp"

using datetime::TimeOfDay;

// Prints the value with six decimals and, unlike report_time_out_of_range, leaves the interpreter
// result as it is.
void report_serial_out_of_range(Interp* i, const char* cmd, double value) {
  orvelReport(i, "%s: Value '%s' is outside range for 0001/01/01 to 9999/12/31\n", cmd,
              format_fixed(value, 6).c_str());
}

void report_time_out_of_range(Interp* i, const char* cmd, double value, const TimeOfDay& t) {
  // The %2.2 conversions pad each field to at least two digits, so an hour of 24 from
  // serial_time_of_day prints as "24"; the result is then set to "0.0" after the message.
  orvelReport(i, "%s: Time value in '%s' -> %2.2" PRId32 ":%2.2" PRId32 ":%2.2" PRId32
                 " is out of range\n",
              cmd, format_fixed(value, 6).c_str(), t.hour, t.minute, t.second);
  orvel_set_result(i, "0.0");
}

// The words after the command word, as views.
static std::vector<std::string_view> argument_views(int argc, char** argv) {
  // Skips argv[0], the command word; the views point into argv, so they are valid only while argv
  // is.
  std::vector<std::string_view> args;
  for (int k = 1; k < argc; ++k) args.emplace_back(argv[k]);
  return args;
}

// is_leapyear year
static ReturnCode orvelCommandIsLeapyear(Interp* i, int, char** argv, void*) {
  // Uses the default cutover, so the commands share one leap-year rule with the rest of the date
  // code.
  orvel_set_result(i, datetime::is_leap(read_int32_decimal(argv[1])) ? "1" : "0");
  return ORVEL_OK;
}

// day_of_week day month year
static ReturnCode orvelCommandDayOfWeek(Interp* i, int, char** argv, void*) {
  // Out-of-range day, month or year (1000 <= year < 4100) gives nullopt and the error path below.
  auto weekday = datetime::day_of_week(read_int32_decimal(argv[1]), read_int32_decimal(argv[2]),
                                       read_int32_decimal(argv[3]));
  if (!weekday) {
    orvelReport(i, "%s: Invalid argument\n", argv[0]);
    return ORVEL_ERROR;
  }
  orvel_set_result_int(i, *weekday);
  return ORVEL_OK;
}

// The options of `date`, and the words left over in their order.
struct DateArguments {
  std::vector<std::string_view> positional;
  datetime::FixedDateStyle style;
  std::optional<std::string_view> format;
};

static DateArguments read_date_arguments(int argc, char** argv) {
  // Options match in any case and anywhere among the words. -separator and -format take the next
  // word only when one follows; a trailing -separator or -format stays positional. -ctime, -year,
  // -month, -day and -yday are not consumed here, so they stay in `positional` and are found later
  // with has_word. A repeated option keeps the last value.
  DateArguments a;
  for (int k = 1; k < argc; ++k) {
    std::string_view word = argv[k];
    if (orvel_iequals(word, "-list")) {
      a.style.list = true;
    } else if (orvel_iequals(word, "-notime")) {
      a.style.no_time = true;
    } else if (orvel_iequals(word, "-longmonth")) {
      a.style.long_month = true;
    } else if (orvel_iequals(word, "-separator") && k + 1 < argc) {
      a.style.separator = datetime::separator_from_option(argv[++k]);
    } else if (orvel_iequals(word, "-format") && k + 1 < argc) {
      a.format = argv[++k];
    } else {
      a.positional.push_back(word);
    }
  }
  return a;
}

// Case-insensitive, matching the option test in read_date_arguments.
static bool has_word(const std::vector<std::string_view>& words, std::string_view wanted) {
  for (std::string_view w : words)
    if (orvel_iequals(w, wanted)) return true;
  return false;
}

// `date` of a serial: a fixed format or, with -format, the format language.
static ReturnCode date_of_serial(Interp* i, const char* cmd, double serial,
                                 const DateArguments& a) {
  // The date range is checked before the time, so a serial that fails both reports the date.
  datetime::SerialFields split = datetime::serial_to_fields(serial);
  if (split.error == datetime::SerialError::date_out_of_range) {
    report_serial_out_of_range(i, cmd, serial);
    return ORVEL_ERROR;
  }
  if (split.error == datetime::SerialError::time_out_of_range) {
    report_time_out_of_range(i, cmd, serial, split.fields.time);
    return ORVEL_ERROR;
  }
  if (!a.format) {
    orvel_set_result(i, datetime::format_fixed_date(split.fields, a.style));
    return ORVEL_OK;
  }
  // The serial's own wall-clock date and time, with the zone's daylight flag at that moment.
  datetime::BrokenDownTime t = *datetime::serial_to_broken_down(serial);
  // serial_to_broken_down cannot be nullopt here because serial_to_fields already succeeded for
  // the same serial; it leaves dst false, so the flag is filled from the zone at that wall-clock
  // moment.
  t.dst = datetime::local_daylight_at(split.fields);
  auto text = datetime::format_date(*a.format, t, datetime::local_zone_info());
  // format_date yields nullopt when the format or its expansion passes its length limit; the
  // command then answers an empty text, not an error.
  orvel_set_result(i, text.value_or(""));
  return ORVEL_OK;
}

// `date` of date and time texts: the serial, or with -ctime the system time.
static ReturnCode date_of_texts(Interp* i, const char* cmd, const DateArguments& a) {
  // The caller calls this only with at least one positional word. A second word beginning with "-"
  // (such as "-ctime") is passed on but ignored by split_date_time_texts.
  const auto& p = a.positional;
  std::optional<std::string_view> second;
  if (p.size() > 1) second = p[1];
  datetime::DateTimeTexts texts = datetime::split_date_time_texts(p[0], second);
  datetime::DateTextSerial resolved = datetime::resolve_date_time_texts(texts);
  if (resolved.error == datetime::DateTextError::out_of_range) {
    // For a text that is no date, or when neither text is present, resolved.serial is
    // kNotADateSerial, so the message shows 9999999.000000.
    report_serial_out_of_range(i, cmd, resolved.serial);
    return ORVEL_ERROR;
  }
  if (resolved.error == datetime::DateTextError::invalid_time) {
    std::string time(texts.time.value_or(""));
    orvelReport(i, "%s: %s time value in '%s'\n", cmd, "Invalid", time.c_str());
    return ORVEL_ERROR;
  }
  double serial = resolved.serial;
  // -ctime may appear at any positional place after the date and time texts.
  if (has_word(p, "-ctime")) {
    // Truncates (serial - 25569) * 86400; nullopt when the seconds do not fit 32 bits, reported
    // with the same range message.
    auto seconds = datetime::serial_to_system_time(serial);
    if (!seconds) {
      report_serial_out_of_range(i, cmd, serial);
      return ORVEL_ERROR;
    }
    orvel_set_result_int(i, *seconds);
    return ORVEL_OK;
  }
  // A serial with a fraction, e.g. 45306.5, prints as "45306.5000000000"; a whole serial such as
  // 45306 prints as a bare integer.
  if (serial != static_cast<double>(static_cast<int32_t>(serial))) {
    orvel_set_result(i, format_fixed(serial, 10));
    return ORVEL_OK;
  }
  orvel_set_result_int(i, static_cast<int32_t>(serial));
  return ORVEL_OK;
}

// date ?serial|now|datetext ?timetext?? ?-year|-month|-day|-yday|-ctime? ?-list? ?-notime?
//      ?-longmonth? ?-separator c? ?-format f?
static ReturnCode orvelCommandDate(Interp* i, int argc, char** argv, void*) {
  // The cases are tried in order: no positional word gives today; a number is a serial; "now" is
  // the clock; -year, -month, -day or -yday read the clock and ignore the first word's text;
  // anything else is read as date and time texts.
  DateArguments a = read_date_arguments(argc, argv);
  const auto& p = a.positional;
  if (p.empty()) {
    orvel_set_result(i, datetime::format_today(datetime::local_now(), a.style.separator));
    return ORVEL_OK;
  }
  if (auto serial = datetime::parse_number_text(p[0])) return date_of_serial(i, argv[0], *serial, a);
  if (orvel_iequals(p[0], "now")) {
    if (a.format) {
      auto text = datetime::format_date(*a.format, datetime::local_now(), datetime::local_zone_info());
      orvel_set_result(i, text.value_or(""));
      return ORVEL_OK;
    }
    char buffer[64];
    // Width 15 with ten decimals, e.g. "45306.5000000000".
    std::snprintf(buffer, sizeof buffer, "%15.10f", datetime::serial_now());
    orvel_set_result(i, buffer);
    return ORVEL_OK;
  }
  if (has_word(p, "-year") || has_word(p, "-month") || has_word(p, "-day") ||
      has_word(p, "-yday")) {
    datetime::BrokenDownTime now = datetime::local_now();
    // The default covers -yday and is one-based (1-366); -year wins over -month, which wins over
    // -day.
    int32_t value = now.yearday + 1;
    if (has_word(p, "-year"))
      value = now.year;
    else if (has_word(p, "-month"))
      value = now.month;
    else if (has_word(p, "-day"))
      value = now.day;
    orvel_set_result_int(i, value);
    return ORVEL_OK;
  }
  return date_of_texts(i, argv[0], a);
}

// dateserial ?year ?month ?day ?hour ?minute ?second?????? (or one word holding them)
static ReturnCode orvelCommandDateSerial(Interp* i, int argc, char** argv, void*) {
  // Every word, including ones beginning with "-", goes to dateserial, which treats a "-"-leading
  // field as missing.
  std::vector<std::string_view> args = argument_views(argc, argv);
  datetime::DateSerialResult r = datetime::dateserial(args);
  switch (r.error) {
    case datetime::DateSerialError::none:
      orvel_set_result(i, format_fixed(r.serial, 10));
      return ORVEL_OK;
    case datetime::DateSerialError::invalid_field: {
      std::string field(r.field);
      orvelReport(i, "%s: %s argument '%s'\n", argv[0], "Invalid", field.c_str());
      return ORVEL_ERROR;
    }
    case datetime::DateSerialError::year_zero:
      orvelReport(i, "%s: %s argument '%s'\n", argv[0], "Invalid", "Year 0");
      return ORVEL_ERROR;
  }
  // Reached only for a value outside the enum.
  return ORVEL_ERROR;
}

// date_to_ctime year ?month ?day ?hour ?minute ?second?????
static ReturnCode orvelCommandDateToCtime(Interp* i, int argc, char** argv, void*) {
  std::vector<std::string_view> args = argument_views(argc, argv);
  auto fields = datetime::ctime_fields(args);
  std::optional<uint32_t> seconds;
  // ctime_fields is nullopt only without arguments; date_to_ctime is nullopt when mktime fails or
  // the result is outside 0..2^32-1. Both give the same message and a result of "0".
  if (fields) seconds = datetime::date_to_ctime(*fields);
  if (!seconds) {
    orvelReport(i, "%s: Error in date conversion\n", argv[0]);
    orvel_set_result(i, "0");
    return ORVEL_ERROR;
  }
  char buffer[16];
  // Printed unsigned because a result past 2^31-1 is still valid here.
  std::snprintf(buffer, sizeof buffer, "%" PRIu32, *seconds);
  orvel_set_result(i, buffer);
  return ORVEL_OK;
}

// double_to_ctime serial
static ReturnCode orvelCommandDoubleToCtime(Interp* i, int, char** argv, void*) {
  // Always succeeds; a serial outside kUnixEpochSerial..kLastCtimeSerial answers -1.
  orvel_set_result_int(i, datetime::double_to_ctime(read_double(argv[1])).value_or(-1));
  return ORVEL_OK;
}

// ctime_to_double seconds
static ReturnCode orvelCommandCtimeToDouble(Interp* i, int, char** argv, void*) {
  // The seconds are read as 32-bit and printed with 15 decimals, with no zone correction.
  orvel_set_result(i, format_fixed(datetime::system_time_to_serial(read_int32_decimal(argv[1])), 15));
  return ORVEL_OK;
}

// iso_to_double datetext
static ReturnCode orvelCommandIsoToDouble(Interp* i, int, char** argv, void*) {
  // A day-first text with a bad day becomes kInvalidDaySerial, which serial_in_range rejects, so
  // it gets the same message as a text that is no date.
  auto serial = datetime::parse_date_text(argv[1]);
  if (!serial || !datetime::serial_in_range(*serial)) {
    orvelReport(i, "%s: Invalid date '%s'\n", argv[0], argv[1]);
    return ORVEL_ERROR;
  }
  orvel_set_result(i, format_fixed(*serial, 6));
  return ORVEL_OK;
}

// is_date text ?text?
static ReturnCode orvelCommandIsDate(Interp* i, int argc, char** argv, void*) {
  std::optional<std::string_view> second;
  if (argc > 2) second = argv[2];
  // Without any argument the answer is "0".
  orvel_set_result(i, argc > 1 && datetime::is_date(argv[1], second) ? "1" : "0");
  return ORVEL_OK;
}

// The entries without the two numbers (date, dateserial, is_date) have handlers that cope with any
// word count themselves; the others index argv directly.
constexpr CommandSpec kDateCommands[] = {
    {"ctime_to_double", orvelCommandCtimeToDouble, 2, 2},
    {"date", orvelCommandDate},
    {"date_to_ctime", orvelCommandDateToCtime, 2, 0},
    {"dateserial", orvelCommandDateSerial},
    {"day_of_week", orvelCommandDayOfWeek, 4, 0},
    {"double_to_ctime", orvelCommandDoubleToCtime, 2, 2},
    {"is_date", orvelCommandIsDate},
    {"is_leapyear", orvelCommandIsLeapyear, 2, 0},
    {"iso_to_double", orvelCommandIsoToDouble, 2, 0},
};

void register_date_commands(Interp* i) {
  orvel_register_table(i, kDateCommands, std::size(kDateCommands));
}
