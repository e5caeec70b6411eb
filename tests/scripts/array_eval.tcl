# Elements in the evaluator: $name(subscript) with substituted subscripts,
# set name(key), and links to arrays and to elements made by upvar and global.
set i 2
array set d {1 one 2 two 3 three}
puts $d($i)
puts $d([set i])
puts "$d(1)-$d(3)"
set d(4) four
puts [set d(4)]
set k "two words"
set e($k) spaced
puts $e($k)
puts "<[array names e]>"

# The calendar's two-part subscript.
array set days_in_month {0,1 28 1,1 29}
set leap 1
set month_in 2
puts $days_in_month($leap,[- $month_in 1])

# A missing element, or an element of a plain variable, fails the read.
puts [catch {puts $d(9)}]
set pl 1
puts [catch {puts $pl(1)}]

# Global names from a procedure.
proc gl {} { puts $::d(1); set ::d(5) five }
gl
puts $d(5)

# Links to a whole array: reads, writes and array commands go to the array.
# Listing order of arr: x y new (buckets 22 62 119).
array set arr {x 1}
proc p {} { upvar arr a; set a(new) 1; puts $a(x); puts [array size a] }
p
puts $arr(new)
proc g {} { global arr; array set arr {y 2}; puts "<[array names arr]>" }
g
proc fe {} { upvar arr a; array_foreach a v k { puts $k=$v } }
fe

# Links to one element.
proc q {} { upvar arr(x) y; puts $y; set y 5 }
q
puts $arr(x)
proc q2 {} { upvar arr(new) y; set y {} }
q2
puts "<$arr(new)>"

# A link to a variable that does not exist yet: the first element write makes
# the array in the caller's frame (an empty value is stored as {} there).
proc r {} { upvar fresh f; set f(k) v }
r
puts $fresh(k)
proc r2 {} { upvar fresh2 f; set f(k) {} }
r2
puts "<$fresh2(k)>"
proc r3 {} { upvar fresh3 f; array set f {a 1 b 2} }
r3
puts [array get fresh3]
# The array may also appear after the link was made.
proc late {} { upvar later l; uplevel {set later(a) 1}; puts $l(a) }
late

# array unset of a link removes the link only.
proc u {} { upvar arr a; puts [array unset a] }
u
puts [array exists arr]
