// Unit tests of the date-format letters and the dollar templates.
#include "datetime/date_template.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using datetime::BrokenDownTime;
using datetime::ZoneInfo;

// Builds a broken-down time field by field. weekday and yearday are taken as given, not derived
// from the date, so each caller must pass values that match it. weekday counts Sunday as 0 and
// yearday counts from 0, so Thursday 2024-02-29 is weekday 4, yearday 59.
BrokenDownTime make_time(int32_t y, int32_t mo, int32_t d, int32_t h, int32_t mi, int32_t s,
                         int32_t weekday, int32_t yearday, bool dst = false) {
  BrokenDownTime t;
  t.year = y;
  t.month = mo;
  t.day = d;
  t.hour = h;
  t.minute = mi;
  t.second = s;
  t.weekday = weekday;
  t.yearday = yearday;
  t.dst = dst;
  return t;
}

// Leaves the offset and daylight fields at their defaults. It is the default zone of format and
// expand, which is why the offset letters in most tests are expected as +0000.
ZoneInfo utc_zone() {
  ZoneInfo zone;
  zone.name = "UTC";
  zone.daylight_name = "UTC";
  return zone;
}

// seconds_west is negative for a zone east of universal time, so -3600 puts this zone one hour
// ahead. It also has a 60-minute daylight bias.
ZoneInfo berlin_zone() {
  ZoneInfo zone;
  zone.name = "CET";
  zone.daylight_name = "CEST";
  zone.seconds_west = -3600;
  zone.daylight_minutes = 60;
  return zone;
}

std::string format(std::string_view f, const BrokenDownTime& t, const ZoneInfo& zone = utc_zone()) {
  return datetime::format_date(f, t, zone).value_or("<none>");
}

// expand_date_templates rewrites its string in place, so text is taken by value and the rewritten
// copy is returned. The default empty EnvLookup leaves every $env. name unset, as the last
// Environment case checks.
std::string expand(std::string text, const BrokenDownTime& t, const ZoneInfo& zone = utc_zone(),
                   const datetime::EnvLookup& env = {}) {
  datetime::expand_date_templates(text, t, zone, env);
  return text;
}

}  // namespace

// Every case formats against the same time, and the streamed format names any failing letter.
// Characters that are no letter, such as %, _ and space, are copied unchanged, as the last case
// expects.
TEST(DateTemplateLetters, LettersOnALeapDay) {
  // Thursday 2024-02-29 15:04:05, the 60th day of the year (ISO week 9).
  const BrokenDownTime t = make_time(2024, 2, 29, 15, 4, 5, 4, 59);
  const struct {
    const char* format;
    const char* text;
  } cases[] = {
      {"A", "PM"}, {"a", "pm"},       {"B", "0"},   {"d", "29"},   {"D", "Thu"}, {"F", "February"},
      {"g", "3"},  {"G", "15"},       {"h", "03"},  {"H", "15"},   {"i", "04"},  {"j", "29"},
      {"l", "Thursday"}, {"L", "1"},  {"m", "02"},  {"M", "Feb"},  {"N", "4"},   {"n", "2"},
      {"o", "24"}, {"s", "05"},       {"S", "th"},  {"t", "29"},   {"w", "4"},   {"W", "9"},
      {"Y", "2024"}, {"y", "24"},     {"z", "59"},  {"Y-m-d H:i:s", "2024-02-29 15:04:05"},
      {"x%_ ", "x%_ "},
  };
  for (const auto& c : cases) EXPECT_EQ(format(c.format, t), c.text) << c.format;
}

// Under g and h, both midnight and noon give hour 0, and only A tells them apart; 23:59 gives 11.
// N gives 7 for a Sunday (weekday 0), so N runs from Monday as 1 to Sunday as 7.
TEST(DateTemplateLetters, HoursAroundNoonAndMidnight) {
  const BrokenDownTime midnight = make_time(2024, 1, 1, 0, 0, 0, 1, 0);
  const BrokenDownTime noon = make_time(2024, 1, 1, 12, 0, 0, 1, 0);
  const BrokenDownTime late = make_time(2024, 1, 1, 23, 59, 59, 1, 0);
  EXPECT_EQ(format("g h A", midnight), "0 00 AM");
  EXPECT_EQ(format("g h A", noon), "0 00 PM");
  EXPECT_EQ(format("g h a", late), "11 11 pm");
  EXPECT_EQ(format("N", make_time(2024, 1, 7, 0, 0, 0, 0, 6)), "7");  // Sunday
}

