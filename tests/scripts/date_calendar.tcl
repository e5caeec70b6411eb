# is_leapyear and day_of_week: the leap-year rule around the 1582 cutover and the weekday
# formula across the centuries it covers.

# year, expected flag
foreach {year leap} {
  2000 1  2024 1  1600 1  8 1  1584 1  1580 1  1996 1
  1900 0  2100 0  1582 0  1500 0  1200 0  400 0  100 0  4 0  0 0  7 0  2023 0
  -45 1  -9 1  -42 1  -24 0  -44 0  -46 0
  abc 0
} {
  set got [is_leapyear $year]
  if {[!= $got $leap]} { puts "is_leapyear $year: $got, expected $leap" }
}
puts "is_leapyear checked"

# day month year, expected weekday (0 Sunday .. 6 Saturday)
foreach {d m y w} {
  23 12 2017 6
  1 1 2024 1
  15 1 2024 1
  1 1 3150 0
  1 1 1000 3
  4 7 1776 4
  1 1 1600 6
  29 2 2000 2
  1 1 1900 1
  31 12 1999 5
  1 1 2100 5
  28 2 2100 0
  1 3 2100 1
  14 3 1700 0
  2 9 1752 6
  31 12 4099 4
  1 3 1200 3
  1 1 1200 0
  31 2 2024 6
} {
  set got [day_of_week $d $m $y]
  if {[!= $got $w]} { puts "day_of_week $d $m $y: $got, expected $w" }
}
puts "day_of_week checked"

# Outside day >= 1, month 1-12 and 1000 <= year < 4100.
foreach args {{1 1 999} {0 1 2024} {1 0 2024} {1 1 4100} {1 13 2024} {32 1 2024} {x 1 2024}} {
  puts "$args -> [catch {day_of_week {*}$args} r]"
}
puts [day_of_week 1 1 4099]
puts [catch {day_of_week 1 1}]
puts [catch {is_leapyear}]
