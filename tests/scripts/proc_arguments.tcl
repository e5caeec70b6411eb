# A procedure's parameters hold the caller's values; a change on either side is
# seen by that side only.
proc grow {l} { lappend l x; append l y; return [llength $l] }
set big {a b c}
puts "[grow $big] $big"
proc change {s} { set s "changed"; return $s }
set orig hello
puts "[change $orig] $orig"
proc count {n} { incr n; return $n }
set k 5
puts "[count $k] $k"
proc later {v} { global shared; set shared "new"; return $v }
set shared "old"
puts "[later $shared] $shared"
proc twice {a a} { return $a }
puts [twice 1 2]
