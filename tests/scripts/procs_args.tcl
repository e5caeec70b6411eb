# Procedure definitions: parameters with defaults, args, defaults substituted at
# definition time, invalid parameter lists, names in use, and return.
proc p {a {b 2}} {return "$a $b"}
puts [p 1]
puts <[p]>
puts [p 1 2 3]
proc q {args} {return $args}
puts <[q]>
puts [q x]
puts [q "a b"]
puts [q "a b" c]
puts [q a "" b]
proc q2 {first args} {return "$first|$args"}
puts [q2 1 2 "3 4"]
puts [q2 1]
# A last parameter not named args takes one argument; the others are dropped.
proc q3 {a b} {return "$a|$b"}
puts [q3 1 2 3 4]
# A default is substituted once, when proc runs.
set n 1
proc d1 {{v {[setresult $n]}}} {return $v}
set n 2
puts [d1]
puts [d1 given]
# Quoted defaults lose their quotes; {} and "" give empty defaults.
proc d2 {{a "x y"} {b {}} {c ""}} {return "<$a|$b|$c>"}
puts [d2]
# Too many parts in a parameter; names already in use.
puts [catch {proc bad {{a b c}} {}} m]
puts [is_proc bad]
puts [catch {proc set {} {}} m]
puts $m
puts [catch {proc p {} {}} m]
proc ::gp {} {return gp}
puts [gp][::gp][is_proc gp]
puts <[proc e1 {} {}]>
proc e2 {{} a} {return $a}
puts [e2 x]
# return: a value, -code by name or number, -code first.
proc r1 {} {return val; puts unreachable}
puts [r1]
proc r2 {} {return}
puts <[r2]>
puts [catch {return -code error m1} m][set m]
puts [catch {return m2 -code BREAK} m]$m
puts [catch {return -code 5 m3} m]$m
puts [catch {return m4 -code} m]$m
puts [catch {return a b c d} m]
# A return ends the procedure; the caller goes on.
proc r3 {} {r1; return after}
puts [r3]
proc rt {} {return -code error oops}
puts [catch rt m]$m
