# Compound assignment: a variable's value is the left operand and receives the new
# value; any other word is only an operand. Integer mode reads plain decimals.
set x 10
puts "int: [+= x 5] [-= x 20] [*= x -3] [/= x 4] $x"
set b 12
puts "bits: [&= b 10] [|= b 5] [^= b 15] $b"
puts "literal: [+= 5 3] [*= 7 6] [-= 1 2] [/= 7 2] [/= -7 2]"
set e ""
puts "empty: [+= e 4] $e"
set w 9223372036854775807
puts "wrap: [+= w 1] [-= w 1] [*= w 2]"
set m -9223372036854775808
puts "most negative / -1: [/= m -1] $m"
set u -4
puts "unsigned: [+= u 0 -UNSIGNED] [+= u 0 -unsigned] [/= u 2 -unsigned] [/= u 2]"
set h "0x10"
set hx "0x10"
puts "decimal only: [+= h 1] [+= 5 $hx]"
set f 1.5
puts "float: [+= f 1] [*= f 2] [-= f 0.5] [/= f 2] $f"
puts "float: [+= 1 0.5] [+= 2 1e3] [+= 1.0 1e3] [/= 1 4.0]"
# Through a link the linked variable receives the value.
proc bump {name} {
  upvar $name v
  += v 5
  return $v
}
set g 1
puts "link: [bump g] $g"
# A failing assignment changes nothing.
set x 7
puts "div by zero: [catch {/= x 0}] [catch {/= x 0.0}] $x"
puts "float bits: [catch {&= x 1.5}] [catch {|= x 2.0}] [catch {^= 1.5 1}] $x"
# Constants and variables that are not plain values are refused, as set refuses them.
const k 5
array set arr {a 1}
puts "refused: [catch {+= k 1}] [catch {*= k 2.5}] $k [catch {+= arr 1}] $arr(a)"
puts "arity: [catch {+= x}] $x"
