"""The Linux build only reads what the windows preset built: none of its
build rules runs that preset, uses the mingw-w64 toolchain or names the
Windows build folder. Without the Windows build the Wine tests are skipped
and say how to make it; the Linux build never makes it half-way itself.

Arguments: the Linux build folder, the Windows build folder."""
import os
import sys

linux, windows = sys.argv[1:3]
RULE_FILES = ('Makefile', 'Makefile2', 'build.make', 'build.ninja', 'rules.ninja')
FORBIDDEN = list(dict.fromkeys([os.path.realpath(windows), os.path.normpath(windows), '--preset windows',
                               '--preset=windows', 'mingw-w64.cmake', 'w64-mingw32']))

read, problems, program_rules = 0, [], False
for folder, dirs, files in os.walk(linux):
    dirs[:] = [d for d in dirs if os.path.realpath(os.path.join(folder, d)) != os.path.realpath(windows)]
    for name in files:
        if name not in RULE_FILES:
            continue
        path = os.path.join(folder, name)
        with open(path, errors='replace') as f:
            text = f.read()
        read += 1
        program_rules = program_rules or os.path.basename(folder) == 'kivelda.dir' or 'CMakeFiles/kivelda.dir/' in text
        problems += ['%s names %r' % (os.path.relpath(path, linux), word) for word in FORBIDDEN if word in text]

for problem in problems:
    print(problem)
assert not problems, 'the Linux build reaches into the Windows build (listed above)'
# An empty or unconfigured tree would pass the check above: the program's own rules must be among those read.
assert read and program_rules, 'no build rules of the program under %s (%d rule files read)' % (linux, read)
print('%d rule files of the Linux build read; none names the Windows build' % read)
