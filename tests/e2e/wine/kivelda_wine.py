"""Runs Kivelda.exe under Wine on a private Xvfb display and drives it as a
person would: real X key and pointer events from xdotool, the windows read
by our inspector program running under the same wineserver.

Every test script makes one Session, which starts its own Xvfb and stops
everything it started, by PID, when it ends. The Wine prefix and the
Japanese locale are made once, by prefix.py, in the build tree.
"""
import ctypes
import fcntl
import json
import os
import signal
import subprocess
import sys
import time

BUILD = os.environ['KIVELDA_WINE_WORK']          # this folder of the Linux build tree
EXE = os.environ['KIVELDA_EXE']
INSPECTOR = os.environ['KIVELDA_INSPECTOR']
WINE = '/usr/lib/wine/wine64'
WINESERVER = '/usr/lib/wine/wineserver'
SHOTS = os.path.join(BUILD, 'shots')
DESKTOP = (1024, 768)


def wine_environment():
    env = dict(os.environ)
    env.update({
        'WINEPREFIX': os.path.join(BUILD, 'prefix'),
        'WINEARCH': 'win64',
        'WINEDEBUG': '-all',
        'WINEDLLOVERRIDES': 'mscoree,mshtml=;winemenubuilder.exe=d',
        'HOME': os.path.join(BUILD, 'home'),
        'XDG_RUNTIME_DIR': os.path.join(BUILD, 'run'),
        'LOCPATH': os.path.join(BUILD, 'locale'),
        'LANG': 'ja_JP.UTF-8',
        'LC_ALL': 'ja_JP.UTF-8',
    })
    for folder in ('home', 'run'):
        os.makedirs(os.path.join(BUILD, folder), exist_ok=True)
    os.chmod(env['XDG_RUNTIME_DIR'], 0o700)
    return env


def poll(what, condition, timeout=15.0):
    """Waits in short steps until condition() gives a true value, and returns it."""
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError('gave up waiting for ' + what)
        time.sleep(0.02)


class Checks:
    """Collects failed checks, so that one run reports all of them."""

    def __init__(self):
        self.failures = []

    def equal(self, actual, expected, what):
        if actual != expected:
            self.failures.append('%s: got %r, expected %r' % (what, actual, expected))
            print('FAIL', self.failures[-1], flush=True)

    def true(self, value, what):
        if not value:
            self.failures.append(what)
            print('FAIL', what, flush=True)

    def finish(self):
        if self.failures:
            print('%d check(s) failed' % len(self.failures), flush=True)
            sys.exit(1)
        print('all checks passed', flush=True)


class Program:
    """One running Kivelda.exe."""

    def __init__(self, session, args):
        self.session = session
        # Windows of a program stopped just before may still be listed a moment.
        self.earlier = {w['hwnd'] for w in session.ask('top')}
        # What Wine reports (a crash's backtrace, say) goes to a log per test.
        self.log = open(os.path.join(BUILD, 'logs', session.name + '.log'), 'ab')
        self.process = subprocess.Popen([WINE, EXE] + list(args), env=session.env,
                                        stdin=subprocess.DEVNULL, stdout=self.log,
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

    def wait_exit(self, timeout=15.0):
        return poll('the program to end', lambda: self.process.poll() is not None, timeout) and self.process.returncode

    def stop(self):
        if self.process.poll() is None:
            os.killpg(self.process.pid, signal.SIGTERM)
            self.process.wait()
        self.log.close()


# Characters the tests type that no key of the keyboard map gives. xdotool
# would put each on a spare key for a moment and take it away again, and
# Wine may read the key after it is gone; so they get keys of their own
# before Wine starts.
EXTRA_KEYS = '闇火：あいうａｂ'
FIRST_SPARE_KEYCODE = 240


def map_extra_keys(display):
    x11 = ctypes.CDLL('libX11.so.6')
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XChangeKeyboardMapping.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int,
                                           ctypes.POINTER(ctypes.c_ulong), ctypes.c_int]
    x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    connection = x11.XOpenDisplay(display.encode())
    if not connection:
        raise RuntimeError('cannot open display ' + display)
    keysyms = (ctypes.c_ulong * len(EXTRA_KEYS))(*[0x01000000 + ord(c) for c in EXTRA_KEYS])
    x11.XChangeKeyboardMapping(connection, FIRST_SPARE_KEYCODE, 1, keysyms, len(EXTRA_KEYS))
    x11.XSync(connection, 0)
    x11.XCloseDisplay(connection)


def hold_prefix():
    """Waits until no other test uses the prefix, and keeps it until exit:
    every program of a prefix shares one wineserver, which a test stops at
    its end, and the inspector sees every program's windows. (CTest's
    RESOURCE_LOCK keeps apart only the tests of one ctest run.)"""
    lock = open(os.path.join(BUILD, 'prefix.lock'), 'w')
    fcntl.flock(lock, fcntl.LOCK_EX)
    return lock


