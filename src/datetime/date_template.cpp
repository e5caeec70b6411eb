// Date templates: the letter-based date-format language and the dollar templates.
#include "datetime/date_template.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace datetime {

// Precision 2 pads with zeros but never cuts: 5 gives "05", -5 gives "-05", 123 stays "123".
static std::string two_digits(int64_t value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%2.2lld", static_cast<long long>(value));
  return buffer;
}

// Pads to four digits, so year 1 gives "0001".
static std::string four_digits(int64_t value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%4.4lld", static_cast<long long>(value));
  return buffer;
}

// "+HHMM" (or with a colon, "+HH:MM") of a signed number of minutes.
static std::string signed_hours_minutes(int64_t minutes, bool colon) {
  // The magnitude is split so the sign is written once: 330 gives "+0530", -90 with a colon gives
  // "-01:30".
  char sign = minutes < 0 ? '-' : '+';
  int64_t magnitude = std::llabs(minutes);
  return sign + two_digits(magnitude / 60) + (colon ? ":" : "") + two_digits(magnitude % 60);
}

// The daylight-saving bias while daylight time is in effect, else "+0000".
static std::string daylight_bias_text(const BrokenDownTime& t, const ZoneInfo& zone) {
  // daylight_minutes of 60 gives "+0100" while t.dst is set.
  return t.dst ? signed_hours_minutes(zone.daylight_minutes, false) : "+0000";
}

static int32_t days_in_year(int32_t year) { return is_leap(year) ? 366 : 365; }

// An ISO year has 53 weeks when January 1 is a Thursday, or a Wednesday in a leap year.
static int32_t weeks_in_year(int32_t jan1_weekday, bool leap) {
  return (jan1_weekday == 4 || (leap && jan1_weekday == 3)) ? 53 : 52;
}

// ISO weeks run Monday to Sunday, so Sunday counts as 7. For Friday 2021-01-01 (weekday 5, yearday
// 0) week = (1 - 5 + 10) / 7 = 0; January 1 is weekday 5, so 2020's January 1 is ((5 - 366) mod 7)
// = 3, a Wednesday in a leap year, giving week 53 of 2020.
int32_t iso_week_number(const BrokenDownTime& t) {
  int32_t iso_weekday = t.weekday == 0 ? 7 : t.weekday;
  int32_t week = (t.yearday + 1 - iso_weekday + 10) / 7;
  // The double modulo keeps the weekday of January 1 in 0-6 when weekday - yearday is negative.
  int32_t jan1 = ((t.weekday - t.yearday) % 7 + 7) % 7;
  if (week < 1) {
    int32_t previous_jan1 = ((jan1 - days_in_year(t.year - 1)) % 7 + 7) % 7;
    return weeks_in_year(previous_jan1, is_leap(t.year - 1));
  }
  // Days past the year's last ISO week belong to week 1 of the next year: Monday 2024-12-30
  // computes 53, but 2024 has 52 weeks, so it answers 1.
  if (week > weeks_in_year(jan1, is_leap(t.year))) return 1;
  return week;
}

int32_t monday_week_number(const BrokenDownTime& t) {
  // (weekday + 6) % 7 makes Monday 0, so days before the first Monday are week 0: January 1 on a
  // Monday gives 1, on a Sunday 0.
  return (t.yearday + 7 - (t.weekday + 6) % 7) / 7;
}

// System time of a broken-down time read as local standard time.
static int64_t standard_system_time(const BrokenDownTime& t, const ZoneInfo& zone) {
  // A date out of range falls back to the epoch day, leaving only the time of day plus the zone
  // offset.
  int64_t day = date_to_serial(t.year, t.month, t.day).value_or(kUnixEpochSerial);
  return (day - kUnixEpochSerial) * 86400 + t.hour * 3600 + t.minute * 60 + t.second +
         zone.seconds_west;
}

