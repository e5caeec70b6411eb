#!/bin/sh
# Keys, dialogs, sound and the clipboard without a terminal: keys and answers come
# from a pipe; waits end on time; the clipboard uses the program's own store, or
# xclip when a display is named; play_wav runs aplay with an argument vector. The
# desktop programs are stand-ins on PATH that record what they are given.
orvel=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
status=0
fail() { echo "FAIL: $*"; status=1; }
ok() { echo "ok: $*"; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
export TERM=dumb
unset DISPLAY WAYLAND_DISPLAY
# The program sees only the stand-ins and the tools they need: no real aplay or
# xclip is reached.
mkdir bin
for tool in sh cat sleep cp; do
  p=$(command -v $tool) && ln -s "$p" "bin/$tool"
done

# check DESCRIPTION EXPECTED ACTUAL
check() {
  if [ "$2" = "$3" ]; then ok "$1"; else fail "$1"; echo "    expected: $2"; echo "    actual:   $3"; fi
}
run() { PATH="$work/bin" "$orvel" -e "$1"; }

# ---- Keys ----
check "input 5 takes five characters, Enter ends" "     |abcde| 13" \
  "$(printf 'abcdefg\n' | run 'set r [input 5 -var e]; puts "|$r| $e"')"
check "input: Tab ends with 9" "   |ab| 9" "$(printf 'ab\tcd' | run 'set r [input 3 -var e]; puts "|$r| $e"')"
check "input: Enter on an empty field gives 10 and an empty result" "xy   || 10" \
  "$(printf '\n' | run 'set r [input 5 xy -var e]; puts "|$r| $e"')"
check "input: backspace drops a character" "    |ac| 13" \
  "$(printf 'ab\bc\n' | run 'set r [input 4 -var e]; puts "|$r| $e"')"
check "input: Ctrl+Z ends with 26 and leaves the result unset" "   |before| 26" \
  "$(printf 'ab\032' | run 'set r before; input 3 -var e; puts "|$r| $e"')"
check "input: F1 (ESC O P) ends with 15104" "   15104" "$(printf 'x\033OP' | run 'input 2 -var e; puts " $e"')"
check "getkey -integer -upper" "65" "$(printf a | run 'puts [getkey -integer -upper]')"
check "getkey -lower" "q" "$(printf Q | run 'puts [getkey -lower]')"
check "an arrow key gives 224, then its scan code" "224 72" "$(printf '\033[A' | run 'puts "[getkey -integer] [getkey -integer]"')"
check "pause -q leaves the key for the next reader" "x" "$(printf x | run 'pause -q; puts [getkey]')"
check "pause shows its message and takes the key" "Go on
y" "$(printf 'xy' | run 'pause "Go on"; puts [getkey]')"

# A pipe that stays open with nothing in it: no key ever comes. The upper bounds
# only tell "at once" and "a few rounds" from the 3 s the pipe stays open, so a
# loaded machine does not fail them.
elapsed() {  # script -> "result milliseconds"
  (sleep 3) | run "set t [clock milliseconds]; set k [$1]; puts \"\$k [- [clock milliseconds] \$t]\""
}
out=$(elapsed inkey)
set -- $out
[ "$1" = 0 ] && [ "$2" -lt 1000 ] && ok "inkey with no key waiting gives 0 at once" || fail "inkey: $out"
out=$(elapsed "waitkey 250")
set -- $out
[ "$1" = 0 ] && [ "$2" -ge 190 ] && [ "$2" -lt 1500 ] && ok "waitkey 250 waits two rounds" || fail "waitkey 250: $out"
out=$(elapsed "waitkey 50")
set -- $out
[ "$1" = 0 ] && [ "$2" -lt 1000 ] && ok "waitkey 50 returns at once" || fail "waitkey 50: $out"
out=$( (sleep 0.3; printf k) | run 'set t [clock milliseconds]; set k [waitkey 2000]; puts "$k [- [clock milliseconds] $t]"')
set -- $out
[ "$1" = 107 ] && [ "$2" -lt 1900 ] && ok "waitkey ends when a key comes" || fail "waitkey with a key: $out"

# ---- Dialogs as line prompts ----
# The answer line is not echoed, so the result follows the buttons on their line.
check "msgbox: a button named" "<Yes> [No] 7" "$(printf 'no\n' | run 'puts [msgbox Sure? Q 4]' | tail -1)"
check "msgbox: an empty line is the default button (the second)" "[Yes] <No> [Cancel] 7" \
  "$(printf '\n' | run 'puts [msgbox Sure? Q 259]' | tail -1)"
check "msgbox: an unknown answer asks again" "<Abort> [Retry] [Ignore] <Abort> [Retry] [Ignore] 4" "$(printf 'what\nretry\n' | run 'puts [msgbox x {} 2]' | tail -1)"
check "inputbox: the line typed" "Enter input: <Bob>" "$(printf 'Bob\n' | run 'puts "<[inputbox]>"' | tail -1)"
check "inputbox: an empty line keeps the default" "Name? [Ann] <Ann>" \
  "$(printf '\n' | run 'puts "<[inputbox Name? T Ann]>"' | tail -1)"
mkdir -p d/sub
check "get_fileopen: a name in the folder shown" "File name: $work/d/a.jpg" \
  "$(printf 'a.jpg\n' | run "puts [get_fileopen jpg - $work/d]" | tail -1)"
check "get_fileopen: a relative folder" "File name: $work/d/b" \
  "$(printf 'b\n' | run 'puts [get_fileopen - - d]' | tail -1)"
check "get_filesave: an empty line cancels and gives the default" "File name: x.txt" \
  "$(printf '\n' | run 'puts [get_filesave - - - - x.txt]' | tail -1)"
check "get_folder: an empty line takes the folder shown" "Folder: $work/d" \
  "$(printf '\n' | run 'puts [get_folder -initdir d]' | tail -1)"
check "get_folder: a folder named" "Folder: $work/d/sub" \
  "$(printf 'sub\n' | run 'puts [get_folder -initdir d]' | tail -1)"

# ---- Sound ----
out=$(run 'set t [clock milliseconds]; beep 440 300; puts "[- [clock milliseconds] $t]"')
[ "$out" -ge 290 ] && ok "beep lasts its duration and writes no bell into a pipe" || fail "beep: $out"
check "play_wav without a player" "0" "$(printf 'RIFF' > s.wav; run 'puts [play_wav s.wav]')"
# A player that records its arguments and plays for a while.
cat > bin/aplay <<'EOF'
#!/bin/sh
echo "$@" >> "$APLAY_LOG"
cp "$2" "$APLAY_LOG.data"
[ -n "$APLAY_FAIL" ] && exit 1
sleep "${APLAY_SECONDS:-5}"
EOF
chmod +x bin/aplay
export APLAY_LOG="$work/aplay.log"
check "play_wav starts aplay -q FILE" "1 -q s.wav" "$(echo $(run 'puts [play_wav s.wav]') $(cat aplay.log))"
rm -f aplay.log
out=$(APLAY_FAIL=1 run 'puts [play_wav s.wav]')
check "play_wav when the player refuses the sound" "0" "$out"
rm -f aplay.log
out=$(run 'set t [clock milliseconds]; puts [play_wav s.wav]; sleep 100; puts [stop_wav]; puts [< [- [clock milliseconds] $t] 1500]')
check "stop_wav ends the playing sound at once" "1 1 1" "$(echo $out)"
rm -f aplay.log
# RIFF1234 in Base64: the player is given a file holding these bytes.
out=$(run 'set w UklGRjEyMzQ=; puts [play_wav -var w]; stop_wav')
check "play_wav -var plays the decoded bytes" "1 RIFF1234" "$out $(cat aplay.log.data)"
# Base64 edges: padding, a line break between groups, and texts that are no Base64.
for case in 'QQ== A' 'QUI= AB' 'QUJD ABC' 'QUJD\nQUI= ABCAB'; do
  set -- $case
  rm -f aplay.log.data
  # format turns \n into a line feed.
  out=$(run "set w [format {$1}]; puts [play_wav -var w]; stop_wav")
  check "Base64 giving $2" "1 $2" "$out $(cat aplay.log.data)"
done
for bad in 'QQ=' 'Q===' 'QQ==QQ==' 'QU*D' 'QUJDQ'; do
  out=$(run "set w $bad; puts [catch {play_wav -var w}]")
  check "not Base64: $bad" "play_wav: Invalid variable contents 'w' 1" "$(echo $out)"
done
rm -f aplay.log
APLAY_SECONDS=0.1 run 'play_wav s.wav -loop; sleep 700; stop_wav' > /dev/null
runs=$(wc -l < aplay.log)
[ "$runs" -ge 3 ] && ok "play_wav -loop plays again and again ($runs runs)" || fail "play_wav -loop: $runs runs"
rm -f aplay.log
APLAY_SECONDS=0.1 run 'play_wav s.wav; sleep 700' > /dev/null
check "without -loop the sound plays once" "1" "$(wc -l < aplay.log)"

# ---- Clipboard ----
check "the program's own clipboard" "1 1 abc abcdef 0 1 <>" "$(run '
  set e [clipboard isempty]; set s [clipboard set abc]; set g [clipboard get]
  clipboard put def -APPEND; set g2 [clipboard get]; set e2 [clipboard isempty]
  clipboard clear; puts "$e $s $g $g2 $e2 [clipboard isempty] <[clipboard get]>"')"
check "gettext: a terminal's text cannot be read back" "<> <>" "$(run 'puts "<[clipboard gettext]> <[clipboard printscreen]>"')"
out=$(run 'clipboard set'; echo " exit $?")
case "$out" in
  *"Wrong number of args (2) for 'clipboard'"*"exit 1") ok "clipboard WORD without a text: wrong count" ;;
  *) fail "clipboard set without a text: $out" ;;
esac
# With a display named, xclip holds the text.
cat > bin/xclip <<'EOF'
#!/bin/sh
echo "$@" >> "$XCLIP_LOG"
[ -n "$XCLIP_HANG" ] && sleep 30
case "$*" in
  *-i) cat > "$XCLIP_LOG.text" ;;
  *-o) cat "$XCLIP_LOG.text" ;;
esac
EOF
chmod +x bin/xclip
export XCLIP_LOG="$work/xclip.log"
out=$(DISPLAY=:9 run 'clipboard set hello; clipboard set " world" -append; puts [clipboard get]')
check "xclip holds the text" "hello world" "$out"
check "xclip's arguments" "-selection clipboard -o
-selection clipboard -i
-selection clipboard -o" "$(sed -n '2,4p' xclip.log)"
out=$(DISPLAY=:9 XCLIP_HANG=1 run 'set t [clock milliseconds]; clipboard get; puts [< [- [clock milliseconds] $t] 5000]')
check "a clipboard program that hangs is given up" "1" "$out"

exit $status
