"""The program at other resolutions than 96 DPI. With Xft.dpi 144 every
control stands where the form description puts it at 96 DPI, scaled by 1.5
edge by edge (Windows' MulDiv rounding), its font scaled alike, and the
client area is the 96-DPI one scaled, in both views, the message dialog and
the About window. With GDK_SCALE=2 GDK doubles every pixel by itself: the
layout stays the 96-DPI one and the window has twice its pixels."""

import subprocess

from desktop import expect, poll
from dpi_scaling import scaled, scaled_rect
from program import Program, run
from test_about import CONTROLS as ABOUT_CONTROLS
from test_windows import CONTROLS as MAIN_CONTROLS

SCREEN = (2048, 1152)  # the extended view at 144 DPI is wider than 1024
ABOUT = "バージョン情報"
BOX = "Kivelda"
# The 96-DPI client areas: the outer sizes less the classic frame.
EXTENDED_CLIENT, STANDARD_CLIENT, ABOUT_CLIENT = (717, 159), (320, 159), (289, 76)


def client(p, window):
    _, _, w, h = p.extents(window)
    _, y = p.client_origin(window)
    return (w, h - (y - p.extents(window)[1]))


def rects(p, window, table):
    """Each control's rectangle in the client area, by (role, name)."""
    ox, oy = p.client_origin(window)
    out = {}
    for role, name, *_ in table:
        x, y, w, h = p.extents(p.get(window, role, name))
        out[(role, name)] = [x - ox, y - oy, w, h]
    return out


def design(table, at_96):
    """The form description's rectangles; a label that sizes itself has the
    size it has at 96 DPI."""
    return {(role, name): [left, top, *(size or at_96[(role, name)][2:])]
            for role, name, (left, top), size in table}


def font_points(acc):
    attributes = dict(a.split(":", 1) for a in acc.queryText().getDefaultAttributes().split(";") if ":" in a)
    return float(attributes["size"])


def box_rects(p, box):
    return rects(p, box, [("label", None), ("push button", "OK")])


def open_box(p):
    p.click(p.get(p.main, "push button", "解析開始"))  # the name is empty: the message dialog
    return p.wait_window(BOX)


def close_box(p, box):
    p.click(p.get(box, "push button", "OK"))
    p.wait_gone(BOX)


def open_about(p):
    p.choose("ヘルプ/バージョン情報")
    return p.wait_window(ABOUT)


def close_about(p, about):
    p.click(p.get(about, "push button", "OK"))
    p.wait_gone(ABOUT)


def inside(found, size):
    for key, (x, y, w, h) in found.items():
        expect(x >= 0 and y >= 0 and x + w <= size[0] and y + h <= size[1], f"{key} {found[key]} inside {size}")


def xrdb(desktop, dpi):
    subprocess.run(["xrdb", "-nocpp", "-merge"], input=f"Xft.dpi: {dpi}\n", text=True, env=desktop.env, check=True)


def at_96(desktop):
    """What the self-sized labels and the message dialog measure at 96 DPI."""
    p = Program(desktop, ["-w"], "dpi96")
    try:
        main = rects(p, p.main, MAIN_CONTROLS)
        box = open_box(p)
        box_client, box_controls = client(p, box), box_rects(p, box)
        close_box(p, box)
        about = open_about(p)
        about_controls = rects(p, about, ABOUT_CONTROLS)
        close_about(p, about)
        return main, box_client, box_controls, about_controls
    finally:
        p.stop()


