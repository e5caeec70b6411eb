# debug: the status message and result, -quiet, on and off in any letter case;
# debug print unescapes a copy of its word (the variable keeps its text), prints it
# as it is with escapes off, and prints nothing once ndebug is defined.
debug
puts [debug]
debug ON
puts [debug -quiet]
puts [debug]
set r [debug Off]
puts "r=$r"
puts [debug off -quiet]
set bs [chr 92]
set v "a${bs}tb${bs}${bs}c${bs}n!"
debug print $v
puts [string length $v]
debug print
debug print done
option escape off
debug print $v
option escape on
writefile $env(TEMP)/quiet.tcl "#define ndebug\ndebug print hidden\n"
source $env(TEMP)/quiet.tcl
debug print "hidden too"
puts end
