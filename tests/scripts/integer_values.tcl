# A counter changed by incr or set from an integer expression reads as its decimal
# text everywhere: as a word, through text commands, after a copy, after an append.
set n 98
incr n
incr n
puts "n=$n len=[string length $n] first=[string index $n 0]"
set copy $n
incr n
puts "copy=$copy n=$n"
append n 7
puts "appended=$n len=[string length $n]"
incr n
puts "after append and incr=$n"
set m -2
incr m -1
puts "negative=$m len=[string length $m]"
set big 9223372036854775807
incr big
puts "wrapped=$big"
incr big -1
puts "back=$big"
set k 0
puts "incr as word: [incr k] [incr k] [incr k 10]"
lappend k 5
puts "list after incr: $k ([llength $k])"
proc bump {name} { upvar $name v; incr v 5 }
set u 1
bump u
puts "through a link: $u"
set ::g 40
proc bumpg {} { global g; incr g 2; return $g }
puts "global: [bumpg] $::g"
set e [expr {6 * 7}]
puts "expr: $e len=[string length $e] [string equal $e 42]"
set t [expr {3 - 10}]
incr t
puts "expr then incr: $t"
set s 0
for {set i 0} {[expr {$i < 5}]} {incr i} { incr s $i }
puts "loop: i=$i s=$s [string repeat x $s]"
# Conditions read such a number as they read its text: for takes its low 32 bits,
# if and while take the whole number.
set runs 0
for {set j 0} {[expr {4294967296 * $j}]} {incr j} { incr runs }
puts "for: $runs run, j=$j"
if {[expr {4294967296 * 2}]} { puts "if: true" } else { puts "if: false" }
set w 3
while {[expr {$w * 4294967296}]} { incr w -1 }
puts "while: w=$w"
