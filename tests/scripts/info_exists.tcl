# info exists and is_set: variables, array elements, -nocase, words joined into one name.
set a 1
set arr(Key) v
puts [info exists a][info exists nosuch][is_set a][is_set ::a]
puts [info exists arr(Key)][info exists arr(key)][info exists arr(key) -nocase]
puts [is_set arr (Key)]
puts [is_set arr]
proc p {} {return [is_set a][is_set ::a]}
puts [p]
catch {info bogus} m
puts $m
