"""What the real-window harnesses of both programs share: waiting in short
steps, a private X display whose processes are stopped by PID, X input
through xdotool, screenshots that wait for a settled picture, a watchdog,
and the helpers that report failed checks.

The display is Xvfb, or for the real-desktop tests Xorg with the dummy
driver (several monitors) or a rootful Xwayland beside a headless weston;
openbox, ibus and weston start on request.

The GTK harness adds the accessibility buses to the desktop, the Wine
harness the prefix and the inspector."""

import ctypes
import faulthandler
import os
import re
import signal
import subprocess
import sys
import time

SCREEN = (1024, 768)

# Xorg with the dummy driver: outputs DUMMY0 and DUMMY1, set with xrandr.
XORG_DUMMY_CONFIG = """Section "Device"
    Identifier "d"
    Driver "dummy"
    VideoRam 65536
EndSection
Section "Monitor"
    Identifier "m"
    HorizSync 5-1000
EndSection
Section "Screen"
    Identifier "s"
    Device "d"
    Monitor "m"
EndSection
"""


def poll(what, condition, timeout=10.0, interval=0.02):
    """Returns condition()'s first true value, checked every 20 ms."""
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError(f"timed out waiting for {what}")
        time.sleep(interval)


def expect(condition, message):
    assert condition, message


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


def watchdog(seconds):
    """A run that hangs says where and still stops its desktop, before
    CTest's timeout ends it without either."""
    def give_up(signum, _frame):
        faulthandler.dump_traceback()
        raise TimeoutError("the run took too long") if signum == signal.SIGALRM else SystemExit(1)
    signal.signal(signal.SIGALRM, give_up)
    signal.signal(signal.SIGTERM, give_up)
    signal.alarm(seconds)


def private_folder(path):
    """A folder only this user may enter, as XDG_RUNTIME_DIR must be."""
    os.makedirs(path, exist_ok=True)
    os.chmod(path, 0o700)
    return path


def _children_of(pids):
    """Every process descended from `pids`, found through /proc."""
    parents = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as f:
                stat = f.read()
            ppid = int(stat[stat.rindex(")") + 2:].split()[1])
        except (OSError, ValueError):
            continue
        parents.setdefault(ppid, []).append(int(entry))
    found, todo = [], list(pids)
    while todo:
        pid = todo.pop()
        for child in parents.get(pid, []):
            found.append(child)
            todo.append(child)
    return found


def _ppm_pixels(data):
    header = re.match(rb"P6\s+\d+\s+\d+\s+\d+\s", data)
    assert header, "import wrote no PPM picture"
    return data[header.end():]


