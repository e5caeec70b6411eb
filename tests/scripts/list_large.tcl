# A list of 20000 elements built with lappend (its text is well past 64 KB), read with
# llength, lindex, lrange, lsearch, lsort, lcount and join, interleaved with reads of a
# small list so that neither answer is taken for the other's.
set big {}
for {set i 0} {[expr {$i < 20000}]} {incr i} {lappend big e$i}
set small {p q r}
puts "text length: [string length $big]"
puts "llength: [llength $big] [llength $small] [llength $big] [lcount $big]"
puts "lindex: [lindex $big 0] [lindex $small 1] [lindex $big 12345] [lindex $big end] [lindex $small end] [lindex $big end-1] <[lindex $big 20000]>"
puts "lrange: [lrange $big 19998 end]"
puts "lsearch: [lsearch -exact $big e7777] [lsearch $big e1999?] [lsearch -exact $big e20000]"
set sorted [lsort $big]
puts "lsort: [lindex $sorted 0] [lindex $sorted 1] [lindex $sorted end] [llength $sorted]"
set sorted [lsort -decreasing $big]
puts "lsort -decreasing: [lindex $sorted 0] [lindex $sorted end]"
puts "join: [string length [join $big ,]]"
