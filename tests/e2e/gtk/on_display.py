"""Runs a program (a test binary of the GTK backend) on a private desktop of
its own, as the real-window tests have it (Xvfb, the locale and theme
pinned, D-Bus and the accessibility bus); exits with the program's exit code."""

import os
import subprocess
import sys

from desktop import Desktop, harness


def main():
    command = sys.argv[1:]
    harness.watchdog(int(os.environ.get("E2E_WATCHDOG", "100")))
    with Desktop("on_display_" + os.path.basename(command[0])) as desktop:
        return subprocess.run(command, env=desktop.env).returncode


if __name__ == "__main__":
    sys.exit(main())
