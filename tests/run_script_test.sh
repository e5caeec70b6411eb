#!/bin/sh
# Runs one golden script test: NAME.tcl through orvel, stdout against NAME.out,
# the exit code against NAME.exit (0 when that file is absent). Each run gets an
# empty scratch directory of its own, named by TEMP and TMPDIR (scripts that touch
# files work there), removed afterwards.
orvel="$1"
script="$2"
dir=$(dirname "$script")
name=$(basename "$script" .tcl)
expected_out="$dir/$name.out"
expected_exit=0
[ -f "$dir/$name.exit" ] && expected_exit=$(cat "$dir/$name.exit")
actual=$(mktemp)
scratch=$(mktemp -d)
trap 'rm -f "$actual"; rm -rf "$scratch"' EXIT
export TEMP="$scratch" TMPDIR="$scratch"
cd "$dir" || exit 1
TERM=dumb "$orvel" "$name.tcl" > "$actual" 2>/dev/null < /dev/null
code=$?
status=0
if ! cmp -s "$actual" "$expected_out"; then
  echo "stdout differs from $name.out:"
  diff "$expected_out" "$actual" | head -40
  status=1
fi
if [ "$code" != "$expected_exit" ]; then
  echo "exit code $code, expected $expected_exit"
  status=1
fi
exit $status
