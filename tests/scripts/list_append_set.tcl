# lappend and lset: variables created when missing, values appended in place with their
# specials escaped, elements replaced along index paths, and the kinds of variable
# that cannot take a list.
option escape off
puts "missing variable: <[lappend x {a b}]>"
puts "again: <[lappend x c]>"
puts "an empty value: <[lappend x {}]> x=<$x>"
puts "several values: <[lappend y 1 2 3]>"
set e {}
puts "onto an empty value: <[lappend e {} z]>"
puts "specials escaped: <[lappend s {a[b]} {$v} {x{y}} {p\q}]>"
puts "braced after escaping: <[lappend s2 {a $b}]>"
set L {}
lappend L {x y} z
puts "read back: [llength $L] <[lindex $L 0]>"
set n {}
foreach i {1 2 3} {lappend n $i}
puts "in a loop: <$n>"

array set arr {k v}
puts "array element: <[lappend arr(k) w]> <$arr(k)>"
puts "new array element: <[lappend arr(n) a b]>"
proc add {name args} {
  upvar 1 $name l
  foreach a $args {lappend l $a}
  return $l
}
puts "through upvar: <[add U p {q r}]> U=<$U>"
set EMPTY {}
puts "through upvar onto an empty value: <[add EMPTY a]>"
set G start
proc addg {} {global G; lappend G more}
addg
puts "through global: <$G>"
proc adde {} {upvar 1 arr(k) e; lappend e x}
adde
puts "through a link to an element: <$arr(k)>"
const c1 abc
puts "onto an array: code [catch {lappend arr z}]"
puts "no name: code [catch {lappend {} z}]"
puts "onto a constant: code [catch {lappend c1 z}] c1=<$c1>"

set L {a b c}
puts "lset: <[lset L 1 x]> L=<$L>"
puts "lset end: <[lset L end y]>"
puts "lset end-2: <[lset L end-2 z]>"
set M {{a b} {c d}}
puts "lset path in words: <[lset M 1 0 X]>"
puts "lset path in one word: <[lset M {0 1} Y]>"
puts "lset an empty value: <[lset L 1 {}]>"
puts "lset with an empty index: <[lset L {} whole]> L=<$L>"
puts "lset a missing variable: <[lset N fresh]> N=<$N>"
set Q {a "b c" d}
puts "lset over a quoted element: <[lset Q 2 {e f}]>"
set T "a\tb c"
puts "lset over a tab: <[lset T 0 z]>"
puts "lset an array element: <[lset arr(k) 1 Z]>"

set L {a b c}
foreach case {
  {lset L 5 q}
  {lset M 5 0 q}
  {lset L end-9 q}
  {lset L endx q}
  {lset M end 0 q}
  {lset L -1 q}
  {lset L {{}} q}
  {lset E end q}
  {lset arr 0 q}
  {lset c1 0 q}
} { puts "$case -> code [catch $case]" }
puts "unchanged after errors: L=<$L> E=<$E>"