class Keymap:
    """Binds keysyms that the keyboard lacks to spare keycodes, for the rest
    of the session.

    For such a character xdotool binds a scratch keycode, sends the key and
    unbinds it at once; a program that reads the changed keymap only when it
    handles the key then sees another character or none (GTK and Wine both
    fetch the map lazily). Bound here beforehand and left bound, xdotool finds
    the character in the keymap and the map no longer changes under the key.

    The lowest spare keycodes go first: Wine drops the keys of the high ones
    (under Xvfb every spare keycode from 168 up), and 8, the lowest, stands for
    no key at all (evdev's KEY_RESERVED)."""

    def __init__(self, display_name):
        x11 = self.x11 = ctypes.CDLL("libX11.so.6")
        x11.XOpenDisplay.restype = ctypes.c_void_p
        x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x11.XDisplayKeycodes.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_int)]
        x11.XGetKeyboardMapping.restype = ctypes.POINTER(ctypes.c_ulong)
        x11.XGetKeyboardMapping.argtypes = [ctypes.c_void_p, ctypes.c_ubyte, ctypes.c_int, ctypes.POINTER(ctypes.c_int)]
        x11.XChangeKeyboardMapping.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int,
                                               ctypes.POINTER(ctypes.c_ulong), ctypes.c_int]
        x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        x11.XStringToKeysym.restype = ctypes.c_ulong
        x11.XStringToKeysym.argtypes = [ctypes.c_char_p]
        x11.XFree.argtypes = [ctypes.c_void_p]
        x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self.display = x11.XOpenDisplay(display_name.encode())
        if not self.display:
            raise RuntimeError(f"cannot open {display_name}")
        low, high, per = ctypes.c_int(), ctypes.c_int(), ctypes.c_int()
        x11.XDisplayKeycodes(self.display, ctypes.byref(low), ctypes.byref(high))
        count = high.value - low.value + 1
        syms = x11.XGetKeyboardMapping(self.display, low.value, count, ctypes.byref(per))
        self.spare = [low.value + i for i in range(count)
                      if low.value + i > 8 and not any(syms[i * per.value + j] for j in range(per.value))]
        x11.XFree(syms)

    def keysym(self, key):
        """The keysym of one character, or of a key name as xdotool takes it."""
        if len(key) == 1:
            return ord(key) if ord(key) < 0x100 else 0x1000000 + ord(key)
        return self.x11.XStringToKeysym(key.split("+")[-1].encode())

    def bind(self, keys):
        for key in keys:
            sym = self.keysym(key)
            if not sym or self.x11.XKeysymToKeycode(self.display, sym):
                continue  # on the keyboard already
            if not self.spare:
                raise AssertionError("no spare keycode left to bind %r to" % key)
            code = self.spare.pop(0)
            self.x11.XChangeKeyboardMapping(self.display, code, 2, (ctypes.c_ulong * 2)(sym, sym), 1)
            self.x11.XSync(self.display, 0)

    def close(self):
        self.x11.XCloseDisplay(self.display)


