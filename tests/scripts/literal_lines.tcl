# Lines made only of literal words, and lines made of one bracket, run the same way
# every time they are met: the command is looked up again when the table changed,
# codes end the script or the loop as usual, and a number is its line's result.
proc greet {} { puts first }
for {set k 0} {[expr {$k < 3}]} {incr k} {
  greet
  if {[expr {$k == 0}]} { rename greet {}; proc greet {} { puts second } }
  if {[expr {$k == 1}]} { rename greet hello; proc greet {} { puts third } }
}
hello
proc early {} { return 5; puts never }
puts "return: [early]"
set n 0
while {1} { incr n; if {[expr {$n == 4}]} { break } }
puts "break after $n"
proc number {} { 42 }
proc bracket {} { [expr {6 * 7}] }
puts "number line: [number], bracket line: [bracket]"
proc called {} { puts "called by name"; return done }
set ::target called
proc by_name {} { [set ::target] }
puts "by name: [by_name]"
