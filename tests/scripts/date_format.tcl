# date -format: the letter language on serial dates. The letters that depend on the time zone
# (e, I, O, P, T, U, Z and the shorthands r and c) are covered by the end-to-end tests.
set mon 45306
puts [date $mon -format "l jS F Y"]
puts [date $mon -format Y-m-d]
puts [date $mon -FORMAT "D, d M Y"]
puts [date $mon -format "N w z t L B"]
puts [date 45306.75 -format "g G h H i s A a"]
puts [date $mon -format "g h A a"]
puts [date 45306.5 -format "g h A a"]
puts [date 45306.0423726851 -format "G:i:s"]
puts [date $mon -format C]
puts [date $mon -format {\Y\m\d Y}]
puts [date $mon -format {\D D}]
puts [date $mon -format "Y-m-d @ ~"]
# A text date is not formatted.
puts [date 2024-01-15 -format Y]

# Day suffixes through January 2024 (serial 45292 is the 1st).
foreach d {1 2 3 4 10 11 12 13 20 21 22 23 24 30 31} {
  puts -nonewline "[date [+ 45291 $d] -format jS] "
}
puts ""

# ISO weeks: 2021-01-01 and 2020-12-31 are in week 53, 2024-12-30 and 2026-01-01 in week 1.
foreach serial {45306 44197 44196 45656 46023} {
  puts "[date $serial -format Y-m-d] week [date $serial -format W]"
}

# Years and month lengths: 1999-12-31, leap and common Februaries, 2000-02-29.
puts [date 36525 -format "y o Y L"]
puts [date 45323 -format "F Y: t L"]
puts [date 44958 -format "F Y: t L"]
puts [date 36585 -format "l d F Y z"]

# Dates before 1970 keep their own fields.
puts [date 0 -format "Y-m-d l"]
puts [date -1.25 -format "Y-m-d H:i:s D"]
puts [date -693593 -format "Y-m-d l"]
puts [date 2958465 -format "Y-m-d l"]

# Errors come first, before any format.
puts [catch {date 2958466 -format Y}]
puts [catch {date 0.999999 -format Y}]

# Longer than 512 characters, as format or as result: empty.
set s ""
set n 0
while {< $n 64} { set s "${s}--------"; incr n }
puts [eq [date $mon -format $s] $s]
puts "<[date $mon -format "${s}-"]>"
set s ""
set n 0
while {< $n 86} { set s "${s}l"; incr n }
puts "<[date $mon -format $s]>"
