#!/bin/sh
# Runs the fuzz targets one after the other, each for SECONDS seconds on a scratch copy
# of its seeds (tests/fuzz/corpus/NAME; the evaluator also starts from the golden test
# scripts) with its dictionary (tests/fuzz/dict/NAME.dict).
#
#   run_fuzzers.sh BUILD_DIR SECONDS [NAME...]      (all targets when no NAME is given)
#
# `make fuzz` builds the targets in build-fuzz and calls this with FUZZ_SECONDS (60).
# A crash, a leak or a sanitizer report fails the run: its log is shown and the input
# that caused it is kept in BUILD_DIR/fuzz-run/NAME/ with its path printed. Reproduce
# with: BUILD_DIR/tests/fuzz/NAME PATH (set ORVEL_FUZZ_STDOUT=1 to see the output).
# A timeout or running out of memory is reported the same way but does not fail the
# run (a script may loop or allocate for as long as it likes; the harness keeps that
# short, see fuzz_support.hpp); set FUZZ_STRICT=1 to count those too.
set -u
build=$1
seconds=$2
shift 2
here=$(cd "$(dirname "$0")" && pwd)
names=${*:-list_fuzzer expr_fuzzer preproc_fuzzer format_fuzzer eval_fuzzer}
# A smaller quarantine of freed blocks keeps the process well under the RSS limit.
export ASAN_OPTIONS="${ASAN_OPTIONS:-quarantine_size_mb=64}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}"
failed=""
warned=""

for name in $names; do
  short=${name%_fuzzer}
  binary="$build/tests/fuzz/$name"
  out="$build/fuzz-run/$name"
  rm -rf "$out"
  mkdir -p "$out/corpus"
  cp "$here/corpus/$short/"* "$out/corpus/"
  if [ "$short" = eval ]; then
    for script in "$here"/../scripts/*.tcl; do
      [ "$(wc -c < "$script")" -le 4096 ] && cp "$script" "$out/corpus/"
    done
  fi
  echo "== $name: ${seconds}s"
  "$binary" -max_total_time="$seconds" -timeout=10 -max_len=4096 -rss_limit_mb=2048 \
    -dict="$here/dict/$short.dict" -artifact_prefix="$out/" -print_final_stats=1 \
    "$out/corpus" > "$out/log" 2>&1
  code=$?
  grep -E '^#[0-9]+[[:space:]]+DONE|^stat::number_of_executed_units|^stat::peak_rss_mb' "$out/log"
  [ "$code" -eq 0 ] && continue
  artifact=$(sed -n 's/.*Test unit written to \(.*\)$/\1/p' "$out/log" | tail -1)
  if grep -qE 'ERROR: libFuzzer: (timeout|out-of-memory)' "$out/log" && [ "${FUZZ_STRICT:-0}" != 1 ]; then
    echo "-- $name: $(grep -E 'ERROR: libFuzzer: (timeout|out-of-memory)' "$out/log" | head -1)"
    echo "   not counted as a failure; input: ${artifact:-none}"
    warned="$warned $name"
    continue
  fi
  echo "-- $name FAILED (exit $code); log $out/log"
  grep -E -m1 -A30 'ERROR|runtime error|^[a-z]+_fuzzer: ' "$out/log"
  echo "   input: ${artifact:-none}"
  echo "   reproduce: $binary ${artifact:-}"
  failed="$failed $name"
done

[ -n "$warned" ] && echo "fuzz: timeouts or memory limits (not failures):$warned"
if [ -n "$failed" ]; then
  echo "fuzz: FAILED:$failed"
  exit 1
fi
echo "fuzz: no findings"
