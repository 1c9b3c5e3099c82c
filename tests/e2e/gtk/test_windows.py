"""The main window as it opens: caption, controls and their places, the views
chosen by the argument and by the View menu, centring, the tab order, the
vendor grid and the accessible names."""

from program import FRAME_WITH_MENU, SCREEN, Program, run
from desktop import expect, poll
from vendor_grid import COLUMN_WIDTHS, VENDORS

STANDARD, EXTENDED = 328, 725
HEIGHT = 205

# Role, accessible name (None: any), client position, size (None: sized to its caption).
CONTROLS = [
    ("label", "キャラクタ名", (8, 12), None),
    ("text", "キャラクタ名", (105, 7), (206, 24)),
    ("label", "装置の場所", (8, 44), None),
    ("combo box", "装置の場所", (104, 40), (209, 24)),
    ("label", "(E-11)", (104, 68), (177, 16)),
    ("push button", "解析開始", (104, 86), (209, 25)),
    ("label", "パスワード", (16, 122), None),
    ("text", "パスワード", (104, 120), (209, 24)),
    ("label", "必要なチップ：", (328, 12), None),
    ("label", "レッドチップ", (432, 12), (121, 16)),
    ("table", None, (328, 40), (380, 103)),
]

MENUS = {
    "ファイル": ["解析開始", "閉じる"],
    "表示": ["標準表示", "拡張表示"],
    "ヘルプ": ["バージョン情報"],
}



def check_size(p, width):
    """The window has the client area Windows gives this outer size, and keeps its place."""
    x, y, w, h = p.extents(p.main)
    bar = p.extents(p.get(p.main, "menu bar"))[3]
    # The menu font is 12 px (9 pt): a line of it and the items' padding, not the window's 16 px font.
    expect(bar == 17, f"menu bar {bar} high, not 17")
    expect((w, h - bar) == (width - FRAME_WITH_MENU[0], HEIGHT - FRAME_WITH_MENU[1]),
           f"client area {w} x {h - bar} for outer width {width}")
    return x, y


def check_layout(p, width):
    ox, oy = p.client_origin(p.main)
    _, _, client_width, _ = p.extents(p.main)
    for role, name, (left, top), size in CONTROLS:
        acc = p.get(p.main, role, name)
        x, y, w, h = p.extents(acc)
        expect((x - ox, y - oy) == (left, top), f"{role} {name!r} at {(x - ox, y - oy)}, not {(left, top)}")
        if size:
            expect((w, h) == size, f"{role} {name!r} is {w} x {h}, not {size}")
        # Everything from x = 328 is cut off in the standard view, as on Windows.
        expect((left < client_width) == (left < 328 or width == EXTENDED),
               f"{role} {name!r} inside the client area {client_width} wide")


