# Serial dates: the fixed formats of date, date and time texts, dateserial, iso_to_double,
# is_date and the conversions to and from system time that need no time zone.

# The fixed formats.
puts [date 45306]
puts [date 45306 -notime]
puts [date 45306 -separator - -longmonth]
puts [date 45306 -LIST]
puts [date 45306 -list -longmonth]
puts [date 45306 -list -longmonth -notime]
puts [date 45306 -separator {}]
puts [date 45306 -separator 0x -notime]
puts [date 45306 -separator . -longmonth -notime]
puts [date 45306 -separator {} -longmonth]
puts [date 45306.75 -separator -]
puts [date 0]
puts [date -1.25]
puts [date -693593]
puts [date 2958465.999]
# A fraction a hair short of 01:01:01 still reaches it.
puts [date 45306.0423726851 -list]

# Out of range: dates, the day numbers that no date reaches, and 24:00:00.
puts [catch {date -693594}]
puts [catch {date 2958466}]
puts [catch {date 20240115}]
puts [date -255304 -notime]
puts [catch {date -255303}]
puts [date -255302 -notime]
puts [catch {date 0.999999}]

# Date and time texts.
foreach text {2024-01-15 15/01/2024 15-Jan-2024 2024/jan/15 2024-JAN-15 1899-12-30} {
  puts "$text [date $text]"
}
puts [date "15/01/2024 12:00:00"]
puts [date 2024-01-15 12:00]
puts [date 12:00 2024-01-15]
puts [date "12:00 2024-01-15"]
puts [date 06:00]
puts [date 1899-12-29 06:00]
puts [date 2024-01-15 -ctime]
puts [date "2024-01-15 12:30" -ctime]
puts [date 1970-01-01 -ctime]
puts [catch {date 1900-01-01 -ctime}]
puts [catch {date 2024-13-01}]
puts [catch {date 2024-01}]
puts [catch {date 2024-JANUARY-15}]
puts [catch {date hello}]
puts [catch {date 45/01/2024}]
puts [catch {date 2024-01-15 25:00}]
puts [catch {date 2024-01-15 12:60}]

# dateserial: fields as words or in one word; "-" keeps a default.
puts [dateserial 2024 1 15 12]
puts [dateserial "2024 1 15"]
puts [dateserial "2024  1 15 18 30"]
puts [dateserial 2024 - 15]
puts [dateserial 2024 2 31]
puts [dateserial 1899 12 30 18]
puts [dateserial 1899 12 29 6]
puts [dateserial 1 1 1]
puts [dateserial 9999 12 31 23 59 59]
puts [dateserial]
foreach args {{0} {2024 13} {2024 0} {2024 1 32} {2024 1 1 24} {2024 1 1 0 60} {2024 1 1 0 0 60} {10000}} {
  puts "$args -> [catch {dateserial {*}$args}]"
}

# Round trips between dateserial and date.
foreach {y m d} {1 1 1  1200 12 31  1201 1 1  1582 10 15  1752 9 2  2000 2 29  9999 12 31} {
  puts "$y $m $d -> [date [dateserial $y $m $d] -list -notime]"
}

# iso_to_double and is_date.
puts [iso_to_double 2024-01-15]
puts [iso_to_double 20240115]
puts [iso_to_double 30-Dec-1899]
puts [catch {iso_to_double 2024-13-01}]
puts [catch {iso_to_double 45/01/2024}]
foreach args {31/02/2024 2024-13-01 12:00 25:00 45306 -693593 -693594 -693958 -693959 -693960
              2958465 2958466 {} hello
              {2024-01-15 12:00} {2024-01-15 25:00}} {
  puts "is_date {$args} [is_date $args]"
}
puts [is_date 2024-01-15 12:00]
puts [is_date]

# System time and serials without a zone.
puts [ctime_to_double 0]
puts [ctime_to_double 43200]
puts [ctime_to_double -86400]
puts [ctime_to_double 1705276800]
puts [ctime_to_double abc]
puts [double_to_ctime 25568.9]
puts [double_to_ctime 49711]
puts [double_to_ctime abc]
puts [catch {double_to_ctime 1 2}]
