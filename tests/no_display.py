"""The Linux program started where no display can be opened: one line that
names the display on standard error, exit code 1, and nothing else. The
program has set no title yet, so the line is headed by its executable's name."""

import os
import subprocess
import sys

env = {k: v for k, v in os.environ.items() if k not in ("WAYLAND_DISPLAY", "GDK_BACKEND")}
env.update(DISPLAY=":4999", XDG_RUNTIME_DIR="/nonexistent", NO_AT_BRIDGE="1")
done = subprocess.run([sys.argv[1]], env=env, capture_output=True, text=True, timeout=60)
problems = []
if done.returncode != 1:
    problems.append(f"exit code {done.returncode}, not 1")
program = os.path.basename(sys.argv[1])
if done.stderr != f"{program}: cannot open the display ':4999'\n":
    problems.append(f"standard error {done.stderr!r}")
if done.stdout:
    problems.append(f"standard output {done.stdout!r}")
print("\n".join(problems) or "all checks passed")
sys.exit(1 if problems else 0)
