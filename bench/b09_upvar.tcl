# b09_upvar: a chain of procedures that update a caller's variable through upvar
proc bm_leaf {name v} {
    upvar $name x
    set x [expr {$x + $v}]
}
proc bm_mid {name v} {
    upvar $name y
    bm_leaf y $v
    bm_leaf y 1
}
proc bm_top {n} {
    set total 0
    for {set i 0} {[expr {$i < $n}]} {incr i} {
        bm_mid total [expr {$i % 7}]
    }
    set total
}
set n 600000
puts "upvar [bm_top $n]"