// A backslash makes the next character literal, so \Y prints Y and a doubled backslash prints one.
// S writes the day's English suffix, th for 15.
TEST(DateTemplateLetters, SpecExamples) {
  // Monday 2024-01-15.
  const BrokenDownTime t = make_time(2024, 1, 15, 0, 0, 0, 1, 14);
  EXPECT_EQ(format("l jS F Y", t), "Monday 15th January 2024");
  EXPECT_EQ(format("\\Y", t), "Y");
  EXPECT_EQ(format("\\\\", t), "\\");
  EXPECT_EQ(format("\\d\\a\\y: j", t), "day: 15");
}

// r, c and C each expand to a whole date string, with +0000 from the default zone. r|r expects
// both copies expanded while c C leaves the C. So the letter of the first shorthand found is
// expanded wherever it occurs, and other shorthand letters are copied.
TEST(DateTemplateLetters, Shorthands) {
  const BrokenDownTime t = make_time(2024, 1, 15, 12, 5, 9, 1, 14);
  EXPECT_EQ(format("r", t), "Mon, 15 Jan 2024 12:05:09 +0000");
  EXPECT_EQ(format("c", t), "2024-01-15T12:05:09+0000");
  EXPECT_EQ(format("C", t), "Mon Jan 15 12:05:09 2024");
  // Only the first shorthand present is expanded; a later one is copied.
  EXPECT_EQ(format("c C", t), "2024-01-15T12:05:09+0000 C");
  EXPECT_EQ(format("r|r", t), "Mon, 15 Jan 2024 12:05:09 +0000|Mon, 15 Jan 2024 12:05:09 +0000");
  // An escaped shorthand letter stays a literal letter.
  EXPECT_EQ(format("\\r Y", t), "r 2024");
}

// t gives the days in the month: February has 28 in 2023 and 29 in 2024. L is 1 for 2000, a leap
// year that is divisible by 400. y and o keep two digits, so 2105 gives 05, and Y pads to four
// digits, so 999 gives 0999.
TEST(DateTemplateLetters, DaysInMonthAndYearForms) {
  EXPECT_EQ(format("t", make_time(2023, 2, 1, 0, 0, 0, 3, 31)), "28");
  EXPECT_EQ(format("t", make_time(2024, 2, 1, 0, 0, 0, 4, 31)), "29");
  EXPECT_EQ(format("t", make_time(2024, 4, 1, 0, 0, 0, 1, 91)), "30");
  EXPECT_EQ(format("y o L", make_time(1999, 6, 1, 0, 0, 0, 2, 151)), "99 99 0");
  EXPECT_EQ(format("y o L", make_time(2000, 6, 1, 0, 0, 0, 4, 152)), "00 00 1");
  EXPECT_EQ(format("y Y L", make_time(2105, 6, 1, 0, 0, 0, 1, 151)), "05 2105 0");
  EXPECT_EQ(format("Y", make_time(999, 6, 1, 0, 0, 0, 1, 151)), "0999");
}

// The Monday-based week counts 0 before the year's first Monday, like strftime's %W. 2021-01-01, a
// Friday, is ISO week 53 of the year before but Monday week 0. 2024-12-30, a Monday, is ISO week 1
// yet Monday week 53. W prints the ISO number.
TEST(DateTemplateLetters, IsoWeeks) {
  // Expected week numbers from the ISO calendar.
  const struct {
    int32_t y, m, d, weekday, yearday, iso_week, monday_week;
  } cases[] = {
      {2021, 1, 1, 5, 0, 53, 0},    {2024, 12, 30, 1, 364, 1, 53}, {2020, 12, 31, 4, 365, 53, 52},
      {2026, 1, 1, 4, 0, 1, 0},     {2027, 1, 1, 5, 0, 53, 0},     {2022, 1, 2, 0, 1, 52, 0},
      {2024, 2, 29, 4, 59, 9, 9},   {2024, 3, 7, 4, 66, 10, 10},   {2024, 1, 1, 1, 0, 1, 1},
      {2023, 1, 1, 0, 0, 52, 0},    {2015, 12, 31, 4, 364, 53, 52}, {2016, 1, 3, 0, 2, 53, 0},
  };
  for (const auto& c : cases) {
    BrokenDownTime t = make_time(c.y, c.m, c.d, 0, 0, 0, c.weekday, c.yearday);
    EXPECT_EQ(datetime::iso_week_number(t), c.iso_week) << c.y << "-" << c.m << "-" << c.d;
    EXPECT_EQ(datetime::monday_week_number(t), c.monday_week) << c.y << "-" << c.m << "-" << c.d;
    EXPECT_EQ(format("W", t), std::to_string(c.iso_week));
  }
}

