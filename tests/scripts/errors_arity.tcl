# A wrong number of words: the table of words, ::errorCode 6 and ::errorMsg,
# and code 6 (stop), which ends the whole script (exit status 1).
puts [catch {setresult a 012345678901234567890123456789xyz} m]
puts "$::errorCode|$::errorMsg"
proc p {} {set a b c; puts "not reached"}
p
puts "not reached either"
