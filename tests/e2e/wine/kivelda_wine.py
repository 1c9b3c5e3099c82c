"""Runs Kivelda.exe under Wine on a private Xvfb display and drives it as a
person would: real X key and pointer events from xdotool, the windows read
by our inspector program running under the same wineserver.

Every test script makes one Session, which starts its own Xvfb and stops
everything it started, by PID, when it ends. The Wine prefix and the
Japanese locale are made once, by prefix.py, in the build tree.
"""
import fcntl
import json
import os
import signal
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'common'))
import harness  # noqa: E402
from harness import Checks  # noqa: E402,F401  (the tests take it from here)

BUILD = os.environ['KIVELDA_WINE_WORK']          # this folder of the Linux build tree
EXE = os.environ['KIVELDA_EXE']
INSPECTOR = os.environ['KIVELDA_INSPECTOR']
WINE = '/usr/lib/wine/wine64'
WINESERVER = '/usr/lib/wine/wineserver'
SHOTS = os.path.join(BUILD, 'shots')
DESKTOP = harness.SCREEN
SOURCE = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', '..'))
SKIP = 77  # SKIP_RETURN_CODE of these tests in CMakeLists.txt


def skip_unless_built():
    """Ends the test as skipped, saying why, when the Windows build is missing:
    the Linux build does not make it."""
    for path in (EXE, INSPECTOR):
        if not os.path.isfile(path):
            shown = os.path.relpath(path, SOURCE) if path.startswith(SOURCE + os.sep) else path
            print('skipped: %s not built; run cmake --preset windows && cmake --build --preset windows' % shown,
                  flush=True)
            sys.exit(SKIP)


def wine_environment():
    env = dict(os.environ)
    env.update({
        'WINEPREFIX': os.path.join(BUILD, 'prefix'),
        'WINEARCH': 'win64',
        'WINEDEBUG': '-all',
        'WINEDLLOVERRIDES': 'mscoree,mshtml=;winemenubuilder.exe=d',
        'HOME': harness.private_folder(os.path.join(BUILD, 'home')),
        'XDG_RUNTIME_DIR': harness.private_folder(os.path.join(BUILD, 'run')),
        'LOCPATH': os.path.join(BUILD, 'locale'),
        'LANG': 'ja_JP.UTF-8',
        'LC_ALL': 'ja_JP.UTF-8',
    })
    return env


def poll(what, condition, timeout=15.0):
    """harness.poll, with more time: Wine starts and redraws more slowly than GTK."""
    return harness.poll(what, condition, timeout)


