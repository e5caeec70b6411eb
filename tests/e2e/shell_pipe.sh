#!/bin/sh
# The command line driven through a pipe: prompts, status lines, exit codes, the
# end of input, long lines, lines the preprocessor rejects, and load, run, clear
# and prompt.
orvel="$2"
status=0
fail() { echo "FAIL: $*"; status=1; }
ok() { echo "ok: $*"; }
export TERM=dumb
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# No start-up script or history of the user's own.
export HOME="$work"
cd "$work" || exit 1
user=$(id -un)
host=$(hostname)

# Exact transcript: what the shell writes for a sequence of lines.
check() {  # name, input, expected output, expected exit code
  printf '%s' "$2" | HOME="$work" "$orvel" > out.txt 2>/dev/null
  code=$?
  printf '%s' "$3" > want.txt
  if cmp -s out.txt want.txt && [ "$code" = "$4" ]; then
    ok "$1"
  else
    fail "$1 (exit $code, expected $4)"
    diff want.txt out.txt | head -20
  fi
}

# The default prompt is user@host, a space, the command count and ">", then a space;
# exit's value is the exit code.
check "puts and exit 3" 'puts hi
exit 3
' "$user@$host 0> hi
[0:ok]
$user@$host 1> " 3

# The end of input ends the shell with 0 instead of prompting for ever.
check "end of input" 'puts x
' "$user@$host 0> x
[0:ok]
$user@$host 1> 
" 0

# Status lines: an error gives [1:error]; an empty line shows the last status again;
# exit without a value ends with 0 whatever an earlier line left as the result.
check "status lines" 'prompt >
expr 6*7
error boom

exit
' "$user@$host 0> [0:ok]
> [0:ok]
> [1:error]
> [1:error]
> " 0

# With console echo on, a non-empty result is printed before the status line.
check "console echo" 'prompt >
option echo on
expr 6*7
' "$user@$host 0> [0:ok]
> [0:ok]
> 42
[0:ok]
> 
" 0

# A line of any length is read whole.
long=$(head -c 6000 /dev/zero | tr '\0' a)
check "a 6000-character line" "prompt >
puts [string length {$long}]
" "$user@$host 0> [0:ok]
> 6000
[0:ok]
> 
" 0

# A line the preprocessor rejects is reported and not run at all.
out=$(printf 'prompt >\nputs "abc\nputs {abc\nputs ok\n' | "$orvel")
if printf '%s\n' "$out" | grep -q '^abc\|^> abc'; then fail "a rejected line ran"; else ok "a rejected line did not run"; fi
[ "$(printf '%s\n' "$out" | grep -c 'cli: Error preprocessing line')" = 2 ] \
  && [ "$(printf '%s\n' "$out" | grep -c '^\[1:error\]')" = 2 ] \
  && ok "rejected lines give [1:error]" || { fail "rejected lines"; printf '%s\n' "$out"; }

# With autoexec on (the default) escapes are off at the command line, and a line with
# a backslash escape gets the note before it runs.
check "escape note" 'prompt >
puts a\nb
' "$user@$host 0> [0:ok]
> Note: Backslash escapes are disabled in the CLI with autoexec ON + escape OFF
a\\nb
[0:ok]
> 
" 0

# load: .tcl added to a name without extension, sizes grouped with commas, -quiet into a
# variable (leaving no program), load without arguments; the program is preprocessed
# (the comment line goes) and trailing line ends are removed.
printf '# a comment\nputs [string length {%s}]\n\n\n' "$(head -c 1200 /dev/zero | tr '\0' b)" > calc.tcl
printf 'puts txt\n' > calc.txt
check "load" 'prompt >
load
load calc
load
load calc.txt
load calc -quiet text
puts [string length $text]
load
load nosuch
' "$user@$host 0> [0:ok]
> No script loaded
[0:ok]
> Loaded calc.tcl OK 1,223 byte(s)
[0:ok]
> calc.tcl - 1,223 byte(s)
[0:ok]
> Loaded calc.txt OK 8 byte(s)
[0:ok]
> [0:ok]
> 1223
[0:ok]
> No script loaded
[0:ok]
> load: Error reading source file 'nosuch' 
[1:error]
> 
" 0

