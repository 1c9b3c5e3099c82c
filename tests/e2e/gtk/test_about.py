"""The About window, three times (closed by its button, by Enter, by its
close button): modal, marked modal and transient for the main window
before it is mapped, centred at its first showing and in the same place at
the next, the main window taking no input meanwhile; then the
File menu's close item ends the program with exit code 0. The main
window's close button does nothing while the About window shows, as a
disabled window's does on Windows; the program goes on."""

import os
import re

from desktop import poll
from program import FRAME, SCREEN, Program, run

ABOUT = "バージョン情報"
NAME = "キャラクタ名"

# Role, name, client position, size (None: sized to its caption).
CONTROLS = [
    ("label", "Final Fantasy IX Kivelda", (8, 16), None),
    ("label", "バージョン　1.0.0.1", (8, 40), None),
    ("push button", "OK", (216, 40), (57, 25)),
]


def check_about(p, about):
    x, y, w, h = p.extents(about)
    assert (w, h) == (297 - FRAME[0], 103 - FRAME[1]), f"About window client area {w} x {h}"
    ox, oy = p.client_origin(about)
    for role, name, (left, top), size in CONTROLS:
        cx, cy, cw, ch = p.extents(p.get(about, role, name))
        assert (cx - ox, cy - oy) == (left, top), f"{role} {name!r} at {cx - ox},{cy - oy}"
        assert size is None or (cw, ch) == size, f"{role} {name!r} is {cw} x {ch}"
    ok = p.get(about, "push button", "OK")
    poll("the OK button to have the focus", lambda: p.focused(ok))
    return (x, y), ok


def check_declared_modal(p, desktop, showing):
    """No window manager runs here, so the window's own _NET_WM_STATE and
    WM_TRANSIENT_FOR are what the program wrote before the window was
    mapped: a state asked for after the map is a message to the root window
    that nobody answers. A window manager reads them at the map."""
    about = p.x_window(ABOUT)
    state = desktop.x_property(about, "_NET_WM_STATE")
    assert "_NET_WM_STATE_MODAL" in state, f"showing {showing}: the About window mapped without the modal state ({state!r})"
    transient = re.search(r"(0x[0-9a-f]+)", desktop.x_property(about, "WM_TRANSIENT_FOR"))
    main = int(p.x_window("FF11 Kivelda"))
    assert transient and int(transient.group(1), 16) == main, f"showing {showing}: the About window not transient for the main window"


def try_main_window(p):
    """What a user may try on the main window while the About window is open."""
    p.click(p.get(p.main, "text", NAME))
    p.type("a")
    p.click(p.get(p.main, "menu", "表示"))


def close_from_the_menu(p, desktop, name):
    """File/Close ends the program with exit code 0, and it reported nothing."""
    p.choose("ファイル/閉じる")
    code = poll("the program to end", lambda: p.process.poll() is not None and (p.process.returncode,))
    assert code == (0,), f"exit code {code[0]}"
    with open(os.path.join(desktop.root, name + ".err.log")) as f:
        errors = f.read()
    assert errors == "", f"the program reported: {errors}"


def test(desktop):
    p = Program(desktop, [], "about")
    try:
        main_place = p.extents(p.main)
        first_place = None
        for showing, answer in [(1, "click"), (2, "Return"), (3, "close button")]:
            p.choose("ヘルプ/" + ABOUT)
            about = p.wait_window(ABOUT)
            assert p.is_role(about, "frame"), "the About window"
            place, ok = check_about(p, about)
            check_declared_modal(p, desktop, showing)
            if showing == 1:
                assert place == ((SCREEN[0] - 297) // 2, (SCREEN[1] - 103) // 2), f"About window at {place}"
                first_place = place
                p.screenshot(about, "about")
            else:
                assert place == first_place, f"the second showing at {place}, the first at {first_place}"
            try_main_window(p)
            if answer == "click":
                p.click(ok)
            elif answer == "close button":
                p.close_button(ABOUT)
            else:
                p.key(answer)
            p.wait_gone(ABOUT)
            assert p.text(p.get(p.main, "text", NAME)) == "", "the main window took typed keys"
            assert not p.showing(p.menu_item(p.main, "表示/拡張表示")), "the View menu opened"
            assert p.extents(p.main) == main_place, "the main window changed"

        # The main window takes input again.
        name = p.get(p.main, "text", NAME)
        p.click(name)
        p.type("a")
        p.wait_text(name, "a", "the name field")

        close_from_the_menu(p, desktop, "about")
    finally:
        p.stop()

    p = Program(desktop, [], "about_close_main")
    try:
        p.choose("ヘルプ/" + ABOUT)
        about = p.wait_window(ABOUT)
        p.close_button("FF11 Kivelda")
        p.click(p.get(about, "push button", "OK"))
        p.wait_gone(ABOUT)
        name = p.get(p.main, "text", NAME)
        p.click(name)
        p.type("ab")
        p.wait_text(name, "ab", "the name field after the About window")
        assert p.process.poll() is None, "the program ended"
        close_from_the_menu(p, desktop, "about_close_main")
    finally:
        p.stop()


if __name__ == "__main__":
    run(test)