class Desktop:
    """An X display of its own and the environment its programs run in.

    `root` is the working folder of what it starts, `logs` where their
    output goes. `server` is "xvfb" (a screen of `screen` pixels), "xorg"
    (the dummy driver, its outputs laid out as `monitors` says, see
    set_monitors) or "xwayland" (rootful, on a headless weston started
    first; WAYLAND_DISPLAY names it). Processes started with _spawn, and
    whatever those start, are stopped by PID when it stops; they also die
    should this process be killed outright."""

    key_delay = 30  # ms between the keys xdotool sends
    timeout = 10.0  # s to wait for the pointer or a settled screenshot

    def __init__(self, root, logs, env, screen=SCREEN, server="xvfb", monitors=None):
        assert server in ("xvfb", "xorg", "xwayland"), server
        assert not monitors or server == "xorg", "monitors need the dummy driver"
        self.root = root
        self.logs = logs
        self.env = env
        self.screen = screen
        self.server = server
        self.monitor_layout = monitors
        self.started = []  # Popen objects, in start order
        self.keymap = None

    def __enter__(self):
        try:
            self._start()
        except BaseException:
            self.stop()
            raise
        return self

    def __exit__(self, *exc):
        self.stop()

    def _start(self):
        # Whatever the started processes leave behind (daemons that detach
        # from their parent) becomes this process's child, to stop and reap.
        PR_SET_CHILD_SUBREAPER = 36
        ctypes.CDLL(None, use_errno=True).prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0)
        if self.server == "xwayland":
            self.env["WAYLAND_DISPLAY"] = self.start_weston()
        self.env["DISPLAY"] = self._start_display()
        self.keymap = Keymap(self.env["DISPLAY"])
        if self.monitor_layout:
            self.set_monitors(self.monitor_layout)

    def _spawn(self, args, **kw):
        # Should this process be killed outright, what it started goes too.
        libc = ctypes.CDLL(None, use_errno=True)
        PR_SET_PDEATHSIG = 1
        p = subprocess.Popen(args, env=self.env, cwd=self.root,
                             preexec_fn=lambda: libc.prctl(PR_SET_PDEATHSIG, signal.SIGKILL, 0, 0, 0), **kw)
        self.started.append(p)
        return p

    def _server_command(self, n, fd):
        if self.server == "xorg":
            config = os.path.join(self.root, "xorg-dummy.conf")
            with open(config, "w") as f:
                f.write(XORG_DUMMY_CONFIG)
            return ["Xorg", f":{n}", "-config", config, "-logfile", os.path.join(self.logs, "xorg.log"),
                    "-nolisten", "tcp", "-noreset", "-novtswitch", "-sharevts", "-displayfd", str(fd)]
        if self.server == "xwayland":
            command = ["Xwayland", f":{n}", "-noreset", "-displayfd", str(fd)]
            # A rootful Xwayland 23 or later is 640 x 480 unless -geometry says
            # otherwise; 22 takes the compositor's output and has no -geometry.
            usage = subprocess.run(["Xwayland", "-help"], capture_output=True, text=True)
            if "-geometry" in usage.stdout + usage.stderr:
                command += ["-geometry", "%dx%d" % self.screen]
            return command
        return ["Xvfb", f":{n}", "-screen", "0", "%dx%dx24" % self.screen, "-nolisten", "tcp",
                "-noreset", "-displayfd", str(fd)]

    def _start_display(self):
        """Starts the X server on a display number nobody uses; ready once it writes the number."""
        def taken(n):
            with open("/proc/net/unix") as f:
                sockets = f.read()
            return os.path.exists(f"/tmp/.X{n}-lock") or f"/tmp/.X11-unix/X{n}\n" in sockets
        first = 100 + os.getpid() % 400
        for n in range(first, first + 50):
            if taken(n):
                continue
            read_end, write_end = os.pipe()
            server = self._spawn(self._server_command(n, write_end), pass_fds=[write_end],
                                 stdout=subprocess.DEVNULL, stderr=self._log(self.server))
            os.close(write_end)
            with os.fdopen(read_end) as f:
                number = f.readline().strip()
            if number:
                return ":" + number
            server.wait()  # another server took the number first
            self.started.remove(server)
        raise RuntimeError(self.server + " did not start")

    def output(self, *args, check=True):
        """Runs a command on this desktop; its output."""
        return subprocess.run([str(a) for a in args], env=self.env, capture_output=True, text=True,
                              check=check).stdout

    # --- real desktops ----------------------------------------------------------

    def start_weston(self):
        """A headless weston compositor (software rendering, its debug
        protocol on for weston-debug); returns its socket name. Needs
        XDG_RUNTIME_DIR in the environment."""
        name = "wayland-kivelda"
        socket = os.path.join(self.env["XDG_RUNTIME_DIR"], name)
        self._spawn(["weston", "--backend=headless-backend.so", "--use-pixman", "--width=%d" % self.screen[0],
                     "--height=%d" % self.screen[1], "--socket=" + name, "--no-config", "--debug",
                     "--log=" + os.path.join(self.logs, "weston.log")],
                    stdout=subprocess.DEVNULL, stderr=self._log("weston.err"))
        poll("weston's socket", lambda: os.path.exists(socket), self.timeout)
        return name

    def start_window_manager(self):
        """openbox on the display; ready once it manages a window of ours."""
        self._spawn(["openbox", "--sm-disable"], stdout=subprocess.DEVNULL, stderr=self._log("openbox"))
        # The check window names the window manager, and it redirects map
        # requests from then on, but it is still starting: openbox drops the
        # map requests that reach it before it has set up, and a window
        # mapped then is never shown.
        poll("openbox to name its check window on the root",
             lambda: "window id #" in self.output("xprop", "-root", "_NET_SUPPORTING_WM_CHECK"), self.timeout)
        self.wait_for_window_manager()

    def client_list(self):
        """The windows the window manager manages (_NET_CLIENT_LIST on the root)."""
        out = self.output("xprop", "-root", "_NET_CLIENT_LIST")
        return [int(w, 16) for w in re.findall(r"0x[0-9a-f]+", out.split("#", 1)[-1])] if "#" in out else []

    def wait_for_window_manager(self):
        """Maps a probe window of our own until the window manager lists it
        among its clients, then destroys it and waits until it is unlisted."""
        x11 = ctypes.CDLL("libX11.so.6")
        x11.XOpenDisplay.restype = ctypes.c_void_p
        x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x11.XDefaultRootWindow.restype = ctypes.c_ulong
        x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        x11.XCreateSimpleWindow.restype = ctypes.c_ulong
        x11.XCreateSimpleWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                            ctypes.c_uint, ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong,
                                            ctypes.c_ulong]
        x11.XStoreName.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_char_p]
        for name in ("XMapWindow", "XDestroyWindow"):
            getattr(x11, name).argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
        display = x11.XOpenDisplay(self.env["DISPLAY"].encode())
        if not display:
            raise RuntimeError("cannot open " + self.env["DISPLAY"])
        try:
            probe = x11.XCreateSimpleWindow(display, x11.XDefaultRootWindow(display), 0, 0, 16, 16, 0, 0, 0)
            x11.XStoreName(display, probe, b"window manager probe")

            def managed():
                # Asked again each time: a request the window manager dropped
                # while starting is not repeated, and one to a window it has
                # mapped already does nothing.
                x11.XMapWindow(display, probe)
                x11.XSync(display, 0)
                return probe in self.client_list()
            poll("the window manager to manage a window", managed, self.timeout)
            x11.XDestroyWindow(display, probe)
            x11.XSync(display, 0)
            poll("the window manager to let go of its probe", lambda: probe not in self.client_list(), self.timeout)
        finally:
            x11.XCloseDisplay(display)

    def start_input_method(self):
        """ibus with the anthy engine in hiragana input, its XIM server on the
        display. Needs the session bus in the environment."""
        self.output("gsettings", "set", "org.freedesktop.ibus.engine.anthy.common", "input-mode", 0)
        env = dict(self.env, PATH="/usr/bin:" + self.env["PATH"])
        # --daemonize: run in the foreground it ends with its parent's first exit.
        subprocess.run(["ibus-daemon", "--daemonize", "--xim", "--panel=disable"], env=env, check=True,
                       stdout=self._log("ibus"), stderr=subprocess.STDOUT)
        poll("anthy among ibus's engines", lambda: "anthy" in self.output("ibus", "list-engine", check=False),
             self.timeout)
        self.input_engine("anthy")

    def input_engine(self, name):
        """Switches ibus to an engine: anthy composes, xkb:us::eng passes keys on."""
        self.output("ibus", "engine", name, check=False)  # exits 1 even when it works
        poll("the ibus engine " + name, lambda: self.output("ibus", "engine", check=False).strip() == name,
             self.timeout)

    def set_monitors(self, outputs):
        """Lays out the dummy driver's outputs: (name, width, height, x, y, primary) each."""
        args = []
        for name, w, h, x, y, primary in outputs:
            mode = "%dx%d" % (w, h)
            listed = self.output("xrandr")
            block = listed.split(name + " ", 1)[1].split("\n", 1)[1]
            modes = [line.split()[0] for line in block.splitlines() if line.startswith("   ")]
            if mode not in modes:
                self.output("xrandr", "--addmode", name, mode)
            args += ["--output", name, "--mode", mode, "--pos", "%dx%d" % (x, y)] + (["--primary"] if primary else [])
        self.output("xrandr", *args)
        expected = [(name, w, h, x, y) for name, w, h, x, y, _ in outputs]
        poll("the monitors laid out", lambda: sorted(self.monitors()) == sorted(expected), self.timeout)

    def monitors(self):
        """The active monitors, as RandR reports them: (name, width, height, x, y)."""
        found = []
        for line in self.output("xrandr", "--listactivemonitors").splitlines()[1:]:
            m = re.search(r"(\d+)/\d+x(\d+)/\d+\+(-?\d+)\+(-?\d+)\s+(\S+)$", line)
            if m:
                found.append((m.group(5), int(m.group(1)), int(m.group(2)), int(m.group(3)), int(m.group(4))))
        return found

    def _log(self, name):
        return open(os.path.join(self.logs, name + ".log"), "w")

    # --- X windows ---------------------------------------------------------------

    def x_property(self, window, name):
        """What xprop says of one property of a window, after the name; "" when unset."""
        out = self.output("xprop", "-id", window, name)
        return "" if "not found" in out or "no such atom" in out else out.split(name, 1)[1]

    def x_geometry(self, window):
        """A window's place on the screen and size: (x, y, width, height)."""
        out = self.output("xwininfo", "-id", window)
        field = lambda label: int(re.search(label + r":\s+(-?\d+)", out).group(1))
        return (field("Absolute upper-left X"), field("Absolute upper-left Y"), field("Width"), field("Height"))

    def x_parent(self, window):
        """The parent of a window: under a reparenting window manager, its frame."""
        out = self.output("xwininfo", "-tree", "-id", window)
        return re.search(r"Parent window id: (0x[0-9a-f]+)", out).group(1)

    def x_root(self):
        return re.search(r"Window id: (0x[0-9a-f]+)", self.output("xwininfo", "-root")).group(1)

    # --- real input -------------------------------------------------------------

    def xdotool(self, *args):
        subprocess.run(["xdotool", *(str(a) for a in args)], env=self.env, check=True)

    def type(self, text):
        self.keymap.bind(set(text))
        self.xdotool("type", "--delay", self.key_delay, text)

    def key(self, *keys):
        self.keymap.bind(keys)
        self.xdotool("key", "--delay", self.key_delay, *keys)

    def point_at(self, x, y):
        """Moves the pointer and waits until X has it there (xdotool's own
        --sync waits for ever when the pointer is there already)."""
        self.xdotool("mousemove", x, y)
        where = "x:%d y:%d " % (x, y)
        poll("the pointer at %d,%d" % (x, y), lambda: subprocess.run(
            ["xdotool", "getmouselocation"], env=self.env, capture_output=True, text=True).stdout.startswith(where),
             self.timeout)

    # --- screenshots ------------------------------------------------------------

    def screenshot(self, rect, path):
        """Saves the screen rectangle (x, y, width, height) as a PNG, once two
        captures in a row agree and show more than one colour (the first
        frame can be black)."""
        x, y, w, h = rect
        # PPM: pixels only, so that two captures of the same picture are equal bytes.
        grab = ["import", "-window", "root", "-crop", f"{w}x{h}+{x}+{y}", "ppm:-"]
        last = [None]

        def settled():
            data = subprocess.run(grab, env=self.env, capture_output=True, check=True).stdout
            pixels = _ppm_pixels(data)
            same = data == last[0] and pixels != pixels[:3] * (len(pixels) // 3)
            last[0] = data
            return same
        poll("a settled screenshot of " + os.path.basename(path), settled, self.timeout, interval=0.05)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        subprocess.run(["convert", "ppm:-", path], input=last[0], check=True)
        print("screenshot:", path, flush=True)
        return path

    def stop(self):
        """Stops, by PID, what this desktop started and what those started."""
        if self.keymap:
            self.keymap.close()
            self.keymap = None
        everything = _children_of([os.getpid()])
        for pid in everything:
            try:
                os.kill(pid, signal.SIGTERM)
            except ProcessLookupError:
                pass
        deadline = time.monotonic() + 5
        for p in reversed(self.started):
            try:
                p.wait(max(0.1, deadline - time.monotonic()))
            except subprocess.TimeoutExpired:
                p.kill()
                p.wait()
        # The adopted ones: reap them, and kill what did not end in time.
        while time.monotonic() < deadline:
            try:
                pid, _ = os.waitpid(-1, os.WNOHANG)
            except ChildProcessError:
                break
            if pid == 0:
                time.sleep(0.02)
        for pid in _children_of([os.getpid()]):
            try:
                os.kill(pid, signal.SIGKILL)
                os.waitpid(pid, 0)
            except (ProcessLookupError, ChildProcessError):
                pass
        self.started = []
