// Unit tests of the calendar arithmetic: leap years, day numbers, weekdays, date texts and the local clock.
#include "datetime/calendar_math.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace {

using datetime::CivilDate;

// Days since 1970-01-01 of a proleptic Gregorian date, by the era method (a different algorithm
// from the one under test), used to check the day numbers from 1582 on.
int64_t gregorian_days_since_1970(int64_t y, int64_t m, int64_t d) {
  // Moving January and February to the end of the previous year puts the leap day last, so the
  // month offsets below need no leap test. For 1970-01-01, y becomes 1969.
  y -= m <= 2;
  // Integer division truncates toward zero, so negative years subtract 399 first to round down: y
  // = -1 gives era -1, not 0. For 1969 the era is 4.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  // Year within the era, from 0 to 399; 1969 gives 369.
  const int64_t yoe = y - era * 400;
  // Months count from March as 0, and (153 * month + 2) / 5 sums the lengths of the months before
  // it. January is month 10 and gives 1532 / 5 = 306, plus d - 1 = 0.
  const int64_t doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  // Adds a day for each fourth year and removes one for each century within the era: 369 * 365 +
  // 92 - 3 + 306 = 135080.
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 4 * 146097 + 135080 - 719468 = 0, so 1970-01-01 maps to day 0.
  return era * 146097 + doe - 719468;
}

// Plain Gregorian leap rule used to bound the loops. The code under test departs from it before
// 1582, where 1200 and 400 are common years.
bool gregorian_leap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int gregorian_month_length(int y, int m) {
  static const int kLengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return (m == 2 && gregorian_leap(y)) ? 29 : kLengths[m - 1];
}

// Sets TZ for one test and puts the old value back afterwards.
class ScopedTimeZone {
 public:
  // The previous TZ is kept only when one was set, and the optional separates an unset TZ from an
  // empty one. tzset makes the C library reread the zone before any local-time call.
  explicit ScopedTimeZone(const char* zone) {
    if (const char* old = std::getenv("TZ")) saved_ = old;
    setenv("TZ", zone, 1);
    tzset();
  }
  // Restores the saved zone or removes TZ, then calls tzset again so later tests see the old zone.
  ~ScopedTimeZone() {
    if (saved_)
      setenv("TZ", saved_->c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }

 private:
  std::optional<std::string> saved_;
};

}  // namespace

// Years before the cutover, and negative years, do not follow the Gregorian rule here: 1200, 400
// and 4 are common while 8, 1580, -9 and -12 are leap. These rows therefore fix the rule by
// example.
TEST(CalendarLeapYear, RuleAcrossCutoverAndEarlyYears) {
  const struct {
    int32_t year;
    bool leap;
  } cases[] = {
      {2000, true},  {2024, true},  {1600, true},  {8, true},     {1900, false}, {2100, false},
      {1582, false}, {1500, false}, {1200, false}, {400, false},  {100, false},  {4, false},
      {0, false},    {-45, true},   {-9, true},    {-24, false},  {-12, true},   {-46, false},
      {1580, true},  {1584, true},  {2023, false}, {9996, true},  {7, false},    {1, false},
  };
  for (const auto& c : cases) EXPECT_EQ(datetime::is_leap(c.year), c.leap) << c.year;
  // A cutover other than the usual one moves the Gregorian rule.
  EXPECT_TRUE(datetime::is_leap(1200, 1000));
  EXPECT_FALSE(datetime::is_leap(1600, 1700));
}

TEST(CalendarLeapYear, DaysInMonth) {
  EXPECT_EQ(datetime::days_in_month(2024, 2), 29);
  EXPECT_EQ(datetime::days_in_month(2023, 2), 28);
  EXPECT_EQ(datetime::days_in_month(1900, 2), 28);
  EXPECT_EQ(datetime::days_in_month(2000, 2), 29);
  EXPECT_EQ(datetime::days_in_month(2024, 4), 30);
  EXPECT_EQ(datetime::days_in_month(2024, 12), 31);
  // Months outside 1 to 12 give 0 rather than failing.
  EXPECT_EQ(datetime::days_in_month(2024, 0), 0);
  EXPECT_EQ(datetime::days_in_month(2024, 13), 0);
}

TEST(CalendarNames, TablesAndMonthLookup) {
  EXPECT_EQ(datetime::day_name(0), "Sunday");
  EXPECT_EQ(datetime::day_name(6), "Saturday");
  // Indexes outside the tables give "Error", or "ERR" for short month names.
  EXPECT_EQ(datetime::day_name(7), "Error");
  EXPECT_EQ(datetime::day_name(-1), "Error");
  EXPECT_EQ(datetime::short_day_name(3), "Wed");
  EXPECT_EQ(datetime::month_name(1), "January");
  EXPECT_EQ(datetime::month_name(12), "December");
  EXPECT_EQ(datetime::month_name(13), "Error");
  EXPECT_EQ(datetime::short_month_name(9), "Sep");
  EXPECT_EQ(datetime::short_month_name(0), "ERR");

  const struct {
    const char* text;
    int32_t month;
  } cases[] = {{"sept", 9}, {"DECEMBER", 12}, {"jan", 1},   {"Feb", 2}, {"mAy", 5},
               {"ja", 0},   {"", 0},          {"foo", 0},  {"juk", 0}, {"Octopus", 10}};
  // A name matches on its first three letters with case ignored, so "sept" and "Octopus" succeed.
  // Two-letter "ja" and the unknown "juk" give 0.
  for (const auto& c : cases) EXPECT_EQ(datetime::month_from_name(c.text), c.month) << c.text;
}

TEST(CalendarNames, OrdinalAndDaySuffixes) {
  const struct {
    int32_t n;
    const char* suffix;
  } ordinals[] = {{0, ""},    {-3, ""},    {1, "st"},   {2, "nd"},   {3, "rd"},  {4, "th"},
                  {11, "th"}, {12, "th"},  {13, "th"},  {20, "th"},  {21, "st"}, {22, "nd"},
                  {23, "rd"}, {24, "th"},  {101, "st"}, {111, "st"}, {112, "nd"}, {113, "rd"}};
  // Only 11, 12 and 13 themselves take "th"; 111 to 113 follow their last digit. Zero and negative
  // numbers get no suffix.
  for (const auto& c : ordinals) EXPECT_EQ(datetime::ordinal_suffix(c.n), c.suffix) << c.n;

  const struct {
    int32_t day;
    const char* suffix;
  } days[] = {{1, "st"},  {2, "nd"},  {3, "rd"},  {4, "th"},  {10, "th"}, {11, "th"}, {12, "th"},
              {13, "th"}, {20, "th"}, {21, "st"}, {22, "nd"}, {23, "rd"}, {30, "th"}, {31, "st"}};
  for (const auto& c : days) EXPECT_EQ(datetime::day_suffix(c.day), c.suffix) << c.day;
}

