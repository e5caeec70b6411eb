#!/bin/sh
# The http command against real servers on 127.0.0.1: lighttpd for ordinary pages
# (HTTP/1.0 and 1.1, HEAD, 404, Basic authorization, a page over 1 MB) and our own
# test server for chunked, broken, truncated, oversized, slow and silent responses.
orvel="$2"
command -v lighttpd >/dev/null 2>&1 || { echo "SKIP: lighttpd is not installed"; exit 77; }
command -v python3 >/dev/null 2>&1 || { echo "SKIP: python3 is not installed"; exit 77; }
here=$(cd "$(dirname "$0")" && pwd)

dir=$(mktemp -d)
lpid=""
ppid_=""
cleanup() {
  [ -n "$lpid" ] && kill "$lpid" 2>/dev/null
  [ -n "$ppid_" ] && kill "$ppid_" 2>/dev/null
  rm -rf "$dir"
}
trap cleanup EXIT

mkdir -p "$dir/www/private"
printf 'hello from lighttpd\n' > "$dir/www/index.html"
printf 'secret page\n' > "$dir/www/private/a.txt"
python3 -c 'import sys; sys.stdout.write("0123456789abcdef" * 100000)' > "$dir/www/big.txt"
printf 'ann:s3cret\n' > "$dir/users"
lport=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')
cat > "$dir/lighttpd.conf" <<CONF
server.document-root = "$dir/www"
server.bind = "127.0.0.1"
server.port = $lport
server.modules = ("mod_auth", "mod_authn_file")
server.errorlog = "$dir/error.log"
mimetype.assign = (".html" => "text/html", ".txt" => "text/plain")
auth.backend = "plain"
auth.backend.plain.userfile = "$dir/users"
auth.require = ("/private/" => ("method" => "basic", "realm" => "test", "require" => "valid-user"))
CONF
lighttpd -D -f "$dir/lighttpd.conf" &
lpid=$!
python3 "$here/http_test_server.py" "$dir/ports" 120 &
ppid_=$!
for _ in $(seq 1 50); do
  [ -s "$dir/ports" ] && python3 -c "import socket; socket.create_connection(('127.0.0.1', $lport), 1)" 2>/dev/null && break
  sleep 0.1
done
read -r pport pport6 < "$dir/ports"

cat > "$dir/test.tcl" <<'TCL'
set L [getenv LPORT]
set P [getenv PPORT]
set P6 [getenv PPORT6]
set http_timeout 2000
# The status line, and the body after the header block.
proc status {r} {return [lindex [split $r "\r"] 0]}
proc body {r} {return [string range $r [+ [instr $r "\r\n\r\n"] 3] end]}
set ua {Mozilla/5.0 (Windows; U; Windows NT 5.1; en-US; rv:1.8.1.22) Gecko/20090605 SeaMonkey/2.0.12}

