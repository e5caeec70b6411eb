catch {set i 0}
catch {while {< $i 5} {incr i; if {== $i 3} continue}}
catch {for {set j 0} {< $j 3} {incr j} {puts $j}}
catch {do {incr i} while {< $i 8}}
catch {do until {> $i 10} {incr i}}
catch {loop k 0 10 2 {if {== $k 6} break}}
catch {loop 3 {incr i}}
catch {floop x 0.0 1.0 0.25 {puts $x}}
catch {foreach {a b} {1 2 3 4} c {x y} {puts "$a $b $c"}}
catch {foreach v {p q r} -tail}
catch {switch -glob $i {1* {puts one} default {puts other}}}
catch {switch $i 11 - 12 {puts eleven-twelve} default {}}
catch {on 2 {puts first} {puts second} -default {puts none}}
catch {goto_block {start {incr i} check {if {< $i 14} {goto start}} done {puts $i}}}
catch {if {> $i 100} {puts big} elseif {> $i 10} {puts mid} else {puts small}}
catch {puts "[catch {after 10 {puts later}}]"}
catch {sleep 1}
catch {stop}
