// The scripts compiled into the calendar program and its help text.
#include "app/shared/app.hpp"

#include <cstddef>

// Script texts are written with LF here and carried with CR LF line ends; the
// conversion is made by the compiler.
template <size_t N>
struct CrlfText {
  // Holds exactly N chars with no terminating NUL, because N is the converted length, so view
  // covers the whole array.
  char text[N];
  constexpr std::string_view view() const { return std::string_view(text, N); }
};

// Each LF gains one CR, so the size grows by the number of line feeds. Example: "a\nb" is 3 chars
// and becomes 4.
static constexpr size_t crlf_size(std::string_view lf) {
  size_t n = lf.size();
  for (char c : lf)
    if (c == '\n') n++;
  return n;
}

// N must equal crlf_size(lf). A smaller N would write past the array, which stops constant
// evaluation at 842 and 843. A CR already in lf is kept, so an input CR LF would become CR CR LF.
template <size_t N>
static constexpr CrlfText<N> with_crlf(std::string_view lf) {
  // Value-initialized so the constexpr object starts fully defined.
  CrlfText<N> out{};
  size_t k = 0;
  for (char c : lf) {
    // The CR goes in just before its LF, in the same pass.
    if (c == '\n') out.text[k++] = '\r';
    out.text[k++] = c;
  }
  return out;
}

// The calendar prints only when both month and year end up above zero. With argv set, fewer than
// three words, or "-" as the month, returns early. A month word is matched on its first three
// letters without case and is otherwise taken as given.
static constexpr std::string_view kCalendarSource = R"TCL(option expression off
option echo on
#undef calendar -nocomplain
# Perpetual calendar: one month, Sunday first, today highlighted.
# Conditions are prefix commands because expression mode is off.

if {! [defined calendar]} {
  proc calendar {month_in year_in {format ""}} {
    array set mon {-1 ERROR 0 JANUARY 1 FEBRUARY 2 MARCH 3 APR 4 MAY 5 JUN 6 JULY 7 AUGUST 8 SEPTEMBER 9 OCTOBER 10 NOVEMBER 11 DECEMBER}
    array set days_in_month {0,0 31 0,1 28 0,2 31 0,3 30 0,4 31 0,5 30 0,6 31 0,7 31 0,8 30 0,9 31 0,10 30 0,11 31 1,0 31 1,1 29 1,2 31 1,3 30 1,4 31 1,5 30 1,6 31 1,7 31 1,8 30 1,9 31 1,10 30 1,11 31}
    if {<= $month_in 0} {return}
    if {< $year_in 0} {return}
    set html [eq $format -html]
    set br ""
    set sp " "
    set leap [is_leapyear $year_in]
    set today_d [date -day]
    set today_m [date -month]
    set today_y [date -year]
    if {< $year_in 1752} {
      textcolor cyan
      printf "\r\n Gregorian Calendar for:"
      textcolor
    }
    printf "\r\n %-21s  %4i \r\n" $mon([- $month_in 1]) $year_in
    printf " Sun Mon Tue Wed Thu Fri Sat \r\n"
    loop s 0 7 {set days($s) 0}
    set row {
      loop j 0 7 {
        set cell $days($j)
        if {== $cell 0} {
          printf "    "
        } elseif {&& [== $cell $today_d] [&& [== $month_in $today_m] [== $year_in $today_y]]} {
          if {$html} {
            printf "<font color=\"red\">  %2i</font>" $cell
          } else {
            textcolor red
            printf "  %2i" $cell
            textcolor
          }
        } else {
          printf "  %2i" $cell
        }
      }
      printf "%s%s\r\n" $sp $br
      loop j 0 7 {set days($j) 0}
    }
    loop d 1 [+ $days_in_month($leap,[- $month_in 1]) 1] {
      set w [day_of_week $d $month_in $year_in]
      set days([% $w 7]) $d
      if {>= $w 6} {eval $row}
    }
    eval $row
  }
}

array set months {1 January 2 February 3 March 4 April 5 May 6 June 7 July 8 August 9 September 10 October 11 November 12 December}
unset month year -nocomplain
set month 0
set year 0
if {array is_set argv} {
  if {< $argc 3} {return}
  if {eq $argv(1) -} {return}
  set month [array find months $argv(1) -nocase -length 3]
  if {eq $month ""} {set month $argv(1)}
  set year $argv(2)
}
halt
if {&& [> $month 0] [> $year 0]} {calendar $month $year}
array unset months -nocomplain
unset month year -nocomplain
)TCL";

// Sends its own HTTP header and ends with die once the page is written.
static constexpr std::string_view kCgiSource = R"TCL(puts "Content-type: text/html\r\n\r\n"
set font_size 4
set clock_start [timer]
printf "<html><head><title>Orvel CGI Perpetual Calendar</title>\r\n<meta http-equiv=\"refresh\" content=\"60\" />\r\n</head>\r\n<body bgcolor=\"#000000\" text=\"white\">\r\n<table width=\"100%%\"><tr><td align=\"left\">\r\n<pre>\r\n<font color=\"yellow\" size=\"%i\">" [+ $font_size 2]
printf "   %s</font><font size=\"%i\">" [time] $font_size
calendar [date -month] [date -year] -html
puts "</font><font color=\"white\" size=\"3\">\r\nPage rendered in [- [timer] $clock_start] milliseconds</font>\r\n</pre></td></tr></table>\r\n</body></html>\r\n"
die
)TCL";

// Both conversions happen at compile time. The array length is worked out from the same source
// text the conversion reads.
static constexpr auto kCalendarCrlf = with_crlf<crlf_size(kCalendarSource)>(kCalendarSource);
static constexpr auto kCgiCrlf = with_crlf<crlf_size(kCgiSource)>(kCgiSource);

// The view has no terminating NUL, so callers must use its length.
std::string_view orvel_calendar_script() { return kCalendarCrlf.view(); }

std::string_view orvel_cgi_page_script() { return kCgiCrlf.view(); }

// Written with CR LF directly, because with_crlf is not applied to it.
const char* const kConsoleLine = "calendar [date -month] [date -year]\r\n\r\n";

// The calendar script always comes first, followed by one tail. Example: cgi true gives the
// calendar script followed by the CGI page script.
std::string orvel_assembled_script(bool cgi) {
  std::string script(orvel_calendar_script());
  script += cgi ? orvel_cgi_page_script() : std::string_view(kConsoleLine);
  return script;
}

// Twenty-five lines, a count that show_help reads through std::size. The first line is the pager's
// title bar.
const char* const kHelpLines[25] = {
    "           orvel_cal v1.03 - perpetual calendar with an embedded interpreter",
    "",
    " This program contains a complete, embedded Tcl interpreter",
    "",
    " It embeds a Orvel Tcl calendar script and dynamically includes a master script",
    " called calendar.tcl (which must be present). The resulting calendar can",
    " be generated for either Console or CGI use. The CGI version can be forced in",
    " console mode using the /CGI switch, otherwise, the two modes are automatically",
    " detected and handled",
    "",
    " The child script, calendar.tcl could be included within this binary but since",
    " this is a proof of concept it is left unincluded",
    "",
    " Syntax:  orvel_cal.exe </switches>",
    "",
    " Command line switches",
    " ---------------------",
    " /NP      No Preprocessor",
    " /CGI     Force emulation of CGI mode in Windows shell (or CGI)",
    " /ECHO    Echo the internal Tcl source code",
    "",
    " Free to use, copy and share; provided as is, without warranty of any kind.",
    "",
    " See the project's home page for updates: https://orvel.example.org/",
    "",
};
