# Increments: ++ -- incr decr on scalar variables, literals and array elements, and +++.
set i 5
puts "++: [++ i] $i [++ i 10] $i [-- i] [-- i 3] $i"
set j 0
puts "incr: [incr j] [incr j -5] [decr j] [decr j -10] $j"
puts "literal: [++ 7] [-- 7] [++ 7 3] [incr -1] [++ 1.5] [++ ""]"
# A variable's value is read by prefix; text that is no number reads as 0.
set s abc
set h "0x10"
set hb "&b11"
puts "values: [++ s] $s [++ h] [++ hb]"
set w 9223372036854775807
puts "wrap: [++ w] [-- w]"
# The amount is a plain decimal; an option word in its place leaves the amount 1.
set u -2
set n 1
puts "options: [++ u -unsigned] [-- u] [++ n 0x10] [++ n -UNSIGNED]"
set v 255
puts "width has no effect on scalars: [++ v -width 8]"
set p 41
set hx "0x1F"
puts "+++: [+++ p] $p [+++ p 5] [+++ 9] [+++ abc] [+++ $hx]"
array set a {x 5}
puts "element: [++ a(x)] $a(x) [++ a(x) 10] [-- a(x) 20] $a(x)"
set a(y) 250
set a(w) 65535
set a(d) -1
set a(n) -1
set a(f) 1.5
puts "element widths: [++ a(y) 10 -width 8] $a(y) [incr a(w) 1 -width 16] [++ a(d) 0 -width 32] [++ a(n) 0 -unsigned] [++ a(f)]"
# Failures report and change nothing.
set amp "&x"
set a(z) abc
set a(h) "0x10"
puts "not a number: [catch {++ a(z)}] $a(z) [catch {++ a(h)}] $a(h)"
puts "neither: [catch {++ nosuchvar}] [catch {decr a(nosuch)}]"
puts "unknown type: [catch {++ amp}] [catch {+++ amp}] $amp"
const k 5
array set arr {b 1}
puts "refused: [catch {++ k}] [catch {incr arr}] [catch {+++ k}] $k"
