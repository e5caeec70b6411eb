#!/bin/sh
# Seen as a user sees it: today's cell in red and the pre-1752 line in cyan.
cal_bin="$1"
command -v tmux >/dev/null 2>&1 || { echo "SKIP: tmux is not installed"; exit 77; }
command -v faketime >/dev/null 2>&1 || { echo "SKIP: faketime is not installed"; exit 77; }

base="orvel-e2e-$$"
cleanup() {
  for n in 1 2; do tmux -L "$base-$n" kill-server >/dev/null 2>&1; done
}
trap cleanup EXIT

# Runs the calendar in a fresh terminal on the given day; prints the screen with colours.
# Each run (numbered by $2) gets a tmux server of its own.
screen_on() {
  sock="$base-$2"
  tmux -L "$sock" -f /dev/null new-session -d -x 100 -y 30 \
    "TERM=xterm TZ=UTC faketime '$1 12:00:00' '$cal_bin'; echo __END__; sleep 30"
  for _ in $(seq 1 50); do
    tmux -L "$sock" capture-pane -p | grep -q __END__ && break
    sleep 0.1
  done
  tmux -L "$sock" capture-pane -p -e
}

# A red foreground (normal or bright) directly before the number.
has_red_before() {
  printf '%s' "$1" | grep -q "$(printf '\033')\[[0-9;]*\(31\|91\)m *$2"
}

status=0
s=$(screen_on 2026-12-15 1)
if has_red_before "$s" 15; then echo "ok: today (15) is red"; else echo "FAIL: 15 not red"; printf '%s\n' "$s" | cat -v; status=1; fi
if has_red_before "$s" 14; then echo "FAIL: 14 is red too"; status=1; fi

s=$(screen_on 1700-03-14 2)
if printf '%s' "$s" | grep -q "$(printf '\033')\[[0-9;]*\(36\|96\)m *Gregorian Calendar for:"; then
  echo "ok: the 1700 line is cyan"
else
  echo "FAIL: no cyan Gregorian line"; printf '%s\n' "$s" | cat -v; status=1
fi
if has_red_before "$s" 14; then echo "ok: 1700-03-14 is red"; else echo "FAIL: 14 not red in 1700"; status=1; fi
exit $status
