catch {set l {a {b c} "d e" f}}
catch {puts "[llength $l] [lindex $l 1] [lindex $l end] [lrange $l 1 end-1]"}
catch {lappend l g h}
catch {lset l 0 A}
catch {puts "[lsearch $l f] [lsearch -glob $l {*e}] [lsort -decreasing $l]"}
catch {puts "[lreplace $l 1 2 X] [lreverse $l] [join $l ,] [split a,b,,c ,]"}
catch {lassign {1 2 3} x y z}
catch {puts "[lmap e {1 2 3} {* $e 2}] [map {a 1 b 2} a] [lcount $l]"}
catch {puts [list a {} "b c" \{] [concat a {b c} {}] [in a {a b}] [ni z {a b}]}
catch {puts "[K x y] [item l] [lastchar abc] [makestr 3 ab] [mid abcdef 2 3]"}
catch {set s abcdef}
catch {setl s XY}
catch {setr s yz}
catch {puts "$s [pipe {1 2 3}] [lrand {only}]"}
catch {puts "[list {*}{a b} c]"}
