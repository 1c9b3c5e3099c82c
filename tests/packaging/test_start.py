"""The installed program starts as a desktop starts it: the command of the
installed desktop entry's Exec key, found on PATH in the prefix that
test_install.py made, shows the main window on a private Xvfb desktop; its
close button ends it with exit code 0."""
import os
import shlex
import sys

import packages as pk

sys.path.insert(0, os.environ['E2E_GTK'])
from desktop import poll  # noqa: E402
from program import Program, run  # noqa: E402

prefix = os.path.join(pk.WORK, 'prefix')
entry = pk.desktop_entry(os.path.join(prefix, 'share/applications', pk.APP_ID + '.desktop'))
# Field codes (%f, %U...) stand for files a desktop would pass: none here.
command = [word for word in shlex.split(entry['Exec']) if not word.startswith('%')]
os.environ['PATH'] = os.path.join(prefix, 'bin') + os.pathsep + os.environ['PATH']
os.environ['KIVELDA'] = command[0]


def test(desktop):
    p = Program(desktop, command[1:], 'from_desktop_entry')
    try:
        started = os.readlink(f'/proc/{p.process.pid}/exe')
        assert started == os.path.realpath(os.path.join(prefix, 'bin/kivelda')), f'started {started}'
        p.screenshot(p.main, 'from_desktop_entry')
        p.close_button('FF11 Kivelda')
        code = poll('the program to end', lambda: p.process.poll() is not None and (p.process.returncode,))
        assert code == (0,), f'exit code {code[0]}'
    finally:
        p.stop()


run(test)
