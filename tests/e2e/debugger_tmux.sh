#!/bin/sh
# The debugger on a real terminal (tmux): with breakpoints enabled, halt puts the
# script into single-step mode; each command then waits at the prompt, which shows
# the watched variables and the command's name; trace lines appear before and after
# a traced command; n and Space run one command, w switches the watch lines off, r
# resumes, q ends the script. The terminal is in line mode afterwards.
orvel=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
command -v tmux >/dev/null 2>&1 || { echo "SKIP: tmux is not installed"; exit 77; }
status=0
fail() { echo "FAIL: $*"; status=1; }
ok() { echo "ok: $*"; }
work=$(mktemp -d)
base="orvel-debugger-$$"
. "$(dirname "$0")/lib/tmux.sh"
cd "$work" || exit 1

# Exactly n lines of the screen match the pattern.
count_is() {  # pattern, n, description
  n=$(screen | grep -cE -- "$1")
  [ "$n" = "$2" ] && ok "$3" || { fail "$3 ($n lines, expected $2)"; screen | sed 's/^/    | /'; }
}

cat > steps.tcl <<'EOF'
option breakpoint on
set x 1
watch add x
watch add gone
trace add incr
halt
incr x
set y [+ $x 10]
puts "after set"
resume
puts "done x=$x y=$y"
EOF

run_in_window "TERM=xterm '$orvel' steps.tcl" 100 30
# Before incr runs: its Exec line (the counter counts the six commands before it),
# the watched x with its value, the missing one, and the prompt naming incr.
expect "^Exec 6 \(0\)> 'incr x'" "the Exec trace line comes before the prompt"
expect "^Watch: 'x'->'1'" "the watched variable with its value before incr"
expect "^Watch: 'gone' is out of scope" "a watched variable that does not exist"
expect '^\(7\): Next \[incr\]  Info Next Trace Resume Vars Watch\(ON\)  Quit' "the prompt for incr"
screen | grep -q "^Retn" && fail "incr has not run yet, so no Retn line" || ok "no Retn line before the key"
keys n
# incr ran: its Retn line; the bracketed + comes next, with x already 2.
expect "^Retn 6 \(0\)> 'incr' -> '2'" "the Retn trace line with the result after n"
expect '^\(8\): Next \[\+\]' "the prompt for the bracketed command"
expect "^Watch: 'x'->'2'" "the watched variable shows the new value"
keys Space
expect '^\(9\): Next \[set\]' "Space runs the + and stops before set"
# The watch lines stay on the screen above; each prompt adds its own while the
# display is on. Two so far: the one before + and the one before set.
count_is "^Watch: 'x'->'2'" 2 "one watch line per prompt"
keys w
expect 'Watch\(OFF\) Quit' "w switches the watch display off"
count_is "^Watch: 'x'->'2'" 2 "the prompt shown again after w has no watch line"
keys w
expect 'Watch\(ON\)  Quit' "w switches it on again"
count_is "^Watch: 'x'->'2'" 3 "and the prompt shows the watch line again"
# set is not traced: no trace line for it.
count_is "^Exec " 1 "only the traced incr has an Exec line"
keys r
expect '^after set$' "r resumes: the rest runs without a prompt"
expect '^done x=2 y=12$' "the script finishes with the values it computed"
expect '^__END__ 0$' "the script ends with code 0"
expect 'icanon echo' "the terminal is in line mode with echo afterwards"
count_is '^\([0-9]+\): Next' 0 "no prompt is left after resuming"

# q at the prompt ends the script (code 6, so orvel exits with 1) before the command runs.
cat > quit.tcl <<'EOF'
option breakpoint on
halt
puts "first"
puts "second"
EOF
run_in_window "TERM=xterm '$orvel' quit.tcl" 100 30
expect '^\(3\): Next \[puts\]' "the prompt for the first puts"
keys n
expect '^first$' "n runs the first puts"
expect '^\(4\): Next \[puts\]' "the prompt for the second puts"
keys q
expect '^__END__ 1$' "q stops the script: exit code 1"
screen | grep -q '^second$' && fail "the command after q ran" || ok "the command at the prompt did not run after q"

# Without option breakpoint on, halt does nothing: the script runs through.
printf 'halt\nputs "ran through"\n' > nobreak.tcl
run_in_window "TERM=xterm '$orvel' nobreak.tcl" 100 30
expect '^ran through$' "halt without breakpoints enabled does not stop"
expect '^__END__ 0$' "and the script ends with 0"
exit $status
