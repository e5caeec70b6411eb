# exec, @ and autoexec run a command line through the shell and give its exit code;
# the child writes straight to our standard output.
proc line {t} {return [string trim $t "\n"]}
set bs [format %c 92]
puts "exec: [exec exit 3]"
puts "exec: [exec echo child-output]"
puts "@: [@ exit 5]"
puts "autoexec: [grep -q x /no/such/file/x1]"
setenv ORVEL_TEST_X 1
puts "env inherited: [exec {test "$ORVEL_TEST_X" = 1 && exit 7}]"
# A shell that cannot start: error code and an empty result.
setenv COMSPEC /no/such/shell
puts "no shell: [catch {exec true} r] <[string length [get_win_error]]>"
setenv COMSPEC
puts "shell back: [exec exit 0]"

# spawn hands its words to the program as an argument vector.
puts "spawn: [spawn out printf {%s|%s|} {he said "hi"} {two  words}] <$out>"
set r [spawn - printf %s "a${bs}${bs}b"]
puts "spawn doubles backslashes: [string length $r] [eq $r "a${bs}${bs}b"]"
puts "spawn stderr: [spawn out sh -c {echo err 1>&2}] <[line $out]>"
puts "spawn -echo: [spawn out -echo printf {echoed;}] <$out>"
puts "spawn -nowait: [spawn out -NoWait sleep 0] <$out>"
# A child that is not waited for goes on after writing output nobody reads.
set f [getenv TEMP]/nowait.txt
spawn out -nowait sh -c "echo ignored; echo ignored 1>&2; echo done > $f"
for {set k 0} {< $k 100} {incr k} {if {exists $f} break; sleep 20}
sleep 50
puts "nowait child finished: [readfile $f]"
set n [spawn big sh -c {yes 0123456789abcdef | head -c 1500000}]
puts "spawn big: $n [string length $big] [string range $big 1499984 end]"
puts "spawn fails: [catch {spawn out no_such_program_x1} r]"
puts "errno: [get_win_error] [win_error 2]"
win_error clear
puts "cleared: [get_win_error]"
# Every child waited for has been reaped.
puts "zombies: [line [spawn - sh -c "ps -o stat= --ppid [pid] | grep -c Z"]]"
# shell runs the words, then stays for the user (standard input here is empty).
puts "shell: [shell echo inside the shell]"
puts "shell: [shell]"
