# Brackets inside brackets: scanning an outer bracket records where the inner ones
# close, and an inner script must find the same end as a scan of its own.
puts [string length [list a [list b c]]]
puts [string toupper "x[string tolower AB]y"]
puts [set x "a[set y b]c"]
puts [llength [list {a]b} {c[d}]]
puts [llength [list [list 1 2] "[list 3 4]" {[list 5]}]]
# Deep nesting costs time in proportion to the depth, and past the depth limit it
# fails cleanly.
set lb [format %c 91]
set rb [format %c 93]
set open [string repeat "${lb}list " 5000]
set close [string repeat $rb 5000]
puts [eval "$open 1$close"]
set open [string repeat "${lb}list " 60000]
set close [string repeat $rb 60000]
puts [expr {[catch {eval "$open 1$close"}] != 0}]
puts after
