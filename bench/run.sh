#!/bin/sh
# make bench: the benchmark table (needs python3; tclsh8.6 and jimsh are optional peers).
cd "$(dirname "$0")" || exit 1
exec python3 run.py "${1:-../build}"
