#!/bin/sh
# The date and time commands on a stopped clock (faketime -f) in fixed time zones: today's
# date and time of day, the clocks, the zone letters of the date format and the conversions
# between local wall-clock time and system time.
orvel="$2"
command -v faketime >/dev/null 2>&1 || { echo "SKIP: faketime is not installed"; exit 77; }
for zone in Europe/Berlin America/New_York; do
  [ -f "/usr/share/zoneinfo/$zone" ] || { echo "SKIP: no zone data for $zone (tzdata)"; exit 77; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0

# run_case NAME TZ STAMP: runs $work/NAME.tcl at STAMP (local time of TZ) and compares its
# output with $work/NAME.out. A line "timer N" gives the stopped millisecond counter, which
# stands as T in the expected text.
run_case() {
  TZ="$2" TERM=dumb faketime -f "$3" "$orvel" "$work/$1.tcl" > "$work/$1.raw" 2>&1
  code=$?
  t=$(sed -n 's/^timer \([0-9]*\)$/\1/p' "$work/$1.raw")
  if [ -n "$t" ]; then
    sed "/^\\(timer \\|ticks \\|Exit code:\\)/ s/\\b$t\\b/T/g" "$work/$1.raw" > "$work/$1.got"
  else
    cp "$work/$1.raw" "$work/$1.got"
  fi
  if [ $code -ne 0 ] || ! cmp -s "$work/$1.out" "$work/$1.got"; then
    echo "FAIL: $1 (TZ=$2, $3, exit $code)"
    diff "$work/$1.out" "$work/$1.got" | head -30
    status=1
  else
    echo "ok: $1"
  fi
}

# --- Universal time, Friday 2024-01-05 09:05:03 ---------------------------------------------
cat > "$work/utc.tcl" <<'EOF'
puts [date]
puts [date -separator {}]
puts [date -separator -]
puts [date -format Y]
puts "[date -year] [date -month] [date -day] [date -yday]"
puts [date -DAY -year]
puts [date 1999-05-05 -month]
puts [date now]
puts [date now -format "Y-m-d H:i:s l W"]
puts [date now -format C]
puts [now]
puts [now -ctime]
puts [time]
puts [time -noseconds]
puts [time -hyphen]
puts [time -separator .]
puts [time -ctime]
puts [clock seconds]
puts [clock milliseconds]
puts [clock format now]
puts [clock format now -format "%Y-%m-%d %H:%M:%S %D %N %o"]
puts [clock format 0 -format %Y]
puts [clock scan "Jan 20"]
puts [clock scan 2/1]
puts "[is_dst] [is_dst -bias] [is_dst -offset] [is_dst -standardname]"
puts "timer [timer]"
puts "ticks [ticks]"
puts [time {set x 1} 3]
puts [time {set x 1} 2 -info]
puts [date_to_ctime 2024 1 15]
puts [date_to_ctime 2024 jan 15 12 30]
puts [date_to_ctime 2024]
puts [catch {date_to_ctime 1969 12 31}]
puts [catch {date_to_ctime 2024 1 32}]
puts [catch {date_to_ctime 0}]
puts [date_to_ctime 2024 2 0]
puts [date_to_ctime 2024 1 15 12 30 99]
puts [double_to_ctime 45306.5]
puts [double_to_ctime 25569]
puts [date 45306 -format "e I O P T U Z"]
puts [date 45306 -format r]
puts [date 45306 -format c]
EOF
cat > "$work/utc.out" <<'EOF'
2024/01/05
20240105
2024-01-05
2024/01/05
2024 1 5 5
2024
1
45296.3785069444
2024-01-05 09:05:03 Friday 1
Fri Jan 05 09:05:03 2024
45296.378506944442051
1704445503
09:05:03
09:05
09-05-03
09.05.03
1704445503
1704445503
1704445503000
Fri Jan 05 09:05:03 2024
2024-01-05 09:05:03 5 1 th
1970
1705708800
1706745600
0 0 0 UTC
timer T
ticks T
0 microsecond(s) per iteration
0
Exit code:0 (ok) start:T ms end:T ms diff:0 ms iters:2
0 microsecond(s) per iteration
0
1705276800
1705321800
1703980800
date_to_ctime: Error in date conversion 
1
0
date_to_ctime: Error in date conversion 
1
1706659200
1705321800
1705320000
0
UTC 0 +0000 +00:00 UTC 1705276800 0
Mon, 15 Jan 2024 00:00:00 +0000
2024-01-15T00:00:00+0000
EOF
run_case utc UTC '2024-01-05 09:05:03'

# --- The last second of a leap year --------------------------------------------------------
cat > "$work/new_year.tcl" <<'EOF'
puts "[date] [date -yday] [time]"
puts [date now -format "W L z"]
EOF
cat > "$work/new_year.out" <<'EOF'
2024/12/31 366 23:59:59
1 1 365
EOF
run_case new_year UTC '2024-12-31 23:59:59'

# --- Central Europe in summer: daylight time, one hour ahead of standard time -----------------
cat > "$work/berlin.tcl" <<'EOF'
puts "[is_dst] [is_dst -bias] [is_dst -offset] [is_dst -standardname] [is_dst -daylightname]"
puts [time]
puts [now -ctime]
puts [date now]
puts [date now -format "H:i I O P T e Z U"]
puts [date 45306.5 -format "I O"]
puts [date 45474.5 -format r]
puts [date 45474.5 -format c]
puts [date_to_ctime 2024 7 1 12]
puts [date_to_ctime 2024 jan 15]
puts [double_to_ctime 45474.5]
puts [double_to_ctime 45306.5]
puts [clock format 0 -format "%Y-%m-%d %H:%M"]
puts [clock format now -format "%H:%M %Z"]
puts [clock scan "7/1/2024 12:00"]
EOF
cat > "$work/berlin.out" <<'EOF'
1 60 60 CET CEST
12:00:00
1719828000
45474.5000000000
12:00 1 +0100 +01:00 CET CET -3600 1719831600
0 +0000
Mon, 01 Jul 2024 12:00:00 +0100
2024-07-01T12:00:00+0100
1719831600
1705273200
1719828000
1705316400
1970-01-01 01:00
12:00 CEST
1719835200
EOF
run_case berlin Europe/Berlin '2024-07-01 12:00:00'

# --- New York in winter: the local date is a day behind universal time -----------------------
cat > "$work/new_york.tcl" <<'EOF'
puts "[date] [date -day] [time]"
puts [now -ctime]
puts [date now]
puts "[is_dst] [is_dst -bias]"
puts [clock format 0 -format %Y]
puts [date 45306 -format "l jS F Y P Z"]
puts [date 0 -format Y-m-d]
puts [double_to_ctime 45306.5]
EOF
cat > "$work/new_york.out" <<'EOF'
2024/01/15 15 19:30:00
1705365000
45306.8125000000
0 -300
1969
Monday 15th January 2024 -05:00 18000
1899-12-30
1705338000
EOF
run_case new_york America/New_York '2024-01-15 19:30:00'

exit $status
