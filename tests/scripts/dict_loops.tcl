# dict for, dict map and dict with: iteration over dictionary texts, the codes of
# their bodies, and the variables they set. Scratch tables of dict map have 50
# buckets: b:4 a:19 z:35.

# for: pairs in text order; the iterator variables stay set; the result is empty.
puts [catch {dict for {k v} {a 1 b 2} {puts "$k=$v"}}]
puts "$k $v"
set r [dict for {k v} {a 1} {set z 5}]
puts "<$r>"
dict set dk x 1
dict for {k v} $dk {puts "$k/$v"}
# The code of the last body is returned: continue still visits every pair.
puts [catch {dict for {k v} {a 1 b 2} {puts $k; continue}}]
puts [catch {dict for {k v} {a 1 b 2} {puts $k; break}}]
# An error stops the loop at the failing body and is returned.
puts [catch {dict for {k v} {a 1 b 2 c 3} {puts $k; error boom}} m]
puts $m
puts [catch {dict for {k v} {a 1 b 2 c 3} {puts $k; if {[eq $k b]} {error bad}}}]
# return ends the loop and the procedure.
proc first {d} {
  dict for {k v} $d {return $k}
  return none
}
puts [first {x 1 y 2}]
# No pairs: the body never runs and the code is 1.
puts [catch {dict for {k v} {} {puts never}}]
# An odd last key pairs with an empty value.
dict for {k v} {a 1 b} {puts "<$k><$v>"}
# The iterator word must name two variables that are plain if they exist.
puts [catch {dict for {k} {a 1} {}}]
puts [catch {dict for {k v w} {a 1} {}}]
puts [catch {dict for {dk v} {a 1} {}}]
puts [catch {dict for {k dk} {a 1} {}}]

# map: each body that ends normally stores valuevar's text under keyvar's text.
puts "<[dict map {k v} {a 1 b 2} {set v x}]>"
puts "<[dict map {k v} {a 1} {set k z}]>"
puts "<[dict map {k v} {a 1 b 2} {set v 0; continue}]>"
set mm [dict map {k v} {a 1} {set v 2}]
puts [dict exists mm a]
puts [dict get $mm a]
# Any other code ends the command with that code.
puts [catch {dict map {k v} {a 1} {error bad}}]
puts [catch {dict map {k v} {a 1 b 2} {break}}]
puts [catch {dict map {k} {a 1} {}}]
puts [catch {dict map {k v} {a 1} {unset v}}]
puts [catch {dict map {dk v} {a 1} {}}]

# with: the pairs of a variable's text become variables before the body runs.
set t {x 1 y 2}
dict with t {puts "$x $y"}
puts [dict with t {set r 5}]
dict with t -unset {puts $x}
puts [catch {set x}]
set t2 {p 3}
dict with t2 {puts $p} -unset
puts [catch {set p}]
# The body's code and result come back; -unset keeps the result.
puts [catch {dict with t {break}}]
puts [dict with t -unset {set r 7}]
# Nothing is written back into the text.
dict with t {set x 100}
puts $t
puts $x
puts [catch {dict with nosuch {}}]
set odd {a 1 b}
puts [catch {dict with odd {}}]
set t3 {dk 1}
puts [catch {dict with t3 {}}]
# A dictionary variable's own text is only its placeholder.
puts [catch {dict with dk {}}]