TEST(DateTemplateLetters, ZoneLetters) {
  const ZoneInfo berlin = berlin_zone();
  // 2024-07-01 12:00 in summer: daylight time in effect.
  const BrokenDownTime summer = make_time(2024, 7, 1, 12, 0, 0, 1, 182, true);
  EXPECT_EQ(format("e", summer, berlin), "CET");
  EXPECT_EQ(format("T", summer, berlin), "CET");
  EXPECT_EQ(format("I", summer, berlin), "1");
  EXPECT_EQ(format("O", summer, berlin), "+0100");
  EXPECT_EQ(format("P", summer, berlin), "+01:00");
  // Z prints seconds_west unchanged: -3600 here and 18000 for the zone below.
  EXPECT_EQ(format("Z", summer, berlin), "-3600");
  // U reads the wall clock as standard time: 12:00 UTC+1 is 11:00 universal time.
  EXPECT_EQ(format("U", summer, berlin), "1719831600");

  // The same zone in winter gives O as +0000 where summer gave +0100. U from the UTC zone at 12:00
  // on 2024-01-15 is 1705276800 for midnight plus 43200 seconds.
  const BrokenDownTime winter = make_time(2024, 1, 15, 12, 0, 0, 1, 14, false);
  EXPECT_EQ(format("I O", winter, berlin), "0 +0000");
  EXPECT_EQ(format("U", winter, utc_zone()), "1705320000");

  // P turns seconds_west into a signed hours:minutes offset with the opposite sign. 18000 seconds
  // west is -05:00, -19800 is 5 h 30 east (+05:30), and 12600 is 3 h 30 west (-03:30).
  ZoneInfo west;
  west.name = "EST";
  west.seconds_west = 18000;
  EXPECT_EQ(format("P Z", winter, west), "-05:00 18000");
  ZoneInfo india;
  india.name = "IST";
  india.seconds_west = -19800;
  EXPECT_EQ(format("P", winter, india), "+05:30");
  ZoneInfo newfoundland;
  newfoundland.name = "NST";
  newfoundland.seconds_west = 12600;
  EXPECT_EQ(format("P", winter, newfoundland), "-03:30");
  // T keeps only the first three characters of a longer zone name.
  ZoneInfo longname;
  longname.name = "Pacific";
  EXPECT_EQ(format("T", winter, longname), "Pac");

  // Without a zone name the letters e, I and T stay as they are.
  EXPECT_EQ(format("e I T", summer, ZoneInfo{}), "e I T");
}

// 512 characters is the longest format accepted, and the output is capped at 512 too. F writes the
// 9-letter name of month 9, so 56 × 9 + 8 = 512 fits, while 57 × 9 = 513 fails.
TEST(DateTemplateLetters, LengthLimits) {
  const BrokenDownTime t = make_time(2024, 9, 1, 0, 0, 0, 0, 244);
  EXPECT_EQ(datetime::format_date(std::string(512, '-'), t, utc_zone()), std::string(512, '-'));
  EXPECT_EQ(datetime::format_date(std::string(513, '-'), t, utc_zone()), std::nullopt);
  // 56 month names of 9 letters and 8 more characters fill 512 characters; 57 names overflow.
  EXPECT_EQ(datetime::format_date(std::string(56, 'F') + "xxxxxxxx", t, utc_zone())->size(), 512u);
  EXPECT_EQ(datetime::format_date(std::string(57, 'F'), t, utc_zone()), std::nullopt);
}

// Unlike the letter r, $r writes the day with its ordinal suffix, 1st. An unset environment
// variable becomes the marker $env-missing.
TEST(DateTemplateDollar, SpecExamples) {
  // Monday 2024-01-01.
  const BrokenDownTime t = make_time(2024, 1, 1, 9, 5, 3, 1, 0);
  EXPECT_EQ(expand("$fulldate", t), "Monday, 1st January 2024");
  EXPECT_EQ(expand("$isodate", t), "20240101");
  EXPECT_EQ(expand("$yyyymmdd", t), "2024-01-01");
  EXPECT_EQ(expand("$env.ORVEL_SURELY_UNSET_VARIABLE", t), "$env-missing");
  EXPECT_EQ(expand("$r", t), "Mon, 1st Jan 2024 09:05:03 +0000");
}

