#!/bin/sh
# help and find on a small help file (no terminal, so no colours): topic lookup,
# directives and where a topic ends, search hits, where the file is found, cmd /?,
# and orvel_cal /? through the pager with keys from standard input.
cal="$1"
orvel="$2"
status=0
fail() { echo "FAIL: $*"; status=1; }
ok() { echo "ok: $*"; }
export TERM=dumb
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1

# Compares the output of a script run in the fixture's directory with the expected text.
check() {  # name, script, expected output
  "$orvel" -e "$2" < /dev/null > out.txt 2>/dev/null
  printf '%s' "$3" > want.txt
  if cmp -s out.txt want.txt; then ok "$1"; else fail "$1"; diff want.txt out.txt | cat -A | head -20; fi
}
pad79() { printf '%-79s' "$1"; }

printf '%s\n' \
  'Text before the first topic belongs to no topic: needle' \
  '.PUTS   ' \
  ' puts ?-nonewline? text' \
  'Writes text.' \
  '..red' \
  'red line' \
  '..yellow' \
  'yellow line' \
  '..end' \
  'after the colours' \
  '..code' \
  'set x 1' \
  '..end' \
  'after the code' \
  '.other' \
  'a header inside a topic neither shows nor ends it' \
  '..end' \
  'not shown' \
  '.string length' \
  ' string length text' \
  'Counts characters.' \
  '..end' \
  '.gotoxy' \
  ' gotoxy x y' \
  '..end' \
  '.beta' \
  ' Beta topic' \
  'see also the needle here' \
  '..end' \
  '.alpha' \
  ' Alpha topic' \
  '	This mentions NEEDLE once.' \
  'Another needle line.' \
  '..end' \
  '.gamma' \
  ' Gamma topic' \
  '   a needle with leading blanks' \
  '..end' > orvel.man

# Any letter case and trailing blanks on the header; one ..end closes the colour block
# however many colours it opened, the code block's ..end closes the block, and the
# next ..end ends the topic, header lines inside it not shown.
check "help puts" 'help puts' "$(pad79 ' puts ?-nonewline? text')
Writes text.
red line
yellow line
after the colours
set x 1
after the code
a header inside a topic neither shows nor ends it
"
cp out.txt lower.txt
"$orvel" -e 'help PUTS' < /dev/null > out.txt
cmp -s out.txt lower.txt && ok "help PUTS" || fail "help PUTS"
check "help of two words" 'help string length' "$(pad79 ' string length text')
Counts characters.
"
check "missing topic" 'help no such' "Help topic 'no such' not found
"
# A wrong word count ending in /? shows the command's help instead, and the script goes on.
check "cmd /?" 'gotoxy /?; puts after' "$(pad79 ' gotoxy x y')
after
"

# find: each topic once (its first matching line, leading blanks removed), lines with
# "see also" skipped, text outside topics ignored, sorted by topic name; quotes around
# the keyword do not count.
hits() { printf '%s' "$(pad79 " Help topics containing keyword '$1'")

Topic                     Text

$(printf '%-25.25s %-54.54s' alpha 'This mentions NEEDLE once.')
$(printf '%-25.25s %-54.54s' gamma 'a needle with leading blanks')

Found 2 topic(s)
"; }
check "find" 'find needle' "$(hits needle)
"
check "find with quotes" 'find {"needle"}' "$(hits '"needle"')
"
check "find without a keyword" 'find' ''
check "find with no hit" 'find zzz' "$(pad79 " Help topics containing keyword 'zzz'")

Topic                     Text


Found 0 topic(s)
"

# help alone: the banner and the summary.
"$orvel" -e help < /dev/null > out.txt
head -1 out.txt | grep -q '^ Orvel v1.26' && [ "$(head -1 out.txt | wc -c)" -ge 80 ] \
  && sed -n 3p out.txt | grep -qx ' Useful Commands:' \
  && sed -n 9p out.txt | grep -qx ' <command>            Run a Windows command if autoexec is on' \
  && [ "$(wc -l < out.txt)" = 12 ] && ok "help banner" || { fail "help banner"; cat out.txt; }

# Where the file is found: the current directory first, then beside the program; a copy
# of the program in a directory without the file finds none.
mkdir elsewhere
(cd elsewhere && "$orvel" -e 'help puts' < /dev/null) | head -1 | grep -q '^ *puts' \
  && ok "help file beside the program" || fail "help file beside the program"
cp "$orvel" elsewhere/orvel_copy
(cd elsewhere && ./orvel_copy -e 'help puts; find x' < /dev/null) > out.txt
printf "Help file 'orvel.man' not found\n%s\n\nTopic                     Text\n\nHelp file 'orvel.man' not found\n" \
  "$(pad79 " Help topics containing keyword 'x'")" > want.txt
cmp -s out.txt want.txt && ok "no help file" || { fail "no help file"; diff want.txt out.txt; }

# orvel_cal /?: 25 lines in pages of 22 (the window size is unknown without a terminal);
# a key at the prompt goes on, Esc at the end closes; the end of input counts as Esc.
# The console is open, so the prompt's line end is CR LF.
cr=$(printf '\r')
printf ' ' | "$cal" /? > out.txt; code=$?
[ $code = 0 ] && grep -q "^-- More (PgUp, PgDn, Home, End, Esc quits) --$cr\$" out.txt \
  && [ "$(grep -n -- '-- More' out.txt | cut -d: -f1)" = 23 ] \
  && grep -q '^-- End - ESC to Close --' out.txt && grep -q 'https://' out.txt \
  && ok "orvel_cal /? pages" || { fail "orvel_cal /? (exit $code)"; cat -A out.txt | head -40; }
head -1 out.txt | grep -q "^           orvel_cal v1.03" && [ "$(head -1 out.txt | wc -c)" = 80 ] \
  && ok "title line" || fail "title line"
"$cal" /? < /dev/null > out.txt; code=$?
[ $code = 0 ] && ! grep -q 'https://' out.txt && ok "Esc (end of input) at the first prompt" \
  || fail "end of input at the first prompt (exit $code)"
# Keys as a terminal sends them, decoded by the pager: at the first prompt Home, PgUp
# and Up go back to line 0 (the title shows twice, then the end of input closes),
# PgDn, Down, End and keys it does not act on go on to the end prompt, a lone Esc closes.
# Modifiers are ignored. F1 comes as 0 and 59: the 0 is an ordinary key at the first
# prompt and the 59 one at the end prompt, which shows the text again from the start.
for row in 'back:\033[H' 'back:\033[1~' 'back:\033OH' 'back:\033[5~' 'back:\033[A' 'back:\033[1;5A' \
           'on:\033[6~' 'on:\033[B' 'on:\033[4~' 'on:\033[F' 'again:\033OP' 'on:\033[2~' 'on:x' 'close:\033'; do
  want=${row%%:*}
  seq=${row#*:}
  printf "$seq" | "$cal" /? > out.txt
  titles=$(grep -c 'orvel_cal v1.03' out.txt)
  ends=$(grep -c -- '-- End - ESC to Close --' out.txt)
  case "$want:$titles:$ends" in
    back:2:0|on:1:1|close:1:0|again:2:1) ok "key $seq: $want" ;;
    *) fail "key $seq: expected $want, got $titles title(s) and $ends end prompt(s)" ;;
  esac
done
exit $status
