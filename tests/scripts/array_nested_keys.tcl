# An element's key runs from the first "(" to the matching ")", for every command
# that writes, reads, tests or removes elements.
set a(f(x)) 1
puts [info exists a(f(x))]
puts $a(f(x))
append a(f(x)) 2
puts $a(f(x))
puts [array exists a(f(x))]
set k f(x)
puts $a($k)
incr a(f(x))
puts [set a(f(x))]
set r a(f(x))
puts [set $r]
puts ${a(f(x))}
unset a(f(x))
puts [array size a]
