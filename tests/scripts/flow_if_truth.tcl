# if is true when its condition's value, read as a double, is not zero
foreach v {0 -0 +0 00 007 1 +3 -2 0.0 0.5 .25 -0.0 18446744073709551616 999999999999999999 000000000000000000000} {
    if {$v} {puts "$v true"} else {puts "$v false"}
}
