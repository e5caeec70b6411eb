# b11_array_fill: fill one array with 400,000 elements, then read a few back
proc bm_fill {n} {
    for {set i 0} {[expr {$i < $n}]} {incr i} {
        set a($i) $i
    }
    set sum 0
    for {set i 0} {[expr {$i < $n}]} {incr i 1000} {
        incr sum $a($i)
    }
    set r "[array size a] $sum"
    set r
}
set n 400000
puts "fill [bm_fill $n]"
