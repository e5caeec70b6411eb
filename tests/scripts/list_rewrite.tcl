# Building and taking apart lists: list, lindex with end forms and index paths, lrange,
# lreplace, lreverse and lassign, each with the forming rule it writes its result with.
option escape off
foreach case {
  {list}
  {list a {b c} {} {x y}}
  {list {{a b}} c}
  {lindex {a b c}}
  {lindex {a b c} end}
  {lindex {a b c} END}
  {lindex {a b c} end-1}
  {lindex {a b c} end-5}
  {lindex {a b c} endx}
  {lindex {} end}
  {lindex {a b c} 7}
  {lindex {a b c} -1}
  {lindex {a b c} 1.9}
  {lindex {a b c} +1}
  {lindex {{a b} {c {d e}}} 1 1 0}
  {lindex {{a b} {c {d e}}} {1 1 0}}
  {lindex {{a b} {c {d e}}} {1 1} 0}
  {lindex {a b c} 7 0}
  {lindex {a b} {}}
  {lindex {a} 0}
  {lindex {{a b}} 0}
  {lindex {{a b}} 0 1}
  {lindex {a} 3}
  {lindex {"a b"} 0}
  {lrange {a b c d} 1 end}
  {lrange {a b c d} 0 end-1}
  {lrange {a b c d} 1 1}
  {lrange {a b c d} 2 1}
  {lrange {a b c d} 1 end-9}
  {lrange {a b c} 0 endx}
  {lrange {a b c} end end}
  {lrange {} 0 0}
  {lrange {{a b} c {} d} 0 3}
  {lrange {a {{}} b} 1 1}
  {lreplace {a b c} 1 1 x y}
  {lreplace {a b c} 0 0}
  {lreplace {a b c} end end z}
  {lreplace {a b c} end-1 end-1 X}
  {lreplace {a b c} 1 end}
  {lreplace {a b c} 0 end}
  {lreplace {a b c} -3 0 X}
  {lreplace {a b c} 5 6 d}
  {lreplace {{} x y} 2 2 z}
  {lreplace {{a b} c d} 2 2 {}}
  {lreplace {} 0 0 x {y z}}
  {lreverse {a b c}}
  {lreverse {{a b} c}}
  {lreverse {a {} b}}
  {lreverse {a {{}} b}}
  {lreverse {}}
} { puts "$case -> <[eval $case]>" }

foreach case {
  {lindex {a b c} x}
  {lindex {a b} 0 x}
  {lrange {a b} 0 5}
  {lrange {a b c} -1 1}
  {lreplace {a b c} 2 1}
  {lreplace {} 1 1 x}
  {lreplace { } 0 0}
} { puts "$case -> code [catch $case]" }

puts "lassign with fewer elements: <[lassign {1 2} a b c]> a=$a b=$b c=$c"
puts "lassign with more elements: <[lassign {1 {x y} {} 4} p q]> p=$p q=$q"
puts "lassign takes groups whole: <[lassign {"p q" {r s}} g h]> g=$g h=$h"
array set arr {zero 0}
lassign {v1 v2} arr(one) arr(two)
puts "into array elements: $arr(one) $arr(two)"
const fixed 1
puts "into a constant: code [catch {lassign {9} fixed}] fixed=$fixed"
# Commands that write no result leave the previous one in place.
puts "result kept: <[eval {K 7; lrange {a b c} 2 1}]> <[eval {K 8; lassign {1} one}]> <[eval {K 9; makestr 2 x mk}]> <[eval {set s abc; K 10; mid s XY 2 0}]>"
