"""Under a real window manager (openbox on a 1280 x 1024 Xvfb screen): the
main window's frame centred at start and kept in place by every view
change, also after the user moved it; the message dialog with a dialog
frame (dialog type, fixed size, no minimise or maximise, transient for the
main window, modal, centred); the About window with a normal frame,
centred. Screenshots of all of them, frames included."""

import ctypes
import os
import re

from desktop import poll
from program import DIALOG_FRAME, Program, harness, run

SCREEN = (1280, 1024)
STANDARD, EXTENDED, HEIGHT = 328, 725, 205
ABOUT = (297, 103)
MAIN, MESSAGE, ABOUT_TITLE = "FF11 Kivelda", "Kivelda", "バージョン情報"
WINDOW_ACTIONS = {"_NET_WM_ACTION_MOVE", "_NET_WM_ACTION_CLOSE", "_NET_WM_ACTION_RESIZE",
                  "_NET_WM_ACTION_MINIMIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT"}
# Openbox keeps minimising for every window whatever its hints say; the
# program's own request (Motif hints: move and close only, no minimise or
# maximise button) is checked as it stands instead.
NOT_ON_A_DIALOG = {"_NET_WM_ACTION_RESIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT"}
MWM_FUNCTIONS, MWM_DECORATIONS = 1, 2                      # the flags word: which fields are set
MWM_FUNC_MOVE, MWM_FUNC_CLOSE = 0x04, 0x20
MWM_DECOR_ALL, MWM_DECOR_MINIMIZE, MWM_DECOR_MAXIMIZE = 0x01, 0x20, 0x40

checks = harness.Checks()


class _ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]


class _XEvent(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("xclient", _ClientMessage), ("pad", ctypes.c_long * 24)]


class ActivationRequests:
    """The _NET_ACTIVE_WINDOW requests clients send to the root window (they
    go to the window manager and to whoever watches the root's substructure),
    as (window, timestamp)."""

    CLIENT_MESSAGE, SUBSTRUCTURE_NOTIFY_MASK = 33, 1 << 19

    def __init__(self, display_name):
        x11 = self.x11 = ctypes.CDLL("libX11.so.6")
        x11.XOpenDisplay.restype = ctypes.c_void_p
        x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x11.XDefaultRootWindow.restype = ctypes.c_ulong
        x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        x11.XInternAtom.restype = ctypes.c_ulong
        x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        x11.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
        x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        x11.XPending.argtypes = [ctypes.c_void_p]
        x11.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
        self.display = x11.XOpenDisplay(display_name.encode())
        assert self.display, f"cannot open {display_name}"
        self.active = x11.XInternAtom(self.display, b"_NET_ACTIVE_WINDOW", 0)
        x11.XSelectInput(self.display, x11.XDefaultRootWindow(self.display), self.SUBSTRUCTURE_NOTIFY_MASK)
        x11.XSync(self.display, 0)

    def since_last(self):
        """The requests sent since the last call (or since watching began)."""
        self.x11.XSync(self.display, 0)
        found, event = [], _XEvent()
        while self.x11.XPending(self.display):
            self.x11.XNextEvent(self.display, ctypes.byref(event))
            if event.type == self.CLIENT_MESSAGE and event.xclient.message_type == self.active:
                found.append((event.xclient.window, event.xclient.data[1]))
        return found


class Frame:
    """A top-level window as the window manager shows it: the client, its
    frame (the client's parent) and the frame's rectangle on the screen."""

    def __init__(self, p, title):
        self.desktop = p.desktop
        self.client = p.x_window(title)
        self.frame = self.desktop.x_parent(self.client)
        assert self.frame != self.desktop.x_root(), f"the window {title!r} has no frame"

    def rect(self):
        return self.desktop.x_geometry(self.frame)

    def client_size(self):
        return self.desktop.x_geometry(self.client)[2:]

    def prop(self, name):
        return self.desktop.x_property(self.client, name)

    def atoms(self, name):
        return set(re.findall(r"_[A-Z_]+", self.prop(name).split("=", 1)[-1]))

    def extents(self):
        """_NET_FRAME_EXTENTS: left, right, top, bottom."""
        value = self.prop("_NET_FRAME_EXTENTS")
        return tuple(int(v) for v in value.split("=")[1].split(",")) if value else None

    def size_hints(self):
        hints = self.prop("WM_NORMAL_HINTS")
        size = lambda which: tuple(map(int, m.groups())) if (m := re.search(
            which + r" size: (\d+) by (\d+)", hints)) else None
        return size("minimum"), size("maximum")


