#!/bin/sh
# lib finds a bare library name through the system's library search (here
# LD_LIBRARY_PATH), records it under its base name, and never loads a bare name from
# the current directory.
orvel="$(cd "$(dirname "$2")" && pwd)/$(basename "$2")"
plugins="$(cd "$(dirname "$orvel")" && pwd)/plugins"
[ -f "$plugins/crc_tools.so" ] || { echo "FAIL: no plug-in at $plugins"; exit 1; }
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
status=0

out=$(cd "$dir" && LD_LIBRARY_PATH="$plugins" TERM=dumb "$orvel" -e \
  'puts "[lib crc_tools] [lib crc_tools -loaded] [lib crc_tools.dll -loaded] [lib -modules] [crc32 123456789]"' 2>&1 < /dev/null)
if [ "$out" = "4 1 0 crc_tools CBF43926" ]; then
  echo "ok: bare name through the library search"
else
  echo "FAIL: bare name gave: $out"
  status=1
fi

# The same file in the current directory, not on the search path: a bare name misses
# it, a path finds it.
cp "$plugins/crc_tools.so" "$dir/"
out=$(cd "$dir" && env -u LD_LIBRARY_PATH TERM=dumb "$orvel" -e \
  'puts [catch {lib crc_tools}]; puts [lib ./crc_tools -list]' 2>&1 < /dev/null)
expected="lib: Failed to link to library crc_tools.so 
1
crc32 crc32_of crc32_list file_crc"
if [ "$out" = "$expected" ]; then
  echo "ok: the current directory is searched only for a path"
else
  echo "FAIL: current directory: $out"
  status=1
fi
exit $status