TEST(CalendarDayNumber, KnownSerials) {
  // Expected serials are the day differences from 1899-12-30 in the proleptic Gregorian calendar.
  const struct {
    CivilDate date;
    int32_t serial;
  } cases[] = {
      {{1899, 12, 30}, 0},      {{1899, 12, 31}, 1},       {{1900, 1, 1}, 2},
      {{1970, 1, 1}, 25569},    {{2000, 1, 1}, 36526},     {{2024, 1, 15}, 45306},
      {{2024, 1, 1}, 45292},    {{1, 1, 1}, -693593},      {{9999, 12, 31}, 2958465},
      {{1582, 10, 15}, -115858}, {{1600, 2, 29}, -109512}, {{1899, 12, 29}, -1},
  };
  for (const auto& c : cases) {
    const CivilDate& d = c.date;
    EXPECT_EQ(datetime::date_to_serial(d.year, d.month, d.day), c.serial) << d.year << "-" << d.month;
    EXPECT_EQ(datetime::serial_to_date(c.serial), d) << c.serial;
    // Day numbers are serials plus kDayNumberOffset. The packed form is year * 10000 + month * 100
    // + day, so 2024-01-15 packs to 20240115.
    EXPECT_EQ(datetime::day_number_to_packed(c.serial + datetime::kDayNumberOffset),
              d.year * 10000 + d.month * 100 + d.day);
  }
  EXPECT_EQ(datetime::packed_to_day_number(20240115), 45306 + datetime::kDayNumberOffset);
  // 10101 is 0001-01-01, serial -693593, so its day number 366 makes kDayNumberOffset 693959.
  // 20240115 likewise gives 45306 + 693959 = 739265.
  EXPECT_EQ(datetime::packed_to_day_number(10101), 366);
}

TEST(CalendarDayNumber, RejectsOutOfRange) {
  EXPECT_EQ(datetime::day_number_from_date(0, 1, 1), std::nullopt);
  EXPECT_EQ(datetime::day_number_from_date(-5, 1, 1), std::nullopt);
  EXPECT_EQ(datetime::day_number_from_date(10000, 1, 1), std::nullopt);
  EXPECT_EQ(datetime::day_number_from_date(2024, 0, 1), std::nullopt);
  EXPECT_EQ(datetime::day_number_from_date(2024, 13, 1), std::nullopt);
  EXPECT_EQ(datetime::day_number_from_date(2024, 1, 0), std::nullopt);
  EXPECT_EQ(datetime::day_number_from_date(2024, 1, 32), std::nullopt);
  EXPECT_EQ(datetime::packed_to_day_number(0), std::nullopt);
  EXPECT_EQ(datetime::packed_to_day_number(-20240115), std::nullopt);
  EXPECT_EQ(datetime::packed_to_day_number(20241301), std::nullopt);
  // Day numbers run from 366 for 0001-01-01 to 3652424 for 9999-12-31, which is 2958465 + 693959.
  EXPECT_EQ(datetime::day_number_to_date(365), std::nullopt);
  EXPECT_EQ(datetime::day_number_to_date(366), (CivilDate{1, 1, 1}));
  EXPECT_EQ(datetime::day_number_to_date(3652424), (CivilDate{9999, 12, 31}));
  EXPECT_EQ(datetime::day_number_to_date(3652425), std::nullopt);
  EXPECT_EQ(datetime::day_number_to_packed(0), std::nullopt);
}

TEST(CalendarDayNumber, MonthLengthNotChecked) {
  // February 31 rolls over into March: 2024-03-02 in a leap year, 2023-03-03 otherwise.
  EXPECT_EQ(datetime::date_to_serial(2024, 2, 31), 45353);
  EXPECT_EQ(datetime::date_to_serial(2023, 2, 31), datetime::date_to_serial(2023, 3, 3));
  EXPECT_EQ(datetime::date_to_serial(2024, 4, 31), datetime::date_to_serial(2024, 5, 1));
}

TEST(CalendarDayNumber, GregorianFrom1582) {
  // Every day from 1582-01-01 to 9999-12-31 against an independent Gregorian count.
  const int64_t offset = datetime::kDayNumberOffset + datetime::kUnixEpochSerial;
  for (int y = 1582; y <= 9999; ++y)
    for (int m = 1; m <= 12; ++m)
      for (int d = 1; d <= gregorian_month_length(y, m); ++d) {
        auto n = datetime::day_number_from_date(y, m, d);
        ASSERT_TRUE(n.has_value());
        ASSERT_EQ(*n - offset, gregorian_days_since_1970(y, m, d)) << y << "-" << m << "-" << d;
      }
}

// These loops bound the days by the module's own days_in_month, so they follow its leap rule
// rather than the Gregorian one.
TEST(CalendarDayNumber, ExactInverseOverWholeRange) {
  // Every date of the calendar comes back from its day number ...
  for (int y = 1; y <= 9999; ++y)
    for (int m = 1; m <= 12; ++m)
      for (int d = 1; d <= datetime::days_in_month(y, m); ++d) {
        auto n = datetime::day_number_from_date(y, m, d);
        ASSERT_TRUE(n.has_value());
        ASSERT_EQ(datetime::day_number_to_date(*n), (CivilDate{y, m, d})) << y << "-" << m << "-" << d;
      }
  // ... and every day number either names a date that maps back to it or is one of the four
  // numbers the early leap-day counting skips.
  std::vector<int32_t> unused;
  // Every number between the limits is tried, not only those reached from dates.
  for (int32_t n = datetime::kDayNumberMin; n <= datetime::kDayNumberMax; ++n) {
    auto date = datetime::day_number_to_date(n);
    if (!date) {
      unused.push_back(n);
      continue;
    }
    ASSERT_EQ(datetime::day_number_from_date(date->year, date->month, date->day), n);
  }
  // Each skipped number is a 366th day the counting reserves for a year the leap rule treats as
  // common. 1826 follows 0004-12-31 (0005-01-01 is 1827), and 146462 follows 0400-12-31. The
  // others lie further on at steps of 146097 days.
  EXPECT_EQ(unused, (std::vector<int32_t>{1826, 146462, 292559, 438656}));
}

