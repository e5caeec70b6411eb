# lindex and llength read one list text again and again, then texts that differ from
# it only a little (changed in place, or a prefix of it): every answer comes from the
# text given at that moment, and every index word form reads as before.
option escape off
set l {a b c d e f g h}
puts "[llength $l] [lindex $l 2] [lindex $l 007] [lindex $l -0] <[lindex $l -1]> <[lindex $l 8]>"
puts "[lindex $l { 1}] [lindex $l {1 }] [lindex $l +1] [lindex $l end] [lindex $l end-7]"
# setl and mid overwrite the value in place: same length, other elements.
setl l {x y}
puts "[llength $l] [lindex $l 0] [lindex $l 1] [lindex $l 2]"
mid l Q 15
puts "[llength $l] [lindex $l 7] [lindex $l end]"
mid l {{p q}} 1
puts "[llength $l] <[lindex $l 0]> [lindex $l 0 1] [lindex $l 1]"
# lset rebuilds the list: same length again.
set m {a b c}
puts "[lindex $m 1] [llength $m]"
lset m 1 z
puts "[lindex $m 1] [llength $m]"
# Texts that are prefixes or extensions of the last one read.
set p {a b c}
puts "[llength $p] [llength "$p d"] [lindex "$p d" 3] [llength {a b}] <[lindex {a b} 2]> [lindex $p 2]"
# A one-element list stands for itself, less any outer braces.
puts "<[lindex {{a b}} 0]> <[lindex {{a b}} 0 0]> <[lindex {x} 0]> <[lindex {x} 1]>"
