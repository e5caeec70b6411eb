#!/bin/sh
# The CGI page served by a real web server and fetched over HTTP.
cal_bin="$1"
command -v lighttpd >/dev/null 2>&1 || { echo "SKIP: lighttpd is not installed"; exit 77; }
command -v curl >/dev/null 2>&1 || { echo "SKIP: curl is not installed"; exit 77; }
command -v python3 >/dev/null 2>&1 || { echo "SKIP: python3 is not installed"; exit 77; }
here=$(cd "$(dirname "$0")" && pwd)

dir=$(mktemp -d)
pid=""
cleanup() { [ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$dir"; }
trap cleanup EXIT
mkdir -p "$dir/www"
cp "$cal_bin" "$dir/www/calendar.cgi"
port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')
cat > "$dir/lighttpd.conf" <<CONF
server.document-root = "$dir/www"
server.bind = "127.0.0.1"
server.port = $port
server.modules = ("mod_cgi")
cgi.assign = (".cgi" => "")
server.errorlog = "$dir/error.log"
CONF
lighttpd -D -f "$dir/lighttpd.conf" &
pid=$!
for _ in $(seq 1 50); do
  curl -s -o /dev/null "http://127.0.0.1:$port/" && break
  sleep 0.1
done

curl -s -D "$dir/headers" -o "$dir/page" "http://127.0.0.1:$port/calendar.cgi"
status=0
check() {
  if grep -q -- "$2" "$3"; then echo "ok: $1"; else echo "FAIL: $1"; status=1; fi
}
check "content type" "^Content-[Tt]ype: text/html" "$dir/headers"
check "title" "<title>Orvel CGI Perpetual Calendar</title>" "$dir/page"
check "refresh" '<meta http-equiv="refresh" content="60" />' "$dir/page"
check "render time" "Page rendered in [0-9][0-9]* milliseconds" "$dir/page"
today=$(date +%d | sed 's/^0//')
check "today in red" "<font color=\"red\">  *$today</font>" "$dir/page"
# The calendar part of the page is the same as the console calendar, in HTML form.
python3 "$here/calendar_expected.py" "$(date +%Y)" "$(date +%m | sed 's/^0//')" "$today" html > "$dir/expected"
if python3 - "$dir/page" "$dir/expected" <<'PY'
import sys
page = open(sys.argv[1], 'rb').read()
expected = open(sys.argv[2], 'rb').read()
sys.exit(0 if expected in page else 1)
PY
then echo "ok: calendar body"; else echo "FAIL: calendar body differs"; cat "$dir/page"; status=1; fi
exit $status