// Value of one letter of the format language; nullopt for a character that is no letter of it.
static std::optional<std::string> format_letter(char letter, const BrokenDownTime& t,
                                                const ZoneInfo& zone) {
  const bool zone_known = !zone.name.empty();
  switch (letter) {
    case 'A': return std::string(t.hour >= 12 ? "PM" : "AM");
    case 'a': return std::string(t.hour >= 12 ? "pm" : "am");
    case 'B': return std::string("0");
    case 'd': return two_digits(t.day);
    case 'D': return std::string(short_day_name(t.weekday));
    case 'e': return zone_known ? zone.name : std::string("e");
    case 'F': return std::string(month_name(t.month));
    // Unpadded hour modulo 12, so noon and midnight both give "0"; 'h' gives "00".
    case 'g': return std::to_string(t.hour % 12);
    case 'G':
    case 'H': return two_digits(t.hour);
    case 'h': return two_digits(t.hour % 12);
    case 'i': return two_digits(t.minute);
    case 'I': return zone_known ? std::string(t.dst ? "1" : "0") : std::string("I");
    case 'j': return std::to_string(t.day);
    case 'l': return std::string(day_name(t.weekday));
    case 'L': return std::string(is_leap(t.year) ? "1" : "0");
    case 'm': return two_digits(t.month);
    case 'M': return std::string(short_month_name(t.month));
    case 'N': return std::to_string(t.weekday == 0 ? 7 : t.weekday);
    case 'n': return std::to_string(t.month);
    case 'o':
    case 'y': return two_digits(t.year % 100);
    case 'O': return daylight_bias_text(t, zone);
    // seconds_west is negated so zones west of universal time show "-": 3600 gives "-01:00"; the
    // division truncates toward zero, so -1800 gives "+00:30".
    case 'P': return signed_hours_minutes(-int64_t{zone.seconds_west} / 60, true);
    case 's': return two_digits(t.second);
    case 'S': return std::string(day_suffix(t.day));
    case 't': return std::to_string(days_in_month(t.year, t.month));
    case 'T': return zone_known ? zone.name.substr(0, 3) : std::string("T");
    // Read as standard time, so t.dst does not change it.
    case 'U': return std::to_string(standard_system_time(t, zone));
    case 'w': return std::to_string(t.weekday);
    case 'W': return std::to_string(iso_week_number(t));
    case 'Y': return four_digits(t.year);
    case 'z': return std::to_string(t.yearday);
    case 'Z': return std::to_string(zone.seconds_west);
    default: return std::nullopt;
  }
}

// Expands the first shorthand letter present (r, then c, then C) at every unescaped place.
static std::string expand_shorthand(std::string_view format) {
  // Only the first of r, c and C present is expanded; the others stay as characters, and
  // format_letter treats them as text. Backslash pairs are copied whole, so "\r" stays a literal
  // r, and the "\\T" in the c expansion keeps T literal.
  static constexpr struct {
    char letter;
    std::string_view expansion;
  } kShorthands[] = {{'r', "D, d M Y H:i:s O"}, {'c', "Y-m-d\\TH:i:sO"}, {'C', "D M d H:i:s Y"}};
  for (const auto& shorthand : kShorthands) {
    std::string out;
    bool found = false;
    for (size_t i = 0; i < format.size(); ++i) {
      if (format[i] == '\\' && i + 1 < format.size()) {
        out.append(format.substr(i, 2));
        ++i;
      } else if (format[i] == shorthand.letter) {
        out.append(shorthand.expansion);
        found = true;
      } else {
        out.push_back(format[i]);
      }
    }
    if (found) return out;
  }
  return std::string(format);
}

std::optional<std::string> format_date(std::string_view format, const BrokenDownTime& t,
                                       const ZoneInfo& zone) {
  // The limit is checked on the input and again after each appended character, so an overlong
  // result yields nullopt rather than a cut text. A lone trailing backslash is kept as a
  // character.
  if (format.size() > kFormatDateLimit) return std::nullopt;
  std::string expanded = expand_shorthand(format);
  std::string out;
  for (size_t i = 0; i < expanded.size(); ++i) {
    char c = expanded[i];
    if (c == '\\' && i + 1 < expanded.size()) {
      out.push_back(expanded[++i]);
    } else if (auto value = format_letter(c, t, zone)) {
      out.append(*value);
    } else {
      out.push_back(c);
    }
    if (out.size() > kFormatDateLimit) return std::nullopt;
  }
  return out;
}

// Replaces every occurrence of `from`, scanning forward past each replacement.
static void replace_all(std::string& text, std::string_view from, std::string_view to) {
  size_t at = text.find(from);
  if (at == std::string::npos) return;
  std::string out;
  size_t copied = 0;
  // Searching resumes after each replacement, so text brought in by `to` is never rescanned.
  for (; at != std::string::npos; at = text.find(from, copied)) {
    out.append(text, copied, at - copied).append(to);
    copied = at + from.size();
  }
  out.append(text, copied, std::string::npos);
  text.swap(out);
}

