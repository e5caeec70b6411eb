# exit ends every evaluation level; its value is the program's exit code.
proc p {} {while 1 {exit 7}}
puts before
p
puts "not reached"
