"""The password from the button and from the File menu, shown once; the
message box when it cannot be made: its caption, text, button, place and
modality, however it is answered, with the password field left empty."""

from desktop import poll
from program import DIALOG_FRAME, SCREEN, Program, run

AREA, NAME, PASSWORD = "装置の場所", "キャラクタ名", "パスワード"
FAILURE = "パスワード生成ができませんでした。ERROR:01"

PASSWORDS = [
    ("abc", 0, "00010203"),
    ("kivelda", 2, "12102347"),
    ("zzz", 7, "32323203"),
    ("mno", 5, "17181959"),
]


def make_stale(p):
    field = p.get(p.main, "text", PASSWORD)
    before = p.text(field)
    p.click(field)
    p.key("End")
    p.type("stale")
    p.wait_text(field, before + "stale", "the password field")


def check_passwords(p):
    field = p.get(p.main, "text", PASSWORD)
    button = p.get(p.main, "push button", "解析開始")
    combo = p.get(p.main, "combo box", AREA)
    for name, area, password in PASSWORDS:
        p.set_name(name)
        combo.querySelection().selectChild(area)
        poll("the area picked", lambda: p.text(p.get(combo, "text")).startswith("火土水風氷雷光闇"[area]))
        p.click(button)
        p.wait_text(field, password, f"the password of {name}")
        make_stale(p)
        p.click(button)  # pressed again: the field is emptied first
        p.wait_text(field, password, f"the password of {name}, pressed twice")
        make_stale(p)
        p.choose("ファイル/解析開始")
        p.wait_text(field, password, f"the password of {name} from the menu")


def check_failure(p, answer, shot):
    name = p.get(p.main, "text", NAME)
    password = p.get(p.main, "text", PASSWORD)
    p.click(p.get(p.main, "push button", "解析開始"))
    box = p.wait_window("Kivelda")
    assert p.is_role(box, "dialog"), f"the message box is a {box.getRoleName()}"
    assert p.text(p.get(box, "label")) == FAILURE, "the message"
    ok = p.get(box, "push button", "OK")
    poll("the OK button to have the focus", lambda: p.focused(ok))
    x, y, w, h = p.extents(box)
    outer = (w + DIALOG_FRAME[0], h + DIALOG_FRAME[1])
    assert (x, y) == (SCREEN[0] // 2 - outer[0] // 2, SCREEN[1] // 2 - outer[1] // 2), \
        f"message box at {x},{y}, size {outer}: not centred"
    assert p.text(password) == "", "the password field is emptied before the message"
    if shot:
        p.screenshot(box, "message")

    # The main window takes no input meanwhile.
    p.click(name)
    p.type("c")
    p.click(p.get(p.main, "menu", "表示"))

    if answer == "click":
        p.click(ok)
    elif answer == "close button":
        p.close_button("Kivelda")
    else:
        p.key(answer)
    p.wait_gone("Kivelda")
    assert p.text(name) == "ab", f"the main window took input while the message was shown: {p.text(name)!r}"
    assert not p.showing(p.menu_item(p.main, "表示/拡張表示")), "the View menu opened behind the message"
    assert p.text(password) == "", "the password field stays empty"
    assert [t for _, t, _ in p.windows()] == ["FF11 Kivelda"], "only the main window is left"
    # Input goes to the main window again.
    p.click(name)
    p.key("End")
    p.type("c")
    p.wait_text(name, "abc", "the name field")
    p.key("BackSpace")
    p.wait_text(name, "ab", "the name field")


def test(desktop):
    p = Program(desktop, [], "password")
    try:
        check_passwords(p)

        p.set_name("abc")
        p.get(p.main, "combo box", AREA).querySelection().selectChild(0)
        p.click(p.get(p.main, "push button", "解析開始"))
        p.wait_text(p.get(p.main, "text", PASSWORD), "00010203", "the password")
        p.set_name("ab")  # too short
        for i, answer in enumerate(["click", "Return", "Escape", "close button"]):
            check_failure(p, answer, shot=i == 0)

        # An empty name from the menu fails the same way.
        p.set_name("")
        p.choose("ファイル/解析開始")
        p.wait_window("Kivelda")
        p.key("Return")
        p.wait_gone("Kivelda")
        assert p.text(p.get(p.main, "text", PASSWORD)) == "", "no password for an empty name"
    finally:
        p.stop()


if __name__ == "__main__":
    run(test)
