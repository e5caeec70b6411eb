#!/usr/bin/env python3
"""Runs every bench/*.tcl with orvel and, when installed, with tclsh8.6 and jimsh;
prints per script the minimum wall time, the peak memory, the checksum line and the
ratios orvel/tclsh and orvel/jimsh, then the geometric means, then a start-up figure
for orvel_cal against cal and /bin/true.

A peer runs bench/peers/<peer>/NAME.tcl when that twin exists, else NAME.tcl itself
(the reference scripts are written in a subset all three run alike)."""
import math
import os
import shutil
import sys
import threading
import time

RUNS = int(os.environ.get("BENCH_RUNS", "3"))
here = os.path.dirname(os.path.abspath(__file__))
build = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "build")
orvel = os.path.join(build, "orvel")
orvel_cal = os.path.join(build, "orvel_cal")


def read_hwm(pid):
    """VmHWM of a running process in KiB, 0 when it cannot be read."""
    try:
        with open("/proc/%d/status" % pid) as f:
            for line in f:
                if line.startswith("VmHWM:"):
                    return int(line.split()[1])
    except OSError:
        pass
    return 0


def run_once(cmd, memory=True):
    """Wall seconds, peak RSS in KiB and stdout of one run. The peak is the
    process's own high-water mark (VmHWM), read while it runs: the rusage figure
    would include the memory of this Python process, which every child starts from."""
    read_end, write_end = os.pipe()
    devnull = os.open(os.devnull, os.O_WRONLY)
    path = shutil.which(cmd[0]) or cmd[0]
    start = time.perf_counter()
    pid = os.posix_spawn(path, cmd, os.environ, file_actions=[
        (os.POSIX_SPAWN_DUP2, write_end, 1),
        (os.POSIX_SPAWN_DUP2, devnull, 2),
        (os.POSIX_SPAWN_CLOSE, read_end),
    ])
    os.close(write_end)
    os.close(devnull)
    chunks = []
    reader = threading.Thread(target=lambda: [chunks.append(b) for b in iter(lambda: os.read(read_end, 65536), b"")])
    reader.start()
    peak = 0
    while memory:
        done, status = os.waitpid(pid, os.WNOHANG)
        if done:
            break
        peak = max(peak, read_hwm(pid))
        time.sleep(0.002)
    if not memory:
        _, status = os.waitpid(pid, 0)
    elapsed = time.perf_counter() - start
    reader.join()
    os.close(read_end)
    out = b"".join(chunks).decode(errors="replace")
    return elapsed, peak, out, os.waitstatus_to_exitcode(status)


def measure(cmd, runs=RUNS, memory=True):
    best, peak, out, code = None, 0, "", 0
    for _ in range(runs):
        t, rss, o, c = run_once(cmd, memory)
        best = t if best is None else min(best, t)
        peak = max(peak, rss)
        out, code = o, c
    lines = [l for l in out.strip().splitlines() if l.strip()]
    return best, peak, (lines[-1] if lines else "(no output)"), code


def peer_script(peer, name):
    twin = os.path.join(here, "peers", peer, name)
    return twin if os.path.exists(twin) else os.path.join(here, name)


def main():
    peers = [p for p in ("tclsh8.6", "jimsh") if shutil.which(p)]
    scripts = sorted(f for f in os.listdir(here) if f.endswith(".tcl"))
    print("runs per script: %d (minimum wall time kept)" % RUNS)
    missing = [p for p in ("tclsh8.6", "jimsh") if p not in peers]
    if missing:
        print("not installed, so not compared: %s (apt-get install %s)" %
              (", ".join(missing), " ".join("tcl8.6" if m == "tclsh8.6" else m for m in missing)))
    header = "%-16s %9s %9s  %-28s" % ("script", "orvel s", "orvel MB", "checksum")
    for p in peers:
        header += " %9s %9s %7s" % (p[:9] + " s", "MB", "ratio")
    print(header)
    ratios = {p: [] for p in peers}
    for name in scripts:
        t, rss, check, code = measure([orvel, os.path.join(here, name)])
        line = "%-16s %9.3f %9.1f  %-28s" % (name[:-4], t, rss / 1024.0,
                                            (check if code == 0 else "exit %d: %s" % (code, check))[:28])
        for p in peers:
            pt, prss, pcheck, pcode = measure([p, peer_script(p, name)])
            ratio = t / pt if pt > 0 else float("nan")
            ratios[p].append(ratio)
            mark = "" if pcheck == check else " (checksum differs: %s)" % pcheck
            line += " %9.3f %9.1f %7.2f%s" % (pt, prss / 1024.0, ratio, mark)
        print(line)
    for p in peers:
        rs = [r for r in ratios[p] if r > 0 and not math.isnan(r)]
        if rs:
            gm = math.exp(sum(math.log(r) for r in rs) / len(rs))
            print("geometric mean orvel/%s: %.2f (worst %.2f)" % (p, gm, max(rs)))

    print()
    print("start-up (minimum of 50 runs):")
    startup = [("orvel_cal", [orvel_cal]), ("/bin/true", ["/bin/true"])]
    if shutil.which("cal"):
        startup.insert(1, ("cal", ["cal"]))
    for label, cmd in startup:
        t, _, _, _ = measure(cmd, runs=50, memory=False)
        print("  %-10s %8.2f ms" % (label, t * 1000.0))


if __name__ == "__main__":
    main()
