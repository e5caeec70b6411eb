# time, clock, now, timer and ticks: the parts that need neither a fixed clock nor a time zone.

# Time texts give the fraction of the day.
foreach t {12:30 0:0:0 23:59:59 12:30:30 06:00} { puts "$t [time $t]" }
puts [catch {time 25:00}]
puts [catch {time 12:60}]
puts [catch {time 12:}]

# Serials give their time of day, or with -ctime their system time.
foreach v {0.5 45306.75 -1.25 0.0423726851 0 9999999.5} { puts "$v [time $v]" }
puts [catch {time 0.999999}]
puts [time 25569 -ctime]
puts [time 45306.5 -ctime]
puts [time 25569.0000115740 -ctime]
puts [time -ctime 25570]
puts [time 50424 -ctime]
puts [catch {time 25568 -ctime}]
puts [catch {time 50425 -ctime}]

# Scripts: run count times, stopping at the first code other than ok.
set n 0
set r [time {incr n} 5 -quiet]
puts "[>= $r 0] $n"
set n 0
time {incr n; break} 5 -QUIET
puts $n
set n 0
time {incr n} 0
time {incr n} -3
puts $n

# clock scan reads month/day/year or day/month-name/year with an optional time of day.
foreach text {1/15/2024 {Jan 15, 2024} {15 Jan 2024 12:30} 01/01/70 1/15/24 {1/15/2024 12:30:15}
              2/29/2024 {12/31/2037 23:59:59} {  jan   15   2024  }} {
  puts "$text -> [clock scan $text]"
}
puts [clock scan 15 Jan 2024 12:30]
foreach text {1/1/1969 13/1/2024 1/32/2024 2/30/2024 1/15/49 1/15/50 {Foo 15 2024}
              {1/15/2024 25:00} 1/15/20x4 {}} {
  puts [catch {clock scan $text}]
}
puts [catch {clock scan}]

# clock split: days, hours, minutes and seconds into new variables.
puts [clock split 90061 d h m s]
puts "$d $h $m $s"
puts [clock SPLIT 3600 - hh]
puts $hh
puts [clock split 0 z]
puts $z
puts [catch {clock split -5 a}]
puts [catch {clock split 10}]
set taken 1
puts [catch {clock split 5 fresh taken}]
puts "[catch {set fresh} r -quiet] $taken"

# Usage messages.
puts [catch {clock format -1}]
puts [catch {clock format 0 -fmt %Y}]
puts [catch {clock format 0 -format}]
puts [catch {clock format abc}]
puts [catch {clock bogus}]

# The clocks agree with each other.
set a [clock seconds]
set b [now -ctime]
set c [time -ctime]
set ms [clock milliseconds]
puts "[>= [- $b $a] 0] [<= [- $c $a] 1] [<= [- [/ $ms 1000] $a] 1]"
set t1 [timer]
set t2 [ticks]
puts "[>= [- $t2 $t1] 0] [<= [- $t2 $t1] 1000] [>= [clock clicks] 0]"
puts "[>= [time [time]] 0] [>= [time [time -noseconds]] 0]"

# exit ends the run from inside a timed script too.
time {exit 3} 1 -quiet
puts "not reached"
