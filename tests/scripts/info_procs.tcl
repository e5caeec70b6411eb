# info about procedures and call frames: level n (n <= 0 counts back from the current
# level), frame and level, procname, args, default, body, cmdcount, argcount; then
# info args without a name, a wrong word count, stops the script.
proc p {a {b 2} {c {x y}}} {
  puts [info level 1]
  puts [info level 0]
  puts [info frame]/[info level]/[info procname]
  q
  puts [catch {info level 5}]
  puts [catch {info level 3}]
}
proc q {} {
  puts [info level 2]
  puts [info level 1]
  puts [info level -1]
  puts [info level 0]
  puts [info frame extra words]/[info procname]
}
p 1 {2 3}
puts [info level 0]
puts [info level 1]
puts <[info procname]>
puts [info args p]
puts [info args q]
puts [info default p b v]:$v
puts [info default p c v]:$v
set v keep
puts [info default p a v]:<$v>
set v keep
puts [info default p nosuch v]:<$v>
set v keep
puts [info default puts a v]:$v
puts [info default nosuchproc a v]:$v
# A constant, or an array, cannot take the default (nor the empty text).
puts [catch {info default p b pi}][catch {info default p a pi}]$pi
array set arr {k v}
puts [catch {info default p b arr}]
proc r {} {return [+ 1 2]}
puts [info body r]
puts [catch {info args nosuch}]
puts [catch {info body puts}]
set n1 [info cmdcount]
set n2 [info cmdcount]
puts [- $n2 $n1]
array set opts {a 1 /x 2 /y 3 b 4 c/ 5}
puts [info argcount opts]
set s 1
puts [catch {info argcount s}]
puts [catch {info argcount nosuch}]
info args
puts "not reached"
