#!/usr/bin/env python3
"""Differential test of two orvel builds.

Generates random, deterministic scripts (generator.py), runs each through the old and
the new `orvel` script runner and checks that both print the same bytes and end with
the same exit code. Exits 0 when every script agrees, 1 on a difference (the script
and both outputs are kept for inspection), 2 on a usage error.

    python3 tests/differential/run.py --old OLD/orvel --new NEW/orvel --count 2000 --seed 1
    python3 tests/differential/run.py --dump 1000017          # print one script
    python3 tests/differential/run.py --self-test --old build/orvel
"""

import argparse
import concurrent.futures
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import generator  # noqa: E402

END_MARKER = b"end of script"
DEFAULT_ERROR_RATE = 0.12
DEFAULT_ABORT_RATE = 0.12
MUTANT_SCRIPTS = 300  # the self-test's mutated binaries are slow (a Python wrapper)
SCRIPT_NAME = "t.tcl"


def script_seed(seed, index):
    """The generator seed of script number `index` of a run with `seed`."""
    return seed * 1000000 + index


class Outcome:
    """How one binary ended on one script."""

    def __init__(self, stdout=b"", stderr=b"", code=None, timed_out=False):
        self.stdout = stdout
        self.stderr = stderr
        self.code = code
        self.timed_out = timed_out

    def describe_end(self):
        if self.timed_out:
            return "timed out"
        if self.code is not None and self.code < 0:
            return "killed by signal %d" % -self.code
        return "exit code %s" % self.code


