"""What ibus says of the input method at work, for a test to wait on before
its next key: which input context has the focus and where that context's
caret is on the screen, what the engine has composed (its preedit) and what
it committed.

ibus tells its panel which context has the focus and where the caret is;
started with --panel=disable it has none, so this takes the panel's name on
ibus's bus and listens as one. The preedit goes to the panel only for clients
that do not draw it themselves, and GTK's entries do, so it is read from the
engine's own signals, which ibus passes on to anyone who asks for them.

Everything arrives in a thread of its own with its own main loop; the test
reads the state from its thread and waits with poll()."""

import glob
import os
import threading

import gi

gi.require_version("IBus", "1.0")
from gi.repository import Gio, GLib, IBus  # noqa: E402

from harness import poll  # noqa: E402

ENGINE = "org.freedesktop.IBus.Engine"


def address(env):
    """The address of the ibus-daemon running for env's display and user
    folders: ibus writes it into a file of its configuration folder, named
    after the machine and the display number."""
    config = env.get("XDG_CONFIG_HOME") or os.path.join(env["HOME"], ".config")
    display = env["DISPLAY"].rsplit(":", 1)[1].split(".")[0]
    for path in glob.glob(os.path.join(config, "ibus", "bus", "*-unix-" + display)):
        with open(path) as f:
            for line in f:
                if line.startswith("IBUS_ADDRESS="):
                    return line.split("=", 1)[1].strip()
    raise AssertionError("ibus wrote no address for display %s under %s" % (env["DISPLAY"], config))


def _text(value):
    """The string of a serialized IBusText: ('IBusText', {}, string, attributes)."""
    return value[2]


class IBusWatch:
    """Listens on the ibus that runs for `env` (a desktop's environment),
    from construction until stop()."""

    timeout = 10.0

    def __init__(self, env, engine_name="the engine"):
        # IBus.Bus takes the address from here before it looks for ibus's
        # file, which this process's own XDG_CONFIG_HOME may hide.
        os.environ["IBUS_ADDRESS"] = address(env)
        self.engine_name = engine_name
        self._lock = threading.Lock()
        self.focused = None  # object path of the focused input context
        self.caret = None  # its caret (x, y, width, height) on the screen, as last reported
        self.preedit = ""  # what the engine is composing; "" when it shows nothing
        self.commits = []  # every text the engine committed, in order
        self.preedits = 0  # how many times the engine has updated its preedit
        self._context = None
        self._stopping = threading.Event()
        self._error = None
        ready = threading.Event()
        self._thread = threading.Thread(target=self._run, args=(ready,), name="ibus watch", daemon=True)
        self._thread.start()
        if not ready.wait(self.timeout) or self._error:
            raise AssertionError("could not listen on ibus: " + (self._error or "no answer"))

    # --- the listening thread -------------------------------------------------

    def _run(self, ready):
        context = self._context = GLib.MainContext.new()
        context.push_thread_default()  # the bus delivers to the context current when it subscribes
        try:
            IBus.init()
            self._bus = IBus.Bus.new()
            if not self._bus.is_connected():
                raise RuntimeError("ibus's bus does not answer at " + repr(IBus.get_address()))
            connection = self._bus.get_connection()
            self._panel = IBus.PanelService.new(connection)
            self._panel.connect("focus-in", self._focus_in)
            self._panel.connect("focus-out", self._focus_out)
            self._panel.connect("set-cursor-location", self._cursor_location)
            reply = self._bus.request_name(IBus.SERVICE_PANEL, 0)
            if reply != 1:  # DBUS_REQUEST_NAME_REPLY_PRIMARY_OWNER
                raise RuntimeError("the panel's name is taken (RequestName answered %d)" % reply)
            connection.signal_subscribe(None, ENGINE, None, None, None, Gio.DBusSignalFlags.NONE,
                                        self._engine_signal)
            self._bus.add_match("type='signal',interface='%s'" % ENGINE)
        except Exception as error:  # reported by the constructor
            self._error = str(error)
            ready.set()
            return
        ready.set()
        while not self._stopping.is_set():
            context.iteration(True)

    def _changed(self, **state):
        with self._lock:
            for key, value in state.items():
                setattr(self, key, value)

    def _preedit(self, text):
        with self._lock:
            self.preedit = text
            self.preedits += 1

    def _focus_in(self, _panel, path):
        self._changed(focused=path, caret=None)

    def _focus_out(self, _panel, path):
        with self._lock:
            mine = self.focused == path
        if mine:
            self._changed(focused=None, caret=None)

    def _cursor_location(self, _panel, x, y, width, height):
        # ibus passes on only the focused context's caret.
        self._changed(caret=(x, y, width, height))

    def _engine_signal(self, _connection, _sender, _path, _interface, member, parameters):
        if member == "UpdatePreeditText":
            text, _cursor, visible = parameters.unpack()[:3]
            self._preedit(_text(text) if visible else "")
        elif member == "HidePreeditText":
            self._preedit("")
        elif member == "CommitText":
            with self._lock:
                self.commits.append(_text(parameters.unpack()[0]))

    # --- for the test ---------------------------------------------------------

    def state(self):
        """What ibus last said, in words for a failure message."""
        with self._lock:
            return "ibus: focused input context %s, its caret at %s; %s's preedit %r, commits %r" % (
                self.focused, self.caret, self.engine_name, self.preedit, self.commits)

    def mark(self):
        """A point in what ibus said, to wait for what comes after it."""
        with self._lock:
            return (self.preedits, len(self.commits))

    def _wait(self, what, condition):
        try:
            poll(what, condition, self.timeout)
        except AssertionError:
            raise AssertionError("timed out waiting for %s (%s)" % (what, self.state())) from None

    def wait_focus(self, what, rect):
        """Waits until the focused input context has its caret in rect (x, y,
        width, height on the screen): the input context of that control."""
        x, y, w, h = rect

        def focused_here():
            with self._lock:
                if self.focused is None or self.caret is None:
                    return False
                cx, cy, _, ch = self.caret
                return x <= cx <= x + w and y <= cy and cy + ch <= y + h
        self._wait("the input context of %s focused" % what, focused_here)

    def wait_preedit(self, text, since):
        """Waits until the engine, after `since` (a mark), composes `text`."""
        def composed():
            with self._lock:
                return self.preedits > since[0] and self.preedit == text
        self._wait("%s's preedit %s" % (self.engine_name, text), composed)

    def compose(self, program, keys, preedit):
        """Types `keys` into `program` (anything with type()) and waits until
        the engine composes them into `preedit`."""
        since = self.mark()
        program.type(keys)
        self.wait_preedit(preedit, since)

    def wait_commit(self, text, since):
        """Waits until the engine, after `since` (a mark), commits `text` and
        shows nothing more."""
        def committed():
            with self._lock:
                return text in self.commits[since[1]:] and self.preedit == ""
        self._wait("%s's commit of %s" % (self.engine_name, text), committed)

    def stop(self):
        self._stopping.set()
        if self._context is not None:
            self._context.wakeup()
        self._thread.join(self.timeout)
