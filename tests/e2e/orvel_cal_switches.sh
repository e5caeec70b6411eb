#!/bin/sh
# orvel_cal's switches and exit codes, and the orvel runner's command line.
cal="$1"
orvel="$2"
status=0
fail() { echo "FAIL: $*"; status=1; }
ok() { echo "ok: $*"; }
export TERM=dumb
unset HTTP_HOST

# A quote in any argument: exit 4 before anything else is printed.
out=$("$cal" /NP 'a"b' 2>&1); code=$?
[ $code -eq 4 ] && [ "$out" = 'Syntax error: Embedded " found. Don'"'"'t end quoted paths with a \ character' ] \
  && ok "quote gives exit 4" || fail "quote: exit $code, output '$out'"

# Ten plain arguments are accepted; the eleventh fails with exit 1.
"$cal" 1 2 3 4 5 6 7 8 9 10 > /dev/null 2>&1; code=$?
[ $code -eq 0 ] && ok "ten plain arguments" || fail "ten plain arguments gave exit $code"
out=$("$cal" 1 2 3 4 5 6 7 8 9 10 11 2>&1); code=$?
[ $code -eq 1 ] && [ "$out" = "Too many parameters: use orvel_cal /? for help" ] \
  && ok "eleven plain arguments" || fail "eleven: exit $code, output '$out'"

# /? shows the help and ends with 0; other switches in any case.
out=$("$cal" /? < /dev/null 2>&1); code=$?
[ $code -eq 0 ] && printf '%s' "$out" | grep -q "/ECHO    Echo the internal Tcl source code" \
  && ok "/? help" || fail "/? exit $code"
"$cal" /cgi | head -1 | grep -q "^Content-type: text/html" && ok "/cgi in lower case" || fail "/cgi"
HTTP_HOST=example "$cal" /? | head -1 | grep -q "^Content-type: text/html" \
  && ok "HTTP_HOST ignores /?" || fail "HTTP_HOST with /?"

# /ECHO /NP: the raw script, then the console line with two CR LF pairs and a line feed.
raw=$(mktemp); trap 'rm -f "$raw"' EXIT
"$cal" /ECHO /NP > "$raw"
[ "$(head -c 22 "$raw" | od -An -c | tr -d ' \n')" = 'optionexpressionoff\r' ] \
  && ok "/ECHO /NP starts with the script" || fail "/ECHO /NP start"
tail -c 40 "$raw" | grep -q "calendar \[date -month\] \[date -year\]" && \
  [ "$(tail -c 5 "$raw" | od -An -c | tr -d ' ')" = '\r\n\r\n\n' ] \
  && ok "/ECHO /NP ends with the console line" || fail "/ECHO /NP end"
grep -q "#undef calendar -nocomplain" "$raw" && ok "/NP keeps the directive" || fail "/NP lost the directive"
# /ECHO alone: preprocessed, so the comments and the #undef line are gone.
"$cal" /ECHO > "$raw"
if grep -q "#undef" "$raw" || grep -q "^# Perpetual" "$raw"; then fail "/ECHO kept comments"; else ok "/ECHO preprocessed"; fi

# The runner.
[ "$("$orvel" -e 'puts hello')" = "hello" ] && ok "orvel -e" || fail "orvel -e"
f=$(mktemp); printf 'puts "$argc [set argv(1)] [set argv(2)]"\nexit 3\n' > "$f"
out=$("$orvel" "$f" a b); code=$?
[ $code -eq 3 ] && [ "$out" = "3 a b" ] && ok "orvel FILE a b" || fail "orvel FILE: exit $code, '$out'"
rm -f "$f"
"$orvel" /nonexistent/file > /dev/null; [ $? -eq 1 ] && ok "missing file exit 1" || fail "missing file"
"$orvel" -e 'error boom' > /dev/null; [ $? -eq 1 ] && ok "error exit 1" || fail "error exit"
exit $status