// $week is one more than strftime's %W (10 gives 11), and $ordweek is its suffix. $date uses
// day-month-year order. $$ is left as it is, and two templates side by side each expand.
TEST(DateTemplateDollar, EveryTemplate) {
  // Thursday 2024-03-07 09:05:03, day 67 of the year; strftime's %W is 10.
  const BrokenDownTime t = make_time(2024, 3, 7, 9, 5, 3, 4, 66);
  const struct {
    const char* text;
    const char* expanded;
  } cases[] = {
      {"$exename", "Orvel"},   {"$yearday", "67"},          {"$usdate", "03-07-2024"},
      {"$ukdate", "07-03-2024"}, {"$date", "07-03-2024"},   {"$isodate", "20240307"},
      {"$year", "2024"},       {"$day", "Thursday"},        {"$hhmmss", "09:05:03"},
      {"$time", "09:05:03"},   {"$yyyymmdd", "2024-03-07"}, {"$mmddyyyy", "03-07-2024"},
      {"$ddmmyyyy", "07-03-2024"}, {"$ordday", "th"},       {"$dddd", "Thursday"},
      {"$ddd", "Thu"},         {"$dd", "07"},               {"$d", "7"},
      {"$mmmm", "March"},      {"$mmm", "Mar"},             {"$mm", "03"},
      {"$m", "3"},             {"$yyyy", "2024"},           {"$yy", "24"},
      {"$hh", "09"},           {"$h", "9"},                 {"$ii", "05"},
      {"$i", "5"},             {"$ss", "03"},               {"$s", "3"},
      {"$O", "+0000"},         {"$week", "11"},             {"$ordweek", "th"},
      {"$fulldate", "Thursday, 7th March 2024"},
      {"[$dd.$mm.$yyyy $hh:$ii]", "[07.03.2024 09:05]"},
      {"no templates here", "no templates here"},
      {"$$", "$$"},
      {"$dd$dd", "0707"},
  };
  for (const auto& c : cases) EXPECT_EQ(expand(c.text, t), c.expanded) << c.text;
}

// $O and $r show +0100 here because the time has dst set in a zone with a 60-minute bias. $week
// adds one to %W, so %W 53 gives 54.
TEST(DateTemplateDollar, DaylightBiasAndWeeks) {
  const BrokenDownTime summer = make_time(2024, 7, 1, 12, 0, 0, 1, 182, true);
  EXPECT_EQ(expand("$O", summer, berlin_zone()), "+0100");
  EXPECT_EQ(expand("$r", summer, berlin_zone()), "Mon, 1st Jul 2024 12:00:00 +0100");
  // 2023-01-01, a Sunday before the first Monday: %W is 0, so the week is 1.
  const BrokenDownTime new_year = make_time(2023, 1, 1, 0, 0, 0, 0, 0);
  EXPECT_EQ(expand("$week$ordweek", new_year), "1st");
  // 2024-12-30: %W 53.
  EXPECT_EQ(expand("$week", make_time(2024, 12, 30, 0, 0, 0, 1, 364)), "54");
}

// An empty value counts as missing. A name ends at characters such as >, |, &, < or a line break,
// but not at a space. An empty name, or one that starts with <, gives $env-error with the rest
// copied. The value of DAY is expanded again, so $dd becomes 01.
TEST(DateTemplateDollar, Environment) {
  const BrokenDownTime t = make_time(2024, 1, 1, 0, 0, 0, 1, 0);
  const std::map<std::string, std::string> vars = {
      {"HOME", "/home/ann"}, {"EMPTY", ""}, {"WITH SPACE", "yes"}, {"DAY", "$dd"}};
  datetime::EnvLookup env = [&vars](std::string_view name) -> std::optional<std::string> {
    auto it = vars.find(std::string(name));
    if (it == vars.end()) return std::nullopt;
    return it->second;
  };
  const struct {
    const char* text;
    const char* expanded;
  } cases[] = {
      {"$env.HOME", "/home/ann"},
      {"$env.HOME>x", "/home/ann>x"},
      {"[$env.HOME|$env.HOME&]", "[/home/ann|/home/ann&]"},
      {"$env.HOME\n", "/home/ann\n"},
      {"$env.EMPTY", "$env-missing"},
      {"$env.NOPE", "$env-missing"},
      {"$env.", "$env-error"},
      {"$env.<", "$env-error<"},
      {"$env.WITH SPACE", "yes"},  // a space does not end the name
      {"$env.DAY", "01"},          // values pass through the later steps
  };
  for (const auto& c : cases) EXPECT_EQ(expand(c.text, t, utc_zone(), env), c.expanded) << c.text;

  // A name is at most 255 characters; the rest stays in the text.
  std::string long_name(300, 'A');
  // Only the first 255 of the 300 A's form the name. That name is unset, so it becomes
  // $env-missing, and the remaining 45 A's are copied.
  EXPECT_EQ(expand("$env." + long_name, t, utc_zone(), env), "$env-missing" + std::string(45, 'A'));
  // Without a lookup every variable is unset.
  EXPECT_EQ(expand("$env.HOME", t), "$env-missing");
}

// Each $env.& has an empty name and becomes $env-error&. Only the first 20000 occurrences are
// handled; the 20001st stays as written.
TEST(DateTemplateDollar, EnvironmentOccurrenceLimit) {
  const BrokenDownTime t = make_time(2024, 1, 1, 0, 0, 0, 1, 0);
  std::string text;
  for (int i = 0; i < 20001; ++i) text += "$env.&";
  std::string expected;
  for (int i = 0; i < 20000; ++i) expected += "$env-error&";
  expected += "$env.&";
  EXPECT_EQ(expand(text, t), expected);
}
