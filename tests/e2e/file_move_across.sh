#!/bin/sh
# movefile between two file systems (a scratch directory in /tmp and one in the
# memory file system /dev/shm): the file is copied, then removed; a move that
# fails leaves the source in place.
orvel="$2"
status=0
fail() { echo "FAIL: $*"; status=1; }
ok() { echo "ok: $*"; }
export TERM=dumb
[ -d /dev/shm ] && [ -w /dev/shm ] || { echo "SKIP: no writable /dev/shm"; exit 77; }
here=$(mktemp -d)
there=$(mktemp -d -p /dev/shm)
trap 'rm -rf "$here" "$there"' EXIT
[ "$(stat -c %d "$here")" != "$(stat -c %d "$there")" ] || { echo "SKIP: /tmp and /dev/shm are one file system"; exit 77; }
cd "$here" || exit 1

cat > move.tcl <<TCL
writefile a.txt first
puts [movefile a.txt $there/a.txt]
puts [is_file a.txt][readfile $there/a.txt]
writefile b.txt second
puts [catch {movefile b.txt $there/a.txt} r -quiet][readfile b.txt]
puts [movefile b.txt $there/a.txt -overwrite][is_file b.txt][readfile $there/a.txt]
writefile c.txt third
puts [movefile c.txt $there/nodir/c.txt][readfile c.txt]
puts [movefile $there/a.txt back.txt][readfile back.txt]
TCL
out=$("$orvel" move.tcl); code=$?
expected="1
0first
1second
10second
0third
1second"
[ $code -eq 0 ] && [ "$out" = "$expected" ] && ok "moves across file systems" \
  || fail "moves across file systems: exit $code, output '$out'"
exit $status
