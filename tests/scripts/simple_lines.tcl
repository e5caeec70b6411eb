# Lines whose words are single literals, $names or brackets: each bracket runs once
# and in order; a missing command, or a variable of another kind, is handled as on
# any other line, with the words already made.
set count 0
proc tick {} { global count; incr count; return $count }
proc unknown {args} { puts "unknown got: $args"; return handled }
option autoexec off
set x 7
nosuch $x [tick] [tick]
puts $count
set d [dict create a 1]
puts $d
proc show {v} { puts "first: $v" }
for {set k 0} {[expr {$k < 2}]} {incr k} {
  show $k
  rename show {}
  proc show {v} { puts "second: $v" }
}
set r [catch {set y [error boom]} msg]
puts "caught $r: $msg"
set z [string length $x][tick]
puts "$z $count"