class Program:
    """One running Kivelda.exe."""

    def __init__(self, session, args):
        self.session = session
        # Windows of a program stopped just before may still be listed a moment.
        self.earlier = {w['hwnd'] for w in session.ask('top')}
        # What Wine reports (a crash's backtrace, say) goes to a log per test.
        self.log = open(os.path.join(BUILD, 'logs', session.name + '.log'), 'ab')
        self.process = session._spawn([WINE, EXE] + list(args), stdin=subprocess.DEVNULL, stdout=self.log,
                                      stderr=self.log, start_new_session=True)
        self.main = poll('the main window', lambda: self.form('FF11 Kivelda'))

    def forms(self):
        return [w for w in self.session.ask('top')
                if w['class'] in ('KiveldaForm', 'KiveldaDialog') and w['hwnd'] not in self.earlier]

    def form(self, title):
        """The visible form with this title, or None."""
        for w in self.forms():
            if w['text'] == title and w['visible']:
                return w
        return None

    def application_window(self):
        return next(w for w in self.session.ask('top')
                    if w['class'] == 'KiveldaApplication' and w['hwnd'] not in self.earlier)

    def refresh(self, window):
        return next((w for w in self.session.ask('top') if w['hwnd'] == window['hwnd']), None)

    def controls(self, form):
        return self.session.ask('children %d' % form['hwnd'])

    def control(self, form, text=None, cls=None, index=0):
        """The index-th child of form with this class and/or text."""
        found = [c for c in self.controls(form)
                 if (text is None or c['text'] == text) and (cls is None or c['class'] == cls)]
        return found[index] if len(found) > index else None

    def parts(self):
        """The main window's controls by their names in the form description
        (the portable side creates them in this order)."""
        names = ['Label1', 'Edit1', 'Label2', 'ComboBox1', 'Button1', 'Label3', 'Edit2', 'StringGrid1',
                 'Label4', 'Label5', 'Label6']
        return dict(zip(names, self.controls(self.main)))

    def text(self, name):
        return self.parts()[name]['text']

    def set_name(self, name):
        """Clicks into the name field, clears it with Home, Shift+End and
        Backspace, and types `name` key by key."""
        self.focus_on('Edit1')
        self.session.key('End', 'shift+Home', 'BackSpace')
        if name:
            self.session.type(name)

    def pick_area(self, area):
        """Clicks into the area list and steps to item `area` with Up and Down."""
        self.focus_on('ComboBox1')
        self.session.key(*(['Up'] * 8), *(['Down'] * area))

    def focus_on(self, name):
        """Clicks into a control and waits until it has the keyboard focus."""
        control = self.parts()[name]
        self.session.click(control)
        poll('the focus in ' + name, lambda: control['hwnd'] in (self.focus()['focus'], self.focus()['focus_parent']))

    def wait_text(self, name, expected):
        """Polls the control until it shows `expected`; returns what it shows last."""
        try:
            poll('%s to read %r' % (name, expected), lambda: self.text(name) == expected, timeout=5)
        except AssertionError:
            pass
        return self.text(name)

    def focus(self):
        return self.session.ask('focus %d' % self.main['hwnd'])

    def still_answers_and_closes(self, checks, after):
        """A new name's password from a real click, then File/Close ends the
        program with exit code 0."""
        self.set_name('abc')
        self.wait_text('Edit1', 'abc')
        self.session.click(self.parts()['Button1'])
        checks.equal(self.wait_text('Edit2', '00010203'), '00010203', 'a new password after ' + after)
        self.session.menu(FILE_CLOSE)
        checks.equal(self.wait_exit(), 0, 'exit code after ' + after)

    def wait_exit(self, timeout=15.0):
        return poll('the program to end', lambda: self.process.poll() is not None, timeout) and self.process.returncode

    def stop(self):
        if self.process.poll() is None:
            os.killpg(self.process.pid, signal.SIGTERM)
            self.process.wait()
        self.log.close()


def hold_prefix():
    """Waits until no other test uses the prefix, and keeps it until exit:
    every program of a prefix shares one wineserver, which a test stops at
    its end, and the inspector sees every program's windows. (CTest's
    RESOURCE_LOCK keeps apart only the tests of one ctest run.)"""
    lock = open(os.path.join(BUILD, 'prefix.lock'), 'w')
    fcntl.flock(lock, fcntl.LOCK_EX)
    return lock


