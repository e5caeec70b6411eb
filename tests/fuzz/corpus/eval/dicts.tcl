catch {set d [dict create a 1 b 2]}
catch {dict set d c 3}
catch {puts "[dict get $d b] [dict keys $d] [dict values $d] [dict size $d] [dict exists d a]"}
catch {dict for {k v} $d {puts "$k $v"}}
catch {puts "[dict map {k v} $d {set v [* $v 10]}]"}
catch {dict with d {puts "$a $b"}}
catch {dict unset d a}
catch {puts "[dict merge $d {z 26}] [dict filter $d key b*]"}
catch {dict incr d b}
catch {dict append d c x}
catch {dict lappend d c y}
catch {puts $d}
