"""A private desktop for one real-window test run: its own Xvfb display, D-Bus
session bus, AT-SPI bus, HOME, XDG_RUNTIME_DIR and locale, all under the build
tree. Everything started here is stopped by PID when the run ends."""

import ctypes
import os
import shutil
import signal
import subprocess
import time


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


class Keymap:
    """Binds keysyms that the keyboard lacks to spare keycodes for good.

    For such a character xdotool binds a scratch keycode, sends the key and
    unbinds it at once; a program that reads the changed keymap only when it
    handles the key may then see another character or none. Bound here
    beforehand, xdotool finds the character in the keymap."""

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
                      if not any(syms[i * per.value + j] for j in range(per.value))]
        x11.XFree(syms)

    def keysym(self, key):
        """The keysym of one character, or of a key name as xdotool takes it."""
        if len(key) == 1:
            return ord(key) if ord(key) < 0x100 else 0x1000000 + ord(key)
        return self.x11.XStringToKeysym(key.split("+")[-1].encode())

    def bind(self, keys):
        for key in keys:
            sym = self.keysym(key)
            if not sym or not self.spare or self.x11.XKeysymToKeycode(self.display, sym):
                continue  # already on the keyboard (or no keycode left: xdotool binds one)
            code = self.spare.pop()
            self.x11.XChangeKeyboardMapping(self.display, code, 2, (ctypes.c_ulong * 2)(sym, sym), 1)
            self.x11.XSync(self.display, 0)

    def close(self):
        self.x11.XCloseDisplay(self.display)


class Desktop:
    def __init__(self, name):
        self.root = os.path.join(os.environ["E2E_WORK"], "runs", name)
        shutil.rmtree(self.root, ignore_errors=True)
        self.run_dir = os.path.join(self.root, "run")
        self.home = os.path.join(self.root, "home")
        for d in (self.run_dir, self.home):
            os.makedirs(d, mode=0o700)
        self.started = []  # Popen objects, in start order
        self.env = {}

    def __enter__(self):
        # Whatever the started processes leave behind (the accessibility
        # bus's own daemons) becomes this process's child, to stop and reap.
        PR_SET_CHILD_SUBREAPER = 36
        ctypes.CDLL(None, use_errno=True).prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0)
        try:
            self._start()
        except BaseException:
            self.stop()
            raise
        return self

    def __exit__(self, *exc):
        self.stop()

    def _spawn(self, args, **kw):
        # Should this process be killed outright, what it started goes too.
        libc = ctypes.CDLL(None, use_errno=True)
        PR_SET_PDEATHSIG = 1
        p = subprocess.Popen(args, env=self.env, cwd=self.root,
                             preexec_fn=lambda: libc.prctl(PR_SET_PDEATHSIG, signal.SIGKILL, 0, 0, 0), **kw)
        self.started.append(p)
        return p

    def _start(self):
        base = {k: v for k, v in os.environ.items() if k in ("PATH", "E2E_WORK", "KIVELDA")}
        self.env = dict(base)
        self.env.update({
            "HOME": self.home,
            "XDG_RUNTIME_DIR": self.run_dir,
            "XDG_CONFIG_HOME": os.path.join(self.home, ".config"),
            "XDG_CACHE_HOME": os.path.join(self.home, ".cache"),
            "XDG_DATA_HOME": os.path.join(self.home, ".local/share"),
            "LANG": "C.UTF-8",
            "LC_ALL": "C.UTF-8",
            "GDK_BACKEND": "x11",
            "GTK_THEME": "Adwaita",
            "GTK_IM_MODULE": "gtk-im-context-simple",
            "GTK_A11Y": "atk",
        })

        self.env["DISPLAY"] = self._start_display()
        self.keymap = Keymap(self.env["DISPLAY"])

        bus = self._spawn(["dbus-daemon", "--session", "--nofork", "--nopidfile",
                           "--address=unix:path=" + os.path.join(self.run_dir, "bus"), "--print-address=1"],
                          stdout=subprocess.PIPE, stderr=self._log("dbus"), text=True)
        self.env["DBUS_SESSION_BUS_ADDRESS"] = bus.stdout.readline().strip()

        self._spawn(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"],
                    stdout=subprocess.DEVNULL, stderr=self._log("at-spi"))

        def a11y_bus_answers():
            return subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus",
                                   "/org/a11y/bus", "org.a11y.Bus.GetAddress"], env=self.env,
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode == 0
        poll("the accessibility bus", a11y_bus_answers)

        # This process reads the accessibility tree of the same desktop.
        for key in ("DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR", "HOME"):
            os.environ[key] = self.env[key]

    def _start_display(self):
        """Starts Xvfb on a display number nobody uses; ready once it writes the number."""
        def taken(n):
            with open("/proc/net/unix") as f:
                sockets = f.read()
            return os.path.exists(f"/tmp/.X{n}-lock") or f"/tmp/.X11-unix/X{n}\n" in sockets
        first = 100 + os.getpid() % 400
        for n in range(first, first + 50):
            if taken(n):
                continue
            read_end, write_end = os.pipe()
            server = self._spawn(["Xvfb", f":{n}", "-screen", "0", "1024x768x24", "-nolisten", "tcp", "-noreset",
                                  "-displayfd", str(write_end)],
                                 pass_fds=[write_end], stdout=subprocess.DEVNULL, stderr=self._log("xvfb"))
            os.close(write_end)
            with os.fdopen(read_end) as f:
                number = f.readline().strip()
            if number:
                return ":" + number
            server.wait()  # another server took the number first
            self.started.remove(server)
        raise RuntimeError("Xvfb did not start")

    def _log(self, name):
        return open(os.path.join(self.root, name + ".log"), "w")

    def spawn_program(self, args, name):
        return self._spawn([os.environ["KIVELDA"], *args], stdout=self._log(name + ".out"),
                           stderr=self._log(name + ".err"))

    def xdotool(self, *args):
        subprocess.run(["xdotool", *args], env=self.env, check=True)

    def type(self, text):
        self.keymap.bind(set(text))
        self.xdotool("type", "--delay", "30", text)

    def key(self, *keys):
        self.keymap.bind(keys)
        self.xdotool("key", "--delay", "30", *keys)

    def stop(self):
        """Stops, by PID, what this desktop started and what those started."""
        if getattr(self, "keymap", None):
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
