# A parse error fails the evaluation with the message as result; subst failures fail.
set bad {set a 1; puts $(x)}
puts [catch {eval $bad} m]
puts [catch {subst {x $nosuch y}} m]
puts [catch {subst {x [error boom] y}} m]
puts [catch {eval {eval {eval {}}}} m]
# Unbounded nesting ends with a clean error instead of a crash.
proc deep {} {deep}
puts [catch deep m]
