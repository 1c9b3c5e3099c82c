"""Runs a command on a private Xvfb display of its own, stopped afterwards:
for tests of the GTK backend that make real widgets. Usage: on_display.py
WORK COMMAND..."""

import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e", "common"))
import harness  # noqa: E402


def main():
    work, command = sys.argv[1], sys.argv[2:]
    os.makedirs(work, exist_ok=True)
    env = dict(os.environ, HOME=work, XDG_RUNTIME_DIR=harness.private_folder(os.path.join(work, "run")),
               LANG="C.UTF-8", NO_AT_BRIDGE="1")
    with harness.Desktop(work, work, env) as desktop:
        sys.exit(subprocess.run(command, env=desktop.env).returncode)


if __name__ == "__main__":
    main()
