// Calendar arithmetic: serial dates, day numbers, weekdays, date and time texts, and the local clock.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace datetime {

// A serial date counts days since 1899-12-30; its fraction is the time of day.
// A day number is serial + kDayNumberOffset (366 for 0001-01-01).
inline constexpr int32_t kDayNumberOffset = 693959;
inline constexpr int32_t kSerialMin = -693593;    // 0001-01-01
inline constexpr int32_t kSerialMax = 2958465;    // 9999-12-31
inline constexpr int32_t kDayNumberMin = kSerialMin + kDayNumberOffset;
inline constexpr int32_t kDayNumberMax = kSerialMax + kDayNumberOffset;
inline constexpr int32_t kUnixEpochSerial = 25569;  // 1970-01-01
inline constexpr int32_t kLastCtimeSerial = 49710;  // 2036-02-07, the end of double_to_ctime's range
inline constexpr int32_t kYearMin = 1;
inline constexpr int32_t kYearMax = 9999;
inline constexpr int32_t kGregorianCutover = 1582;
// The value the commands report for a text that is not a date.
inline constexpr double kNotADateSerial = 9999999.0;
// What a day-first date text with a day outside 1-31 (or a year below 1) turns into: a serial
// below kSerialMin, so every range check rejects it.
inline constexpr double kInvalidDaySerial = -693959.0;

struct CivilDate {
  int32_t year = 0;
  int32_t month = 0;  // 1-12
  int32_t day = 0;    // 1-31
  bool operator==(const CivilDate&) const = default;
};

struct TimeOfDay {
  int32_t hour = 0;
  int32_t minute = 0;
  int32_t second = 0;
  bool operator==(const TimeOfDay&) const = default;
};

struct DateTimeFields {
  CivilDate date;
  TimeOfDay time;
};

// A date and time split into fields, with the weekday and day of the year; the form the
// date-format languages work on.
struct BrokenDownTime {
  int32_t year = 1970;
  int32_t month = 1;    // 1-12
  int32_t day = 1;      // 1-31
  int32_t hour = 0;
  int32_t minute = 0;
  int32_t second = 0;
  int32_t weekday = 4;  // 0 Sunday .. 6 Saturday
  int32_t yearday = 0;  // 0-365
  bool dst = false;     // daylight time in effect at that moment
};

// What the local zone looks like; filled by local_zone_info(), or by hand in tests.
struct ZoneInfo {
  std::string name;           // the C library's zone name for standard time ("" when unknown)
  std::string daylight_name;  // its name for daylight time
  int32_t seconds_west = 0;   // the C library's zone offset: universal time minus local standard time
  int32_t daylight_minutes = 0;  // how far daylight time runs ahead of standard time (negated daylight bias)
  bool daylight_now = false;     // daylight time is in effect now
};

// --- Names -----------------------------------------------------------------------------------

// "Sunday".."Saturday"; "Error" outside 0-6.
std::string_view day_name(int32_t weekday);
// "Sun".."Sat"; "" outside 0-6.
std::string_view short_day_name(int32_t weekday);
// "January".."December"; "Error" outside 1-12.
std::string_view month_name(int32_t month);
// "Jan".."Dec"; "ERR" outside 1-12.
std::string_view short_month_name(int32_t month);
// 1-12 when the first three characters name a month (any case, at least three characters), else 0.
int32_t month_from_name(std::string_view text);
// "st", "nd", "rd" or "th" for a count (11-13 take "th"); "" below 1.
std::string_view ordinal_suffix(int32_t n);
// The suffix of a day of the month: "st", "nd", "rd" for last digits 1-3 outside 10-20, else "th".
std::string_view day_suffix(int32_t day);

// --- Calendar primitives ---------------------------------------------------------------------

// Leap-year rule: Gregorian from the cutover year, no leap centuries before it, and the
// irregular early leap years up to year 7. The commands pass kGregorianCutover.
bool is_leap(int32_t year, int32_t cutover = kGregorianCutover);
// Length of a month of a year (29 for February of a leap year); 0 for a month outside 1-12.
int32_t days_in_month(int32_t year, int32_t month);

// Day number of a date with year 1-9999, month 1-12 and day 1-31; the day is not checked
// against the month, so February 31 is the day number of March 2 or 3. nullopt otherwise.
std::optional<int32_t> day_number_from_date(int32_t year, int32_t month, int32_t day);
// Same from a packed date (year * 10000 + month * 100 + day).
std::optional<int32_t> packed_to_day_number(int32_t packed);
// The date of a day number in kDayNumberMin..kDayNumberMax: the exact inverse of
// day_number_from_date. nullopt outside the range and for the four day numbers that no date
// reaches (the days after 0004-12-31, 0400-12-31, 0800-12-31, 1200-12-31).
std::optional<CivilDate> day_number_to_date(int32_t day_number);
// Same, packed as year * 10000 + month * 100 + day.
std::optional<int32_t> day_number_to_packed(int32_t day_number);

