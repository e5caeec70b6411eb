// Date templates: the letter-based date-format language and the dollar templates.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "datetime/calendar_math.hpp"

namespace datetime {

// Longest format and longest result of format_date.
inline constexpr size_t kFormatDateLimit = 512;

// ISO-8601 week of the year 1-53 (weeks start on Monday; week 1 holds the first Thursday).
int32_t iso_week_number(const BrokenDownTime& t);
// The week number strftime's %W gives: 0-53, the first Monday starting week 1.
int32_t monday_week_number(const BrokenDownTime& t);

// Formats a broken-down time with the letter language (Y-m-d, "l jS F Y", a backslash making the
// next character literal; "r", "c" and "C" are shorthands). nullopt when the format or the
// result is longer than kFormatDateLimit. The zone supplies the letters e, I, O, P, T, U and Z.
// (`date -format`, the preprocessor's date and time macros)
std::optional<std::string> format_date(std::string_view format, const BrokenDownTime& t,
                                       const ZoneInfo& zone);

// Looks up an environment variable; nullopt when it is unset.
using EnvLookup = std::function<std::optional<std::string>(std::string_view name)>;

// Rewrites the dollar templates of a text in place ($env.NAME, $exename, $yearday, $fulldate,
// $r, $usdate, $ukdate, $date, $isodate, $year, $day, $hhmmss, $time, $yyyymmdd, $mmddyyyy,
// $ddmmyyyy, $ordday, $dddd .. $s, $O, $week, $ordweek), composites first so that they expand
// into the atomic templates handled after them. An empty `env` treats every variable as unset.
// (the shell prompt)
void expand_date_templates(std::string& text, const BrokenDownTime& t, const ZoneInfo& zone,
                           const EnvLookup& env);

}  // namespace datetime
