# Shared by the tests that drive the programs on a real terminal (tmux). The test
# sets `base` (a name for its tmux servers) and `work` (its scratch directory)
# before sourcing this, and defines ok and fail. Each window runs on a tmux server
# of its own, all removed at exit with the scratch directory.
runs=0
sock="$base-0"
cleanup() {
  for n in $(seq 0 "$runs"); do tmux -L "$base-$n" kill-server >/dev/null 2>&1; done
  rm -rf "$work"
}
trap cleanup EXIT

# Runs a shell command in a fresh window of the given size (columns, rows);
# afterwards the window shows __END__, the exit code and the terminal's modes.
run_in_window() {
  tmux -L "$sock" kill-server >/dev/null 2>&1
  runs=$((runs + 1))
  sock="$base-$runs"
  tmux -L "$sock" -f /dev/null new-session -d -x "$2" -y "$3" \
    "trap true INT; cd '$work' && $1; echo __END__ \$?; stty -a | tr ' ;' '\\n\\n' | grep -x -e icanon -e -icanon -e echo -e -echo | tr '\\n' ' '; echo; sleep 60"
}
screen() { tmux -L "$sock" capture-pane -p "$@" 2>/dev/null; }
keys() { tmux -L "$sock" send-keys "$@"; }
# Waits until the screen shows the pattern (grep -E); false after five seconds.
wait_for() {
  for _ in $(seq 1 50); do
    screen | grep -qE -- "$1" && return 0
    sleep 0.1
  done
  return 1
}
expect() {  # pattern, description
  if wait_for "$1"; then ok "$2"; else fail "$2"; screen | sed 's/^/    | /'; fi
}
