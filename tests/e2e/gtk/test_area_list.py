"""The area list: picking an item updates the chip and location labels;
typing completes the text from the items; Backspace deletes the completed
tail, selects nothing and leaves the labels alone. The native list's active
item follows: the first at start (Down reaches the second), the one picked
or completed, none after Backspace."""

from desktop import poll
from program import Program, run

AREA, NAME, PASSWORD = "装置の場所", "キャラクタ名", "パスワード"

# Item, its chip (right column) and its location (under the list).
AREAS = [
    ("火：ダングルフの涸れ谷", "レッドチップ", "(E-11)"),
    ("土：グスゲン鉱山", "イエローチップ", "2枚目：(J-5)"),
    ("水：クロウラーの巣", "ブルーチップ", "ドーナツ広場：(K-8)"),
    ("風：オルデール鍾乳洞", "グリーンチップ", "肺の部分：(F-12)"),
    ("氷：エルディーム古墳", "クリアチップ", "バタリア孤島道中：(K-13)"),
    ("雷：ホルトト遺跡", "パープルチップ", "西サルタバルタ北塔：(E-6)"),
    ("光：ガルレージュ要塞", "ホワイトチップ", "2門奥：(K-8) "),
    ("闇：シャクラミの地下迷宮", "ブラックチップ", "ブブリム側：(I-10) "),
]


def labels(p):
    """The chip label and the location label, by where they stand."""
    chip = location = None
    ox, oy = p.client_origin(p.main)
    for i in range(20):
        label = p.find(p.main, "label", None, i)
        if label is None:
            break
        x, y, _, _ = p.extents(label)
        if (x - ox, y - oy) == (432, 12):
            chip = label
        if (x - ox, y - oy) == (104, 68):
            location = label
    assert chip and location, "the chip and location labels"
    return chip, location


def selected(combo):
    """The items the combo box reports selected (its active item)."""
    selection = combo.querySelection()
    return [i for i in range(len(AREAS)) if selection.isChildSelected(i)]


def test(desktop):
    p = Program(desktop, ["-w"], "area")
    try:
        combo = p.get(p.main, "combo box", AREA)
        entry = p.get(combo, "text", AREA)
        chip, location = labels(p)
        assert (p.text(entry), p.text(chip), p.text(location)) == AREAS[0], "area 0 at start"
        assert selected(combo) == [0], f"the native list's active item at start: {selected(combo)}"
        # Down steps from there to the second area.
        p.click(p.get(p.main, "text", NAME))
        p.key("Tab", "Down")
        p.wait_text(chip, AREAS[1][1], "the chip label after Down")
        assert p.text(entry) == AREAS[1][0] and selected(combo) == [1], \
            f"Down from the first area: {p.text(entry)!r}, active {selected(combo)}"
        # As on Windows, the text of the area stepped to is selected, after
        # Up as after Down; and Shift+Tab back into the list selects it too.
        poll("the text selected after Down", lambda: p.selection(entry) == (0, len(AREAS[1][0])))
        p.key("End", "Up")
        p.wait_text(entry, AREAS[0][0], "the list after Up")
        poll("the text selected after Up", lambda: p.selection(entry) == (0, len(AREAS[0][0])))
        button = p.get(p.main, "push button", "解析開始")
        p.key("End", "Tab")
        poll("the button focused", lambda: p.focused(button))
        p.key("shift+Tab")
        poll("the list focused after Shift+Tab", lambda: p.focused(entry))
        poll("the text selected after Shift+Tab", lambda: p.selection(entry) == (0, len(AREAS[0][0])))
        p.screenshot(p.main, "area_list_shift_tab")

        # Picking from the list, last to first.
        for index in reversed(range(len(AREAS))):
            combo.querySelection().selectChild(index)
            item, chip_text, location_text = AREAS[index]
            p.wait_text(entry, item, "the area list")
            p.wait_text(chip, chip_text, "the chip label")
            assert p.text(location) == location_text, f"location of area {index}"
        combo.querySelection().selectChild(7)
        p.wait_text(location, AREAS[7][2], "the location label")
        assert selected(combo) == [7], f"the native list's active item after picking the last: {selected(combo)}"

        # Picking with the mouse from the name field: the arrow opens the
        # list, a click picks, and the keyboard focus is in the list's text.
        name = p.get(p.main, "text", NAME)
        p.click(name)
        poll("the name field focused", lambda: p.focused(name))
        x, y, w, h = p.extents(combo)
        p.click_at(x + w - 8, y + h // 2)
        item = p.get(combo, "menu item", AREAS[5][0])
        poll("the drop-down list open", lambda: p.showing(item))
        p.click(item)
        p.wait_text(entry, AREAS[5][0], "the area list")
        p.wait_text(chip, AREAS[5][1], "the chip label")
        assert p.text(location) == AREAS[5][2], "the location of the area picked with the mouse"
        assert selected(combo) == [5], f"the native list's active item after a click: {selected(combo)}"
        poll("the focus in the list's text after a pick with the mouse", lambda: p.focused(entry))
        poll("the picked text selected", lambda: p.selection(entry) == (0, len(AREAS[5][0])))
        p.screenshot(p.main, "area_list_mouse_pick")
        p.type("闇")  # a typed character reaches the text: it completes the last area
        p.wait_text(entry, AREAS[7][0], "the list after a pick with the mouse and 闇")

        # Typing completes: Tab into the list selects its text, "闇" replaces it.
        combo.querySelection().selectChild(0)
        p.wait_text(chip, "レッドチップ", "the chip label")
        p.click(p.get(p.main, "text", NAME))
        p.key("Tab")
        poll("the list's text selected", lambda: p.selection(entry) == (0, len(AREAS[0][0])))
        p.type("闇")
        p.wait_text(entry, AREAS[7][0], "the completed text")
        poll("the completed tail selected", lambda: p.selection(entry) == (1, 11))
        assert p.text(chip) == "ブラックチップ", "completion picks the item"
        assert selected(combo) == [7], f"the native list's active item after completion: {selected(combo)}"
        p.type("：")
        poll("one more character typed", lambda: p.selection(entry) == (2, 10))

        p.key("BackSpace")
        p.wait_text(entry, "闇：", "the list after Backspace")
        assert p.selection(entry) == (2, 0), "nothing selected after Backspace"
        poll("no active item in the native list after Backspace", lambda: selected(combo) == [])
        assert (p.text(chip), p.text(location)) == AREAS[7][1:], "the labels keep the last area"
        p.type("x")
        p.wait_text(entry, "闇：x", "no item begins so: the key goes in")

        # With no item selected the button reports the failure.
        name = p.get(p.main, "text", NAME)
        p.click(name)
        p.type("abc")
        p.wait_text(name, "abc", "the name field")
        p.click(p.get(p.main, "push button", "解析開始"))
        p.wait_window("Kivelda")
        p.key("Escape")
        p.wait_gone("Kivelda")
        assert p.text(p.get(p.main, "text", PASSWORD)) == "", "no password without an area"

        combo.querySelection().selectChild(2)
        p.wait_text(entry, AREAS[2][0], "the area list")
        p.click(p.get(p.main, "push button", "解析開始"))
        p.wait_text(p.get(p.main, "text", PASSWORD), "02030411", "the password")
    finally:
        p.stop()


if __name__ == "__main__":
    run(test)
