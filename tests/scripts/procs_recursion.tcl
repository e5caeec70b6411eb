# Recursion at the limit: 5000 procedure levels run, the 5001st call fails with
# the stack-overflow message and code 1, and the process carries on.
proc r {} {set ::max [level]; r}
puts [catch r m]
puts $::max
puts <$m>
# Several evaluation levels per procedure level (eval bodies and brackets).
proc r2 {} {set ::max [level]; eval {set x [eval {r2}]}}
puts [catch r2 m]
puts $::max
# Unbounded eval nesting fails with "Stack overflow".
set s {eval $s}
puts [catch {eval $s} m]
puts $m
# Everything works normally afterwards.
proc ok {} {return [level]}
puts [ok]
puts [level]