def run_binary(binary, directory, timeout):
    """Runs `binary t.tcl` in directory with a fixed environment, no terminal and
    empty standard input; kills the whole process group on a timeout."""
    env = {
        "TERM": "dumb",
        "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
        "HOME": directory,
        "LANG": "C",
        "LC_ALL": "C",
        "TZ": "UTC",
    }
    proc = subprocess.Popen([binary, SCRIPT_NAME], cwd=directory, env=env,
                            stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                            stderr=subprocess.PIPE, start_new_session=True)
    try:
        out, err = proc.communicate(timeout=timeout)
        return Outcome(out, err, proc.returncode)
    except subprocess.TimeoutExpired:
        try:
            os.killpg(proc.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        out, err = proc.communicate()
        return Outcome(out, err, None, timed_out=True)


def first_difference(a, b):
    """(line number, old line, new line) of the first differing line of two outputs."""
    la, lb = a.split(b"\n"), b.split(b"\n")
    for n in range(max(len(la), len(lb))):
        x = la[n] if n < len(la) else None
        y = lb[n] if n < len(lb) else None
        if x != y:
            return n + 1, x, y
    return None


def show(line):
    if line is None:
        return "(no such line)"
    text = repr(line)[2:-1]
    return text if len(text) <= 120 else text[:117] + "..."


def compare(old, new):
    """None when the two outcomes agree, else a short description of the first
    difference. Two timeouts agree (nothing can be said about their output)."""
    if old.timed_out and new.timed_out:
        return None
    if old.timed_out != new.timed_out or old.code != new.code:
        if old.stdout == new.stdout:
            return "same output, old %s, new %s" % (old.describe_end(), new.describe_end())
    if old.stdout != new.stdout:
        n, x, y = first_difference(old.stdout, new.stdout)
        msg = "output line %d differs\n      old: %s\n      new: %s" % (n, show(x), show(y))
        if old.timed_out != new.timed_out or old.code != new.code:
            msg += "\n      old %s, new %s" % (old.describe_end(), new.describe_end())
        return msg
    if old.stderr != new.stderr:
        n, x, y = first_difference(old.stderr, new.stderr)
        return "standard error line %d differs\n      old: %s\n      new: %s" % (n, show(x), show(y))
    return None


def run_one(args, index):
    """Generates script `index`, runs both binaries on it; returns
    (index, generator seed, script text, old outcome, new outcome, difference)."""
    gseed = script_seed(args.seed, index)
    text = generator.generate(gseed, args.error_rate, args.abort_rate)
    directory = tempfile.mkdtemp(prefix="orvel-diff-")
    try:
        with open(os.path.join(directory, SCRIPT_NAME), "w") as f:
            f.write(text)
        old = run_binary(args.old, directory, args.timeout)
        new = run_binary(args.new, directory, args.timeout)
    finally:
        shutil.rmtree(directory, ignore_errors=True)
    return index, gseed, text, old, new, compare(old, new)


def keep_failure(keep_dir, gseed, text, old, new, difference):
    """Writes the script, both outputs and a note under keep_dir; returns the stem."""
    os.makedirs(keep_dir, exist_ok=True)
    stem = os.path.join(keep_dir, "s%d" % gseed)
    with open(stem + ".tcl", "w") as f:
        f.write(text)
    for side, o in (("old", old), ("new", new)):
        with open("%s.%s.out" % (stem, side), "wb") as f:
            f.write(o.stdout)
        if o.stderr:
            with open("%s.%s.err" % (stem, side), "wb") as f:
                f.write(o.stderr)
    with open(stem + ".txt", "w") as f:
        f.write("generator seed %d\nold: %s\nnew: %s\n%s\n" % (
            gseed, old.describe_end(), new.describe_end(), difference))
    return stem


def run_all(args, quiet=False, outcomes=None):
    """Runs args.count scripts; returns (failures, statistics). Prints each failure
    as it is found unless quiet; fills `outcomes` (script number -> old outcome) when
    given."""
    failures = []
    stats = {"end": 0, "early": 0, "codes": {}, "both_timed_out": 0, "done": 0}
    pool = concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs)
    futures = [pool.submit(run_one, args, k) for k in range(args.count)]
    try:
        for fut in concurrent.futures.as_completed(futures):
            index, gseed, text, old, new, difference = fut.result()
            stats["done"] += 1
            if outcomes is not None:
                outcomes[index] = old
            if old.timed_out and new.timed_out:
                stats["both_timed_out"] += 1
            elif not old.timed_out:
                stats["end" if END_MARKER in old.stdout else "early"] += 1
                stats["codes"][old.code] = stats["codes"].get(old.code, 0) + 1
            if difference is None:
                continue
            stem = keep_failure(args.keep, gseed, text, old, new, difference)
            failures.append((index, gseed, difference, stem))
            if not quiet:
                print("MISMATCH script %d (generator seed %d): %s\n      kept: %s.tcl, .old.out, .new.out"
                      % (index, gseed, difference, stem), flush=True)
            if len(failures) >= args.max_failures:
                for f in futures:
                    f.cancel()
                break
    finally:
        pool.shutdown(wait=True, cancel_futures=True)
    return failures, stats


def summary(args, stats, seconds):
    codes = " ".join("%s:%d" % (c, n) for c, n in sorted(stats["codes"].items(), key=lambda kv: str(kv[0])))
    line = "%d scripts (seed %d, %.1f s): %d ran to the end, %d stopped early; exit codes %s" % (
        stats["done"], args.seed, seconds, stats["end"], stats["early"], codes or "-")
    if stats["both_timed_out"]:
        line += "; %d timed out on both sides" % stats["both_timed_out"]
    return line


def usage_error(message):
    print("run.py: " + message, file=sys.stderr)
    sys.exit(2)


def check_binary(path, what):
    if not path:
        usage_error("--%s is required" % what)
    if not (os.path.isfile(path) and os.access(path, os.X_OK)):
        usage_error("--%s %s is not an executable file" % (what, path))
    return os.path.abspath(path)