def check_start(desktop, args, width):
    p = Program(desktop, args, "start")
    try:
        expect(p.is_role(p.main, "frame"), "the main window is a frame")
        x, y = check_size(p, width)
        expect((x, y) == ((SCREEN[0] - width) // 2, (SCREEN[1] - HEIGHT) // 2),
               f"{args}: window at {x},{y}, not centred for width {width}")
        check_layout(p, width)
    finally:
        p.stop()


def check_menus_and_names(p):
    bar = p.get(p.main, "menu bar")
    tops = [m.name for m in bar]
    expect(tops == list(MENUS), f"menu bar {tops}")
    for menu in bar:
        items = [i.name for i in menu]
        expect(items == MENUS[menu.name], f"menu {menu.name}: {items}")
    # Each field is named by its label, and says so through the relation too.
    for label in ("キャラクタ名", "装置の場所", "パスワード"):
        acc = p.get(p.main, "label", label)
        targets = [t.name for r in acc.getRelationSet() if r.getRelationType() == p.at.RELATION_LABEL_FOR
                   for t in (r.getTarget(i) for i in range(r.getNTargets()))]
        expect(label in targets and targets, f"label {label} is the label for {targets}")
    combo = p.get(p.main, "combo box", "装置の場所")
    expect(p.get(combo, "text").name == "装置の場所", "the area list's entry is named too")
    expect(p.text(p.get(combo, "text")) == "火：ダングルフの涸れ谷", "area 0 at start")


def check_grid(p):
    table = p.get(p.main, "table").queryTable()
    for col, title in enumerate(VENDORS[0]):
        header = table.getColumnHeader(col)
        expect(header.name == title, f"column {col} header {header.name!r}")
        expect(p.extents(header)[2] == COLUMN_WIDTHS[col], f"column {col} is {p.extents(header)[2]} wide")
    for row, cells in enumerate(VENDORS[1:]):
        for col, text in enumerate(cells):
            expect(table.getAccessibleAt(row, col).name == text, f"cell {col},{row + 1}")
    # A click selects the whole row; typing into the grid changes nothing.
    for row in (2, 0, 1):
        p.click(table.getAccessibleAt(row, 0))
        poll(f"row {row + 1} selected", lambda: table.isRowSelected(row))
        expect(all(table.getAccessibleAt(row, c).getState().contains(p.at.STATE_SELECTED) for c in range(4)),
               f"the whole of row {row + 1} is selected")
    p.type("abc")
    p.key("BackSpace", "Delete")
    p.click(p.get(p.main, "text", "パスワード"))
    p.type("q")  # processed after the keys above: when it shows, they were handled
    p.wait_text(p.get(p.main, "text", "パスワード"), "q")
    for row, cells in enumerate(VENDORS[1:]):
        expect([table.getAccessibleAt(row, c).name for c in range(4)] == cells, f"row {row + 1} unchanged")


def check_tab_order(p):
    order = [("combo box", "装置の場所"), ("push button", "解析開始"), ("text", "パスワード"), ("table", None),
             ("text", "キャラクタ名")]

    def focus_of(role, name):
        acc = p.get(p.main, role, name)
        return acc if role != "combo box" else p.get(acc, "text")
    p.click(p.get(p.main, "text", "キャラクタ名"))
    for role, name in order:
        p.key("Tab")
        poll(f"Tab to reach {role} {name}", lambda: p.focused(focus_of(role, name)))
    p.key("shift+Tab")
    poll("Shift+Tab to go back to the grid", lambda: p.focused(focus_of("table", None)))


def test(desktop):
    # The first argument chooses the view; only exactly "-w" is the extended one.
    for args, width in [([], STANDARD), (["-w"], EXTENDED), (["-w", "x"], EXTENDED), (["-W"], STANDARD),
                        (["-w2"], STANDARD), (["x", "-w"], STANDARD)]:
        check_start(desktop, args, width)

    p = Program(desktop, [], "views")
    try:
        expect(p.focused(p.get(p.main, "text", "キャラクタ名")), "the name field has the focus at start")
        p.screenshot(p.main, "standard")
        check_menus_and_names(p)
        x, y = check_size(p, STANDARD)
        for path, width in [("表示/拡張表示", EXTENDED), ("表示/拡張表示", EXTENDED), ("表示/標準表示", STANDARD),
                            ("表示/拡張表示", EXTENDED)]:
            p.choose(path)
            poll(f"{path} to make the window {width} wide",
                 lambda: p.extents(p.main)[2] == width - FRAME_WITH_MENU[0])
            expect(check_size(p, width) == (x, y), f"{path} keeps the left and top edges")
            check_layout(p, width)
        p.screenshot(p.main, "extended")

        # Resizable by hand; a view replaces the size the user gave it.
        p.resize_by_hand("FF11 Kivelda", 500, 250)
        poll("the window resized by hand", lambda: p.extents(p.main)[2:] == (500, 250))
        p.choose("表示/標準表示")
        poll("the standard view again", lambda: p.extents(p.main)[2] == STANDARD - FRAME_WITH_MENU[0])
        expect(check_size(p, STANDARD) == (x, y), "the view keeps the left and top edges")
        p.choose("表示/拡張表示")
        poll("the extended view again", lambda: p.extents(p.main)[2] == EXTENDED - FRAME_WITH_MENU[0])
        check_grid(p)
        check_tab_order(p)

        # The close button of the main window ends the program.
        p.close_button("FF11 Kivelda")
        code = poll("the program to end", lambda: p.process.poll() is not None and (p.process.returncode,))
        expect(code == (0,), f"exit code {code[0]}")
    finally:
        p.stop()


if __name__ == "__main__":
    run(test)
