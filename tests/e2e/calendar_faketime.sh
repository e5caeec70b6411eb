#!/bin/sh
# orvel_cal on fixed days (under faketime) against a calendar computed independently.
cal_bin="$1"
here=$(cd "$(dirname "$0")" && pwd)
command -v faketime >/dev/null 2>&1 || { echo "SKIP: faketime is not installed"; exit 77; }
command -v python3 >/dev/null 2>&1 || { echo "SKIP: python3 is not installed"; exit 77; }

# year month day: a month starting on Sunday (2024-09), months ending on Saturday
# (2024-11, 2025-05), leap and common Februaries (2024, 2100, 2000, 2021), years
# before 1752 (1700, 1600), December, the 2038 boundary and more.
dates="2024 9 1
2024 11 30
2025 5 17
2024 2 29
2100 2 10
2000 2 1
2021 2 28
1700 3 14
1600 1 1
2026 12 15
2038 1 19
2038 6 30
1999 12 31
1969 7 20
1752 9 2"

status=0
out=$(mktemp); exp=$(mktemp)
trap 'rm -f "$out" "$exp"' EXIT
echo "$dates" | while read -r y m d; do
  stamp=$(printf '%04d-%02d-%02d 12:00:00' "$y" "$m" "$d")
  TZ=UTC TERM=dumb faketime "$stamp" "$cal_bin" > "$out" 2>&1
  code=$?
  python3 "$here/calendar_expected.py" "$y" "$m" "$d" > "$exp"
  if [ $code -ne 0 ] || ! cmp -s "$out" "$exp"; then
    echo "FAIL for $stamp (exit $code):"
    diff "$exp" "$out" | cat -A | head -20
    exit 1
  fi
  echo "ok $stamp"
done || status=1
exit $status