def settle(what, get, expected):
    """Polls until get() gives `expected`; a check that fails with the last value otherwise."""
    last = [None]

    def done():
        last[0] = get()
        return last[0] == expected
    try:
        poll(what, done, 5)
    except AssertionError:
        pass
    checks.equal(last[0], expected, what)
    return last[0]


def check_decorated(f, what):
    extents = f.extents()
    checks.true(extents is not None and extents[2] > 0, f"{what}: a frame with a title bar ({extents})")
    left, _, top, _ = extents or (0, 0, 0, 0)
    x, y, _, _ = f.rect()
    cx, cy, _, _ = f.desktop.x_geometry(f.client)
    checks.equal((cx - x, cy - y), (left, top), f"{what}: the client inside its frame")


def screenshot(p, f, name):
    path = os.path.join(os.environ["E2E_WORK"], "shots", name + ".png")
    p.desktop.screenshot(f.rect(), path)


def check_start(desktop, args, width):
    p = Program(desktop, args, "start")
    try:
        f = Frame(p, MAIN)
        settle(f"{args}: the frame centred", lambda: f.rect()[:2],
               ((SCREEN[0] - width) // 2, (SCREEN[1] - HEIGHT) // 2))
    finally:
        p.stop()


def check_views(p, f):
    """Each view change keeps the frame's left and top edges."""
    place = f.rect()[:2]
    for path, width in [("表示/拡張表示", EXTENDED), ("表示/拡張表示", EXTENDED), ("表示/標準表示", STANDARD),
                        ("表示/拡張表示", EXTENDED), ("表示/標準表示", STANDARD)]:
        p.choose(path)
        poll(f"{path} to make the client {width - 8} wide", lambda: f.client_size()[0] == width - 8)
        settle(f"{path}: the frame's left and top edges", lambda: f.rect()[:2], place)


def check_message(p, main):
    """The message dialog from 解析開始 with an empty name."""
    p.click(p.get(p.main, "push button", "解析開始"))
    box = p.wait_window(MESSAGE)
    f = Frame(p, MESSAGE)
    checks.equal(f.prop("_NET_WM_WINDOW_TYPE").split("=")[-1].strip(), "_NET_WM_WINDOW_TYPE_DIALOG",
                 "message: window type")
    minimum, maximum = f.size_hints()
    checks.true(minimum is not None and minimum == maximum == f.client_size(),
                f"message: fixed size (min {minimum}, max {maximum}, size {f.client_size()})")
    actions = f.atoms("_NET_WM_ALLOWED_ACTIONS")
    checks.true("_NET_WM_ACTION_CLOSE" in actions, f"message: can be closed ({sorted(actions)})")
    checks.equal(sorted(actions & NOT_ON_A_DIALOG), [], "message: allowed actions a dialog frame has not")
    motif = [int(v, 16) for v in re.findall(r"0x[0-9a-f]+", f.prop("_MOTIF_WM_HINTS"))]
    checks.true(len(motif) >= 3 and motif[0] & MWM_FUNCTIONS and motif[1] == MWM_FUNC_MOVE | MWM_FUNC_CLOSE,
                f"message: asks for moving and closing only ({motif})")
    checks.true(len(motif) >= 3 and motif[0] & MWM_DECORATIONS and
                not motif[2] & (MWM_DECOR_ALL | MWM_DECOR_MINIMIZE | MWM_DECOR_MAXIMIZE),
                f"message: asks for no minimise or maximise button ({motif})")
    transient = re.search(r"(0x[0-9a-f]+)", f.prop("WM_TRANSIENT_FOR"))
    checks.equal(transient and int(transient.group(1), 16), int(main.client), "message: transient for")
    checks.true("_NET_WM_STATE_MODAL" in f.atoms("_NET_WM_STATE"), "message: _NET_WM_STATE_MODAL")
    checks.true(box.getState().contains(p.at.STATE_MODAL), "message: modal in the accessibility tree")
    check_decorated(f, "message")
    w, h = f.client_size()
    outer = (w + DIALOG_FRAME[0], h + DIALOG_FRAME[1])
    settle("message: its frame centred", lambda: f.rect()[:2],
           (SCREEN[0] // 2 - outer[0] // 2, SCREEN[1] // 2 - outer[1] // 2))
    screenshot(p, f, "wm_message")
    p.click(p.get(box, "push button", "OK"))
    p.wait_gone(MESSAGE)


def check_about(p, main):
    """The About window; the window manager focuses it: the program asks for
    no activation without a time stamp (which would race the window manager's
    own focusing) when it is mapped."""
    requests = ActivationRequests(p.desktop.env["DISPLAY"])
    p.choose("ヘルプ/" + ABOUT_TITLE)
    about = p.wait_window(ABOUT_TITLE)
    f = Frame(p, ABOUT_TITLE)
    ok = p.get(about, "push button", "OK")
    poll("About: the OK button to have the focus", lambda: p.focused(ok))
    untimed = [window for window, time in requests.since_last() if window == int(f.client) and time == 0]
    checks.equal(untimed, [], "About: activations asked for without a time stamp")
    checks.equal(f.prop("_NET_WM_WINDOW_TYPE").split("=")[-1].strip(), "_NET_WM_WINDOW_TYPE_NORMAL",
                 "About: window type")
    checks.equal(sorted(WINDOW_ACTIONS - f.atoms("_NET_WM_ALLOWED_ACTIONS")), [], "About: normal frame's actions")
    transient = re.search(r"(0x[0-9a-f]+)", f.prop("WM_TRANSIENT_FOR"))
    checks.equal(transient and int(transient.group(1), 16), int(main.client), "About: transient for")
    checks.true("_NET_WM_STATE_MODAL" in f.atoms("_NET_WM_STATE"), "About: _NET_WM_STATE_MODAL")
    check_decorated(f, "About")
    settle("About: its frame centred", lambda: f.rect()[:2],
           ((SCREEN[0] - ABOUT[0]) // 2, (SCREEN[1] - ABOUT[1]) // 2))
    screenshot(p, f, "wm_about")
    p.click(ok)
    p.wait_gone(ABOUT_TITLE)


def test(desktop):
    desktop.start_window_manager()
    check_start(desktop, ["-w"], EXTENDED)

    p = Program(desktop, [], "window_manager")
    try:
        main = Frame(p, MAIN)
        settle("the frame centred", lambda: main.rect()[:2],
               ((SCREEN[0] - STANDARD) // 2, (SCREEN[1] - HEIGHT) // 2))
        check_decorated(main, "main window")
        checks.equal(sorted(WINDOW_ACTIONS - main.atoms("_NET_WM_ALLOWED_ACTIONS")), [],
                     "main window: normal frame's actions")
        checks.equal(main.size_hints()[1], None, "main window: no maximum size")
        screenshot(p, main, "wm_standard")
        check_views(p, main)

        # Moved by the user, then the views again.
        desktop.xdotool("windowmove", "--sync", main.client, 50, 100)
        poll("the window moved", lambda: main.rect()[:2] != ((SCREEN[0] - STANDARD) // 2, (SCREEN[1] - HEIGHT) // 2))
        check_views(p, main)
        p.choose("表示/拡張表示")
        poll("the extended view", lambda: main.client_size()[0] == EXTENDED - 8)
        screenshot(p, main, "wm_extended")
        p.choose("表示/標準表示")
        poll("the standard view", lambda: main.client_size()[0] == STANDARD - 8)

        check_message(p, main)
        check_about(p, main)
    finally:
        p.stop()
    checks.finish()


if __name__ == "__main__":
    run(test, screen=SCREEN)
