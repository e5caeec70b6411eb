# expr and calc calls are rewritten into precompiled form before the script runs.
set a 4
puts [calc {$a * 2 + 1}]
puts [expr {$a * 2 + 1}]
puts [calc 2 * 3 + 1]
puts [expr 2 + 3 * 4]
puts [calc {$::a + 1}]
puts [calc {$a > 3 ? 10 : 20}]
puts [calc {$a + 1} -explain]
set s {[puts injected]}
puts [expr {$s == 1}]
puts [calc {$s == 1}]
