# A value's readings (its list split, its integer, its expression, its compiled
# script) follow every change of its text.
set l {a b c}
puts [llength $l]
lappend l d
puts "[llength $l] [lindex $l 3]"
append l " e"
puts "[llength $l] [lindex $l 4]"
set l2 $l
set l {x}
puts "[llength $l2] [llength $l]"

set x 5
incr x
append x 0
incr x
puts $x
set y $x
incr x
puts "$x $y"

set n 5
puts [expr {$n * 2}]
append n 0
puts [expr {$n * 2}]
incr n
puts [expr {$n * 2}]

set e {1 + 2}
puts [expr $e]
append e { + 3}
puts [expr $e]

set body {puts -nonewline a}
eval $body
append body {; puts b}
eval $body

# Words share the variable's text: commands that treat {} as an empty word leave
# the variable as it was.
set braces "{}"
puts [eq $braces ""]
puts [string length $braces]
set f [format "a%ctb" 92]
set g [format $f]
puts "[string length $f] [string length $g]"
