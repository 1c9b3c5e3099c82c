"""hardening-check, from Debian's devscripts, on every program in the .deb
that test_deb.py made: built as a position-independent executable with
the stack protector, fortified libc calls, read-only relocations bound at
start (relro, now), stack clash protection and control-flow protection
(CET): each line yes; stack clash may read "unknown", which hardening-check
says where no function has a frame large enough to need its probes."""
import os
import platform
import subprocess

import packages as pk

LINES = ['Position Independent Executable', 'Stack protected', 'Fortify Source functions',
         'Read-only relocations', 'Immediate binding', 'Stack clash protection', 'Control flow integrity']
MAY_BE_UNKNOWN = {'Stack clash protection'}
# Branch protection (BTI and PAC) is AArch64's; the hardening-check of Debian
# 13 reports it on every machine and is told not to require it elsewhere.
# On x86-64 control-flow protection (CET) is its counterpart, checked above.
OPTIONS = []
if platform.machine() != 'aarch64':
    usage = subprocess.run(['hardening-check', '--help'], capture_output=True, text=True).stdout
    if '--nobranchprotection' in usage:
        OPTIONS = ['--nobranchprotection']

deb = os.path.join(pk.WORK, 'deb', f'kivelda_{pk.VERSION}_amd64.deb')
assert os.path.isfile(deb), f'{deb} is missing: test_deb.py makes it'
root = pk.fresh('hardening')
pk.run('dpkg-deb', '--extract', deb, root)
programs = []
for name in pk.files_under(root):
    with open(os.path.join(root, name), 'rb') as f:
        if f.read(4) == b'\x7fELF':
            programs.append(name)
assert programs == ['usr/' + pk.PROGRAM], f'programs in the .deb: {programs}'

for name in programs:
    done = pk.run('hardening-check', *OPTIONS, os.path.join(root, name), check=False)
    report = {}
    for line in done.stdout.splitlines()[1:]:
        key, _, value = line.strip().partition(': ')
        report[key] = value
    if OPTIONS:
        report.pop('Branch Protection', None)
    assert sorted(report) == sorted(LINES), f'hardening-check reports {sorted(report)}'
    for key in LINES:
        good = report[key].startswith('yes') or (key in MAY_BE_UNKNOWN and report[key].startswith('unknown'))
        assert good, f'{name}: {key}: {report[key]}'
    assert done.returncode == 0, f'hardening-check exited with {done.returncode}'
print('passed')