# run: argv from the words (the file counts in argc, argv0 empty), the script's code in
# the status line, and run inside a program refused. clear removes the program's
# globals before each run.
printf 'puts "$argc $argv(0) $argv(1) $argv(2) [string length $argv0] [info exists leftover]"\n' > script.tcl
printf 'error bad\n' > fail.tcl
printf 'run\n' > nested.tcl
printf 'set leftover 1\n' > setter.tcl
check "run" 'prompt >
run
run setter.tcl
run script.tcl a b
run fail.tcl
run nested.tcl
run nosuch.tcl
' "$user@$host 0> [0:ok]
> No script loaded
[1:error]
> [0:ok]
> 3 script.tcl a b 0 0
[0:ok]
> bad
[1:error]
> run: A script is running. [run] is blocked. [run] is a CLI command 

[1:error]
> load: Error reading source file 'nosuch.tcl' 
[1:error]
> 
" 0

# clear: the names with -list, {} when nothing is left, only at the global level.
out=$(printf 'prompt >\nset q 1\nset {a b} 2\nputs [clear -list]\nputs [clear]\nproc p {} {clear}\np\n' | "$orvel")
printf '%s\n' "$out" | grep -q '^> {a b} q .*' && ok "clear -list" || { fail "clear -list"; printf '%s\n' "$out"; }
printf '%s\n' "$out" | grep -q 'clear: Valid only at global level' && ok "clear in a procedure" \
  || fail "clear in a procedure"
[ "$(printf 'prompt >\nclear; set r [clear -list]; puts "<$r>"\n' | "$orvel" | sed -n 2p)" = "> <{}>" ] \
  && ok "clear -list with nothing to remove" || fail "clear -list with nothing to remove"

# prompt: $p$g is the current directory and >; an empty template gives user@host>;
# $d $t the date and the time; -reset the default again.
out=$(printf 'prompt {$p$g}\nprompt ""\nprompt {$d $t}\nprompt -reset\n' | "$orvel")
printf '%s\n' "$out" | grep -qF "[0:ok]
$work> [0:ok]" && ok "prompt \$p\$g" || { fail "prompt \$p\$g"; printf '%s\n' "$out"; }
printf '%s\n' "$out" | grep -qF "$user@$host> [0:ok]" && ok "empty prompt" || fail "empty prompt"
printf '%s\n' "$out" | grep -q '^[0-3][0-9]-[01][0-9]-[0-9]\{4\} [0-2][0-9]:[0-5][0-9]:[0-5][0-9] \[0:ok\]' \
  && ok "prompt \$d \$t" || fail "prompt \$d \$t"
printf '%s\n' "$out" | tail -1 | grep -q "^$user@$host [0-9]*> $" && ok "prompt -reset" || fail "prompt -reset"

# cli inside a script runs the shell on the same interpreter; its code is 1 when the
# shell's value is not 0.
out=$(printf 'set v 5\nexit 2\n' | "$orvel" -e 'prompt >; set c [catch {cli} r]; puts "back $c $v"')
[ "$(printf '%s\n' "$out" | tail -1)" = "> back 1 5" ] && ok "cli from a script" || { fail "cli from a script"; printf '%s\n' "$out"; }
# interp: a script that ends normally goes on at the command line of the second
# interpreter (the default prompt, its own command count); the shell's value 3 makes
# interp fail.
printf 'puts [+ $x 1]\nexit 3\n' | "$orvel" -e 'set x 4; puts [catch {interp {puts inside} -var x}]' > out.txt
printf 'inside\n%s 1> 5\n[0:ok]\n%s 3> 1\n' "$user@$host" "$user@$host" > want.txt
cmp -s out.txt want.txt && ok "interp enters the shell" || { fail "interp enters the shell"; diff want.txt out.txt; }

# The start-up script ~/.orvelrc runs (preprocessed) before the first prompt and sets
# autoexec_ran; one in the current directory is never run; an exit in it ends the
# program before the shell starts.
mkdir home
printf '# set up\nprompt {rc>}\nset from_rc 0x10\n' > home/.orvelrc
printf 'puts "should not run"\n' > .orvelrc
out=$(printf 'puts "$from_rc $autoexec_ran"\n' | HOME="$work/home" "$orvel")
[ "$(printf '%s\n' "$out" | head -1)" = "rc> 16 1" ] && ok "start-up script" || { fail "start-up script"; printf '%s\n' "$out"; }
printf 'exit 7\n' > home/.orvelrc
printf 'puts reached\n' | HOME="$work/home" "$orvel" > out.txt; code=$?
[ $code = 7 ] && [ ! -s out.txt ] && ok "exit in the start-up script" || fail "exit in the start-up script ($code)"
exit $status
