# After a {*} the report about a missing variable points at the operator.
set x {*}{y}
puts $x
puts $nosuch