class Session(harness.Desktop):
    """The shared desktop (Xvfb, or Xorg with `monitors`) with Wine on it: the
    prefix held for the whole test, and the inspector started under the same
    wineserver."""

    key_delay = 40
    timeout = 15.0

    def __init__(self, name, deadline=100, server='xvfb', monitors=None, screen=harness.SCREEN):
        skip_unless_built()
        harness.watchdog(deadline)
        self.lock = hold_prefix()
        self.name = name
        os.makedirs(SHOTS, exist_ok=True)
        os.makedirs(os.path.join(BUILD, 'logs'), exist_ok=True)
        open(os.path.join(BUILD, 'logs', name + '.log'), 'wb').close()
        self.programs = []
        self.inspector = None
        super().__init__(BUILD, os.path.join(BUILD, 'logs'), wine_environment(), screen=screen, server=server,
                         monitors=monitors)

    def _start(self):
        super()._start()
        self._start_inspector()

    def _start_inspector(self):
        self.inspector = self._spawn([WINE, INSPECTOR], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     stderr=self._log('inspector'), start_new_session=True)

    def _stop_wine(self):
        """The programs and the inspector, then the wineserver and every
        Wine process it still serves."""
        for program in self.programs:
            program.stop()
        self.programs = []
        if self.inspector and self.inspector.poll() is None:
            try:
                self.inspector.stdin.write(b'quit\n')
                self.inspector.stdin.close()
                self.inspector.wait(timeout=5)
            except (OSError, subprocess.TimeoutExpired):
                os.killpg(self.inspector.pid, signal.SIGTERM)
                self.inspector.wait()
        subprocess.run([WINESERVER, '-k'], env=self.env, stderr=subprocess.DEVNULL)
        subprocess.run([WINESERVER, '-w'], env=self.env)

    def start_input_method(self):
        """ibus with anthy, on a session bus of this desktop's own, for the
        programs started from now on (through XIM, XMODIFIERS=@im=ibus)."""
        bus = self._spawn(['dbus-daemon', '--session', '--nofork', '--nopidfile',
                           '--address=unix:path=' + os.path.join(self.env['XDG_RUNTIME_DIR'], 'bus'),
                           '--print-address=1'], stdout=subprocess.PIPE, stderr=self._log('dbus'), text=True)
        self.env['DBUS_SESSION_BUS_ADDRESS'] = bus.stdout.readline().strip()
        super().start_input_method()
        self.env['XMODIFIERS'] = '@im=ibus'

    def new_wine_session(self, *commands):
        """Wine started afresh on the same display, as a user signs out and
        in again: every Wine process and the wineserver end, each of
        `commands` (arguments to wine) runs, the wineserver is waited out so
        that the registry is written, and the inspector starts the next
        session. What Wine reads once a session (Wine 10: the monitors'
        DPI) is then read anew. Returns the commands' exit codes."""
        self._stop_wine()
        codes = [subprocess.run([WINE, *command], env=self.env, stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL).returncode for command in commands]
        subprocess.run([WINESERVER, '-w'], env=self.env)
        self._start_inspector()
        return codes

    def _log(self, what):
        return super()._log(self.name + '.' + what)

    def ask(self, command):
        """One inspector command; its answer as parsed JSON."""
        self.inspector.stdin.write((command + '\n').encode())
        self.inspector.stdin.flush()
        while True:
            line = self.inspector.stdout.readline()
            if not line:
                raise RuntimeError('the inspector ended')
            line = line.decode('utf-8').strip()
            if line.startswith(('[', '{')) or line in ('true', 'false'):
                return json.loads(line)

    def start(self, *args):
        program = Program(self, args)
        self.programs.append(program)
        return program

    # --- real input ---------------------------------------------------------

    def click(self, control):
        """A real left click in the middle of a control (screen rectangle)."""
        x, y, w, h = control['screen']
        self.click_at(x + w // 2, y + h // 2)

    def click_at(self, x, y):
        self.point_at(x, y)
        self.xdotool('click', 1)

    def menu(self, where):
        """Chooses a menu item with the keyboard: F10, then `top` steps right
        along the menu bar, then down to the `item`-th item and Enter."""
        top, item = where
        self.key("F10", *(["Right"] * top), "Down", *(["Down"] * item), "Return")

    # --- pictures -----------------------------------------------------------

    def screenshot(self, window, name):
        """The window's outer rectangle as a PNG."""
        return super().screenshot(window['rect'], os.path.join(SHOTS, name + '.png'))

    def stop(self):
        """The programs and the inspector first, then the wineserver, then
        the desktop under them."""
        self._stop_wine()
        super().stop()


# The menus, as (position on the menu bar, position in the menu).
FILE_ANALYSE, FILE_CLOSE = (0, 0), (0, 1)
VIEW_STANDARD, VIEW_EXTENDED = (1, 0), (1, 1)
HELP_ABOUT = (2, 0)

FONT = 'ＭＳ Ｐゴシック'
SHIFTJIS_CHARSET = 128
WS_TABSTOP = 0x00010000
