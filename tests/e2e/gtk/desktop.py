"""A private desktop for one real-window test run: its own X display (Xvfb
unless the test asks for another), D-Bus session bus, AT-SPI bus, HOME,
XDG_RUNTIME_DIR and locale, all under the build tree. Everything started
here is stopped by PID when the run ends."""

import os
import shutil
import subprocess
import sys
import sysconfig

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "common"))
import harness  # noqa: E402
from harness import SCREEN, expect, poll  # noqa: E402,F401  (the tests take them from here)


class Desktop(harness.Desktop):
    """The shared Xvfb desktop with the GTK session around it: the locale and
    theme pinned, and a D-Bus session bus with the accessibility bus on it."""

    def __init__(self, name, screen=SCREEN, server="xvfb", monitors=None):
        root = os.path.join(os.environ["E2E_WORK"], "runs", name)
        shutil.rmtree(root, ignore_errors=True)
        self.run_dir = os.path.join(root, "run")
        self.home = os.path.join(root, "home")
        for d in (self.run_dir, self.home):
            os.makedirs(d, mode=0o700)
        env = {k: v for k, v in os.environ.items() if k in ("PATH", "E2E_WORK", "KIVELDA")}
        env.update({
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
        super().__init__(root, root, env, screen, server, monitors)

    def _start(self):
        super()._start()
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

    def start_input_method(self):
        """ibus as the harness starts it, and a copy of GTK's list of
        input-method modules, taken once it names ibus's, for the programs
        started here (GTK_IM_MODULE_FILE). Debian's GTK package deletes the
        system's list when it is upgraded or reinstalled and writes it anew
        only when it is configured: a program started in between knows no
        ibus module and types through GTK's simple context."""
        super().start_input_method()
        system = os.path.join("/usr/lib", sysconfig.get_config_var("MULTIARCH"), "gtk-3.0/3.0.0/immodules.cache")

        def naming_ibus():
            try:
                with open(system) as f:
                    listed = f.read()
            except FileNotFoundError:
                return None
            return listed if "/im-ibus.so\"" in listed else None
        listed = poll("GTK's list of input-method modules to name ibus's (%s)" % system, naming_ibus, 60)
        copy = os.path.join(self.run_dir, "immodules.cache")
        with open(copy, "w") as f:
            f.write(listed)
        self.env["GTK_IM_MODULE_FILE"] = copy

    def spawn_program(self, args, name, env=None):
        """Starts the program; `env` changes its environment (None removes a variable)."""
        changed = dict(self.env)
        for key, value in (env or {}).items():
            if value is None:
                changed.pop(key, None)
            else:
                changed[key] = value
        saved, self.env = self.env, changed
        try:
            return self._spawn([os.environ["KIVELDA"], *args], stdout=self._log(name + ".out"),
                               stderr=self._log(name + ".err"))
        finally:
            self.env = saved
