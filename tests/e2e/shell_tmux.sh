#!/bin/sh
# The command line and the pager on a real terminal (tmux): line editing, history
# within a session and from the history file, exit N, end of input, the help
# reader's pages and code colours, orvel_cal /? with PgUp, PgDn, Home, End and Esc,
# and the terminal restored after the pager, also when Ctrl+C ends it.
cal="$1"
orvel="$2"
command -v tmux >/dev/null 2>&1 || { echo "SKIP: tmux is not installed"; exit 77; }
status=0
fail() { echo "FAIL: $*"; status=1; }
ok() { echo "ok: $*"; }
work=$(mktemp -d)
base="orvel-shell-$$"
. "$(dirname "$0")/lib/tmux.sh"
cd "$work" || exit 1

# Starts a command in a fresh window of the given size (columns, rows).
start() { run_in_window "HOME='$work' TERM=xterm $1" "$2" "$3"; }

# ---- The shell: editing, history, exit N ----
start "'$orvel'" 100 30
# (capture-pane drops the space after the prompt)
expect '@.* 0>$' "the default prompt"
keys 'prompt {$g}' Enter
keys 'set a 5' Enter
keys 'puts "a=$a"' Enter
expect '^a=5$' "a command runs"
expect '^\[0:ok\]$' "the status line"
keys 'puts abc' Enter
expect '^abc$' "another line"
# Up recalls the last line; Left, Backspace and a letter edit it in the middle.
keys Up Left Left BSpace X Enter
expect '^Xbc$' "editing a recalled line"
keys Up Up Up Enter
expect '^> puts "a=\$a"$' "recalling an earlier line"
keys 'exit 4' Enter
expect '^__END__ 4$' "exit 4 ends the shell with 4"
expect 'icanon echo' "the terminal is in its normal mode afterwards"
grep -q 'puts.040Xbc' .orvel_history && ok "the history file" || fail "no history file"

# A new session recalls the lines of the last one; Ctrl+D (end of input) ends with 0.
start "'$orvel'" 100 30
expect '>$' "second session prompt"
keys Up Up Up Enter
expect '^Xbc$' "history from the earlier session"
keys C-d
expect '^__END__ 0$' "end of input ends the shell with 0"

# ---- The help reader on a terminal: pages of the window height less two ----
{
  echo '.long'
  echo ' A long topic'
  for n in $(seq 1 30); do echo "body line $n"; done
  echo '..code'
  echo 'set x $y 42'
  echo '..end'
  echo '..end'
} > orvel.man
start "'$orvel'" 80 12
expect '>$' "prompt in a small window"
keys 'prompt {$g}' Enter
keys 'help long' Enter
expect '^-- more --' "the first page ends with -- more --"
screen | grep -q '^body line 9$' && ! screen | grep -q '^body line 10$' \
  && ok "ten rows on the first page" || { fail "first page"; screen | sed 's/^/    | /'; }
# Keys typed before a prompt appears are dropped, so each waits for its page.
keys Space
expect '^body line 20$' "a key shows the next page"
keys Space
expect '^set x \$y 42$' "the code block"
# The code line in colours: the command word bright cyan, the variable green, the number dark yellow.
esc=$(printf '\033')
screen -e | grep -q "$esc\[[0-9;]*96mset" && screen -e | grep -q "$esc\[[0-9;]*92m\\\$y" \
  && screen -e | grep -q "$esc\[[0-9;]*33m42" && ok "code colours" || { fail "code colours"; screen -e | cat -v | tail -5; }
# The third page fills the page counter with its last line, so it ends with a prompt too.
expect '^-- more --' "the last page"
keys Space
expect '^\[0:ok\]$' "help returns to the shell"
keys 'help long' Enter
expect '^-- more --' "the first page again"
keys Escape
expect '^\[0:ok\]$' "Esc stops the topic"
keys 'exit' Enter
expect '^__END__ 0$' "exit"

# ---- orvel_cal /? in a window of 15 rows: pages of 13 lines of its 25 ----
start "'$cal' /?" 100 15
expect '^-- More \(PgUp, PgDn, Home, End, Esc quits\) --' "the first page"
screen | grep -q 'orvel_cal v1.03' && ok "the title on the first page" || fail "no title"
# End: the last part, from line 25 - 25 mod 13 = 13, then the end prompt.
keys End
expect '^-- End - ESC to Close --' "End goes to the end"
screen | grep -q 'https://' && ! screen | grep -q 'orvel_cal v1.03' && ok "the last lines without the first" \
  || { fail "End"; screen | sed 's/^/    | /'; }
# PgUp at the end: 25 - 12 - 13 = 0, the start again.
keys PageUp
expect 'orvel_cal v1.03' "PgUp at the end shows the start"
keys PageDown
expect '^-- End - ESC to Close --' "PgDn goes on to the end"
# Any other key at the end shows the text again from the start.
keys a
expect 'orvel_cal v1.03' "a letter at the end starts again"
keys Home
expect 'orvel_cal v1.03' "Home"
keys Escape
expect '^__END__ 0$' "Esc closes the pager and orvel_cal ends with 0"
expect 'icanon echo' "the terminal is restored after the pager"

# Ctrl+C while the pager waits: the process ends and the terminal is restored.
start "'$cal' /?" 100 15
expect '^-- More' "the pager waits"
keys C-c
expect '__END__ 130$' "Ctrl+C ends the pager"
expect 'icanon echo' "the terminal is restored after Ctrl+C"
exit $status
