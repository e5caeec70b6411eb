# With breakpoints on, halt switches single-step mode on: the prompt comes before the
# next command, and Esc (the end of input) ends the script.
option breakpoint on
halt
puts "not reached"
