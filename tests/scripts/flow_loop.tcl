# loop and floop: the count forms, the variable forms (end is not visited; end below
# start counts down by one), a zero step, and a body that changes the variable.
set c 0
loop 3 {incr c}
loop 0 {incr c}
loop -2 {incr c}
puts "loop count: $c"
set c 0
loop 10 3 {incr c}
puts "count 10 step 3: $c passes"
set c 0
loop -6 -2 {incr c}
puts "count -6 step -2: $c passes"
set c 0
loop 5 -1 {incr c}
puts "count 5 step -1: $c passes"
puts "zero step: [catch {loop -5 0 {puts wrong}}]"
set l ""
loop i 0 3 {set l "$l $i"}
puts "0 to 3:$l; i=$i"
set l ""
loop i 3 0 {set l "$l $i"}
puts "3 to 0:$l"
set l ""
loop i 0 10 3 {set l "$l $i"}
puts "0 to 10 by 3:$l"
set l ""
loop i 10 7 3 {set l "$l $i"}
puts "10 to 7 by 3 counts down by one:$l"
loop i 5 5 {puts wrong}
set l ""
loop i 9223372036854775805 9223372036854775807 {set l "$l $i"}
puts "64-bit:$l"
set l ""
loop i 0 10 {set i [+ $i 3]; set l "$l $i"}
puts "body moves the variable:$l"
set l ""
loop i 0 10 {if {== $i 2} continue; if {== $i 4} break; set l "$l $i"}
puts "continue and break:$l"
puts "variable form, zero step: [catch {loop i 0 5 0 {puts wrong}}]"
floop f 0 1 0.25 {puts "floop $f"}
floop f 1 0 {puts "floop down $f"}
set l ""
floop f 0 3 {set l "$l $f"}
puts "floop default step:$l"
puts "floop zero step: [catch {floop f 0 1 0 {puts wrong}}]"
puts "loop too few words: [catch {loop 5}]"
puts "floop too few words: [catch {floop f 0 1}]"
