# on: picks the body at a 1-based index; -default covers an index past the last body.
on 2 {set r one} {set r two} {set r three}
puts "on 2: $r"
puts "below 1 counts as 1: [on 0 {set r one} {set r two}] [on -5 {set r one}]"
puts "past the end takes -default: [on 9 {set r one} -default {set r dflt}]"
puts "-default at the index, one word after it: [on 2 {set r one} -default {set r dflt}]"
puts "-default at the index, two words after it: [on 2 {set r one} -default {set r dflt} {set r next}]"
puts "positions count every word: [on 3 {set r one} -default {set r dflt} {set r next}]"
puts "this: [on 1 {set r $this}] [on abc {set r $this}]"
puts "empty body: <[on 1 {}]>"
foreach x {1 2} {on 1 {break}; puts wrong}
puts "no default: [catch {on 3 {set r one}}]"
puts "too few words: [catch {on 1}]"
