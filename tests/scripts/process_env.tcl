# The environment, the process and the user.
proc line {t} {return [string trim $t "\n"]}
set bs [format %c 92]
puts "unset: <[getenv ORVEL_TEST_NONE]>"
# getenv doubles backslashes and escapes $ [ ] { }.
puts "setenv: [setenv ORVEL_TEST_P "c:${bs}tmp"] [eq [getenv ORVEL_TEST_P] "c:${bs}${bs}tmp"]"
setenv ORVEL_TEST_Q {a$b[c]{d}}
set q [getenv ORVEL_TEST_Q]
puts "escaped: [string length $q] [eq [string index $q 1] $bs] [eq [string index $q 4] $bs] [eq [string index $q 12] $bs]"
puts "child sees: [line [spawn - printenv ORVEL_TEST_Q]]"
setenv ORVEL_TEST_Q
puts "removed: <[getenv ORVEL_TEST_Q]> [exec {test -z "${ORVEL_TEST_Q+set}"}]"
puts "refused: [setenv A=B 1] [setenv {} 1]"
setenv ORVEL_TEST_LONG [string repeat x 5000]
puts "long: [string length [getenv ORVEL_TEST_LONG]] [line [spawn - sh -c {printf %s "$ORVEL_TEST_LONG" | wc -c}]]"

puts "pid: [== [pid] [line [spawn - sh -c {echo $PPID}]]]"
puts "tid: [> [tid] 0]"
puts "username: [eq [username] [line [spawn - id -un]]]"
set root [== [line [spawn - id -u]] 0]
puts "is_admin: [== [is_admin] $root] is_elevated: [== [is_elevated] $root] elevate: [== [elevate] $root]"
puts "getsid: [getsid root] [eq [getsid [username]] S-1-22-1-[line [spawn - id -u]]]"
puts "getsid bad: [catch {getsid no_such_account_x1} r]"
puts "mem_used: [> [mem_used] 100000] [> [mem_used -ws] 0] [mem_used -4] [mem_used 2147483647]"
puts "doevents: <[doevents 0]> <[doevents 2 -sleep]>"
puts "win_error: [win_error 13]"
