"""A Wayland session: weston's headless backend with a rootful Xwayland
beside it, WAYLAND_DISPLAY and DISPLAY both set. Started as a Wayland user
starts it (no GDK_BACKEND), the program comes up on X through Xwayland,
centred, and a view change keeps its place; with GDK_BACKEND=wayland it
comes up as a native Wayland client."""

import os
import re

from desktop import poll
from program import Program, harness, run

SCREEN = (1024, 768)
STANDARD, EXTENDED, HEIGHT = 328, 725, 205
MAIN = "FF11 Kivelda"

checks = harness.Checks()


def x_windows(desktop, title):
    return desktop.output("xdotool", "search", "--name", f"^{title}$", check=False).split()


def wayland_log(desktop, name):
    """What WAYLAND_DEBUG=1 made the program print: its Wayland requests and events."""
    with open(os.path.join(desktop.root, name + ".err.log")) as f:
        return f.read()


def toplevel_in_compositor(desktop, title, pid):
    """Whether weston's scene graph holds a native top-level window of this title and process."""
    graph = desktop.output("weston-debug", "-o", "/dev/stdout", "scene-graph")
    return re.search(rf"role xdg_toplevel, PID {pid}, .*top-level window '{re.escape(title)}'", graph) is not None


def test(desktop):
    size = re.search(r"dimensions:\s+(\d+)x(\d+)", desktop.output("xdpyinfo")).groups()
    checks.equal(tuple(map(int, size)), SCREEN, "the Xwayland screen")
    checks.true(desktop.env.get("WAYLAND_DISPLAY"), "WAYLAND_DISPLAY set")

    # As a Wayland user starts it: X through Xwayland.
    p = Program(desktop, [], "default", env={"GDK_BACKEND": None, "WAYLAND_DEBUG": "1"})
    try:
        found = x_windows(desktop, MAIN)
        checks.equal(len(found), 1, "an X window for the main window")
        if found:
            pid = desktop.x_property(found[0], "_NET_WM_PID").split("=")[-1].strip()
            checks.equal(pid, str(p.process.pid), "the X window is the program's")
            centred = ((SCREEN[0] - STANDARD) // 2, (SCREEN[1] - HEIGHT) // 2)
            checks.equal(desktop.x_geometry(found[0])[:2], centred, "centred on the X screen")
            checks.equal(p.extents(p.main)[:2], centred, "centred, in the accessibility tree")
            p.choose("表示/拡張表示")
            poll("the extended view", lambda: desktop.x_geometry(found[0])[2] == EXTENDED - 8)
            checks.equal(desktop.x_geometry(found[0])[:2], centred, "the extended view keeps the left and top edges")
        checks.true(not toplevel_in_compositor(desktop, MAIN, p.process.pid), "no native Wayland window")
    finally:
        p.stop()
    log = wayland_log(desktop, "default")
    checks.true(not re.search(r"wl_display[@#]", log), "no Wayland connection by default: " + log[:200])

    # GDK_BACKEND=wayland, the user's choice: a native Wayland window, none on X.
    p = Program(desktop, [], "wayland", env={"GDK_BACKEND": "wayland", "WAYLAND_DEBUG": "1"})
    try:
        checks.true(p.showing(p.main), "the main window showing")
        checks.equal(x_windows(desktop, MAIN), [], "X windows of the program with GDK_BACKEND=wayland")
        try:
            poll("the native window in weston's scene graph", lambda: toplevel_in_compositor(desktop, MAIN,
                                                                                              p.process.pid))
        except AssertionError as failure:
            checks.true(False, str(failure))
    finally:
        p.stop()
    log = wayland_log(desktop, "wayland")
    # libwayland 1.23 and later print an object as interface#id, earlier ones as interface@id.
    checks.true(re.search(r'xdg_toplevel[@#]\d+\.set_title\("FF11 Kivelda"\)', log),
                "the title set through xdg_toplevel with GDK_BACKEND=wayland")
    checks.finish()


if __name__ == "__main__":
    run(test, screen=SCREEN, server="xwayland")
