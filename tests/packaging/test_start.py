"""The installed program starts as a desktop starts it: the command of the
installed desktop entry's Exec key, found on PATH, shows the main window on a
private Xvfb desktop, and its close button ends it with exit code 0. Both
installed trees: the prefix that test_install.py made, and the files of the
.deb that test_deb.py made, unpacked as dpkg unpacks them under /usr."""
import os
import shlex
import sys

import packages as pk

sys.path.insert(0, os.environ['E2E_GTK'])
from desktop import poll  # noqa: E402
from program import Program, run  # noqa: E402

unpacked = pk.fresh('start')
pk.run('dpkg-deb', '--extract', os.path.join(pk.WORK, 'deb', 'kivelda_1.0.0.1_amd64.deb'), unpacked)
TREES = [('cmake_install', os.path.join(pk.WORK, 'prefix')), ('deb', os.path.join(unpacked, 'usr'))]
PATH = os.environ['PATH']


def start_from_entry(desktop, name, prefix):
    entry = pk.desktop_entry(os.path.join(prefix, 'share/applications', pk.APP_ID + '.desktop'))
    # Field codes (%f, %U...) stand for files a desktop would pass: none here.
    command = [word for word in shlex.split(entry['Exec']) if not word.startswith('%')]
    # Debian's PATH for users holds /usr/games, where the program is.
    desktop.env['PATH'] = os.path.join(prefix, os.path.dirname(pk.PROGRAM)) + os.pathsep + PATH
    os.environ['KIVELDA'] = command[0]
    p = Program(desktop, command[1:], name)
    try:
        started = os.readlink(f'/proc/{p.process.pid}/exe')
        assert started == os.path.realpath(os.path.join(prefix, pk.PROGRAM)), f'{name}: started {started}'
        p.screenshot(p.main, 'from_desktop_entry_' + name)
        p.close_button('FF11 Kivelda')
        code = poll('the program to end', lambda: p.process.poll() is not None and (p.process.returncode,))
        assert code == (0,), f'{name}: exit code {code[0]}'
    finally:
        p.stop()


def test(desktop):
    for name, prefix in TREES:
        start_from_entry(desktop, name, prefix)


run(test)
