"""An exception that ends the Windows program in std::terminate still says
what it was on the standard error, and the program aborts (exit code 3),
with the program's own terminate handler in place of libstdc++'s. Run
under Wine, with no display: the probe is a console program."""
import os
import subprocess

import kivelda_wine as kw

PROBE = os.environ['KIVELDA_TERMINATE_PROBE']
ABORTED = 3  # abort()'s exit code

# How the probe ends, and what it must say (the standard error is text: CR LF).
CASES = [
    ('standard', 'terminate called after throwing an exception: the name list is gone\r\n'),
    ('other', 'terminate called after throwing an exception\r\n'),
    ('none', 'terminate called without an active exception\r\n'),
]

kw.skip_unless_built()
if not os.path.isfile(PROBE):
    print('skipped: %s not built' % PROBE, flush=True)
    raise SystemExit(kw.SKIP)
kw.harness.watchdog(100)
checks = kw.Checks()
lock = kw.hold_prefix()
env = kw.wine_environment()
env.pop('DISPLAY', None)
try:
    for how, said in CASES:
        run = subprocess.run([kw.WINE, PROBE, how], env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                             timeout=60)
        checks.equal(run.returncode, ABORTED, 'the exit code, ' + how)
        checks.equal(run.stderr.decode(errors='replace'), said, 'the standard error, ' + how)
finally:
    subprocess.run([kw.WINESERVER, '-k'], env=env, stderr=subprocess.DEVNULL)
    subprocess.run([kw.WINESERVER, '-w'], env=env)
checks.finish()