def self_test(args):
    """Checks the harness itself: one binary against itself must agree on every
    script; wrappers around it that change the first "1" of the output, or the exit
    code of scripts that ran to the end, must be reported on exactly the scripts
    where they change something."""
    binary = args.old
    scratch = tempfile.mkdtemp(prefix="orvel-diff-self-")
    args.keep = os.path.join(scratch, "kept")
    args.max_failures = args.count
    reference = {}
    total = args.count
    try:
        args.new = binary
        start = time.time()
        failures, stats = run_all(args, outcomes=reference)
        print("self-test, same binary twice: %s" % summary(args, stats, time.time() - start))
        if failures:
            print("self-test FAILED: the binary disagreed with itself on %d script(s)" % len(failures))
            return 1
        mutants = [
            ("output", "out = out.replace(b'1', b'2', 1)\n", lambda o: b"1" in o.stdout),
            ("exit code", "code = 7 if b'end of script' in out else code\n",
             lambda o: END_MARKER in o.stdout and o.code != 7),
        ]
        ok = True
        for name, change, shows in mutants:
            wrapper = os.path.join(scratch, "mutant-" + name.replace(" ", "-"))
            with open(wrapper, "w") as f:
                f.write("#!%s\nimport subprocess, sys\n"
                        "p = subprocess.run([%r] + sys.argv[1:], stdout=subprocess.PIPE)\n"
                        "out, code = p.stdout, p.returncode\n%s"
                        "sys.stdout.buffer.write(out)\nsys.exit(code)\n" % (sys.executable, binary, change))
            os.chmod(wrapper, 0o755)
            args.new = wrapper
            args.count = args.max_failures = min(total, MUTANT_SCRIPTS)
            expected = sorted(k for k, o in reference.items() if k < args.count and shows(o))
            failures, _ = run_all(args, quiet=True)
            found = sorted(f[0] for f in failures)
            good = bool(expected) and found == expected
            print("self-test, mutated %s: %d of %d scripts changed, %d reported: %s" % (
                name, len(expected), args.count, len(found), "ok" if good else "FAILED"))
            ok = ok and good
        return 0 if ok else 1
    finally:
        shutil.rmtree(scratch, ignore_errors=True)


def main():
    ap = argparse.ArgumentParser(description="Run generated scripts through two orvel builds and compare.")
    ap.add_argument("--old", help="reference orvel binary")
    ap.add_argument("--new", help="orvel binary under test")
    ap.add_argument("--count", type=int, default=2000, help="number of scripts (default 2000)")
    ap.add_argument("--seed", type=int, default=1, help="run seed (default 1)")
    ap.add_argument("-j", "--jobs", type=int, default=2, help="parallel scripts (default 2)")
    ap.add_argument("--timeout", type=float, default=10.0, help="seconds per script and binary (default 10)")
    ap.add_argument("--keep", default="/tmp/orvel-diff-fail", help="where mismatching scripts are kept")
    ap.add_argument("--max-failures", type=int, default=10, help="stop after this many mismatches (default 10)")
    ap.add_argument("--error-rate", type=float, default=DEFAULT_ERROR_RATE, help="share of statements that fail inside catch")
    ap.add_argument("--abort-rate", type=float, default=DEFAULT_ABORT_RATE, help="share of scripts that end early on purpose")
    ap.add_argument("--dump", type=int, metavar="GSEED", help="print the script of one generator seed and exit")
    ap.add_argument("--self-test", action="store_true",
                    help="check the harness with --old against itself and against mutated copies")
    args = ap.parse_args()

    if args.dump is not None:
        sys.stdout.write(generator.generate(args.dump, args.error_rate, args.abort_rate))
        return 0
    if args.count < 1 or args.jobs < 1 or args.max_failures < 1:
        usage_error("--count, -j and --max-failures must be at least 1")
    args.old = check_binary(args.old, "old")
    if args.self_test:
        return self_test(args)
    args.new = check_binary(args.new, "new")

    start = time.time()
    failures, stats = run_all(args)
    seconds = time.time() - start
    if failures:
        print("FAILED: %d mismatching script(s) kept in %s; %s" % (len(failures), args.keep,
                                                                  summary(args, stats, seconds)))
        rates = ""
        if (args.error_rate, args.abort_rate) != (DEFAULT_ERROR_RATE, DEFAULT_ABORT_RATE):
            rates = " --error-rate %g --abort-rate %g" % (args.error_rate, args.abort_rate)
        first = min(failures)[1]
        print("script again: python3 %s --dump %d%s > s.tcl" % (os.path.relpath(__file__), first, rates))
        return 1
    print("identical: %s" % summary(args, stats, seconds))
    return 0


if __name__ == "__main__":
    sys.exit(main())
