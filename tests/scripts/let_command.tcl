# let: one value (an expression's or literal words) for several targets, or a step.
let x = 1 + 2
let a b c = 5
puts "assign: $x $a $b $c"
puts "result is the last text assigned: [let p q = 4] $p $q"
# Without precedence the operators apply from left to right.
let x = 2 + 3 * 4
puts "left to right: $x"
let x := hello world
puts "literal: <$x>"
let x := {a b} c {d}
puts "literal braces: <$x>"

set n 7
let n ++
puts "n ++: $n"
set n 7
let n --
puts "n --: $n"
let m ++
let m2 --
puts "missing: $m $m2"
set big 9223372036854775807
let big ++
puts "wraps: $big"

set f 1.5
let f += 2
puts "f += 2: $f"
let f -= 0.25
puts "f -= 0.25: $f"
# A missing or empty target counts as 0.
let g += 2
let h -= 2
set e {}
let e += 1.5
puts "from zero: $g $h $e"

# Array elements.
let arr(1) = 4
let arr(1) ++
puts "element: $arr(1)"
let arr(9) ++
puts "missing element left alone: [catch {set arr(9)}]"
let arr(2) += 1.5
let arr(1) += 0.5
puts "element +=: $arr(2) $arr(1)"
puts "empty key skipped: <[let arr() = 3]>"
let arr(1) u = 8
puts "element and variable: $arr(1) $u"

# A value word starting with $ names a variable (or element) instead of an expression.
set z 10
let w = {$z}
let w2 = {$arr(1)}
let w3 = {$nosuch}
let w4 := {$z}
puts "named: $w $w2 <$w3> $w4"

# Every expression is evaluated once, however many targets take its value.
set k 0
set t1 1
set t2 1
let t1 t2 += {[incr k]}
puts "once: $t1 $t2 k=$k"
let u1 u2 = {[incr k]}
puts "once: $u1 $u2 k=$k"

# A failing expression gives its code; = still assigns the empty value.
set y old
puts "failing: [catch {let y = 1 +} msg -quiet] <$y>"
set y2 3.5
puts "failing +=: [catch {let y2 += {1 +}} msg -quiet] $y2"

# Through a link the linked variable changes.
proc bump {name} {
  upvar $name v
  let v ++
}
set cnt 1
bump cnt
puts "link: $cnt"

# Targets that cannot take a value: the command fails, other targets still change.
const fixed 5
array set A {a 1}
puts "const: [catch {let fixed = 6} msg] $fixed <$msg>"
puts "array: [catch {let A ok = 3} msg] $A(a) $ok <$msg>"

puts "no operator: [catch {let x}] [catch {let = 5}]"
