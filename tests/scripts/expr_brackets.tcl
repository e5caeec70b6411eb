# A bracket inside an expression runs each time the expression does: it sees the
# variables and the commands as they are then, and its failure fails the expression.
proc f {} { return 1 }
set base 10
for {set k 0} {[expr {$k < 3}]} {incr k} {
  puts [expr {[f] + $base}]
  if {[expr {$k == 0}]} { rename f {}; proc f {} { return 5 } }
  incr base 100
}
rename f {}
option autoexec off
puts [catch {expr {[f] + 1}}]
