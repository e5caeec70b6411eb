# do: the body runs first, then the test; the while/until forms; the result "1".
set n 0
puts "result [do {incr n} while {< $n 5}] n=$n"
do {incr n} {< $n 8}
puts "two-word form: n=$n"
do {incr n} until {>= $n 10}
puts "until: n=$n"
do while {< $n 12} {incr n}
puts "keyword first: n=$n"
do UNTIL {== $n 15} {incr n}
puts "keyword first in any case: n=$n"
do {incr n} Until {== $n 100}
puts "a third word other than until means while: n=$n"
do {incr n} {set x 0}
puts "the body runs once on a false condition: n=$n"
puts "break: [do {incr n; break} {set x 1}] n=$n"
set c 0
do {incr c; if {< $c 3} continue} {set x 0}
puts "continue repeats the body without a test: c=$c"
puts "condition fails: [catch {do {incr n} {return -code error oops}} m] result=$m"
proc p {} {do {return early} {set x 1}; return late}
puts "return from the body: [p]"
puts "too few words: [catch {do x}]"
