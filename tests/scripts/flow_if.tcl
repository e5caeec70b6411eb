# if with command-mode conditions: the condition is a script and its result is read
# as a number (non-zero is true); elseif chains, else, and the word-count rules.
if {== 1 1} {set a y} else {set a n}
puts "== 1 1: $a"
if {set x 0.0} {puts wrong} else {puts "0.0 is false"}
if {set x abc} {puts wrong} else {puts "abc is false"}
if {set x 1e3} {puts "1e3 is true"}
if {set x " 2.5xyz"} {puts "a leading number is read"}
if {set x -0.000} {puts wrong} elseif {set y 0} {puts wrong} elseif {set y 7} {puts "second elseif"} else {puts wrong}
if 0 {puts wrong} ELSEIF 1 {puts "ELSEIF in any case"}
if 0 {puts wrong} Else {puts "Else in any case"}
puts "empty condition: [if {} {set r true} else {set r false}]"
puts "false with three words leaves the condition's value: [if {set x 0} {puts wrong}]"
puts "no branch taken: [if {set x 0} {puts wrong} elseif {set y 0} {puts wrong}]"
puts "a word other than else is ignored: [if 0 {puts wrong} otherwise {puts wrong}]"
puts "the body's value: [if 1 {set r body}]"
# Codes from a condition are returned at once; codes from a body pass through.
puts "error in condition: [catch {if {error boom} {puts wrong}}]"
puts "break in body: [catch {if 1 {break}}]"
puts "elseif keyword check: [catch {if 0 {puts a} else_if 1 {puts b}}]"
puts "4 words: [catch {if 1 {puts a} else}]"
puts "7 words: [catch {if 0 {puts a} elseif 1 {puts b} else}]"
if 1
puts "not reached"
