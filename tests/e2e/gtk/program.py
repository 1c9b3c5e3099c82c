"""The Linux program on a private desktop, as a person uses it: real X input
through xdotool, what it shows read back through the accessibility tree."""

import ctypes
import os
import subprocess
import sys

from desktop import SCREEN, Desktop, harness, poll
# Outer size less client area on Windows with the classic metrics: a sizable
# window with a menu, one without, and a dialog frame.
FRAME_WITH_MENU = (8, 46)
FRAME = (8, 27)
DIALOG_FRAME = (6, 25)


class Program:
    """One run of the program; `desktop` may be shared by several runs in turn."""

    def __init__(self, desktop, args=(), name="kivelda", env=None):
        import pyatspi  # only now: it connects to the desktop's buses
        self.at = pyatspi
        self.desktop = desktop
        self.process = desktop.spawn_program(list(args), name, env)
        self.app = poll("the program in the accessibility tree", self._find_app)
        self.main = poll("the main window", lambda: self.window("FF11 Kivelda"))

    def _find_app(self):
        for app in self.at.Registry.getDesktop(0):
            try:
                if app is not None and app.get_process_id() == self.process.pid:
                    return app
            except Exception:
                pass
        return None

    # --- the accessibility tree -------------------------------------------------

    def showing(self, acc):
        return acc.getState().contains(self.at.STATE_SHOWING)

    def focused(self, acc):
        return acc.getState().contains(self.at.STATE_FOCUSED)

    def is_role(self, acc, role):
        """Whether acc has this role, named as in AT-SPI's enumeration ("push
        button"). The role itself is compared, not its display name: Debian
        13's AT-SPI calls a push button "button"."""
        return acc.getRole() == getattr(self.at.Atspi.Role, role.upper().replace(" ", "_"))

    def windows(self):
        """The top-level windows on screen: (role, title, accessible)."""
        out = []
        for w in self.app:
            if w is not None and self.showing(w):
                out.append((w.getRole(), w.name, w))
        return out

    def window(self, title):
        for _, name, w in self.windows():
            if name == title:
                return w
        return None

    def find(self, root, role, name=None, index=0):
        """The index-th accessible below root with this role (and name), depth first."""
        found = []

        def walk(acc):
            for child in acc:
                if child is None:
                    continue
                if self.is_role(child, role) and (name is None or child.name == name):
                    found.append(child)
                walk(child)
        walk(root)
        return found[index] if index < len(found) else None

    def get(self, root, role, name=None, index=0):
        acc = self.find(root, role, name, index)
        assert acc is not None, f"no {role} {name!r} in {root.name!r}"
        return acc

    def text(self, acc):
        return acc.queryText().getText(0, -1)

    def selection(self, acc):
        """(start, length) in characters; length 0 is the caret."""
        t = acc.queryText()
        if t.getNSelections() > 0:
            start, end = t.getSelection(0)
            return (start, end - start)
        return (t.caretOffset, 0)

    def extents(self, acc):
        e = acc.queryComponent().getExtents(self.at.DESKTOP_COORDS)
        return (e.x, e.y, e.width, e.height)

    def client_origin(self, window):
        """Where the client area below the menu bar starts on the screen."""
        x, y, _, _ = self.extents(window)
        bar = self.find(window, "menu bar")
        return (x, y + (self.extents(bar)[3] if bar and self.showing(bar) else 0))

    def menu_item(self, window, path):
        acc = self.get(window, "menu bar")
        for part in path.split("/"):
            acc = next((c for c in acc if c is not None and c.name == part), None)
            assert acc is not None, f"no menu item {path!r}"
        return acc

    def choose(self, path, window=None):
        """Opens the menu with a click and clicks the item."""
        window = window or self.main
        top, item = path.split("/")
        self.click(self.menu_item(window, top))
        item = self.menu_item(window, path)
        poll(f"the menu item {path!r} on screen", lambda: self.showing(item))
        self.click(item)

    # --- real input -------------------------------------------------------------

    def xdotool(self, *args):
        self.desktop.xdotool(*args)

    def click(self, acc, button=1):
        x, y, w, h = self.extents(acc)
        self.click_at(x + w // 2, y + h // 2, button)

    def click_at(self, x, y, button=1):
        # The X server handles the move before the click; xdotool's --sync
        # would wait for ever when the pointer is already there.
        self.xdotool("mousemove", str(x), str(y), "click", str(button))

    def type(self, text):
        self.desktop.type(text)

    def set_name(self, name):
        """Empties the name field with End and Backspace and types `name`."""
        field = self.get(self.main, "text", "キャラクタ名")
        self.click(field)
        self.key("End", *["BackSpace"] * len(self.text(field)))
        self.type(name)
        self.wait_text(field, name, "the name field")

    def key(self, *keys):
        self.desktop.key(*keys)

    def wait_text(self, acc, expected, what="text"):
        try:
            poll(f"{what} to read {expected!r}", lambda: self.text(acc) == expected)
        except AssertionError as failure:
            # what it reads when the wait gives up, not when it began
            raise AssertionError(f"{failure} (it reads {self.text(acc)!r})") from None

    def wait_window(self, title):
        return poll(f"the window {title!r}", lambda: self.window(title))

    def wait_gone(self, title):
        poll(f"the window {title!r} to close", lambda: self.window(title) is None)

    def x_window(self, title):
        # Only this run's windows (_NET_WM_PID): the window of a run started
        # before may still be there under the same title.
        found = subprocess.run(["xdotool", "search", "--all", "--onlyvisible", "--pid", str(self.process.pid),
                                "--name", f"^{title}$"],
                               env=self.desktop.env, capture_output=True, text=True).stdout.split()
        assert len(found) == 1, f"windows titled {title!r}: {found}"
        return found[0]

    def close_button(self, title):
        """Asks the window to close as its close button does: the window
        manager's WM_DELETE_WINDOW message, sent here for want of one."""
        send_delete_window(self.desktop.env["DISPLAY"], int(self.x_window(title)))

    def resize_by_hand(self, title, width, height):
        """Resizes the window as dragging its frame would."""
        self.xdotool("windowsize", self.x_window(title), str(width), str(height))

    # --- screenshots ------------------------------------------------------------

    def screenshot(self, window, name):
        """Saves what the window shows."""
        return self.desktop.screenshot(self.extents(window), self.shot_path(name))

    def shot_path(self, name):
        return os.path.join(os.environ["E2E_WORK"], "shots", name + ".png")

    def picture(self, rect):
        """What the screen shows in rect (x, y, width, height), once two
        captures in a row agree."""
        return Picture(self.desktop, rect)

    def x_windows(self):
        """Every X window, mapped or not, that names this run's process (_NET_WM_PID)."""
        return subprocess.run(["xdotool", "search", "--pid", str(self.process.pid)],
                              env=self.desktop.env, capture_output=True, text=True).stdout.split()

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            self.process.wait(5)
        # The X server destroys the windows once it sees the connection
        # closed, not when the process ends: a run started next could find
        # them still on screen, under its own titles.
        poll("the windows of the stopped run to go", lambda: not self.x_windows())


class Picture:
    """The pixels of a screen rectangle, as (r, g, b) by x and y within it."""

    def __init__(self, desktop, rect):
        x, y, w, h = rect
        grab = ["import", "-window", "root", "-crop", f"{w}x{h}+{x}+{y}", "-depth", "8", "ppm:-"]
        last = [None]

        def settled():
            data = subprocess.run(grab, env=desktop.env, capture_output=True, check=True).stdout
            same = data == last[0]
            last[0] = data
            return same
        poll(f"a settled picture of {rect}", settled)
        data = last[0]
        # P6, width, height, maximum value, one whitespace byte, then the pixels.
        fields, at = [], 0
        while len(fields) < 4:
            while data[at:at + 1].isspace():
                at += 1
            end = at
            while not data[end:end + 1].isspace():
                end += 1
            fields.append(data[at:end])
            at = end
        self.width, self.height = int(fields[1]), int(fields[2])
        self.pixels = data[at + 1:]

    def at(self, x, y):
        i = 3 * (y * self.width + x)
        return tuple(self.pixels[i:i + 3])


class _ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]


