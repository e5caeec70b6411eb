#!/bin/sh
# The help file stays complete: every command that `commands` lists has a topic
# with an example, and every topic's example runs through orvel without failing.
orvel="$2"
man="$(cd "$(dirname "$0")/../.." && pwd)/help/orvel.man"
command -v python3 >/dev/null 2>&1 || { echo "SKIP: python3 is not installed"; exit 77; }
[ -f "$man" ] || { echo "FAIL: no help file at $man"; exit 1; }
exec python3 - "$orvel" "$man" <<'EOF'
import os, subprocess, sys, tempfile

orvel, man = sys.argv[1], sys.argv[2]
env = dict(os.environ, TERM="dumb")
names = subprocess.run([orvel, "-e", "puts [commands]"], capture_output=True, text=True,
                       env=env, stdin=subprocess.DEVNULL).stdout.split()
if len(names) < 100:
    print("FAIL: commands listed only", names)
    sys.exit(1)

# Topics as the reader sees them: a header is a line with one leading dot (the
# command "." has the header ".."), the topic runs to the ..end that closes no block.
topics, order = {}, []
current, in_code, colour, example = None, False, False, None
for raw in open(man, encoding="latin-1").read().split("\n"):
    line = raw.replace("\r", "").replace("\t", "  ").rstrip(" ")
    low = line.lower()
    if current is None:
        if line.startswith(".") and (line == ".." or not line.startswith("..")):
            current = line[1:]
            if current in topics:
                print(f"FAIL: topic '{current}' appears twice")
            topics[current] = []
            order.append(current)
        continue
    if low in ("..red", "..yellow", "..orange", "..magenta", "..cyan", "..white", "..green", "..grey") or low.startswith("..url"):
        colour = True
    elif low in ("..code", "..html"):
        in_code, example = True, []
    elif low == "..end":
        if colour:
            colour = False
        elif in_code:
            in_code = False
            topics[current].append("\n".join(example))
        else:
            current = None
    elif in_code:
        example.append(line)

status = 0
missing = [n for n in names if n not in topics]
for n in missing:
    print(f"FAIL: no help topic for '{n}'")
    status = 1
for n in names:
    if n in topics and not topics[n]:
        print(f"FAIL: topic '{n}' has no example")
        status = 1
if order != sorted(order, key=lambda n: (n.lower(), n)):
    print("FAIL: topics are not in alphabetical order")
    status = 1

ran = 0
with tempfile.TemporaryDirectory() as work:
    for name in order:
        for code in topics[name]:
            try:
                r = subprocess.run([orvel, "-e", code], cwd=work, capture_output=True, env=env,
                                   stdin=subprocess.DEVNULL, timeout=20)
            except subprocess.TimeoutExpired:
                print(f"FAIL: the example of '{name}' did not end")
                status = 1
                continue
            ran += 1
            if r.returncode != 0:
                out = r.stdout.decode("latin-1").strip().replace("\n", " | ")
                print(f"FAIL: the example of '{name}' exits with {r.returncode}: {out[:200]}")
                status = 1
print(f"{len(names)} commands, {len(order)} topics, {ran} examples run")
sys.exit(status)
EOF
