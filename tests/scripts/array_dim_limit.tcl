# A bucket count no table could hold is refused at once and creates nothing.
puts [catch {dim big 1908874353}]
puts [info exists big]
puts [catch {array create big2 2147483647}]
puts [info exists big2]
# The largest accepted count still works.
dim ok 16777216
set ok(k) v
puts "[array size ok] $ok(k)"