def give_up(signum, frame):
    raise TimeoutError('the test ran out of time')


class Session:
    def __init__(self, name, deadline=100):
        signal.signal(signal.SIGALRM, give_up)
        signal.signal(signal.SIGTERM, give_up)
        signal.alarm(deadline)
        self.lock = hold_prefix()
        self.name = name
        self.env = wine_environment()
        os.makedirs(SHOTS, exist_ok=True)
        os.makedirs(os.path.join(BUILD, 'logs'), exist_ok=True)
        open(os.path.join(BUILD, 'logs', name + '.log'), 'wb').close()
        self.programs = []
        read_fd, write_fd = os.pipe()
        self.xvfb = subprocess.Popen(['Xvfb', '-screen', '0', '%dx%dx24' % DESKTOP, '-nolisten', 'tcp',
                                      '-displayfd', str(write_fd)], pass_fds=[write_fd],
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_fd)
        with os.fdopen(read_fd) as ready:
            display = ready.readline().strip()
        if not display:
            raise RuntimeError('Xvfb did not start')
        self.env['DISPLAY'] = ':' + display
        map_extra_keys(self.env['DISPLAY'])
        self.inspector_log = open(os.path.join(BUILD, 'logs', name + '.inspector.log'), 'wb')
        self.inspector = subprocess.Popen([WINE, INSPECTOR], env=self.env, stdin=subprocess.PIPE,
                                          stdout=subprocess.PIPE, stderr=self.inspector_log,
                                          start_new_session=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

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

    def xdotool(self, *args):
        subprocess.run(['xdotool'] + [str(a) for a in args], env=self.env, check=True)

    def click(self, control):
        """A real left click in the middle of a control (screen rectangle)."""
        x, y, w, h = control['screen']
        self.click_at(x + w // 2, y + h // 2)

    def click_at(self, x, y):
        self.point_at(x, y)
        self.xdotool('click', 1)

    def point_at(self, x, y):
        """Moves the pointer and waits until X has it there (xdotool's own
        --sync can wait forever after a keyboard remap)."""
        self.xdotool('mousemove', x, y)
        where = 'x:%d y:%d ' % (x, y)
        poll('the pointer at %d,%d' % (x, y), lambda: subprocess.run(
            ['xdotool', 'getmouselocation'], env=self.env, capture_output=True, text=True).stdout.startswith(where))

    def type(self, text):
        self.xdotool('type', '--delay', 40, text)

    def key(self, *keys):
        self.xdotool('key', '--delay', 40, *keys)

    def menu(self, where):
        """Chooses a menu item with the keyboard: F10, then `top` steps right
        along the menu bar, then down to the `item`-th item and Enter."""
        top, item = where
        self.key("F10", *(["Right"] * top), "Down", *(["Down"] * item), "Return")

    # --- pictures -----------------------------------------------------------

    def screenshot(self, window, name):
        """The window's outer rectangle as a PNG; taken until two captures
        agree and the picture has more than one colour."""
        path = os.path.join(SHOTS, name + '.png')
        x, y, w, h = window['rect']
        previous = None
        def settled():
            nonlocal previous
            # PPM: pixels only, so that two captures of the same picture are equal bytes.
            data = subprocess.run(['import', '-window', 'root', '-crop', '%dx%d+%d+%d' % (w, h, x, y),
                                   'ppm:-'], env=self.env, capture_output=True, check=True).stdout
            colours = subprocess.run(['identify', '-format', '%k', 'ppm:-'], input=data,
                                     capture_output=True, env=self.env).stdout
            same = data == previous
            previous = data
            return same and int(colours or b'0') > 1
        poll('a settled picture of ' + name, settled)
        subprocess.run(['convert', 'ppm:-', path], input=previous, env=self.env, check=True)
        print('screenshot', path, flush=True)

    def close(self):
        for program in self.programs:
            program.stop()
        if self.inspector.poll() is None:
            try:
                self.inspector.stdin.write(b'quit\n')
                self.inspector.stdin.close()
                self.inspector.wait(timeout=5)
            except (OSError, subprocess.TimeoutExpired):
                os.killpg(self.inspector.pid, signal.SIGTERM)
                self.inspector.wait()
        subprocess.run([WINESERVER, '-k'], env=self.env, stderr=subprocess.DEVNULL)
        subprocess.run([WINESERVER, '-w'], env=self.env)
        self.xvfb.terminate()
        self.xvfb.wait()


# The menus, as (position on the menu bar, position in the menu).
FILE_ANALYSE, FILE_CLOSE = (0, 0), (0, 1)
VIEW_STANDARD, VIEW_EXTENDED = (1, 0), (1, 1)
HELP_ABOUT = (2, 0)

FONT = 'ＭＳ Ｐゴシック'
SHIFTJIS_CHARSET = 128
WS_TABSTOP = 0x00010000
