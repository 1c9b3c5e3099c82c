"""Enter as in the VCL, with real keys: Enter on the focused 解析開始 button
clicks it (the password for "abc" in the first area; the message dialog for
an empty name), and Enter on the focused OK of the About window closes it."""

from desktop import expect, poll
from program import Program, run

AREA, NAME, PASSWORD = "装置の場所", "キャラクタ名", "パスワード"
ABOUT = "バージョン情報"


def test(desktop):
    p = Program(desktop, [], "enter")
    try:
        button = p.get(p.main, "push button", "解析開始")
        field = p.get(p.main, "text", PASSWORD)

        def enter_on_button():
            """From the name field, Tab over the area list to the button, then Enter."""
            p.key("Tab", "Tab")
            poll("the focus on 解析開始", lambda: p.focused(button))
            p.key("Return")

        p.set_name("abc")
        combo = p.get(p.main, "combo box", AREA)
        expect(p.text(p.get(combo, "text")) == "火：ダングルフの涸れ谷", "the first area at start")
        enter_on_button()
        p.wait_text(field, "00010203", "Enter on the focused button: the password")

        p.set_name("")
        enter_on_button()
        box = p.wait_window("Kivelda")
        expect(p.is_role(box, "dialog"), f"the message dialog is a {box.getRoleName()}")
        expect(p.text(p.get(box, "label")) == "パスワード生成ができませんでした。ERROR:01", "the message")
        poll("the message dialog's OK to have the focus", lambda: p.focused(p.get(box, "push button", "OK")))
        p.key("Return")
        p.wait_gone("Kivelda")
        expect(p.text(field) == "", "no password after the message")

        p.choose("ヘルプ/" + ABOUT)
        about = p.wait_window(ABOUT)
        ok = p.get(about, "push button", "OK")
        p.key("Tab")
        poll("the focus on OK", lambda: p.focused(ok))
        p.key("Return")
        p.wait_gone(ABOUT)
        name = p.get(p.main, "text", NAME)
        p.click(name)
        p.type("a")
        p.wait_text(name, "a", "the name field after the About window")
    finally:
        p.stop()


if __name__ == "__main__":
    run(test)
