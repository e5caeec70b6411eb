# Conditions in both modes: prefix commands by default, infix expressions after
# `option expression on`; the truth tests stay those of each command.
set n 0
while {set x 0.5} {incr n; if {== $n 2} break}
puts "command mode: while reads 0.5 as true ($n passes)"
option expression on
puts "option expression: [option expression]"
set i 0
while {$i < 3} {incr i}
puts "while: i=$i"
set n 0
while {0.5} {incr n}
puts "expression mode: while reads 0.5 as 0 ($n passes)"
if {$i == 3} {puts "if: true branch"} else {puts wrong}
if {$i == 4} {puts wrong} elseif {$i == 3} {puts "if: elseif"} else {puts wrong}
if {0.5} {puts "if reads 0.5 as a number in both modes"}
if {
  $i == 3
} {puts "line breaks around and inside the condition are removed"}
if {[set i] == 3} {puts "brackets are substituted"}
set name "John Smith"
if {$name eq "John Smith"} {puts "a value with blanks stays one operand"}
if {2 + 3 * 4 == 20} {puts "conditions run from left to right"}
for {set j 0} {$j < 2} {incr j} {puts "for: j=$j"}
for {set j 0} {$j > 5} {incr j} {puts "for: the body runs first, j=$j"}
set n 0
do {incr n} while {$n < 4}
puts "do while: n=$n"
do {incr n} until {$n >= 6}
puts "do until: n=$n"
puts "switch -eval: [switch -eval 3 {{1 + 2} {set r three} default {set r none}}]"
option expression off
puts "option expression: [option expression]"
if {< $i 4} {puts "back to command mode"}
