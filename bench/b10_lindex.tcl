# b10_lindex: lindex and llength on a list of a thousand elements
proc bm_lindex {n} {
    set l {}
    for {set i 0} {[expr {$i < 1000}]} {incr i} {
        lappend l "e$i"
    }
    set hits 0
    for {set i 0} {[expr {$i < $n}]} {incr i} {
        set e [lindex $l [expr {($i * 31) % 1000}]]
        if {[string equal $e "e500"]} {
            incr hits
        }
        incr hits [expr {[llength $l] - 1000}]
    }
    set hits
}
set n 300000
puts "lindex [bm_lindex $n]"