class _XEvent(ctypes.Union):
    _fields_ = [("xclient", _ClientMessage), ("pad", ctypes.c_long * 24)]


def send_delete_window(display_name, window):
    x11 = ctypes.CDLL("libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
    x11.XFlush.argtypes = x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    display = x11.XOpenDisplay(display_name.encode())
    assert display, f"cannot open {display_name}"
    event = _XEvent()
    event.xclient.type = 33  # ClientMessage
    event.xclient.window = window
    event.xclient.message_type = x11.XInternAtom(display, b"WM_PROTOCOLS", 0)
    event.xclient.format = 32
    event.xclient.data[0] = x11.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
    event.xclient.data[1] = 0  # CurrentTime
    x11.XSendEvent(display, window, 0, 0, ctypes.byref(event))
    x11.XFlush(display)
    x11.XCloseDisplay(display)


def run(test, screen=SCREEN, server="xvfb", monitors=None):
    """Runs test(desktop) on a private desktop; exits 1 on failure."""
    name = os.path.splitext(os.path.basename(sys.argv[0]))[0]
    sys.stdout.reconfigure(line_buffering=True)
    harness.watchdog(int(os.environ.get("E2E_WATCHDOG", "150")))
    try:
        with Desktop(name, screen, server, monitors) as desktop:
            test(desktop)
    except AssertionError as failure:
        print("FAILED:", failure, file=sys.stderr)
        raise
    print("passed")
