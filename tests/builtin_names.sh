#!/bin/sh
# The command table holds exactly the system's built-in names: every name listed in
# builtin_names.txt is registered at start-up, and no other name is. Fails naming
# each missing and each extra name.
# Usage: builtin_names.sh ORVEL
orvel="$1"
list="$(dirname "$0")/builtin_names.txt"
[ -x "$orvel" ] || { echo "FAIL: no program at '$orvel'"; exit 1; }
[ -f "$list" ] || { echo "FAIL: no list at $list"; exit 1; }
want=$(mktemp)
have=$(mktemp)
trap 'rm -f "$want" "$have"' EXIT

grep -v '^# ' "$list" | grep -v '^$' | LC_ALL=C sort -u > "$want"
TERM=dumb "$orvel" -e 'puts [commands]' < /dev/null | tr ' ' '\n' | grep -v '^$' | LC_ALL=C sort -u > "$have"
if [ ! -s "$have" ]; then
  echo "FAIL: commands listed nothing"
  exit 1
fi

status=0
LC_ALL=C comm -13 "$have" "$want" | while IFS= read -r name; do echo "missing: $name"; done
LC_ALL=C comm -23 "$have" "$want" | while IFS= read -r name; do echo "extra: $name"; done
missing=$(LC_ALL=C comm -13 "$have" "$want" | wc -l)
extra=$(LC_ALL=C comm -23 "$have" "$want" | wc -l)
[ "$missing" -eq 0 ] && [ "$extra" -eq 0 ] || status=1
echo "$(wc -l < "$want") names listed, $(wc -l < "$have") registered: $missing missing, $extra extra"
exit $status
