# Every operator of an expression means what its command means, whatever the
# operand texts look like: each line shows the expression's value and then the
# command's result for the same two values.
set pairs {
  {7 2} {-7 2} {007 7} {+5 3}
  {9223372036854775807 1} {-9223372036854775808 -1} {18446744073709551617 1}
  {1.5 2} {1e3 1} {{ 7} 2} {{} 5}
}
set hex "0x10"
lappend pairs [list $hex 3]
foreach pair $pairs {
  set a [lindex $pair 0]
  set b [lindex $pair 1]
  puts "<$a> <$b>"
  puts "  + [expr {$a + $b}] [+ $a $b]  - [expr {$a - $b}] [- $a $b]  * [expr {$a * $b}] [* $a $b]"
  puts "  / [expr {$a / $b}] [/ $a $b]  % [expr {$a % $b}] [% $a $b]"
  puts "  < [expr {$a < $b}] [< $a $b]  == [expr {$a == $b}] [== $a $b]  >= [expr {$a >= $b}] [>= $a $b]"
}
# Literal operands, bit operators and shifts.
puts [expr {12 & 10}][expr {12 | 10}][expr {12 ^ 10}]
puts [expr {2 && 3}][expr {0 || 0}][expr {1 << 4}]
puts [expr {-8 >> 1}]
puts [expr {2 ** 10}]
puts [expr {((3 * 1103515245) + 12345) % 2147483648}]
# The failing cases still go through the commands, with their reports.
puts [catch {expr {7 / 0}} m]$m
puts [catch {expr {1 << -1}}]
puts [catch {expr {2 ** 63}}]
# Each operator counts as one command of its own.
puts [cmdcount {expr {1 + 2 + 3}}]
puts [cmdcount {expr {(2 + 3) * 4 < 30}}]
puts [cmdcount {expr {1.5 + 2}}]
# An operator command that a script redefines is called from then on, also by an
# expression that already ran; the original comes back with its name.
proc calc_sum {} { expr {1 + 2} }
puts [calc_sum]
rename + plus_builtin
proc + {a b} { return "sum($a,$b)" }
puts [calc_sum]
puts [expr {$a + 1}]
rename + {}
rename plus_builtin +
puts [calc_sum]
rename < less_builtin
proc < {a b} { return 1 }
puts [expr {5 < 3}]
rename < {}
rename less_builtin <
puts [expr {5 < 3}]
# Conditions in expression mode apply their operators strictly from left to right.
option expression on
set x 3
if {1 + $x * 2 == 8} {puts eight} else {puts other}
set k 0
while {$k < 3} {incr k}
puts $k
puts [catch {if {(1 + 2) * sqrt(-1)} {puts yes}}]
option expression off