def check_144(desktop, main_96, box_client_96, box_96, about_96):
    xrdb(desktop, 144)
    p = Program(desktop, ["-w"], "dpi144")
    try:
        extended = scaled(EXTENDED_CLIENT[0], 144), scaled(EXTENDED_CLIENT[1], 144)
        expect(client(p, p.main) == extended == (1076, 239), f"extended client area {client(p, p.main)}")
        found = rects(p, p.main, MAIN_CONTROLS)
        for key, rect in design(MAIN_CONTROLS, main_96).items():
            expect(found[key] == scaled_rect(rect, 144), f"{key} is {found[key]}, not {scaled_rect(rect, 144)} ({rect} scaled)")
        inside(found, extended)
        # Font heights of 16 and 13 pixels at 96 DPI: 24 and 20 at 144, which
        # the accessibility tree gives in points at the screen's resolution.
        for role, name, pixels in [("label", "キャラクタ名", 16), ("text", "キャラクタ名", 16), ("label", "(E-11)", 13)]:
            points = scaled(pixels, 144) * 72 / 144
            got = font_points(p.get(p.main, role, name))
            expect(got == points, f"{role} {name} in {got} pt, not {points} pt ({pixels} px scaled)")
        p.screenshot(p.main, "dpi144_extended")
        left = p.extents(p.main)[0]

        p.choose("表示/標準表示")
        standard = scaled(STANDARD_CLIENT[0], 144), scaled(STANDARD_CLIENT[1], 144)
        poll(f"the standard view's client area {standard}", lambda: client(p, p.main) == standard)
        expect(p.extents(p.main)[0] == left, "the left edge stays")
        p.screenshot(p.main, "dpi144_standard")

        box = open_box(p)
        expected = tuple(scaled(v, 144) for v in box_client_96)
        expect(client(p, box) == expected, f"message dialog client area {client(p, box)}, not {expected}")
        found = box_rects(p, box)
        for key, rect in box_96.items():
            expect(found[key] == scaled_rect(rect, 144), f"message dialog {key} is {found[key]}, not {scaled_rect(rect, 144)}")
        inside(found, expected)
        p.screenshot(box, "dpi144_message")
        close_box(p, box)

        about = open_about(p)
        expected = (scaled(ABOUT_CLIENT[0], 144), scaled(ABOUT_CLIENT[1], 144))
        expect(client(p, about) == expected == (434, 114), f"About client area {client(p, about)}")
        found = rects(p, about, ABOUT_CONTROLS)
        for key, rect in design(ABOUT_CONTROLS, about_96).items():
            expect(found[key] == scaled_rect(rect, 144), f"About {key} is {found[key]}, not {scaled_rect(rect, 144)}")
        inside(found, expected)
        p.screenshot(about, "dpi144_about")
        close_about(p, about)
    finally:
        p.stop()


def check_gdk_scale(desktop, main_96):
    xrdb(desktop, 96)
    p = Program(desktop, ["-w"], "scale2", {"GDK_SCALE": "2"})
    try:
        # GTK's own coordinates are the 96-DPI ones; the X window has twice the pixels.
        expect(client(p, p.main) == EXTENDED_CLIENT, f"client area {client(p, p.main)} in GTK's pixels")
        found = rects(p, p.main, MAIN_CONTROLS)
        for key, rect in design(MAIN_CONTROLS, main_96).items():
            expect(found[key] == rect, f"{key} is {found[key]}, not {rect}")
        x, y, w, h = p.extents(p.main)
        geometry = subprocess.run(["xdotool", "getwindowgeometry", "--shell", p.x_window("FF11 Kivelda")],
                                  env=desktop.env, capture_output=True, text=True, check=True).stdout
        values = dict(line.split("=") for line in geometry.split())
        expect((int(values["WIDTH"]), int(values["HEIGHT"])) == (2 * w, 2 * h),
               f"X window {values['WIDTH']} x {values['HEIGHT']} for {w} x {h} in GTK's pixels")
        desktop.screenshot((2 * x, 2 * y, 2 * w, 2 * h), p.shot_path("scale2_extended"))
    finally:
        p.stop()


def test(desktop):
    main_96, box_client_96, box_96, about_96 = at_96(desktop)
    check_144(desktop, main_96, box_client_96, box_96, about_96)
    check_gdk_scale(desktop, main_96)


if __name__ == "__main__":
    run(test, screen=SCREEN)