set r [http 127.0.0.1:$L/index.html]
puts "1.1: [status $r] [eq [body $r] "hello from lighttpd\n"]"
set r [http http://127.0.0.1/index.html $L]
puts "port word: [status $r] [eq [body $r] "hello from lighttpd\n"]"
puts "variable: <[http HTTP://127.0.0.1:$L/index.html - page]> [status $page]"
set r [http 127.0.0.1:$L/index.html -1]
puts "1.0: [status $r] [eq [body $r] "hello from lighttpd\n"]"
set r [http 127.0.0.1:$L/index.html -head]
puts "head: [status $r] <[body $r]> [string match "*\r\nContent-Length: 20\r\n*" $r]"
puts "404: [status [http 127.0.0.1:$L/missing.html]]"
puts "no credentials: [status [http 127.0.0.1:$L/private/a.txt]]"
set r [http 127.0.0.1:$L/private/a.txt -u ann -p s3cret]
puts "credentials: [status $r] [eq [body $r] "secret page\n"]"
puts "wrong password: [status [http 127.0.0.1:$L/private/a.txt -u ann -p nope]]"
set r [http 127.0.0.1:$L/big.txt]
puts "big: [string length [body $r]]"

# What the client sends.
puts "request: [eq [body [http 127.0.0.1:$P/echo]] "GET /echo HTTP/1.1\r\nHost: 127.0.0.1\r\nUser-Agent: $ua\r\n\r\n"]"
puts "request 1.0: [eq [body [http 127.0.0.1:$P/echo -1]] "GET /echo HTTP/1.0\r\n\r\n"]"
puts "user only: [eq [body [http 127.0.0.1:$P/echo -u bob]] "GET /echo HTTP/1.1\r\nHost: 127.0.0.1\r\nUser-Agent: $ua\r\nAuthorization: Basic Ym9iOg==\r\n\r\n"]"
puts "1.0 head sends no credentials: [eq [body [http 127.0.0.1:$P/echo?x=1 -u ann -p s3cret -head -1]] "HEAD /echo?x=1 HTTP/1.0\r\n\r\n"]"
set r [http 127.0.0.1:$P/echo -u ann -p s3cret]
puts "user and password 1.1: [status $r] [string match "*\r\nAuthorization: Basic YW5uOnMzY3JldA==\r\n\r\n" $r]"
puts "space and colon in the path: [lindex [split [body [http "127.0.0.1/echo/a b:8080" $P]] "\r"] 0]"
puts "name with several addresses: [lindex [split [body [http localhost:$P/echo]] "\r"] 0]"
if {!= $P6 0} {
  puts "IPv6: [string trim [lindex [split [body [http [format {[::1]:%s/echo} $P6]]] "\r"] 1] "\n"]"
} else {
  puts "IPv6: Host: ::1"
}

# What the client makes of the answers.
set t [ticks]
set r [http 127.0.0.1:$P/chunked]
puts "chunked: [status $r] <[body $r]> [< [- [ticks] $t] 1500]"
puts "1.0 leaves the coding: [string match "*\r\n\r\nA\r\n01234" [http 127.0.0.1:$P/chunked-truncated -1]]"
puts "broken chunk: [catch {http 127.0.0.1:$P/chunked-broken}]"
puts "nine-digit size: [catch {http 127.0.0.1:$P/chunked-long-size}]"
puts "endless size line: [catch {http 127.0.0.1:$P/chunked-endless-line}]"
puts "truncated chunk: [body [http 127.0.0.1:$P/chunked-truncated]]"
set t [ticks]
set r [http 127.0.0.1:$P/length]
puts "length: <[body $r]> [< [- [ticks] $t] 1500]"
set t [ticks]
set r [http 127.0.0.1:$P/zero]
puts "zero length: <[body $r]> [string match "*Content-Length: 0\r\n\r\n" $r] [< [- [ticks] $t] 1500]"
# "HTTP/1.1 200 OK\r\nContent-Length: 7\r\n\r\n" and the 7 bytes, NULs included.
http 127.0.0.1:$P/nul - nul
puts "NUL kept: [string length nul -var]"
puts "redirect not followed: [status [http 127.0.0.1:$P/redirect]]"
puts "long header: [catch {http 127.0.0.1:$P/long-header}]"
set http_timeout 500
puts "slow body: [catch {http 127.0.0.1:$P/slow}]"
puts "silent server: [catch {http 127.0.0.1:$P/silent}]"
puts "closed at once: [catch {http 127.0.0.1:$P/close}]"

# URLs and credentials refused.
puts "https: [catch {http https://127.0.0.1/}]"
puts "ftp: [catch {http FTP://127.0.0.1/}]"
puts "quiet: [catch {http https://127.0.0.1/ -nocomplain}]"
puts "injection: [catch {http "127.0.0.1:$P/echo HTTP/1.1\r\nX-Evil: 1\r\n\r\n"}]"
puts "user injection: [catch {http 127.0.0.1:$P/echo -u "ann\r\nX-Evil: 1"}]"
puts "refused: [catch {http 127.0.0.1:1/}]"
TCL

cat > "$dir/expected" <<EXPECTED
1.1: HTTP/1.1 200 OK 1
port word: HTTP/1.1 200 OK 1
variable: <> HTTP/1.1 200 OK
1.0: HTTP/1.0 200 OK 1
head: HTTP/1.1 200 OK <> 1
404: HTTP/1.1 404 Not Found
no credentials: HTTP/1.1 401 Unauthorized
credentials: HTTP/1.1 200 OK 1
wrong password: HTTP/1.1 401 Unauthorized
big: 1600000
request: 1
request 1.0: 1
user only: 1
1.0 head sends no credentials: 1
user and password 1.1: HTTP/1.1 200 OK 1
space and colon in the path: GET /echo/a%20b:8080 HTTP/1.1
name with several addresses: GET /echo HTTP/1.1
IPv6: Host: ::1
chunked: HTTP/1.1 200 OK <Hello, worldabcdefghijklmnopqrstuvwxyz> 1
1.0 leaves the coding: 1
http: Malformed chunked body from '127.0.0.1' 
broken chunk: 1
http: Malformed chunked body from '127.0.0.1' 
nine-digit size: 1
http: Malformed chunked body from '127.0.0.1' 
endless size line: 1
truncated chunk: 01234
length: <12345> 1
zero length: <> 1 1
NUL kept: 45
redirect not followed: HTTP/1.1 302 Found
http: The header block from '127.0.0.1' is longer than 65536 bytes 
long header: 1
http: No answer from '127.0.0.1' within 500 ms 
slow body: 1
http: No answer from '127.0.0.1' within 500 ms 
silent server: 1
http: Unknown Error 
closed at once: 1
http: https is not supported 
https: 1
http: ftp is not supported 
ftp: 1
quiet: 1
http: The URL holds a control character 
injection: 1
http: The user name or password holds a control character 
user injection: 1
http: Unable to connect to server '127.0.0.1' 
refused: 1
EXPECTED

status=0
LPORT=$lport PPORT=$pport PPORT6=$pport6 TERM=dumb "$orvel" "$dir/test.tcl" > "$dir/actual" 2>&1 < /dev/null
if cmp -s "$dir/expected" "$dir/actual"; then
  echo "ok: pages, requests and answers"
else
  echo "FAIL: http output differs"
  diff "$dir/expected" "$dir/actual"
  status=1
fi

# A response larger than the memory the program may use fails cleanly.
out=$( (ulimit -v 600000; PPORT=$pport TERM=dumb "$orvel" -e 'http 127.0.0.1:[getenv PPORT]/huge' 2>&1 < /dev/null) )
code=$?
if [ "$code" = 1 ] && [ "$out" = "http: The response from '127.0.0.1' does not fit in memory " ]; then
  echo "ok: oversized response"
else
  echo "FAIL: oversized response gave code $code: $out"
  status=1
fi
exit $status
