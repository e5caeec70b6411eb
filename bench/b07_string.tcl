# b07_string: string commands on short texts
proc bm_string {n} {
    set acc 0
    set text "The quick brown fox jumps over the lazy dog"
    for {set i 0} {[expr {$i < $n}]} {incr i} {
        set u [string toupper $text]
        incr acc [string length $u]
        set r [string range $text 4 [expr {4 + ($i % 10)}]]
        incr acc [string length [string trim " $r "]]
        if {[string equal [string index $text [expr {$i % 43}]] "o"]} {
            incr acc 7
        }
        incr acc [string length [string reverse [string tolower $r]]]
        incr acc [string length [string repeat "a" [expr {$i % 4}]]]
    }
    set acc
}
set n 400000
puts "string [bm_string $n]"
