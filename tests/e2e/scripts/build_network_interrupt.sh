#!/usr/bin/env bash
# build-network on a terminal: its steps show on stderr (and nowhere when stderr is a file),
# and Ctrl-C during the build stops it cleanly: exit status 130, the message says what was
# left (nothing, before the files are written), and no output folder appears.
set -u
brenn=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
command -v python3 >/dev/null || { echo "python3 is not installed"; exit 77; }
cd "$work" || exit 1

# Binary trees of 63 and 2047 haplotypes, one mutation per branch; the larger takes seconds.
python3 - <<'PY'
for n, name in ((63, "small.rdf"), (2047, "tree.rdf")):
    out = ["  ;1.0", "".join(f"c{k};" for k in range(1, n)), "10;" * (n - 1)]
    for v in range(n):
        s = ["A"] * (n - 1)
        u = v
        while u > 0:
            s[u - 1] = "G"
            u = (u - 1) // 2
        out += [f">S{v};1;;;;;;;", "".join(s)]
    open(name, "w").write("\n".join(out) + "\n")
PY

# Without a terminal: no progress, and the run ends normally.
"$brenn" build-network --rdf small.rdf --out-dir quiet --no-picture >quiet.txt 2>quiet.err ||
  fail "build-network without a terminal"
! grep -q "Building the network" quiet.err ||
  fail "progress went to a stderr that is no terminal: $(head -c 200 quiet.err)"

# On a terminal: Ctrl-C (SIGINT) once the build shows its network step.
python3 - "$brenn" <<'PY' || exit 1
import os, pty, signal, sys, time
brenn = sys.argv[1]
pid, fd = pty.fork()
if pid == 0:
    os.execv(brenn, [brenn, "build-network", "--rdf", "tree.rdf", "--out-dir", "stopped",
                     "--no-picture"])
seen = b""
deadline = time.time() + 120
while b"Building the network" not in seen:
    if time.time() > deadline:
        print("FAIL: no progress line on the terminal:", seen[-300:])
        sys.exit(1)
    try:
        seen += os.read(fd, 4096)
    except OSError:
        print("FAIL: the build ended before it could be stopped:", seen[-300:])
        sys.exit(1)
os.kill(pid, signal.SIGINT)
while True:
    try:
        chunk = os.read(fd, 4096)
    except OSError:
        break
    if not chunk:
        break
    seen += chunk
_, status = os.waitpid(pid, 0)
text = seen.decode(errors="replace")
if not os.WIFEXITED(status) or os.WEXITSTATUS(status) != 130:
    print("FAIL: expected exit status 130, got", status, text[-300:])
    sys.exit(1)
if "brenn: cancelled: nothing was written" not in text:
    print("FAIL: no cancel message:", text[-300:])
    sys.exit(1)
if os.path.exists("stopped"):
    print("FAIL: a stopped build left its output folder")
    sys.exit(1)
PY
echo "ok"
