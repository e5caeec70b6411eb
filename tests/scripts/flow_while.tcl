# while in command mode: a condition is false when its value is empty or made only of
# the characters 0 . + -; break ends the loop, continue goes on with the next test.
set i 0
while {< $i 3} {incr i}
puts "counted to $i"
set n 0
while {} {incr n}
while {set x 0.0} {incr n}
while {set x -0} {incr n}
while {set x +.-0} {incr n}
while {set x ""} {incr n}
puts "false conditions ran the body $n times"
set n 0
while {set x abc} {incr n; if {== $n 2} break}
puts "abc is true: $n"
set n 0
while {set x 0.5} {incr n; if {== $n 3} {break}}
puts "0.5 is true: $n"
set i 0
set odd 0
while {< $i 6} {incr i; if {== [% $i 2] 0} continue; incr odd}
puts "odd numbers seen: $odd"
proc p {} {while 1 {return inner}; return outer}
puts "return from the body: [p]"
puts "error in condition: [catch {while {error x} {puts wrong}}]"
puts "error in body: [catch {while 1 {error y}}]"
puts "too few words: [catch {while 1}]"
