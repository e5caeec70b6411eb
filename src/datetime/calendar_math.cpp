// Calendar arithmetic: serial dates, day numbers, weekdays, date and time texts, and the local clock.
#include "datetime/calendar_math.hpp"

#include "lang/number.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <utility>
#include <vector>

#include "platform/platform.hpp"

namespace datetime {

namespace {

// Weekday numbers run 0 for Sunday to 6 for Saturday, the same numbering that serial_weekday and
// weekday_formula return.
constexpr std::string_view kDayNames[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                          "Thursday", "Friday", "Saturday"};
constexpr std::string_view kShortDayNames[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr std::string_view kMonthNames[] = {"January", "February", "March",     "April",
                                            "May",     "June",     "July",      "August",
                                            "September", "October", "November", "December"};
constexpr std::string_view kShortMonthNames[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
// February is listed as 28 days, and days_in_month adds the leap day separately.
constexpr int32_t kDaysPerMonth[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
// Running totals of the common-year month lengths. For example, index 2 (March) holds 31 + 28 =
// 59, and day_number_formula adds a leap day on top of this for months after February.
constexpr int32_t kDaysBeforeMonth[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
// is_leap consults these years only for years below 8; any other year in that range counts as
// common.
constexpr int32_t kEarlyLeapYears[] = {-45, -42, -39, -36, -33, -30, -27, -21, -18, -15, -12, -9};
constexpr int32_t kSecondsPerDay = 86400;

}  // namespace

static bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Only ASCII is handled: adding 32 maps 'A'..'Z' onto 'a'..'z', and every other byte is returned
// unchanged.
static char to_lower_ascii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

static bool contains(std::string_view text, char c) { return text.find(c) != std::string_view::npos; }

// Decimal reading as the C library's integer conversion does it (leading white space, sign,
// digits, stop at anything else; no digits reads 0), refusing values that do not fit 32 bits.
static std::optional<int32_t> read_int32(std::string_view text) {
  // The loop skips a space and every character from '\t' to '\r', the same set that isspace
  // accepts in the C locale.
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  int64_t value = 0;
  for (; i < text.size() && is_digit(text[i]); ++i) {
    value = value * 10 + (text[i] - '0');
    // The cap at 2^31 lets -2147483648 pass, and it keeps the int64 product far from overflow
    // however many digits follow.
    if (value > int64_t{1} << 31) return std::nullopt;
  }
  if (negative) value = -value;
  // After the sign is applied, 2147483648 is refused here, while -2147483648 fits and is returned.
  if (value > std::numeric_limits<int32_t>::max()) return std::nullopt;
  return static_cast<int32_t>(value);
}

// Splits on one character, dropping empty fields.
static std::vector<std::string_view> split_nonempty(std::string_view text, char separator) {
  std::vector<std::string_view> fields;
  size_t start = 0;
  // The test uses <= so that the text after the last separator is still examined. For example,
  // "a//b/" gives "a" and "b", and the loop ends once start passes the end.
  while (start <= text.size()) {
    size_t end = text.find(separator, start);
    if (end == std::string_view::npos) end = text.size();
    if (end > start) fields.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return fields;
}

// --- Names -----------------------------------------------------------------------------------

std::string_view day_name(int32_t weekday) {
  // Out-of-range input gives "Error" here and in month_name, an empty text from short_day_name,
  // and "ERR" from short_month_name.
  return (weekday >= 0 && weekday < 7) ? kDayNames[weekday] : "Error";
}

std::string_view short_day_name(int32_t weekday) {
  return (weekday >= 0 && weekday < 7) ? kShortDayNames[weekday] : "";
}

std::string_view month_name(int32_t month) {
  return (month >= 1 && month <= 12) ? kMonthNames[month - 1] : "Error";
}

std::string_view short_month_name(int32_t month) {
  return (month >= 1 && month <= 12) ? kShortMonthNames[month - 1] : "ERR";
}

// Only the first three characters are compared, ignoring ASCII case, so "march", "MAR" and
// "Marzipan" all give 3. Texts shorter than three characters, and texts that match no month, give
// 0.
int32_t month_from_name(std::string_view text) {
  if (text.size() < 3) return 0;
  for (int32_t m = 0; m < 12; ++m) {
    std::string_view name = kShortMonthNames[m];
    if (to_lower_ascii(text[0]) == to_lower_ascii(name[0]) &&
        to_lower_ascii(text[1]) == to_lower_ascii(name[1]) &&
        to_lower_ascii(text[2]) == to_lower_ascii(name[2]))
      return m + 1;
  }
  return 0;
}

std::string_view ordinal_suffix(int32_t n) {
  if (n < 1) return "";
  int32_t last = n % 10;
  // From 21 upward the last digit decides, so 21 gives "st", 22 "nd" and 23 "rd". The teens 11, 12
  // and 13 fail both these tests and the exact checks below, so they end on "th".
  if (n > 20 && last == 1) return "st";
  if (n > 21 && last == 2) return "nd";
  if (n > 22 && last == 3) return "rd";
  if (n == 1) return "st";
  if (n == 2) return "nd";
  if (n == 3) return "rd";
  return "th";
}

std::string_view day_suffix(int32_t day) {
  static constexpr std::string_view kSuffixes[] = {"th", "st", "nd", "rd"};
  int32_t last = day % 10;
  // Days 10 to 20 always take "th". Otherwise the last digit picks from the table, so 1 gives
  // "st", 23 "rd" and 30 "th". A negative day has a negative remainder, fails the range test and
  // gets "th".
  if (last >= 0 && last <= 3 && (day < 10 || day > 20)) return kSuffixes[last];
  return "th";
}

// --- Calendar primitives ---------------------------------------------------------------------

bool is_leap(int32_t year, int32_t cutover) {
  // From the cutover year on, the full Gregorian rule applies. Below it, years from 8 use
  // divisibility by 4 without the 400-year exception, so a century year such as 1200 is common
  // when it lies below the cutover.
  if (year >= cutover) return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  if (year >= 8) return year % 4 == 0 && year % 100 != 0;
  return std::find(std::begin(kEarlyLeapYears), std::end(kEarlyLeapYears), year) !=
         std::end(kEarlyLeapYears);
}

// An invalid month gives 0. The February check uses is_leap with its default cutover.
int32_t days_in_month(int32_t year, int32_t month) {
  if (month < 1 || month > 12) return 0;
  if (month == 2 && is_leap(year)) return 29;
  return kDaysPerMonth[month - 1];
}

// The day-number formula for year 1-9999, month 1-12 and day 1-31. The leap days before the
// year are counted the Gregorian way, the one inside it by is_leap, which is why a few early
// years leave a day number unused.
static int32_t day_number_formula(int32_t y, int32_t m, int32_t d) {
  // Worked example for 2000-03-01: 730000 + 1 + 59 + 1 + 499 - 19 + 4 = 730545. The day is not
  // checked against the month's length, so 2001-02-31 gives the same number as 2001-03-03, because
  // 31 + 31 equals 3 + 59.
  return 365 * y + d + kDaysBeforeMonth[m - 1] + ((m > 2 && is_leap(y)) ? 1 : 0) + (y - 1) / 4 -
         (y - 1) / 100 + (y - 1) / 400;
}

std::optional<int32_t> day_number_from_date(int32_t year, int32_t month, int32_t day) {
  if (year < kYearMin || year > kYearMax || month < 1 || month > 12 || day < 1 || day > 31)
    return std::nullopt;
  return day_number_formula(year, month, day);
}

// The packed form is YYYYMMDD; for example, 20000301 splits into 2000, 3 and 1. Zero and negative
// values are refused before the split.
std::optional<int32_t> packed_to_day_number(int32_t packed) {
  if (packed <= 0) return std::nullopt;
  return day_number_from_date(packed / 10000, packed / 100 % 100, packed % 100);
}

std::optional<CivilDate> day_number_to_date(int32_t day_number) {
  if (day_number < kDayNumberMin || day_number > kDayNumberMax) return std::nullopt;
  // An estimate from the mean Gregorian year, then corrected against the formula itself.
  int32_t year = static_cast<int32_t>(int64_t{day_number - kDayNumberMin} * 400 / 146097) + 1;
  // 146097 is the number of days in 400 Gregorian years. The two loops that follow move the
  // estimate until the year's January 1 is at or below the day number and the next year's January
  // 1 is above it.
  year = std::clamp(year, kYearMin, kYearMax);
  while (year > kYearMin && day_number_formula(year, 1, 1) > day_number) --year;
  while (year < kYearMax && day_number_formula(year + 1, 1, 1) <= day_number) ++year;
  // The month is found by stepping down from December until the month's first day is at or below
  // the day number.
  int32_t month = 12;
  while (month > 1 && day_number_formula(year, month, 1) > day_number) --month;
  int32_t day = day_number - day_number_formula(year, month, 1) + 1;
  // A day number that lands in a gap the formula leaves produces a day past the month's end, and
  // such a number is refused here.
  if (day > days_in_month(year, month)) return std::nullopt;
  return CivilDate{year, month, day};
}

// This is the inverse of packed_to_day_number; for example, 730545 gives 20000301.
std::optional<int32_t> day_number_to_packed(int32_t day_number) {
  auto date = day_number_to_date(day_number);
  if (!date) return std::nullopt;
  return date->year * 10000 + date->month * 100 + date->day;
}

// The weekday formula: a year term from the last two digits, a month term and a century term.
static int32_t weekday_formula(int32_t d0, int32_t m0, int32_t y) {
  // Worked example for 2000-03-01: the year term is 0, the month term is 3, the century term is 6
  // - 2*(20 % 4) = 6, the day term is 0 and the shift is 1. The sum is 10, and 10 % 7 = 3, which
  // is Wednesday.
  static constexpr int32_t kMonthTerms[] = {0, 3, 3, 6, 1, 4, 6, 2, 5, 0, 3, 5};
  int32_t yy = y % 100;
  int32_t year_term = (yy + yy / 4) % 7;
  int32_t month_term = (m0 >= 0 && m0 < 12) ? kMonthTerms[m0] : 0;
  int32_t century_term = 0;
  // Years from 4000 use a fixed century term of 6, and years below 1000 use 0. For example, 1900
  // gives 6 - 2*3 = 0.
  if (y >= 4000)
    century_term = 6;
  else if (y >= 1000)
    century_term = 6 - 2 * ((y / 100) % 4);
  // January and February of a leap year drop the shift of 1 that every other month gets.
  int32_t leap_shift = (is_leap(y) && m0 < 2) ? 0 : 1;
  return (century_term + month_term + year_term + d0 + leap_shift) % 7;
}

// The day is checked only against 1..31, so a date like February 31 still gets a weekday from the
// formula.
std::optional<int32_t> day_of_week(int32_t day, int32_t month, int32_t year) {
  if (day < 1 || day > 31 || month < 1 || month > 12 || year < 1000 || year >= 4100)
    return std::nullopt;
  return weekday_formula(day - 1, month - 1, year);
}

// --- Serials -------------------------------------------------------------------------------

bool serial_in_range(double serial) {
  // NaN and infinities are refused. The fraction is dropped before the range test, and the final
  // call also refuses a whole value that lands in a day-number gap.
  if (!std::isfinite(serial)) return false;
  double whole = std::trunc(serial);
  if (whole < kSerialMin || whole > kSerialMax) return false;
  return day_number_to_date(static_cast<int32_t>(whole) + kDayNumberOffset).has_value();
}

std::optional<int32_t> date_to_serial(int32_t year, int32_t month, int32_t day) {
  auto n = day_number_from_date(year, month, day);
  if (!n) return std::nullopt;
  return *n - kDayNumberOffset;
}

std::optional<CivilDate> serial_to_date(double serial) {
  if (!serial_in_range(serial)) return std::nullopt;
  return day_number_to_date(static_cast<int32_t>(std::trunc(serial)) + kDayNumberOffset);
}

// C++ % keeps the sign of a negative serial, so the + 7 brings the result back to 0..12 before the
// final % 7. For example, serial -1 gives 12 % 7 = 5 (Friday), and serial 1 gives 0 (Sunday).
int32_t serial_weekday(int32_t day_serial) {
  // Serial 0, 1899-12-30, was a Saturday.
  return ((day_serial % 7) + 7 + 6) % 7;
}

// On a negative day serial the time moves it further from zero, so -2 with 0.25 gives -2.25.
// serial_time_of_day later reads the time back as absolute values.
double combine_date_and_time(double day_serial, double fraction) {
  return day_serial >= 0 ? day_serial + fraction : day_serial - fraction;
}

std::optional<TimeOfDay> serial_time_of_day(double serial) {
  if (!std::isfinite(serial)) return std::nullopt;
  double fraction = serial - std::trunc(serial);
  // The factor of 86400.1 adds at most a tenth of a second, so a fraction stored just below a
  // whole second still truncates to that second. A fraction very close to 1 can reach 86400 this
  // way, which gives hour 24.
  auto s = static_cast<int32_t>(std::trunc(fraction * 86400.1));
  return TimeOfDay{std::abs(s / 3600), std::abs((s / 60) % 60), std::abs(s % 60)};
}

SerialFields serial_to_fields(double serial) {
  SerialFields result;
  auto date = serial_to_date(serial);
  if (!date) {
    result.error = SerialError::date_out_of_range;
    return result;
  }
  result.fields.date = *date;
  // serial_to_date has already refused non-finite serials, so this optional holds a value.
  result.fields.time = *serial_time_of_day(serial);
  // An hour of 24 comes from the rounding in serial_time_of_day; the date is still kept, and the
  // error is flagged.
  if (result.fields.time.hour > 23) result.error = SerialError::time_out_of_range;
  return result;
}

std::optional<BrokenDownTime> serial_to_broken_down(double serial) {
  SerialFields split = serial_to_fields(serial);
  if (split.error != SerialError::none) return std::nullopt;
  const CivilDate& d = split.fields.date;
  BrokenDownTime t;
  t.year = d.year;
  t.month = d.month;
  t.day = d.day;
  t.hour = split.fields.time.hour;
  t.minute = split.fields.time.minute;
  t.second = split.fields.time.second;
  auto whole = static_cast<int32_t>(std::trunc(serial));
  t.weekday = serial_weekday(whole);
  // The year day counts from 0, with January 1 giving 0. The dst flag is false because a serial
  // carries no zone.
  t.yearday = whole + kDayNumberOffset - day_number_formula(d.year, 1, 1);
  t.dst = false;
  return t;
}

std::optional<double> broken_down_to_serial(const BrokenDownTime& t) {
  auto day = date_to_serial(t.year, t.month, t.day);
  if (!day) return std::nullopt;
  // The time fields are not range-checked, so hour 25 gives a fraction above 1, which
  // combine_date_and_time adds as it stands.
  double fraction = (t.hour * 3600.0 + t.minute * 60.0 + t.second) / kSecondsPerDay;
  return combine_date_and_time(*day, fraction);
}

static std::optional<int32_t> truncate_to_int32(double value) {
  if (!std::isfinite(value)) return std::nullopt;
  double whole = std::trunc(value);
  if (whole < std::numeric_limits<int32_t>::min() || whole > std::numeric_limits<int32_t>::max())
    return std::nullopt;
  return static_cast<int32_t>(whole);
}

std::optional<int32_t> serial_to_system_time(double serial) {
  // For example, kUnixEpochSerial + 1.5 gives 129600 seconds. Results outside int32 are refused.
  return truncate_to_int32((serial - kUnixEpochSerial) * kSecondsPerDay);
}

std::optional<int32_t> serial_to_system_time_nudged(double serial) {
  // Written as a negated >= test, this also refuses NaN. The added 0.000000002 of a day, about
  // 0.17 ms, lifts fractions that fall just below a whole second so that truncation keeps that
  // second.
  if (!(serial >= kUnixEpochSerial)) return std::nullopt;
  return truncate_to_int32((serial + 0.000000002 - kUnixEpochSerial) * kSecondsPerDay);
}

double system_time_to_serial(int64_t seconds) {
  return static_cast<double>(seconds) / kSecondsPerDay + kUnixEpochSerial;
}

// Division truncates toward zero, so a negative input gives all parts negative. For example,
// -90061 gives -1 day, -1 hour, -1 minute and -1 second.
SplitSeconds split_seconds(int64_t seconds) {
  SplitSeconds r;
  r.days = seconds / kSecondsPerDay;
  auto rest = static_cast<int32_t>(seconds % kSecondsPerDay);
  r.hours = rest / 3600;
  r.minutes = rest / 60 % 60;
  r.seconds = rest % 60;
  return r;
}

// --- Number and text readers --------------------------------------------------------------

bool is_number_text(std::string_view text) {
  // The global check reads a C string, which would end at an embedded NUL and judge only the
  // prefix, so such text is refused here first.
  if (text.find('\0') != std::string_view::npos) return false;
  return ::is_number_text(std::string(text).c_str());
}

std::optional<double> parse_number_text(std::string_view text) {
  if (!is_number_text(text)) return std::nullopt;
  // Blanks, tabs and the sign are consumed here because from_chars accepts neither white space nor
  // a plus sign.
  size_t i = 0;
  while (text[i] == ' ' || text[i] == '\t') ++i;
  bool negative = false;
  if (text[i] == '+' || text[i] == '-') negative = text[i++] == '-';
  std::string_view digits = text.substr(i);
  double value = 0.0;
  if (std::from_chars(digits.data(), digits.data() + digits.size(), value).ec != std::errc()) {
    // Out of the double range: too large when a nonzero digit comes before the point, else tiny.
    std::string_view whole = digits.substr(0, digits.find('.'));
    bool large = whole.find_first_not_of('0') != std::string_view::npos;
    value = large ? std::numeric_limits<double>::infinity() : 0.0;
  }
  return negative ? -value : value;
}

bool is_time_text(std::string_view text) {
  // The text may be at most 9 characters long, made of digits and one or two colons, and may not
  // start with a colon. "12:30" and "1:2:3" pass, while ":30" and "1230" fail.
  if (text.empty() || text.size() > 9 || text[0] == ':') return false;
  int colons = 0;
  for (char c : text) {
    if (c == ':')
      ++colons;
    else if (!is_digit(c))
      return false;
  }
  return colons == 1 || colons == 2;
}

std::optional<double> parse_time_text(std::string_view text) {
  if (!is_time_text(text)) return std::nullopt;
  int32_t parts[3] = {0, 0, 0};
  int count = 0;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find(':', start);
    if (end == std::string_view::npos) end = text.size();
    // An empty field refuses the whole text, as in "12::30" or a trailing colon in "12:", where
    // the final pass finds end equal to start.
    if (end == start) return std::nullopt;
    parts[count++] = *read_int32(text.substr(start, end - start));  // at most 8 digits
    start = end + 1;
  }
  // Only the upper bounds need checks, because fields made only of digits cannot be negative. For
  // example, "7:05" gives 25500 / 86400 of a day.
  if (parts[0] > 23 || parts[1] > 59 || parts[2] > 59) return std::nullopt;
  return (parts[0] * 3600.0 + parts[1] * 60.0 + parts[2]) / kSecondsPerDay;
}

// A field of a date text that counts as a number: digits, "+", "-" and at most one ".".
static bool is_date_number(std::string_view field) {
  // A sign may stand anywhere in the field. read_int32 later takes only the leading sign and
  // digits, so "1.5" reads as 1.
  int points = 0;
  for (char c : field) {
    if (c == '.')
      ++points;
    else if (!is_digit(c) && c != '+' && c != '-')
      return false;
  }
  return !field.empty() && points <= 1;
}

// A date outside the supported years yields kInvalidDaySerial rather than an empty result, so the
// caller still receives a number.
static double serial_or_invalid(int32_t year, int32_t month, int32_t day) {
  auto serial = date_to_serial(year, month, day);
  return serial ? static_cast<double>(*serial) : kInvalidDaySerial;
}

std::optional<double> parse_date_text(std::string_view text) {
  // An 8-character text without separators is read as YYYYMMDD. For example, "20000301" becomes
  // "2000-03-01", and the recursion stops because that text contains '-'.
  if (!contains(text, '/') && !contains(text, '-') && text.size() == 8) {
    std::string dashed;
    dashed.append(text.substr(0, 4)).append("-").append(text.substr(4, 2)).append("-").append(
        text.substr(6, 2));
    return parse_date_text(dashed);
  }
  std::vector<std::string_view> fields = split_nonempty(text, '/');
  // The dash split is tried only when slashes give fewer than two fields, so mixed separators, as
  // in "2000/03-01", end with too few fields. Any fields after the third are ignored.
  if (fields.size() < 2) fields = split_nonempty(text, '-');
  if (fields.size() < 3) return std::nullopt;
  std::string_view a = fields[0], b = fields[1], c = fields[2];
  auto short_field = [](std::string_view f) { return f.size() == 1 || f.size() == 2; };
  auto number = [](std::string_view f) { return *read_int32(f); };  // at most 4 characters

  // Four layouts are accepted: year-month-day, year-name-day, day-month-year and day-name-year.
  // Month names are matched by month_from_name, so "2000/Mar/5" passes.
  if (a.size() == 4 && short_field(b) && short_field(c)) {
    if (!is_date_number(a) || !is_date_number(b) || !is_date_number(c)) return std::nullopt;
    int32_t month = number(b), day = number(c);
    if (month < 1 || month > 12 || day < 1 || day > 31) return std::nullopt;
    // The day is limited only to 1..31, so "2001-02-31" gives the same serial as 2001-03-03.
    return serial_or_invalid(number(a), month, day);
  }
  if (a.size() == 4 && b.size() == 3 && short_field(c)) {
    if (!is_date_number(a) || !is_date_number(c)) return std::nullopt;
    int32_t month = month_from_name(b), day = number(c);
    if (month == 0 || day < 1 || day > 31) return std::nullopt;
    return serial_or_invalid(number(a), month, day);
  }
  if (short_field(a) && short_field(b) && c.size() == 4) {
    if (!is_date_number(a) || !is_date_number(b) || !is_date_number(c)) return std::nullopt;
    int32_t month = number(b);
    if (month < 1 || month > 12) return std::nullopt;
    // The day is not checked here. A value outside 1..31 makes date_to_serial fail, and the result
    // is then kInvalidDaySerial.
    return serial_or_invalid(number(c), month, number(a));
  }
  if (short_field(a) && b.size() == 3 && c.size() == 4) {
    if (!is_date_number(a) || !is_date_number(c)) return std::nullopt;
    int32_t month = month_from_name(b);
    if (month == 0) return std::nullopt;
    return serial_or_invalid(number(c), month, number(a));
  }
  return std::nullopt;
}

// An empty piece, such as the part after a trailing space in "2000-03-01 ", counts as absent.
static std::optional<std::string_view> present(std::string_view text) {
  if (text.empty()) return std::nullopt;
  return text;
}

DateTimeTexts split_date_time_texts(std::string_view first, std::optional<std::string_view> second) {
  DateTimeTexts texts;
  // The cut is made at the first space, or at the first tab when there is no space. Whichever side
  // holds a colon becomes the time.
  size_t cut = first.find(' ');
  if (cut == std::string_view::npos) cut = first.find('\t');
  if (cut != std::string_view::npos) {
    std::string_view before = first.substr(0, cut), after = first.substr(cut + 1);
    if (contains(before, ':')) {
      texts.time = present(before);
      texts.date = present(after);
    } else {
      texts.date = present(before);
      texts.time = present(after);
    }
  } else if (contains(first, ':')) {
    texts.time = present(first);
  } else {
    texts.date = present(first);
  }
  // The second text fills in only a missing part, and is ignored when it begins with '-'. It
  // becomes the time if it holds a colon, or the date if it holds '-' or '/'. For example,
  // "2000-03-01" followed by "12:00" yields both parts.
  if ((!texts.date || !texts.time) && second && !second->starts_with('-')) {
    if (!texts.time && contains(*second, ':'))
      texts.time = second;
    else if (!texts.date && (contains(*second, '-') || contains(*second, '/')))
      texts.date = second;
  }
  return texts;
}

DateTextSerial resolve_date_time_texts(const DateTimeTexts& texts) {
  if (!texts.date && !texts.time) return {DateTextError::out_of_range, kNotADateSerial};
  double serial = 0.0;
  if (texts.date) {
    auto parsed = parse_date_text(*texts.date);
    if (!parsed) return {DateTextError::out_of_range, kNotADateSerial};
    // A marker from serial_or_invalid, or any other serial outside the range, fails the check
    // below and is returned with out_of_range.
    serial = std::trunc(*parsed);
    if (!serial_in_range(serial)) return {DateTextError::out_of_range, serial};
  }
  if (texts.time) {
    auto fraction = parse_time_text(*texts.time);
    if (!fraction) return {DateTextError::invalid_time, 0.0};
    // A time given without a date yields the bare fraction, which is a serial on day 0.
    serial = texts.date ? combine_date_and_time(serial, *fraction) : *fraction;
  }
  return {DateTextError::none, serial};
}

// is_date's range for a number: from -693,959 (one year below 0001-01-01) to 9999-12-31, the
// value compared as it is, fraction included.
static bool in_is_date_range(double value) {
  return value >= -static_cast<double>(kDayNumberOffset) && value <= kSerialMax;
}

bool is_date(std::string_view first, std::optional<std::string_view> second) {
  if (first.empty()) return false;
  // Text that reads as a number is judged by its range alone and never goes on to the
  // date-and-time split.
  if (auto number = parse_number_text(first)) return in_is_date_range(*number);
  DateTextSerial resolved = resolve_date_time_texts(split_date_time_texts(first, second));
  return resolved.error == DateTextError::none && serial_in_range(resolved.serial);
}

// --- Command computations --------------------------------------------------------------------

DateSerialResult dateserial(std::span<const std::string_view> args) {
  std::vector<std::string_view> fields;
  // A first argument that contains a space holds all the fields. Otherwise each argument is a
  // separate field.
  if (!args.empty() && contains(args[0], ' '))
    fields = split_nonempty(args[0], ' ');
  else
    fields.assign(args.begin(), args.end());

  struct Limit {
    int32_t low, high;
  };
  static constexpr Limit kLimits[] = {{kYearMin, kYearMax}, {1, 12}, {1, 31},
                                      {0, 23},              {0, 59}, {0, 59}};
  // The defaults are year 1, month 1, day 1 and midnight. A field that is empty or starts with '-'
  // is skipped and keeps its default.
  int32_t values[] = {1, 1, 1, 0, 0, 0};
  std::optional<int32_t> year_read;
  for (size_t i = 0; i < 6 && i < fields.size(); ++i) {
    std::string_view field = fields[i];
    if (field.empty() || field[0] == '-') continue;
    auto value = read_int32(field);
    // Reading the year is deferred so that a year of 0 can be reported apart from other bad years.
    if (i == 0) {
      year_read = value;
      continue;
    }
    // Text that is not a number reads as 0, so it passes as an hour, minute or second but fails as
    // a month or day.
    if (!value || *value < kLimits[i].low || *value > kLimits[i].high)
      return {DateSerialError::invalid_field, field, 0.0};
    values[i] = *value;
  }
  if (!fields.empty() && !fields[0].empty() && fields[0][0] != '-') {
    // The year error reports the original field text, for example "0" or "abc", both of which read
    // as 0.
    if (year_read && *year_read == 0) return {DateSerialError::year_zero, fields[0], 0.0};
    if (!year_read || *year_read < kYearMin || *year_read > kYearMax)
      return {DateSerialError::invalid_field, fields[0], 0.0};
    values[0] = *year_read;
  }
  // Every value is in range here, so the conversion has a result. A day past the month's end rolls
  // over, so year 2000, month 2, day 30 gives the serial of 2000-03-01.
  double day = *date_to_serial(values[0], values[1], values[2]);
  double fraction = (values[3] * 3600.0 + values[4] * 60.0 + values[5]) / kSecondsPerDay;
  return {DateSerialError::none, {}, combine_date_and_time(day, fraction)};
}

char separator_from_option(std::string_view option) {
  // The result '\0' means no separator, and it is also returned for "{}" and for any option
  // starting with '0'. For example, "/" gives '/'.
  if (option.empty() || option == "{}" || option[0] == '0') return '\0';
  return option[0];
}

std::string format_fixed_date(const DateTimeFields& fields, const FixedDateStyle& style) {
  const int y = fields.date.year, m = fields.date.month, d = fields.date.day;
  const int h = fields.time.hour, mi = fields.time.minute, s = fields.time.second;
  // The names are literals, so data() is NUL-terminated, and %3.3s prints at most three
  // characters. An invalid month prints "ERR".
  const char* name = short_month_name(m).data();
  const char sep = style.separator;
  char buffer[96];
  // The layouts are: list (fields separated by spaces), separator-joined, or joined with nothing.
  // For example, with '-' the output is "2000-03-01 12:05:09", or "2000-Mar-01 12:05:09" with the
  // month name. %4.4d pads with zeros, so year 5 prints as "0005".
  if (style.long_month) {
    if (style.list) {
      if (style.no_time)
        std::snprintf(buffer, sizeof buffer, "%4.4d %3.3s %2.2d", y, name, d);
      else
        std::snprintf(buffer, sizeof buffer, "%4.4d %3.3s %2.2d %2.2d %2.2d %2.2d", y, name, d, h,
                      mi, s);
    } else if (sep != '\0') {
      if (style.no_time)
        std::snprintf(buffer, sizeof buffer, "%4.4d%c%3.3s%c%2.2d", y, sep, name, sep, d);
      else
        std::snprintf(buffer, sizeof buffer, "%4.4d%c%3.3s%c%2.2d %2.2d:%2.2d:%2.2d", y, sep, name,
                      sep, d, h, mi, s);
    } else if (style.no_time) {
      std::snprintf(buffer, sizeof buffer, "%4.4d%3.3s%2.2d", y, name, d);
    } else {
      std::snprintf(buffer, sizeof buffer, "%4.4d%3.3s%2.2d %2.2d:%2.2d:%2.2d", y, name, d, h, mi,
                    s);
    }
    // snprintf never writes past the 96-byte buffer and always ends the text with NUL, so the
    // return copies at most 95 characters.
    return buffer;
  }
  if (style.list) {
    if (style.no_time)
      std::snprintf(buffer, sizeof buffer, "%4.4d %2.2d %2.2d", y, m, d);
    else
      std::snprintf(buffer, sizeof buffer, "%4.4d %2.2d %2.2d %2.2d %2.2d %2.2d", y, m, d, h, mi,
                    s);
  } else if (sep != '\0') {
    if (style.no_time)
      std::snprintf(buffer, sizeof buffer, "%4.4d%c%2.2d%c%2.2d", y, sep, m, sep, d);
    else
      std::snprintf(buffer, sizeof buffer, "%4.4d%c%2.2d%c%2.2d %2.2d:%2.2d:%2.2d", y, sep, m, sep,
                    d, h, mi, s);
  } else if (style.no_time) {
    std::snprintf(buffer, sizeof buffer, "%4.4d%2.2d%2.2d", y, m, d);
  } else {
    std::snprintf(buffer, sizeof buffer, "%4.4d%2.2d%2.2d %2.2d:%2.2d:%2.2d", y, m, d, h, mi, s);
  }
  return buffer;
}

std::string format_today(const BrokenDownTime& t, char separator) {
  char buffer[96];
  // With no separator the date prints packed, as YYYYMMDD.
  if (separator == '\0')
    std::snprintf(buffer, sizeof buffer, "%4.4d%2.2d%2.2d", t.year, t.month, t.day);
  else
    std::snprintf(buffer, sizeof buffer, "%4.4d%c%2.2d%c%2.2d", t.year, separator, t.month,
                  separator, t.day);
  return buffer;
}

std::string format_clock_time(const BrokenDownTime& t, char separator, bool with_seconds) {
  char buffer[96];
  // The separator is printed between every pair of fields, for example giving "12:05:09" with ':'.
  if (with_seconds)
    std::snprintf(buffer, sizeof buffer, "%2.2d%c%2.2d%c%2.2d", t.hour, separator, t.minute,
                  separator, t.second);
  else
    std::snprintf(buffer, sizeof buffer, "%2.2d%c%2.2d", t.hour, separator, t.minute);
  return buffer;
}

static bool all_digits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), is_digit);
}

// A field of a `clock scan` date without its trailing "." and "," and surrounding spaces.
static std::string_view scan_field(std::string_view field) {
  while (!field.empty() && field.front() == ' ') field.remove_prefix(1);
  // For example, " Mar.," becomes "Mar" and "5," becomes "5", so written forms like "Mar. 5, 2000"
  // parse.
  while (!field.empty() && (field.back() == '.' || field.back() == ',' || field.back() == ' '))
    field.remove_suffix(1);
  return field;
}

ClockScanResult clock_scan(std::string_view text, int32_t current_year) {
  std::string normal;
  // Tabs become spaces, runs of spaces collapse to one, and leading spaces are dropped. Trailing
  // spaces are removed just below.
  for (char c : text) {
    if (c == '\t') c = ' ';
    if (c == ' ' && (normal.empty() || normal.back() == ' ')) continue;
    normal.push_back(c);
  }
  while (!normal.empty() && normal.back() == ' ') normal.pop_back();
  // The first number of the result is a code: 0 is success, 6 means empty input, 3 a bad month, 2
  // a bad day, 4 a year that is not all digits, 5 a failed rebuild, and 1 every other failure.
  if (normal.empty()) return {6, 0};

  std::string_view all = normal, date = all, time;
  size_t colon = all.find(':');
  if (colon != std::string_view::npos) {
    // The date ends at the last space before the first colon. For example, "Mar 5 2000 12:30"
    // splits into "Mar 5 2000" and "12:30". A time with no date in front of it gives code 1.
    size_t space = all.rfind(' ', colon);
    if (space == std::string_view::npos) return {1, 0};
    date = all.substr(0, space);
    time = all.substr(space + 1);
  }

  std::string_view month_text, day_text;
  std::optional<std::string_view> year_text;
  auto slashes = std::count(date.begin(), date.end(), '/');
  if (slashes == 1 || slashes == 2) {
    size_t first = date.find('/');
    size_t second = date.find('/', first + 1);
    month_text = scan_field(date.substr(0, first));
    day_text = scan_field(date.substr(first + 1, second == std::string_view::npos
                                                     ? std::string_view::npos
                                                     : second - first - 1));
    if (second != std::string_view::npos) year_text = scan_field(date.substr(second + 1));
  } else if (slashes == 0) {
    // The space form takes two or three fields. The month comes first when the first field names a
    // month, as in "Mar 5", and second otherwise, as in "5 Mar 2000".
    std::vector<std::string_view> fields = split_nonempty(date, ' ');
    if (fields.size() < 2 || fields.size() > 3) return {1, 0};
    for (auto& f : fields) f = scan_field(f);
    bool month_first = month_from_name(fields[0]) != 0;
    month_text = month_first ? fields[0] : fields[1];
    day_text = month_first ? fields[1] : fields[0];
    if (fields.size() == 3) year_text = fields[2];
  } else {
    return {1, 0};
  }

  int32_t month = 0;
  if (all_digits(month_text)) {
    // Numeric months are accepted only in the slash form, so "3 5" leaves the month at 0 and gives
    // code 3.
    if (slashes > 0) month = read_int32(month_text).value_or(0);
  } else {
    month = month_from_name(month_text);
  }
  if (month < 1 || month > 12) return {3, 0};
  if (!all_digits(day_text)) return {2, 0};
  int32_t day = read_int32(day_text).value_or(0);
  if (day < 1 || day > 31) return {2, 0};
  int32_t year = current_year;
  if (year_text) {
    if (!all_digits(*year_text)) return {4, 0};
    auto value = read_int32(*year_text);
    if (!value) return {1, 0};
    year = *value;
    // Years below 100 are expanded: 0 to 49 become 2000 to 2049, and 50 to 99 become 1950 to 1999.
    // For example, "99" gives 1999 and "07" gives 2007.
    if (year < 100) year += year < 50 ? 2000 : 1900;
  }
  if (year < 1970 || year > 2038) return {1, 0};
  // Unlike parse_date_text, this check refuses a day past the month's end, so February 30 gives
  // code 2.
  if (day > days_in_month(year, month)) return {2, 0};

  char rebuilt[32];
  // The date is rebuilt as YYYY/Mon/DD, which parse_date_text reads through its year-name-day
  // layout.
  std::snprintf(rebuilt, sizeof rebuilt, "%4.4d/%s/%2.2d", year, short_month_name(month).data(), day);
  auto serial = parse_date_text(rebuilt);
  if (!serial) return {5, 0};
  double fraction = 0.0;
  if (!time.empty()) {
    auto parsed = parse_time_text(time);
    if (!parsed) return {1, 0};
    fraction = *parsed;
  }
  // The same 0.000000002-day lift as serial_to_system_time_nudged applies here. The count is pure
  // serial arithmetic, so it measures seconds from 1970-01-01 00:00 on the same wall clock, with
  // no zone offset applied.
  double seconds = std::trunc((*serial + fraction + 0.000000002 - kUnixEpochSerial) * kSecondsPerDay);
  if (seconds < 0) seconds = 0;
  // Dates late in 2038 can pass the year check but exceed int32 seconds, and those give code 1.
  if (seconds > std::numeric_limits<int32_t>::max()) return {1, 0};
  return {0, static_cast<int32_t>(seconds)};
}

std::optional<DateTimeFields> ctime_fields(std::span<const std::string_view> args) {
  if (args.empty()) return std::nullopt;
  // A zeroed broken-down time: 1900, January, day 0 (which the conversion turns into the last
  // day of the previous month), midnight. Fields out of range, or not numbers, keep these.
  DateTimeFields f;
  f.date = CivilDate{1900, 1, 0};
  f.time = TimeOfDay{0, 0, 0};
  // A missing argument, or one that does not read as a number, gives 0.
  auto field = [&](size_t n) { return n < args.size() ? read_int32(args[n]).value_or(0) : 0; };
  // A year of 0 or below keeps 1900.
  if (int32_t year = field(0); year > 0) f.date.year = year;
  if (args.size() > 1) {
    int32_t month = field(1);
    // A numeric month in 1..12 is taken first; otherwise the first three letters are matched as a
    // name.
    if (month >= 1 && month <= 12)
      f.date.month = month;
    else if (int32_t named = month_from_name(args[1]))
      f.date.month = named;
  }
  struct Slot {
    int32_t* target;
    int32_t low, high;
  };
  // The bounds are inclusive and are passed on as they stand, so hour 24 and minute or second 60
  // are accepted. For example, a lone argument "2000" leaves day 0 at midnight.
  const Slot slots[] = {{&f.date.day, 1, 31},
                        {&f.time.hour, 0, 24},
                        {&f.time.minute, 0, 60},
                        {&f.time.second, 0, 60}};
  // Arguments 2 to 5 fill the day, hour, minute and second, in that order.
  for (size_t i = 0; i < 4 && i + 2 < args.size(); ++i) {
    int32_t value = field(i + 2);
    if (value >= slots[i].low && value <= slots[i].high) *slots[i].target = value;
  }
  return f;
}

std::string prepare_clock_format(std::string_view format, int32_t day, int32_t month) {
  std::string out;
  for (size_t i = 0; i < format.size(); ++i) {
    char c = format[i];
    if (c != '%' || i + 1 >= format.size()) {
      out.push_back(c);
      continue;
    }
    char next = format[i + 1];
    // For example, with day 3 and month 3, "%D%o %N %B" becomes "3rd 3 %B", and the %B is left for
    // the platform formatter. "%%" is copied whole, so "%%D" stays literal.
    if (next == 'o' || next == 'O')
      out.append(ordinal_suffix(day));
    else if (next == 'D')
      out.append(std::to_string(day));
    else if (next == 'N')
      out.append(std::to_string(month));
    else
      out.append(format.substr(i, 2));  // "%%" and every other conversion pass unchanged
    // This skips the conversion letter just handled. A lone '%' at the very end takes the first
    // branch and is copied as it is.
    ++i;
  }
  return out;
}

// --- Local time and zone ----------------------------------------------------------------------
// Everything below reads the clock or the zone (through the platform layer); nothing above does.

static BrokenDownTime from_calendar_time(const plat::CalendarTime& c) {
  BrokenDownTime t;
  t.year = c.year;
  t.month = c.month;
  t.day = c.day;
  t.hour = c.hour;
  t.minute = c.minute;
  t.second = c.second;
  t.weekday = c.weekday;
  t.yearday = c.yearday;
  // Only a positive dst value counts as daylight time, so both 0 and negative values give false.
  t.dst = c.dst > 0;
  return t;
}

static plat::CalendarTime to_calendar_time(const DateTimeFields& f, int dst) {
  plat::CalendarTime c;
  c.year = f.date.year;
  c.month = f.date.month;
  c.day = f.date.day;
  c.hour = f.time.hour;
  c.minute = f.time.minute;
  c.second = f.time.second;
  c.dst = dst;
  return c;
}

int64_t system_time_now() { return plat::wall_time_seconds(); }

std::optional<BrokenDownTime> local_time_at(int64_t seconds) {
  auto c = plat::local_time(seconds);
  // Local years outside kYearMin..kYearMax are refused, just as a failed conversion is.
  if (!c || c->year < kYearMin || c->year > kYearMax) return std::nullopt;
  return from_calendar_time(*c);
}

// If the clock cannot be read, the result is a default-constructed BrokenDownTime.
BrokenDownTime local_now() { return local_time_at(system_time_now()).value_or(BrokenDownTime{}); }

double serial_now() {
  // When the conversion fails, the result falls back to the epoch serial itself.
  return broken_down_to_serial(local_now()).value_or(static_cast<double>(kUnixEpochSerial));
}

ZoneInfo local_zone_info() {
  plat::ZoneFacts facts = plat::zone_info();
  ZoneInfo zone;
  zone.name = std::move(facts.standard_name);
  zone.daylight_name = std::move(facts.daylight_name);
  zone.seconds_west = facts.seconds_west;
  zone.daylight_minutes = facts.daylight_minutes;
  zone.daylight_now = facts.daylight_now;
  return zone;
}

bool local_daylight_at(const DateTimeFields& fields) {
  // dst -1 leaves the choice of daylight time open, and the answer is read back from c.dst after
  // the conversion.
  plat::CalendarTime c = to_calendar_time(fields, -1);
  return plat::local_to_system_time(c) && c.dst > 0;
}

std::optional<uint32_t> date_to_ctime(const DateTimeFields& fields) {
  plat::CalendarTime c = to_calendar_time(fields, 0);
  auto t = plat::local_to_system_time(c);
  // Only times from 0 up to the uint32 maximum are returned.
  if (!t || *t < 0 || *t > std::numeric_limits<uint32_t>::max()) return std::nullopt;
  return static_cast<uint32_t>(*t);
}

// Seconds of a wall-clock date and time counted from 1970-01-01 00:00 of the same clock.
static int64_t wall_seconds(int64_t year, int64_t month, int64_t day, int64_t seconds_of_day) {
  // Only called for Gregorian dates well inside 1..9999, so the formula applies unchecked.
  int64_t days = day_number_formula(static_cast<int32_t>(year), static_cast<int32_t>(month), 1) +
                 (day - 1) - (kUnixEpochSerial + kDayNumberOffset);
  return days * kSecondsPerDay + seconds_of_day;
}

std::optional<int32_t> double_to_ctime(double serial) {
  if (!std::isfinite(serial)) return std::nullopt;
  double whole = std::trunc(serial);
  // Only serials from the epoch day up to kLastCtimeSerial are converted.
  if (whole < kUnixEpochSerial || whole > kLastCtimeSerial) return std::nullopt;
  // The fraction is below 1, so the seconds of the day stay below 86400. They go into the second
  // field with hour and minute at zero, and the date and time are read back from c after the
  // conversion.
  auto seconds_of_day = static_cast<int32_t>(std::floor((serial - whole) * kSecondsPerDay));
  CivilDate date = *serial_to_date(whole);
  plat::CalendarTime c = to_calendar_time({date, {0, 0, seconds_of_day}}, 0);
  auto t = plat::local_to_system_time(c);
  if (!t) return std::nullopt;
  // mktime moves a summer wall-clock time read as standard time forward; take the shift back.
  int64_t wanted = wall_seconds(date.year, date.month, date.day, seconds_of_day);
  int64_t got = wall_seconds(c.year, c.month, c.day, c.hour * 3600 + c.minute * 60 + c.second);
  // If the conversion moved the wall clock forward by 3600 seconds, then got exceeds wanted by
  // 3600, and the result is the converted time minus 3600.
  int64_t result = *t + (wanted - got);
  if (result < std::numeric_limits<int32_t>::min() || result > std::numeric_limits<int32_t>::max())
    return std::nullopt;
  return static_cast<int32_t>(result);
}

std::optional<std::string> clock_format(int64_t seconds, std::string_view format) {
  // The local time is read first only to supply the day and month for %o, %O, %D and %N before the
  // platform formats the rewritten text.
  auto c = plat::local_time(seconds);
  if (!c) return std::nullopt;
  return plat::format_local_time(seconds, prepare_clock_format(format, c->day, c->month));
}

}  // namespace datetime
