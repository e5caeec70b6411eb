#!/bin/sh
# orvel FILE runs through source: arguments, exit codes, unreadable and
# unpreprocessable files, and channels left open at the end of a run.
orvel="$2"
status=0
fail() { echo "FAIL: $*"; status=1; }
ok() { echo "ok: $*"; }
export TERM=dumb
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1

# A directory and a missing file are reported; the exit code is 1.
mkdir adir
out=$("$orvel" adir); code=$?
[ $code -eq 1 ] && [ "$out" = "eval: Error reading file 'adir' " ] && ok "directory" \
  || fail "directory: exit $code, output '$out'"
out=$("$orvel" none.tcl); code=$?
[ $code -eq 1 ] && [ "$out" = "source: File 'none.tcl' not found " ] && ok "missing file" \
  || fail "missing file: exit $code, output '$out'"

# A file nobody may read (only meaningful when not running as the superuser).
if [ "$(id -u)" != 0 ]; then
  echo 'puts hi' > locked.tcl
  chmod 000 locked.tcl
  out=$("$orvel" locked.tcl); code=$?
  [ $code -eq 1 ] && [ "$out" = "eval: Error reading file 'locked.tcl' " ] && ok "unreadable file" \
    || fail "unreadable file: exit $code, output '$out'"
else
  echo "skip: unreadable file (the superuser reads every file)"
fi

# A file the preprocessor refuses runs no part of itself.
printf 'writefile ran.txt yes\n}\n' > bad.tcl
out=$("$orvel" bad.tcl); code=$?
[ $code -eq 1 ] && printf '%s' "$out" | grep -q "^source: Error preprocessing file 'bad.tcl' $" \
  && [ ! -e ran.txt ] && ok "preprocessing failure" \
  || fail "preprocessing failure: exit $code, output '$out'"

# The script's arguments, and the value given to exit.
printf 'puts "$argc|$argv(0)|$argv(1)|$argv(2)"\nexit 3\n' > args.tcl
out=$("$orvel" args.tcl one "two words"); code=$?
[ $code -eq 3 ] && [ "$out" = "3|args.tcl|one|two words" ] && ok "arguments and exit 3" \
  || fail "arguments: exit $code, output '$out'"

# Channels still open when the run ends are closed, their output written.
printf 'set h [open left.txt w]\nputs -nonewline $h kept\n' > open.tcl
"$orvel" open.tcl; code=$?
[ $code -eq 0 ] && [ "$(cat left.txt)" = "kept" ] && ok "open channel closed at the end" \
  || fail "open channel: exit $code, content '$(cat left.txt 2>/dev/null)'"
printf 'set h [open left2.txt w]\nputs -nonewline $h kept\nexit 2\n' > open2.tcl
"$orvel" open2.tcl; code=$?
[ $code -eq 2 ] && [ "$(cat left2.txt)" = "kept" ] && ok "open channel closed after exit" \
  || fail "open channel after exit: exit $code, content '$(cat left2.txt 2>/dev/null)'"
exit $status
