# A step that can never reach the end of the range is refused instead of looping for ever.
foreach words {{i 0 3 -1} {i 0 0 -1} {i 5 5 0} {-5 0} {5 0}} {
  puts "loop $words: [catch {loop {*}$words {puts body}}]"
}
puts "floop f 0 1 -0.25: [catch {floop f 0 1 -0.25 {puts body}}]"
# A descending range goes down by one whatever step was given; a negative count
# with a negative step counts down to it.
set l ""
loop i 3 0 5 {append l " $i"}
puts "loop i 3 0 5:$l"
set l ""
loop -5 -2 {append l " x"}
puts "loop -5 -2:$l"
floop f 1 0 0.5 {puts "floop down $f"}
