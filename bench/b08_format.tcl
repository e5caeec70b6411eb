# b08_format: format with integer, padded and floating conversions
proc bm_format {n} {
    set total 0
    for {set i 0} {[expr {$i < $n}]} {incr i} {
        set s [format "%05d|%-8s|%x|%.3f" $i "k$i" [expr {$i * 7}] [expr {$i / 8.0}]]
        incr total [string length $s]
    }
    set total
}
set n 500000
puts "format [bm_format $n]"
