"""Two monitors: Xorg with the dummy driver, DUMMY1 (800 x 600) at 0,0 left
of the primary DUMMY0 (1024 x 768) at 800,0. The main window and the About
window are centred on the whole desktop, the message dialog on the primary
monitor."""

from program import DIALOG_FRAME, Program, harness, run

MONITORS = [("DUMMY1", 800, 600, 0, 0, False), ("DUMMY0", 1024, 768, 800, 0, True)]
DESKTOP = (0, 0, 1824, 768)  # x, y, width, height: both monitors
PRIMARY = (800, 0, 1024, 768)
STANDARD, EXTENDED, HEIGHT = 328, 725, 205
ABOUT = (297, 103)

checks = harness.Checks()


def on_desktop(width, height):
    x, y, w, h = DESKTOP
    return (x + (w - width) // 2, y + (h - height) // 2)


def test(desktop):
    p = Program(desktop, ["-w"], "extended")
    try:
        checks.equal(p.extents(p.main)[:2], on_desktop(EXTENDED, HEIGHT), "the extended view centred on the desktop")
    finally:
        p.stop()

    p = Program(desktop, [], "monitors")
    try:
        place = p.extents(p.main)[:2]
        checks.equal(place, on_desktop(STANDARD, HEIGHT), "the main window centred on the desktop")
        checks.true(place[0] >= DESKTOP[0] and place[1] >= DESKTOP[1], f"the main window inside the desktop: {place}")

        p.click(p.get(p.main, "push button", "解析開始"))  # the name is empty
        box = p.wait_window("Kivelda")
        x, y, w, h = p.extents(box)
        outer = (w + DIALOG_FRAME[0], h + DIALOG_FRAME[1])
        px, py, pw, ph = PRIMARY
        checks.equal((x, y), (px + pw // 2 - outer[0] // 2, py + ph // 2 - outer[1] // 2),
                     f"the message dialog ({outer[0]} x {outer[1]}) centred on the primary monitor")
        p.click(p.get(box, "push button", "OK"))
        p.wait_gone("Kivelda")

        p.choose("ヘルプ/バージョン情報")
        about = p.wait_window("バージョン情報")
        checks.equal(p.extents(about)[:2], on_desktop(*ABOUT), "the About window centred on the desktop")
        p.click(p.get(about, "push button", "OK"))
        p.wait_gone("バージョン情報")
    finally:
        p.stop()
    checks.finish()


if __name__ == "__main__":
    run(test, server="xorg", monitors=MONITORS)
