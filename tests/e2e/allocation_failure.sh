#!/bin/sh
# A command whose allocation fails reports "NAME: Exception near line N" and fails with
# code 1 like any error, so catch traps it and the script goes on; the stack trace
# holds no line of a command that failed that way.
cal="$1"
orvel="$2"
status=0
fail() { echo "FAIL: $*"; status=1; }
ok() { echo "ok: $*"; }
export TERM=dumb
# The interpreter's own stack is a 1 GiB mapping, so 2.5 GB of address space leaves
# room for everything but a 2 GB text.
ulimit -v 2500000 || { echo "skip: cannot limit the address space"; exit 77; }
normal() { sed 's/near line [0-9]*/near line N/'; }

out=$("$orvel" -e 'puts [catch {makestr 2000000000 x} m]; puts after; puts [catch {tab 2000000000} m]; puts after2; puts $::errorMsg' | normal)
expected='makestr: Exception near line N 
1
after
tab: Exception near line N 
1
after2
tab: Exception near line N'
[ "$out" = "$expected" ] && ok "allocation failures are caught in list and console commands" \
  || fail "allocation failures: got '$out'"

out=$("$orvel" -e 'option stacktrace on; proc p {} { tab 2000000000 }; catch {p}; catch {set nosuch}' | normal)
expected="Error: tab: Exception near line N 

   At: tab {2000000000}
   In: p
   In: catch {p}
Error: set: Variable 'nosuch' not found 

   At: set {nosuch}
   In: catch {set nosuch}"
[ "$out" = "$expected" ] && ok "no stale stack-trace line after a failed allocation" \
  || fail "stack trace: got '$out'"
exit $status