TEST(CalendarDayNumber, EarlyYearsFollowTheFormula) {
  // Year 400 is common under the leap rule, while the years before 401 count it as leap:
  // 0400-03-01 gets the number of the Gregorian 0400-02-29 and 0401-01-01 is Gregorian again.
  EXPECT_EQ(datetime::day_number_from_date(400, 3, 1), 146156);
  EXPECT_EQ(datetime::day_number_from_date(400, 12, 31), 146461);
  EXPECT_EQ(datetime::day_number_from_date(401, 1, 1), 146463);
  EXPECT_EQ(datetime::day_number_to_date(146461), (CivilDate{400, 12, 31}));
  EXPECT_EQ(datetime::day_number_to_date(146462), std::nullopt);
  EXPECT_EQ(datetime::day_number_to_date(146463), (CivilDate{401, 1, 1}));
  EXPECT_EQ(datetime::day_number_to_date(1827), (CivilDate{5, 1, 1}));
  // The skipped number also fails through the serial form, once the offset is removed.
  EXPECT_EQ(datetime::serial_to_date(1826 - datetime::kDayNumberOffset), std::nullopt);
}

TEST(CalendarWeekday, AcrossCenturies) {
  // Expected weekdays from the proleptic Gregorian calendar (0 Sunday).
  const struct {
    int32_t day, month, year, weekday;
  } cases[] = {
      {5, 6, 1000, 4},   {21, 7, 1066, 6},  {3, 1, 1099, 2},   {4, 9, 1100, 2},  {19, 6, 1299, 5},
      {17, 1, 1492, 0},  {2, 4, 1581, 4},   {14, 2, 1582, 0},  {3, 7, 1583, 0},  {3, 4, 1600, 1},
      {14, 9, 1700, 2},  {27, 1, 1752, 4},  {4, 10, 1800, 6},  {21, 4, 1899, 5}, {19, 11, 1900, 1},
      {19, 1, 1901, 6},  {13, 10, 1999, 3}, {8, 1, 2000, 6},   {18, 1, 2017, 3}, {10, 3, 2024, 0},
      {5, 7, 2100, 1},   {4, 9, 2400, 1},   {10, 10, 2500, 0}, {27, 9, 3000, 6}, {6, 11, 3100, 2},
      {19, 2, 3150, 0},  {21, 10, 3999, 4}, {12, 4, 4000, 3},  {18, 2, 4099, 3}, {23, 12, 2017, 6},
      {29, 2, 2000, 2},  {1, 3, 2100, 1},   {28, 2, 2100, 0},  {1, 1, 2024, 1},  {15, 1, 2024, 1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(datetime::day_of_week(c.day, c.month, c.year), c.weekday)
        << c.day << "/" << c.month << "/" << c.year;
}

TEST(CalendarWeekday, January1200IsOneAfterGregorian) {
  // 1200 is a common year under the leap rule, so January and February keep the shift of a
  // common year: one day after the Gregorian weekday (Saturday and Monday). March is Gregorian.
  EXPECT_EQ(datetime::day_of_week(1, 1, 1200), 0);
  EXPECT_EQ(datetime::day_of_week(28, 2, 1200), 2);
  EXPECT_EQ(datetime::day_of_week(1, 3, 1200), 3);
}

// The range stops before 4100, where the years day_of_week accepts end. It compares against
// serial_weekday on every real Gregorian date.
TEST(CalendarWeekday, AgreesWithSerialsFrom1582To4099) {
  for (int y = 1582; y < 4100; ++y)
    for (int m = 1; m <= 12; ++m)
      for (int d = 1; d <= gregorian_month_length(y, m); ++d) {
        auto serial = datetime::date_to_serial(y, m, d);
        ASSERT_TRUE(serial.has_value());
        ASSERT_EQ(datetime::day_of_week(d, m, y), datetime::serial_weekday(*serial))
            << y << "-" << m << "-" << d;
      }
}

TEST(CalendarWeekday, ArgumentRange) {
  // The day is not checked against the month: 31 February 2024 is 2 March, a Saturday.
  EXPECT_EQ(datetime::day_of_week(31, 2, 2024), 6);
  EXPECT_EQ(datetime::day_of_week(1, 1, 1000).has_value(), true);
  EXPECT_EQ(datetime::day_of_week(31, 12, 4099).has_value(), true);
  const struct {
    int32_t day, month, year;
  } invalid[] = {{1, 1, 999}, {0, 1, 2024}, {1, 0, 2024}, {1, 13, 2024}, {32, 1, 2024},
                 {1, 1, 4100}, {-1, 1, 2024}, {1, 1, -2024}};
  // Years outside 1000 to 4099, or a month or day outside 1 to 12 and 1 to 31, give no weekday.
  for (const auto& c : invalid)
    EXPECT_EQ(datetime::day_of_week(c.day, c.month, c.year), std::nullopt)
        << c.day << "/" << c.month << "/" << c.year;
}

TEST(CalendarSerial, WeekdayOfSerial) {
  // These points fit (serial + 6) mod 7 taken as non-negative: 45306 + 6 = 45312 leaves 1, and -1
  // + 6 leaves 5.
  EXPECT_EQ(datetime::serial_weekday(0), 6);       // 1899-12-30, Saturday
  EXPECT_EQ(datetime::serial_weekday(-1), 5);      // 1899-12-29, Friday
  EXPECT_EQ(datetime::serial_weekday(45306), 1);   // 2024-01-15, Monday
  EXPECT_EQ(datetime::serial_weekday(-693593), 1); // 0001-01-01, Monday
}

// The date is the whole part, so -693593.5 is still 0001-01-01 and 2958465.99 is still 9999-12-31.
// The two marker serials and non-finite values are out of range.
TEST(CalendarSerial, RangeBoundaries) {
  const struct {
    double serial;
    bool in_range;
  } cases[] = {
      {-693593, true},  {-693593.5, true}, {-693594, false}, {2958465, true},   {2958465.99, true},
      {2958466, false}, {0, true},         {-0.5, true},     {1e300, false},    {-1e300, false},
      {HUGE_VAL, false}, {NAN, false},     {datetime::kInvalidDaySerial, false},
      {datetime::kNotADateSerial, false},
  };
  for (const auto& c : cases) EXPECT_EQ(datetime::serial_in_range(c.serial), c.in_range) << c.serial;
}

// For a negative serial the fraction is time counted forward from the whole day, so -1.25 is day
// -1 at 06:00, a quarter day.
TEST(CalendarSerial, FieldsOfSerials) {
  const struct {
    double serial;
    CivilDate date;
    datetime::TimeOfDay time;
  } cases[] = {
      {0, {1899, 12, 30}, {0, 0, 0}},
      {-1.25, {1899, 12, 29}, {6, 0, 0}},
      {45306, {2024, 1, 15}, {0, 0, 0}},
      {45306.5, {2024, 1, 15}, {12, 0, 0}},
      {45306.75, {2024, 1, 15}, {18, 0, 0}},
      {45306.1, {2024, 1, 15}, {2, 24, 0}},
      {45306.5 - 1e-9, {2024, 1, 15}, {12, 0, 0}},  // a hair short of noon still reaches it
      {2958465.5, {9999, 12, 31}, {12, 0, 0}},
      {-693593, {1, 1, 1}, {0, 0, 0}},
  };
  for (const auto& c : cases) {
    datetime::SerialFields f = datetime::serial_to_fields(c.serial);
    EXPECT_EQ(f.error, datetime::SerialError::none) << c.serial;
    EXPECT_EQ(f.fields.date, c.date) << c.serial;
    EXPECT_EQ(f.fields.time, c.time) << c.serial;
  }
  // 0.999999 days is 86399.9136 seconds, which rounds to 86400. The time therefore reads 24:00:00
  // and is flagged out of range.
  datetime::SerialFields late = datetime::serial_to_fields(0.999999);
  EXPECT_EQ(late.error, datetime::SerialError::time_out_of_range);
  EXPECT_EQ(late.fields.time, (datetime::TimeOfDay{24, 0, 0}));
  EXPECT_EQ(datetime::serial_to_fields(2958466).error, datetime::SerialError::date_out_of_range);
  EXPECT_EQ(datetime::serial_to_fields(-693594).error, datetime::SerialError::date_out_of_range);
  EXPECT_EQ(datetime::serial_to_fields(NAN).error, datetime::SerialError::date_out_of_range);
}

// yearday counts from 0, so January 15 is 14 and the last day of leap-year 2024 is 365.
TEST(CalendarSerial, BrokenDownFromSerial) {
  auto t = datetime::serial_to_broken_down(45306.5);
  ASSERT_TRUE(t.has_value());
  EXPECT_EQ(t->year, 2024);
  EXPECT_EQ(t->month, 1);
  EXPECT_EQ(t->day, 15);
  EXPECT_EQ(t->hour, 12);
  EXPECT_EQ(t->weekday, 1);
  EXPECT_EQ(t->yearday, 14);
  auto leap_end = datetime::serial_to_broken_down(*datetime::date_to_serial(2024, 12, 31));
  ASSERT_TRUE(leap_end.has_value());
  EXPECT_EQ(leap_end->yearday, 365);
  EXPECT_EQ(leap_end->weekday, 2);
  // The rounded 24:00, and a serial past 9999-12-31, give no broken-down time.
  EXPECT_EQ(datetime::serial_to_broken_down(0.999999), std::nullopt);
  EXPECT_EQ(datetime::serial_to_broken_down(3e6), std::nullopt);
  EXPECT_EQ(datetime::broken_down_to_serial(*t), 45306.5);
}

TEST(CalendarSerial, CombineDateAndTime) {
  EXPECT_EQ(datetime::combine_date_and_time(45306, 0.5), 45306.5);
  EXPECT_EQ(datetime::combine_date_and_time(0, 0.25), 0.25);
  // A negative date carries the time away from zero: day -1 plus a quarter is -1.25.
  EXPECT_EQ(datetime::combine_date_and_time(-1, 0.25), -1.25);
}

TEST(CalendarSerial, SystemTime) {
  // Seconds are (serial - 25569) * 86400, so 45306 is 19737 days, or 1705276800 seconds.
  EXPECT_EQ(datetime::serial_to_system_time(25569), 0);
  EXPECT_EQ(datetime::serial_to_system_time(25569.5), 43200);
  EXPECT_EQ(datetime::serial_to_system_time(25568), -86400);
  EXPECT_EQ(datetime::serial_to_system_time(45306), 1705276800);
  // The 32-bit count ends at 2038-01-19 03:14:07 (serial 50424 is 2038-01-19).
  EXPECT_EQ(datetime::serial_to_system_time(50424.125), 2147482800);
  EXPECT_EQ(datetime::serial_to_system_time(50424.25), std::nullopt);
  // -24855.5 days is -2147515200 seconds, below the signed 32-bit minimum.
  EXPECT_EQ(datetime::serial_to_system_time(-24855.5 + 25569), std::nullopt);
  EXPECT_EQ(datetime::serial_to_system_time(2958465), std::nullopt);
  EXPECT_EQ(datetime::serial_to_system_time(NAN), std::nullopt);

  EXPECT_EQ(datetime::serial_to_system_time_nudged(25569), 0);
  // The plain conversion gives -86400 for 25568, but the nudged one refuses times before 1970.
  EXPECT_EQ(datetime::serial_to_system_time_nudged(25568.99), std::nullopt);
  // One second short by a rounding error still counts as the whole second.
  EXPECT_EQ(datetime::serial_to_system_time_nudged(25569 + 1.0 / 86400 - 1e-12), 1);
  EXPECT_EQ(datetime::serial_to_system_time_nudged(2958465), std::nullopt);

  EXPECT_EQ(datetime::system_time_to_serial(0), 25569.0);
  EXPECT_EQ(datetime::system_time_to_serial(86400), 25570.0);
  EXPECT_EQ(datetime::system_time_to_serial(43200), 25569.5);
  EXPECT_EQ(datetime::system_time_to_serial(-86400), 25568.0);
}

TEST(CalendarSerial, SplitSeconds) {
  // 90061 is 86400 + 3600 + 60 + 1, one of each unit.
  datetime::SplitSeconds s = datetime::split_seconds(90061);
  EXPECT_EQ(s.days, 1);
  EXPECT_EQ(s.hours, 1);
  EXPECT_EQ(s.minutes, 1);
  EXPECT_EQ(s.seconds, 1);
  s = datetime::split_seconds(1705321800);
  // 1705321800 is 19737 whole days and 45000 seconds, which is 12:30.
  EXPECT_EQ(s.days, 19737);
  EXPECT_EQ(s.hours, 12);
  EXPECT_EQ(s.minutes, 30);
  EXPECT_EQ(s.seconds, 0);
}

TEST(CalendarText, NumberRecogniser) {
  const struct {
    const char* text;
    bool number;
  } cases[] = {
      {"12", true},   {" 12", true},  {"\t-3.5", true}, {"+.5", true},  {"-.5", true},
      {"5.", true},   {"0", true},    {"-.", false},    {".", false},   {"1.2.3", false},
      {"1e5", false}, {"", false},    {"+", false},     {"12 ", false}, {"+-5", false},
      {"5-", false},  {"abc", false}, {"0x10", false},  {" ", false},   {"20240115", true},
  };
  // A number text is leading blanks, an optional sign, and digits with at most one point and at
  // least one digit. Exponents, hex, trailing blanks and a lone sign or point are refused.
  for (const auto& c : cases) EXPECT_EQ(datetime::is_number_text(c.text), c.number) << c.text;

  EXPECT_EQ(datetime::parse_number_text("45306.5"), 45306.5);
  EXPECT_EQ(datetime::parse_number_text(" -1.25"), -1.25);
  EXPECT_EQ(datetime::parse_number_text("+.5"), 0.5);
  EXPECT_EQ(datetime::parse_number_text("5."), 5.0);
  EXPECT_EQ(datetime::parse_number_text("abc"), std::nullopt);
  std::string huge = "1" + std::string(400, '0');
  // Overflow gives infinity with the sign kept, and a value too small for a double gives 0.
  EXPECT_EQ(datetime::parse_number_text(huge), HUGE_VAL);
  EXPECT_EQ(datetime::parse_number_text("-" + huge), -HUGE_VAL);
  EXPECT_EQ(datetime::parse_number_text("0." + std::string(400, '0') + "1"), 0.0);
}

TEST(CalendarText, TimeTexts) {
  const struct {
    const char* text;
    bool time_text;
  } shapes[] = {
      {"12:00", true},      {"12:00:00", true}, {"1:2", true},       {"123456:78", true},
      {"1234567:89", false}, {":12", false},    {"12", false},       {"1:2:3:4", false},
      {"12:3a", false},     {"", false},        {"12.00", false},    {" 12:00", false},
  };
  // The shape is two or three colon-separated digit fields, with at most six hour digits and no
  // surrounding blanks. The values themselves are checked by parse_time_text.
  for (const auto& c : shapes) EXPECT_EQ(datetime::is_time_text(c.text), c.time_text) << c.text;

  EXPECT_DOUBLE_EQ(*datetime::parse_time_text("12:00"), 0.5);
  // The result is a fraction of a day: 12:30 is 12.5 hours out of 24.
  EXPECT_DOUBLE_EQ(*datetime::parse_time_text("12:30"), 12.5 / 24);
  EXPECT_DOUBLE_EQ(*datetime::parse_time_text("06:00:00"), 0.25);
  EXPECT_DOUBLE_EQ(*datetime::parse_time_text("23:59:59"), 86399.0 / 86400);
  EXPECT_DOUBLE_EQ(*datetime::parse_time_text("0:0"), 0.0);
  // Hours must stay below 24, and minutes and seconds below 60. Empty fields and an over-long hour
  // field are refused.
  const char* invalid[] = {"25:00", "24:00", "12:60", "12:00:60", "12:", "1::5", "abc", "99999999:1"};
  for (const char* text : invalid) EXPECT_EQ(datetime::parse_time_text(text), std::nullopt) << text;
}

TEST(CalendarText, DateTexts) {
  const struct {
    const char* text;
    double serial;
  } dates[] = {
      {"2024-01-15", 45306},  {"15/01/2024", 45306}, {"15-Jan-2024", 45306},
      {"2024/jan/15", 45306}, {"20240115", 45306},   {"2024/1/15", 45306},
      {"15-1-2024", 45306},   {"1/1/2024", 45292},   {"2024--01--15", 45306},
      {"31/02/2024", 45353},  {"1899-12-30", 0},     {"0001-01-01", -693593},
      {"9999-12-31", 2958465}, {"2024/01/15/junk", 45306},
      // Day-first texts leave the day to the day-number conversion, which refuses 32.
      {"32/01/2024", datetime::kInvalidDaySerial}, {"0000-01-01", datetime::kInvalidDaySerial},
      {"00/Jan/2024", datetime::kInvalidDaySerial},
  };
  // Year-first, day-first and packed forms all reach 45306. Parsing stops after a complete date,
  // so "/junk" is ignored. 31/02 rolls over to 45353, as in date_to_serial.
  for (const auto& c : dates) EXPECT_EQ(datetime::parse_date_text(c.text), c.serial) << c.text;

  // Year-first texts check the month and day themselves, so "2024-01-32" gives nothing while
  // "32/01/2024" gives kInvalidDaySerial. Years need four digits and months at most two, and
  // blanks do not separate fields.
  const char* not_dates[] = {"2024-13-01", "2024-00-10", "2024-01-32", "2024-01", "2024",
                             "hello",      "2024-Foo-15", "15-Foo-2024", "024-01-15", "2024-001-15",
                             "15 Jan 2024", "2024-01-1x", "",          "20241315",  "2024x115"};
  for (const char* text : not_dates) EXPECT_EQ(datetime::parse_date_text(text), std::nullopt) << text;
}

// A single text holding a blank or tab is split into date and time in either order. With two
// texts, whichever looks like a time becomes the time. A second text that is not a time, such as
// "-notime", leaves no time.
TEST(CalendarText, SplitDateAndTimeTexts) {
  using datetime::split_date_time_texts;
  auto t = split_date_time_texts("2024-01-15 12:00");
  EXPECT_EQ(t.date, "2024-01-15");
  EXPECT_EQ(t.time, "12:00");
  t = split_date_time_texts("12:00 2024-01-15");
  EXPECT_EQ(t.date, "2024-01-15");
  EXPECT_EQ(t.time, "12:00");
  t = split_date_time_texts("2024-01-15\t12:00");
  EXPECT_EQ(t.date, "2024-01-15");
  EXPECT_EQ(t.time, "12:00");
  t = split_date_time_texts("12:00", "2024-01-15");
  EXPECT_EQ(t.date, "2024-01-15");
  EXPECT_EQ(t.time, "12:00");
  t = split_date_time_texts("15/01/2024", "12:00:00");
  EXPECT_EQ(t.date, "15/01/2024");
  EXPECT_EQ(t.time, "12:00:00");
  t = split_date_time_texts("2024-01-15", "-notime");
  EXPECT_EQ(t.date, "2024-01-15");
  EXPECT_EQ(t.time, std::nullopt);
  t = split_date_time_texts("2024-01-15", "noon");
  EXPECT_EQ(t.time, std::nullopt);
  t = split_date_time_texts("2024-01-15 ");
  EXPECT_EQ(t.date, "2024-01-15");
  EXPECT_EQ(t.time, std::nullopt);
  // A time alone leaves the date empty.
  t = split_date_time_texts("12:00");
  EXPECT_EQ(t.date, std::nullopt);
  EXPECT_EQ(t.time, "12:00");
}

// A time alone resolves to its day fraction, so 12:00 gives 0.5. Before the base date the time is
// added away from zero, so 1899-12-29 06:00 gives -1.25. Unparseable texts give out_of_range with
// a marker serial.
TEST(CalendarText, ResolveDateAndTime) {
  using datetime::DateTextError;
  const struct {
    const char* first;
    const char* second;
    DateTextError error;
    double serial;
  } cases[] = {
      {"2024-01-15", nullptr, DateTextError::none, 45306},
      {"15/01/2024 12:00:00", nullptr, DateTextError::none, 45306.5},
      {"12:00:00 15/01/2024", nullptr, DateTextError::none, 45306.5},
      {"12:00", "2024-01-15", DateTextError::none, 45306.5},
      {"12:00", nullptr, DateTextError::none, 0.5},
      {"1899-12-29 06:00", nullptr, DateTextError::none, -1.25},
      {"9999-12-31 23:00", nullptr, DateTextError::none, 2958465 + 23.0 / 24},
      {"2024-01-15 25:00", nullptr, DateTextError::invalid_time, 0},
      {"hello", nullptr, DateTextError::out_of_range, datetime::kNotADateSerial},
      {"32/01/2024", nullptr, DateTextError::out_of_range, datetime::kInvalidDaySerial},
      {" ", nullptr, DateTextError::out_of_range, datetime::kNotADateSerial},
  };
  for (const auto& c : cases) {
    std::optional<std::string_view> second;
    if (c.second) second = c.second;
    datetime::DateTextSerial r =
        datetime::resolve_date_time_texts(datetime::split_date_time_texts(c.first, second));
    EXPECT_EQ(r.error, c.error) << c.first;
    // The serial is not compared when the time is invalid.
    if (r.error != DateTextError::invalid_time) {
      EXPECT_DOUBLE_EQ(r.serial, c.serial) << c.first;
    }
  }
}

// Numeric texts are taken as serials, so "20240115" is too large rather than a packed date. The
// accepted numbers reach down to -693959, minus kDayNumberOffset, but not its fractions. They
// reach up to 2958465 without a fraction, narrower than serial_in_range.
TEST(CalendarText, IsDate) {
  const struct {
    const char* first;
    const char* second;
    bool date;
  } cases[] = {
      {"31/02/2024", nullptr, true},  {"2024-13-01", nullptr, false}, {"12:00", nullptr, true},
      {"25:00", nullptr, false},      {"45306", nullptr, true},       {"-693593", nullptr, true},
      {"-693594", nullptr, true},     {"-693959", nullptr, true},     {"-693958", nullptr, true},
      {"-693960", nullptr, false},    {"-693959.5", nullptr, false},  {"2958465", nullptr, true},
      {"2958465.9", nullptr, false},
      {"2958466", nullptr, false},    {"", nullptr, false},           {"32/01/2024", nullptr, false},
      {"2024-01-15 25:00", nullptr, false}, {"2024-01-15 12:00", nullptr, true},
      {"2024-01-15", "12:00", true},  {"hello", nullptr, false},      {"20240115", nullptr, false},
      {"0000-01-01", nullptr, false},
  };
  for (const auto& c : cases) {
    std::optional<std::string_view> second;
    if (c.second) second = c.second;
    EXPECT_EQ(datetime::is_date(c.first, second), c.date) << c.first;
  }
}

// A single argument holding blanks is split into fields, and "-" or an empty field keeps its
// default; with every default the result is 0001-01-01, -693593. A zero or non-numeric year
// reports year_zero, but a bad month after it is reported first as invalid_field. invalid_field
// carries the field's text, even for a value too large for 32 bits.
TEST(CalendarCommands, DateSerial) {
  using datetime::DateSerialError;
  const struct {
    std::vector<std::string_view> args;
    DateSerialError error;
    std::string_view field;
    double serial;
  } cases[] = {
      {{"2024", "1", "15", "12"}, DateSerialError::none, "", 45306.5},
      {{"2024 1 15"}, DateSerialError::none, "", 45306},
      {{"2024  1 15 6"}, DateSerialError::none, "", 45306.25},
      {{"2024", "2", "31"}, DateSerialError::none, "", 45353},
      {{"1899", "12", "29", "6"}, DateSerialError::none, "", -1.25},
      {{"-", "1", "1"}, DateSerialError::none, "", -693593},
      {{"2024", "-", "15"}, DateSerialError::none, "", 45306},
      {{"2024", "", "15"}, DateSerialError::none, "", 45306},
      {{"2024", "1", "15", "23", "59", "59"}, DateSerialError::none, "", 45306 + 86399.0 / 86400},
      {{"9999", "12", "31"}, DateSerialError::none, "", 2958465},
      {{}, DateSerialError::none, "", -693593},
      {{"0"}, DateSerialError::year_zero, "0", 0},
      {{"abc"}, DateSerialError::year_zero, "abc", 0},
      {{"2024", "13"}, DateSerialError::invalid_field, "13", 0},
      {{"2024", "0"}, DateSerialError::invalid_field, "0", 0},
      {{"2024", "1", "32"}, DateSerialError::invalid_field, "32", 0},
      {{"2024", "1", "15", "24"}, DateSerialError::invalid_field, "24", 0},
      {{"2024", "1", "15", "0", "60"}, DateSerialError::invalid_field, "60", 0},
      {{"2024", "1", "15", "0", "0", "60"}, DateSerialError::invalid_field, "60", 0},
      {{"0", "13"}, DateSerialError::invalid_field, "13", 0},
      {{"10000"}, DateSerialError::invalid_field, "10000", 0},
      {{"4294969320"}, DateSerialError::invalid_field, "4294969320", 0},
      {{"\t-5"}, DateSerialError::invalid_field, "\t-5", 0},
      // A first argument with a space is split, so " -5" is a skipped field.
      {{" -5"}, DateSerialError::none, "", -693593},
  };
  for (const auto& c : cases) {
    datetime::DateSerialResult r = datetime::dateserial(c.args);
    // Empty argument lists are labelled "(none)" so the message never indexes an empty vector.
    std::string label = c.args.empty() ? std::string("(none)") : std::string(c.args[0]);
    EXPECT_EQ(r.error, c.error) << label;
    EXPECT_EQ(r.field, c.field) << label;
    if (c.error == DateSerialError::none) {
      EXPECT_DOUBLE_EQ(r.serial, c.serial) << label;
    }
  }
}

// The style fields choose, in order: blanks between every field, a short month name, the date
// alone, and the date separator. A '\0' separator packs the numeric date as yyyymmdd and joins the
// name form without breaks.
TEST(CalendarCommands, FixedFormats) {
  const datetime::DateTimeFields noon{{2024, 1, 15}, {12, 5, 9}};
  const struct {
    datetime::FixedDateStyle style;
    const char* text;
  } cases[] = {
      {{false, false, false, '/'}, "2024/01/15 12:05:09"},
      {{false, false, true, '/'}, "2024/01/15"},
      {{false, true, false, '-'}, "2024-Jan-15 12:05:09"},
      {{false, true, true, '-'}, "2024-Jan-15"},
      {{true, false, false, '/'}, "2024 01 15 12 05 09"},
      {{true, false, true, '/'}, "2024 01 15"},
      {{true, true, false, '/'}, "2024 Jan 15 12 05 09"},
      {{true, true, true, '/'}, "2024 Jan 15"},
      {{false, false, false, '\0'}, "20240115 12:05:09"},
      {{false, false, true, '\0'}, "20240115"},
      {{false, true, false, '\0'}, "2024Jan15 12:05:09"},
      {{false, true, true, '\0'}, "2024Jan15"},
  };
  for (const auto& c : cases) EXPECT_EQ(datetime::format_fixed_date(noon, c.style), c.text);
  // The default style gives the slash form with the time.
  EXPECT_EQ(datetime::format_fixed_date({{1, 1, 1}, {0, 0, 0}}, {}), "0001/01/01 00:00:00");
  EXPECT_EQ(datetime::format_fixed_date(datetime::serial_to_fields(45306).fields, {}),
            "2024/01/15 00:00:00");
  EXPECT_EQ(datetime::format_fixed_date(datetime::serial_to_fields(-1.25).fields, {}),
            "1899/12/29 06:00:00");

  EXPECT_EQ(datetime::separator_from_option("-"), '-');
  // The separator is the option's first character, except that a text starting with "{" or "0", or
  // an empty one, means none.
  EXPECT_EQ(datetime::separator_from_option(".x"), '.');
  EXPECT_EQ(datetime::separator_from_option("{}"), '\0');
  EXPECT_EQ(datetime::separator_from_option("0"), '\0');
  EXPECT_EQ(datetime::separator_from_option("0/"), '\0');
  EXPECT_EQ(datetime::separator_from_option(""), '\0');

  datetime::BrokenDownTime t;
  t.year = 2024;
  t.month = 1;
  t.day = 5;
  t.hour = 9;
  t.minute = 5;
  t.second = 3;
  EXPECT_EQ(datetime::format_today(t, '/'), "2024/01/05");
  EXPECT_EQ(datetime::format_today(t, '\0'), "20240105");
  // Fields are two digits, and the last argument adds the seconds.
  EXPECT_EQ(datetime::format_clock_time(t, ':', true), "09:05:03");
  EXPECT_EQ(datetime::format_clock_time(t, ':', false), "09:05");
  EXPECT_EQ(datetime::format_clock_time(t, '-', true), "09-05-03");
  EXPECT_EQ(datetime::format_clock_time(t, '.', true), "09.05.03");
}

// The reference year 2020 fills in a missing year. Two-digit years such as 24 fall in the 2000s,
// while 69 is refused. 1970-01-01 is accepted, 2038-01-19 12:00 is already refused, and a day past
// the month's length, such as 2/29/2023, fails.
TEST(CalendarCommands, ClockScan) {
  const struct {
    const char* text;
    int32_t error;
    int32_t seconds;
  } cases[] = {
      {"1/15/2024", 0, 1705276800},
      {"01/15/2024 12:30", 0, 1705321800},
      {"Jan 15, 2024 12:30", 0, 1705321800},
      {"January 15 2024", 0, 1705276800},
      {"15 Jan. 2024", 0, 1705276800},
      {"15\tjan  2024", 0, 1705276800},
      {"jan/15/2024", 0, 1705276800},
      {"1/15/24", 0, 1705276800},
      {"1/18/2038", 0, 2147385600},
      {"3/1", 0, 1583020800},  // the current year is 2020 below
      {"Mar 1", 0, 1583020800},
      {"1/1/1970", 0, 0},
      {"", 6, 0},
      {" \t ", 6, 0},
      {"1/15/69", 1, 0},
      {"1/15/2039", 1, 0},
      {"1/19/2038 12:00", 1, 0},
      {"12:30", 1, 0},
      {"1/15/2024 25:00", 1, 0},
      {"2024-01-15", 1, 0},
      {"1/2/3/4", 1, 0},
      {"13/15/2024", 3, 0},
      {"Foo 15 2024", 3, 0},
      {"15 1 2024", 3, 0},
      {"1/32/2024", 2, 0},
      {"1/x/2024", 2, 0},
      {"2/30/2024", 2, 0},
      {"2/29/2023", 2, 0},
      {"1/15/", 4, 0},
      {"Jan 15 twenty", 4, 0},
  };
  for (const auto& c : cases) {
    // "3/1" and "Mar 1" both become 2020-03-01, which is 1583020800 seconds.
    datetime::ClockScanResult r = datetime::clock_scan(c.text, 2020);
    EXPECT_EQ(r.error, c.error) << c.text;
    EXPECT_EQ(r.seconds, c.seconds) << c.text;
  }
}

// Hour 24, minute 60 and second 60 pass, while 25, 61 and 99 are dropped. Month names are
// accepted, and a zero, negative or non-numeric year leaves 1900.
TEST(CalendarCommands, CtimeFields) {
  using V = std::vector<std::string_view>;
  using datetime::TimeOfDay;
  // Missing, non-numeric and out-of-range fields keep the zeroed time: 1900, January, day 0.
  const struct {
    V args;
    CivilDate date;
    TimeOfDay time;
  } cases[] = {
      {{"2024"}, {2024, 1, 0}, {0, 0, 0}},
      {{"2024", "feb", "29", "24", "60", "60"}, {2024, 2, 29}, {24, 60, 60}},
      {{"2024", "12", "5", "13"}, {2024, 12, 5}, {13, 0, 0}},
      {{"2024", "2", "0"}, {2024, 2, 0}, {0, 0, 0}},
      {{"2024", "1", "15", "12", "30", "99"}, {2024, 1, 15}, {12, 30, 0}},
      {{"2024", "13", "32", "25", "61", "-1"}, {2024, 1, 0}, {0, 0, 0}},
      {{"2024", "xyz", "abc"}, {2024, 1, 0}, {0, 0, 0}},
      {{"2024", "September", "3"}, {2024, 9, 3}, {0, 0, 0}},
      {{"0"}, {1900, 1, 0}, {0, 0, 0}},
      {{"-5", "3"}, {1900, 3, 0}, {0, 0, 0}},
      {{"abc"}, {1900, 1, 0}, {0, 0, 0}},
  };
  for (const auto& c : cases) {
    auto f = datetime::ctime_fields(c.args);
    ASSERT_TRUE(f.has_value()) << c.args[0];
    EXPECT_EQ(f->date, c.date) << c.args[0];
    EXPECT_EQ(f->time, c.time) << c.args[0];
  }
  // No arguments at all give no fields.
  EXPECT_EQ(datetime::ctime_fields(V{}), std::nullopt);
}

// The arguments are the day, then the month. %o and %O become the day's ordinal suffix, %D the
// unpadded day and %N the unpadded month. Other directives such as %d and %B, and %% pairs, are
// left for the formatter.
TEST(CalendarCommands, PrepareClockFormat) {
  EXPECT_EQ(datetime::prepare_clock_format("%d%o", 22, 3), "%dnd");
  EXPECT_EQ(datetime::prepare_clock_format("%D%O of %B", 1, 3), "1st of %B");
  EXPECT_EQ(datetime::prepare_clock_format("%N/%D/%Y", 5, 3), "3/5/%Y");
  EXPECT_EQ(datetime::prepare_clock_format("%%D 100%", 5, 3), "%%D 100%");
  EXPECT_EQ(datetime::prepare_clock_format("%o", 13, 1), "th");
  EXPECT_EQ(datetime::prepare_clock_format("", 13, 1), "");
}

TEST(CalendarLocalTime, UniversalTime) {
  ScopedTimeZone zone("UTC0");
  // Under UTC0, midnight of 2024-01-15 is 19737 days, or 1705276800 seconds.
  EXPECT_EQ(datetime::date_to_ctime({{2024, 1, 15}, {0, 0, 0}}), 1705276800u);
  EXPECT_EQ(datetime::date_to_ctime({{2024, 1, 15}, {12, 30, 0}}), 1705321800u);
  EXPECT_EQ(datetime::date_to_ctime({{1970, 1, 1}, {0, 0, 0}}), 0u);
  EXPECT_EQ(datetime::date_to_ctime({{1969, 12, 31}, {23, 59, 59}}), std::nullopt);
  // Results are unsigned 32-bit: 4294967295 is the last accepted second, and anything before 1970
  // gives nothing.
  EXPECT_EQ(datetime::date_to_ctime({{2106, 2, 7}, {6, 28, 15}}), 4294967295u);
  EXPECT_EQ(datetime::date_to_ctime({{2106, 2, 7}, {6, 28, 16}}), std::nullopt);
  // Day 0 is the last day of the previous month.
  EXPECT_EQ(datetime::date_to_ctime({{2024, 2, 0}, {0, 0, 0}}), 1706659200u);
  EXPECT_EQ(datetime::date_to_ctime({{2024, 1, 0}, {0, 0, 0}}), 1703980800u);

  EXPECT_EQ(datetime::double_to_ctime(25569), 0);
  // 45306.5 is 1705276800 + 43200, noon universal time.
  EXPECT_EQ(datetime::double_to_ctime(45306.5), 1705320000);
  EXPECT_EQ(datetime::double_to_ctime(25568.9), std::nullopt);
  EXPECT_EQ(datetime::double_to_ctime(49711), std::nullopt);
  EXPECT_EQ(datetime::double_to_ctime(NAN), std::nullopt);

  auto t = datetime::local_time_at(1705321800);
  ASSERT_TRUE(t.has_value());
  EXPECT_EQ(t->year, 2024);
  EXPECT_EQ(t->month, 1);
  EXPECT_EQ(t->day, 15);
  EXPECT_EQ(t->hour, 12);
  EXPECT_EQ(t->minute, 30);
  EXPECT_EQ(t->weekday, 1);
  // yearday counts from 0, so January 15 is 14.
  EXPECT_EQ(t->yearday, 14);
  EXPECT_FALSE(t->dst);

  EXPECT_EQ(datetime::clock_format(0, "%Y"), "1970");
  // The extra directives %D, %N and %o expand to 15, 1 and th before the rest of the format is
  // applied.
  EXPECT_EQ(datetime::clock_format(1705321800, "%D %N %o %H:%M"), "15 1 th 12:30");
  EXPECT_EQ(datetime::clock_format(1705321800, "%%D"), "%D");
  EXPECT_EQ(datetime::clock_format(1705321800, ""), "");

  datetime::ZoneInfo info = datetime::local_zone_info();
  EXPECT_EQ(info.seconds_west, 0);
  EXPECT_EQ(info.daylight_minutes, 0);
  EXPECT_FALSE(info.daylight_now);
}

TEST(CalendarLocalTime, ZoneWithDaylightTime) {
  ScopedTimeZone zone("Europe/Berlin");
  // Wall-clock fields read as standard time (UTC+1), even in summer.
  EXPECT_EQ(datetime::date_to_ctime({{2024, 1, 15}, {0, 0, 0}}), 1705273200u);
  EXPECT_EQ(datetime::date_to_ctime({{2024, 7, 1}, {12, 0, 0}}), 1719831600u);
  // A serial's wall-clock time in summer is 12:00 daylight time, 10:00 universal time.
  EXPECT_EQ(datetime::double_to_ctime(45474.5), 1719828000);
  EXPECT_EQ(datetime::double_to_ctime(45306.5), 1705320000 - 3600);

  auto summer = datetime::local_time_at(1719828000);
  ASSERT_TRUE(summer.has_value());
  EXPECT_EQ(summer->hour, 12);
  EXPECT_TRUE(summer->dst);
  EXPECT_TRUE(datetime::local_daylight_at({{2024, 7, 1}, {12, 0, 0}}));
  EXPECT_FALSE(datetime::local_daylight_at({{2024, 1, 15}, {12, 0, 0}}));

  datetime::ZoneInfo info = datetime::local_zone_info();
  EXPECT_EQ(info.name, "CET");
  EXPECT_EQ(info.daylight_name, "CEST");
  // seconds_west is negative east of Greenwich: -3600 for UTC+1.
  EXPECT_EQ(info.seconds_west, -3600);
  EXPECT_EQ(info.daylight_minutes, 60);
}

TEST(CalendarLocalTime, ZoneWestOfGreenwich) {
  ScopedTimeZone zone("America/New_York");
  // Second 0 is still 1969-12-31 in a zone five hours west. The serial's noon lands 18000 seconds
  // after universal noon: 1705320000 + 18000.
  EXPECT_EQ(datetime::clock_format(0, "%Y"), "1969");
  EXPECT_EQ(datetime::double_to_ctime(45306.5), 1705338000);
  EXPECT_EQ(datetime::local_zone_info().seconds_west, 18000);
}

TEST(CalendarLocalTime, NowIsConsistent) {
  ScopedTimeZone zone("UTC0");
  int64_t before = datetime::system_time_now();
  double serial = datetime::serial_now();
  int64_t after = datetime::system_time_now();
  // serial_now must fall between the whole seconds read before and after it. after + 1 allows for
  // the fractional second, and 1e-9 for rounding.
  EXPECT_GE(serial, datetime::system_time_to_serial(before) - 1e-9);
  EXPECT_LE(serial, datetime::system_time_to_serial(after + 1) + 1e-9);
  datetime::BrokenDownTime now = datetime::local_now();
  EXPECT_GE(now.year, 2024);
}
