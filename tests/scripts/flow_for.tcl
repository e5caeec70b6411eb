# for: init, then the body, next and the test in that order, so the body runs before
# the condition is tested for the first time; the test reads a leading integer.
for {set i 0} {< $i 0} {++ i} {puts "body ran with i = $i"}
puts "after: i = $i"
set s ""
for {set i 0} {< $i 5} {incr i} {set s "$s$i"}
puts "collected $s"
set s ""
for {set i 0} {< $i 5} {incr i} {if {== $i 2} continue; if {== $i 4} break; set s "$s$i"}
puts "continue and break: $s i=$i"
set n 0
for {} {} {incr n} {if {== $n 3} break}
puts "an empty condition loops until break: $n"
set n 0
for {} {set x 0.5} {} {incr n}
puts "0.5 reads as 0: $n"
set n 0
for {} {set x " 2 apples"} {incr n} {if {> $n 4} break}
puts "a leading integer is read: $n"
puts "init fails: [catch {for {error bad} {< 1 2} {} {}}]"
puts "next fails: [catch {for {set i 0} {< $i 9} {error nx} {}}] i=$i"
puts "condition fails: [catch {for {set i 0} {error c} {} {}}]"
puts "wrong count: [catch {for {} {} {}}]"