// Weekday 0 (Sunday) .. 6 of a day, month and year as the day_of_week command takes them: day
// 1-31, month 1-12, 1000 <= year < 4100, else nullopt. The day is not checked against the month.
std::optional<int32_t> day_of_week(int32_t day, int32_t month, int32_t year);

// --- Serials -------------------------------------------------------------------------------

// True when the whole-day part (truncated) lies in kSerialMin..kSerialMax and names a date.
bool serial_in_range(double serial);
// Serial of a date (day number - kDayNumberOffset); nullopt where day_number_from_date fails.
std::optional<int32_t> date_to_serial(int32_t year, int32_t month, int32_t day);
// Date of the whole-day part of a serial; nullopt when !serial_in_range.
std::optional<CivilDate> serial_to_date(double serial);
// Weekday 0 (Sunday) .. 6 of a whole-day serial.
int32_t serial_weekday(int32_t day_serial);
// Adds a time-of-day fraction to a day serial: added at or after serial 0, subtracted before it.
double combine_date_and_time(double day_serial, double fraction);

// Time of day of a serial's fraction f: s = truncate(f * 86400.1), then |s / 3600|,
// |(s / 60) mod 60|, |s mod 60|. hour reaches 24 for a fraction within ~0.1 s of a whole day,
// which the callers report as out of range. nullopt for NaN or infinity.
std::optional<TimeOfDay> serial_time_of_day(double serial);

enum class SerialError { none, date_out_of_range, time_out_of_range };
// A serial split into date and time, as `date` and `time` show it. On time_out_of_range the
// fields still hold the offending hours, minutes and seconds for the message.
struct SerialFields {
  SerialError error = SerialError::none;
  DateTimeFields fields;
};
SerialFields serial_to_fields(double serial);
// A serial as a broken-down time (weekday and day of year filled in, dst false); nullopt unless
// serial_to_fields succeeds.
std::optional<BrokenDownTime> serial_to_broken_down(double serial);
// Serial of the date and time of a broken-down time; nullopt when its date is out of range.
std::optional<double> broken_down_to_serial(const BrokenDownTime& t);

// System time (seconds since 1970-01-01 00:00, 32 bits) of a serial: truncate((serial - 25569) *
// 86400). nullopt when the result does not fit 32 bits. (`date -ctime`)
std::optional<int32_t> serial_to_system_time(double serial);
// As above with a nudge of 2e-9 days, so a value a hair short of a whole second keeps it; for
// serials from kUnixEpochSerial on only, nullopt below it or when the result does not fit.
// (`time -ctime`)
std::optional<int32_t> serial_to_system_time_nudged(double serial);
// Serial of a system time: seconds / 86400 + 25569, no zone correction. (`ctime_to_double`)
double system_time_to_serial(int64_t seconds);

// Whole days, hours, minutes and seconds of a non-negative count of seconds. (`clock split`)
struct SplitSeconds {
  int64_t days = 0;
  int32_t hours = 0;
  int32_t minutes = 0;
  int32_t seconds = 0;
};
SplitSeconds split_seconds(int64_t seconds);

// --- Number and text readers --------------------------------------------------------------

// Integer or plain decimal: optional leading blanks, a sign only first and only before a digit
// or point, at most one point, at least one digit, nothing else.
bool is_number_text(std::string_view text);
// The value of a text that passes is_number_text; nullopt otherwise.
std::optional<double> parse_number_text(std::string_view text);

// At most 9 characters, digits and ":" only, not starting with ":", one or two ":".
bool is_time_text(std::string_view text);
// Fraction of the day of H:M or H:M:S with hours 0-23, minutes and seconds 0-59; nullopt for
// anything else, including an empty field ("12:" or "1::5").
std::optional<double> parse_time_text(std::string_view text);

// Serial of a date text: YYYY-MM-DD, YYYY/MM/DD, YYYY-Mon-DD, DD-MM-YYYY, DD-Mon-YYYY (either
// separator, months by number or name) or YYYYMMDD. nullopt when the text is no date. A
// day-first text with a day outside 1-31, or a year below 1, gives kInvalidDaySerial.
std::optional<double> parse_date_text(std::string_view text);

// The date and time texts found in the arguments of `date` and `is_date`: the first argument
// split at its first space (or tab), the part before it being the time when it holds ":" and
// the date otherwise; a second argument not beginning with "-" fills a missing time (when it
// holds ":") or date (when it holds "-" or "/"). Empty parts count as missing.
struct DateTimeTexts {
  std::optional<std::string_view> date;
  std::optional<std::string_view> time;
};
DateTimeTexts split_date_time_texts(std::string_view first,
                                    std::optional<std::string_view> second = std::nullopt);