static void expand_environment(std::string& text, const EnvLookup& env) {
  constexpr std::string_view kMarker = "$env.";
  constexpr size_t kMaxName = 255;
  constexpr int kMaxOccurrences = 20000;
  size_t at = text.find(kMarker);
  if (at == std::string::npos) return;
  std::string out;
  size_t copied = 0;
  // Past 20000 occurrences the rest of the text, markers included, is copied unchanged.
  for (int count = 0; at != std::string::npos && count < kMaxOccurrences; ++count) {
    size_t start = at + kMarker.size();
    // A name ends at a tab, CR, LF or one of <>|^&, or at the text end, and is cut to 255
    // characters; spaces do not end it.
    size_t end = text.find_first_of("\t\r\n<>|^&", start);
    end = std::min(end == std::string::npos ? text.size() : end, start + kMaxName);
    std::string_view name(text.data() + start, end - start);
    out.append(text, copied, at - copied);
    if (name.empty()) {
      out.append("$env-error");
    } else {
      // An empty lookup function, an unknown name and an empty value all give "$env-missing".
      std::optional<std::string> found = env ? env(name) : std::nullopt;
      out.append((found && !found->empty()) ? *found : std::string("$env-missing"));
    }
    copied = end;
    at = text.find(kMarker, copied);
  }
  out.append(text, copied, std::string::npos);
  text.swap(out);
}

void expand_date_templates(std::string& text, const BrokenDownTime& t, const ZoneInfo& zone,
                           const EnvLookup& env) {
  // Environment values are inserted first, so any $ templates they hold are expanded by the
  // replacements that follow.
  expand_environment(text, env);
  replace_all(text, "$exename", "Orvel");
  // Replaced before "$year" so that composite does not eat its prefix; the count is one-based.
  replace_all(text, "$yearday", std::to_string(t.yearday + 1));

  static constexpr std::pair<std::string_view, std::string_view> kComposites[] = {
      {"$fulldate", "$dddd, $d$ordday $mmmm $yyyy"},
      {"$r", "$ddd, $d$ordday $mmm $yyyy $hh:$ii:$ss $O"},
      {"$usdate", "$mm-$dd-$yyyy"},
      {"$ukdate", "$dd-$mm-$yyyy"},
      {"$date", "$dd-$mm-$yyyy"},
      {"$isodate", "$yyyy$mm$dd"},
      {"$year", "$yyyy"},
      {"$day", "$dddd"},
      {"$hhmmss", "$hh:$ii:$ss"},
      {"$time", "$hh:$ii:$ss"},
  };
  // Composites run before the atomics so "$date" or "$day" are not taken apart by "$d", and their
  // output ("$ordday", "$O") is replaced further on.
  for (const auto& [from, to] : kComposites) replace_all(text, from, to);

  const std::string y4 = four_digits(t.year), m2 = two_digits(t.month), d2 = two_digits(t.day);
  // These run before "$yyyy", "$mm" and "$dd" would split them.
  replace_all(text, "$yyyymmdd", y4 + "-" + m2 + "-" + d2);
  replace_all(text, "$mmddyyyy", m2 + "-" + d2 + "-" + y4);
  replace_all(text, "$ddmmyyyy", d2 + "-" + m2 + "-" + y4);
  replace_all(text, "$ordday", ordinal_suffix(t.day));

  // Ordered longest first within each family ("$dddd" before "$ddd", "$dd", "$d") so a short
  // pattern never eats the start of a longer one; not static because the values depend on t.
  const std::pair<std::string_view, std::string> atomics[] = {
      {"$dddd", std::string(day_name(t.weekday))},
      {"$ddd", std::string(short_day_name(t.weekday))},
      {"$dd", d2},
      {"$d", std::to_string(t.day)},
      {"$mmmm", std::string(month_name(t.month))},
      {"$mmm", std::string(short_month_name(t.month))},
      {"$mm", m2},
      {"$m", std::to_string(t.month)},
      {"$yyyy", y4},
      {"$yy", two_digits(t.year % 100)},
      {"$hh", two_digits(t.hour)},
      {"$h", std::to_string(t.hour)},
      {"$ii", two_digits(t.minute)},
      {"$i", std::to_string(t.minute)},
      {"$ss", two_digits(t.second)},
      {"$s", std::to_string(t.second)},
  };
  for (const auto& [from, to] : atomics) replace_all(text, from, to);

  replace_all(text, "$O", daylight_bias_text(t, zone));
  // One-based Monday weeks: a January 1 that is a Sunday is week 1.
  int32_t week = monday_week_number(t) + 1;
  if (week > 0) {
    replace_all(text, "$week", std::to_string(week));
    replace_all(text, "$ordweek", ordinal_suffix(week));
  }
}

}  // namespace datetime
