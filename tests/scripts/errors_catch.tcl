# error, catch, try, cmdcount and result, with the error variables.
puts [catch {error boom} msg]
puts $msg
puts $::errorMsg
puts [catch {set x 5} v]
puts $v
# The variable is emptied at once; an empty result leaves it empty.
set v old
puts [catch {setresult ""} v]
puts <$v>
# A reported error: its message reaches the variable; -quiet prints nothing.
puts [catch {set nope} v -quiet]
puts <$v>
puts [catch {set nope} -quiet]
puts <[set -quiet]>
# return -code error leaves its text in the variable and in ::errorMsg.
puts [catch {return -code error rv} v]
puts "$v|$::errorMsg"
# error sets the error variables; catch resets errorInfo, errorCode and errorLine.
puts [catch {error e1 info1 7 99} v]
puts "$v|$::errorInfo|$::errorCode|$::errorLine"
puts [catch {set ok 1} v]
puts "$::errorInfo|$::errorCode|$::errorLine"
# A code word gives that code; 0 is no error at all.
puts [catch {error m2 {} 3} v]
puts [catch {error m3 info 0} v]$v
error m4 info 0
puts "after: $::errorMsg"
# catch traps every code.
puts [catch {return -code break} v][catch {return -code continue} v][catch {return -code exit} v]
# try: the handler runs for error and stop only.
try {error x} catch {set r caught}
puts $r
set r none
try {set a 1} catch {set r caught}
puts $r
puts [catch {try {return -code break} catch {set r caught}} v]$r
try {set nope} catch {set r "handled $::errorMsg"} -quiet
puts $r
try {return a b c d e} catch {set r "stop handled"}
puts $r
puts [catch {try {error x}} v]
puts [catch {try {error x} katch {set r 1}} v]
puts [catch {try {error x} catch {error y}} v]$v
# cmdcount counts the commands a script dispatched.
puts [cmdcount {set a 1; set b 2}]
puts [cmdcount {set a 1; set nope; set c 3} cv]
puts <$cv>
puts [cmdcount {setresult abc} cv]$cv
cmdcount -reset
puts [cmdcount]
puts [cmdcount x -reset]
# result: the code of the most recent bracketed command.
set q [catch {error e}]
puts [result][result -code]
set q [return -code break]
puts [result][result -code]
puts [catch {result -x} v]
catch {set q [return -code 9]}
catch {result} v
puts <$v>