enum class DateTextError { none, out_of_range, invalid_time };
// The serial of a date and/or time text pair. On out_of_range, `serial` is the value to report
// (kNotADateSerial for a text that is no date, and also when neither text is present); on
// invalid_time the time text is the one to report.
struct DateTextSerial {
  DateTextError error = DateTextError::none;
  double serial = 0.0;
};
DateTextSerial resolve_date_time_texts(const DateTimeTexts& texts);

// The is_date test: a number is a date when it lies in -693,959..2,958,465; other texts are
// found and range-checked as `date` finds and checks them.
bool is_date(std::string_view first, std::optional<std::string_view> second = std::nullopt);

// --- Command computations --------------------------------------------------------------------

enum class DateSerialError { none, invalid_field, year_zero };
// Serial of `dateserial` year month day hour minute second, given as separate arguments or as
// one argument holding them separated by spaces. A missing, empty or
// "-"-leading field keeps its default (year 1, month 1, day 1, 00:00:00). invalid_field names the
// field text (a view into the arguments) of a month outside 1-12, day outside 1-31, hour outside
// 0-23, minute or second outside 0-59, a year outside 1-9999 or a number too large for 32 bits.
struct DateSerialResult {
  DateSerialError error = DateSerialError::none;
  std::string_view field;
  double serial = 0.0;
};
DateSerialResult dateserial(std::span<const std::string_view> args);

// How the fixed formats of `date` look. separator '\0' means none.
struct FixedDateStyle {
  bool list = false;
  bool long_month = false;
  bool no_time = false;
  char separator = '/';
};
// The separator of `-separator c`: its first character; '\0' for "", "{}" or a text beginning
// with "0".
char separator_from_option(std::string_view option);
// A date and time in one of the fixed formats ("2024/01/15 00:00:00", "2024-Jan-15", ...).
std::string format_fixed_date(const DateTimeFields& fields, const FixedDateStyle& style);
// Year, month and day joined by the separator ('\0': run together), as `date` shows today.
std::string format_today(const BrokenDownTime& t, char separator);
// HH:MM:SS (or HH:MM) with a separator, as `time` shows the clock.
std::string format_clock_time(const BrokenDownTime& t, char separator, bool with_seconds);

// The `clock scan` reader: a date (month/day[/year], "day Mon [year]" or "Mon day [year]") and an
// optional time, read as universal time. error: 0 ok, 6 empty text, 1 bad form, time or year
// outside 1970-2038 (or past the 32-bit system time), 2 bad day, 3 bad month, 4 bad year,
// 5 not a date. A missing year is current_year.
struct ClockScanResult {
  int32_t error = 0;
  int32_t seconds = 0;
};
ClockScanResult clock_scan(std::string_view text, int32_t current_year);

// Fields of `date_to_ctime` read from its arguments (year [month [day [hour [minute
// [second]]]]]); month by number or name. A field that is missing, not a number or out of range
// (year below 1, month not 1-12 nor a name, day 1-31, hour 0-24, minute and second 0-60) keeps
// its zero: year 1900, January, day 0, 00:00:00. nullopt only without arguments.
std::optional<DateTimeFields> ctime_fields(std::span<const std::string_view> args);

// A `clock format` format with every %o (any case) replaced by the ordinal suffix of the day, %D
// by the day and %N by the month, both without padding; "%%" stays as it is.
std::string prepare_clock_format(std::string_view format, int32_t day, int32_t month);

// --- Local time and zone: the only functions that read the clock or the zone -------------------

// Seconds since 1970-01-01 00:00 universal time.
int64_t system_time_now();
// The local broken-down time of a system time; nullopt when the C library cannot break it down.
std::optional<BrokenDownTime> local_time_at(int64_t seconds);
// The local broken-down time now.
BrokenDownTime local_now();
// The local wall-clock time now as a serial.
double serial_now();
// The zone as the C library describes it (honours TZ).
ZoneInfo local_zone_info();
// Whether daylight time is in effect at a local date and time (false when unknown).
bool local_daylight_at(const DateTimeFields& fields);
// System time of local wall-clock fields read as local standard time (mktime with the daylight
// flag 0); nullopt when the conversion fails or the result is outside 0..2^32-1. (`date_to_ctime`)
std::optional<uint32_t> date_to_ctime(const DateTimeFields& fields);
// System time of a serial's local wall-clock time, corrected for daylight time; nullopt (the
// command's -1) unless the whole-day part lies in kUnixEpochSerial..kLastCtimeSerial.
std::optional<int32_t> double_to_ctime(double serial);
// strftime of the local time of `seconds` with the format after prepare_clock_format; nullopt
// when the time cannot be broken down. (`clock format`)
std::optional<std::string> clock_format(int64_t seconds, std::string_view format);

}  // namespace datetime
