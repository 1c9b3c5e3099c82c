"""Each case of forms_alive_at_exit run as a program of its own: its exit
code, the forms freed in the order their owner frees them (last made
first), each while the backend still had its window, and nothing on standard
error (where the sanitizers report)."""

import subprocess
import sys

program = sys.argv[1]
cases = [
    # case, exit code, standard output
    ("never-run", 0, ["main returns 0",
                      "Form2 freed, its window there",
                      "Form1 freed, its window there"]),
    ("own-form", 0, ["main returns 0",
                     "Extra freed, its window there",
                     "Form1 freed, its window there"]),
    ("form-made-during-the-run", 0, ["Extra freed, its window there",
                                     "Form1 freed, its window there",
                                     "main returns 0"]),
    ("run-fails", 1, ["Form2 freed, its window there",
                      "Form1 freed, its window there",
                      "said: the run stopped",
                      "main returns 1"]),
]
problems = []
for case, code, lines in cases:
    done = subprocess.run([program, case], capture_output=True, text=True, timeout=120)
    if done.returncode != code:
        problems.append(f"{case}: exit code {done.returncode}, not {code}")
    if done.stdout.splitlines() != lines:
        problems.append(f"{case}: standard output {done.stdout.splitlines()!r}, not {lines!r}")
    if done.stderr:
        problems.append(f"{case}: standard error:\n{done.stderr}")
print("\n".join(problems) or "all checks passed")
sys.exit(1 if problems else 0)
