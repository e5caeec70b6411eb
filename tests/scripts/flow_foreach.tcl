# foreach: varlists and lists in pairs; variables past the end of a list get empty values.
foreach {a b} {1 2 3} {puts "a=$a b=$b"}
set n 0
foreach x {a b} {incr n; continue; puts wrong}
puts "continue: the body ran $n times"
foreach x {1 2 3} y {a b} {puts "x=$x y=$y"}
# The count follows the longest list so far and the widest varlist so far: 4 values
# over 3 variables make 2 passes, so w and x are visited and y and z are not.
foreach {a b c} {1 2 3} d {w x y z} {puts "abc=$a$b$c d=$d"}
foreach x {1 2 3 4} {if {== $x 3} break; puts "before break: $x"}
foreach x {{a b} "c d" e} {puts "<$x>"}
foreach x {} {puts wrong}
foreach {k v} {a 1 b 2} -tail
puts "-tail leaves the last pair: $k=$v"
proc first {list} {foreach x $list {return $x}; return none}
puts "return from the body: [first {p q}] [first {}]"
puts "odd pairs: [catch {foreach x {1} y {puts x}}]"
array set arr {k v}
puts "variable that cannot be set: [catch {foreach arr {1} {puts wrong}}]"
puts "error in body: [catch {foreach x {1 2} {error e}}]"
puts "too few words: [catch {foreach x {1}}]"
