# Values substituted into an expression stay operands: a variable's value or a
# command's result is never read again as expression or script text.
set evil {[puts INJECTED]}
set tight {[puts\tINJECTED]}
set quit {[exit]}
puts [expr {$evil == 1}]
puts [expr {$tight == 1}]
puts [expr {$quit == 1}]
puts [expr {$evil eq {[puts INJECTED]}}]
puts [expr {"$evil" eq $evil}]
puts [expr {$evil}]
puts [expr {1 ? $evil : 0}]
puts [expr {-$evil}]
puts [expr {sqrt($tight)}]
puts [expr {[set evil] ne 1}]
puts [calc {$evil == 1}]
puts [funct abs $evil]
puts [funct sqrt {4 + 5}]
# Neither a value that looks like an expression nor one that names a variable is
# read a second time.
set sum {1 + 2}
puts [expr {$sum * 2}]
set x 5
set name x
puts [expr {$name}]
puts [expr x]
puts [catch {expr {$name += 2}}]
puts $x
puts [expr {x += 2}]
puts $x
# The branch of ?: that is not taken is not evaluated at all.
set n 0
puts [expr {1 ? 5 : [incr n]}]
puts [expr {0 ? [incr n] : 6}]
puts $n
puts [expr {0 ? [puts NOT_RUN] : 1}]
# Conditions in expression mode follow the same rule.
option expression on
if {$evil == 1} {puts yes} else {puts no}
if {$tight ne 1} {puts different}
if {$quit ne 1} {puts "still here"}
set k 0
while {($k < 2) && ($tight ne "")} {incr k}
puts $k
do {incr k} while {$tight == 1}
puts $k
option expression off
