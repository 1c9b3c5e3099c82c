"""Typed keys in the main window: the name field takes only a to z and
Backspace, from the keyboard and from the input method; Ctrl+V and Ctrl+X
are refused there, while the context menu's paste goes in and the password
rule then refuses the name. Arrow keys on the button move the focus along
the tab order; the edits keep Up and Down."""

from desktop import poll
from program import Program, run

NAME, PASSWORD = "キャラクタ名", "パスワード"
FAILURE = "パスワード生成ができませんでした。ERROR:01"

# What is typed into the empty name field (text, or keys as xdotool names
# them), and what the field then holds.
NAME_CASES = [
    ([("type", "kivelda")], "kivelda"),
    ([("type", "aBc")], "ac"),
    ([("type", "ABC")], ""),
    ([("type", "a1 b.c")], "abc"),
    ([("key", "Return", "Escape", "KP_Enter")], ""),
    ([("type", "あいう")], ""),                    # Japanese characters are typed characters too
    ([("type", "ａｂ")], ""),                      # full-width letters
    ([("key", "dead_acute", "e")], ""),           # é, composed by the input method
    ([("type", "abc"), ("key", "BackSpace")], "ab"),
    ([("type", "a"), ("key", "BackSpace", "BackSpace", "BackSpace"), ("type", "z")], "z"),
]


def settle(p, field, expected):
    """Types a marker key: once it shows, every key before it was handled."""
    p.type("q")
    p.wait_text(field, expected + "q", "the field")
    p.key("BackSpace")
    p.wait_text(field, expected, "the field")


def clear(p, field):
    p.click(field)
    p.key("End", *["BackSpace"] * len(p.text(field)))
    p.wait_text(field, "", "the field")


def answer_failure(p, key):
    box = p.wait_window("Kivelda")
    assert p.text(p.get(box, "label")) == FAILURE, "the failure message"
    p.key(key)
    p.wait_gone("Kivelda")


def test(desktop):
    p = Program(desktop, [], "keys")
    try:
        name = p.get(p.main, "text", NAME)
        password = p.get(p.main, "text", PASSWORD)
        for actions, expected in NAME_CASES:
            p.click(name)
            for action, *args in actions:
                p.type(*args) if action == "type" else p.key(*args)
            settle(p, name, expected)
            assert p.text(name) == expected, f"{actions} gave {p.text(name)!r}, not {expected!r}"
            clear(p, name)

        # The password field takes what the name field refuses.
        p.click(password)
        p.key("dead_acute", "e")
        p.type("Aあ")
        p.wait_text(password, "éAあ", "the password field")
        clear(p, password)

        # Ctrl+C and Ctrl+V work in the password field...
        p.click(password)
        p.type("xyz")
        p.key("ctrl+a", "ctrl+c")
        poll("Ctrl+A to select the password", lambda: p.selection(password) == (0, 3))
        # ...but the name field refuses Ctrl+V and Ctrl+X.
        p.click(name)
        p.type("ab")
        p.key("ctrl+v", "shift+Home")
        poll("Shift+Home to select the name", lambda: p.selection(name) == (0, 2))
        p.key("ctrl+x", "End")
        settle(p, name, "ab")
        p.click(password)
        p.key("End", "ctrl+v")
        p.wait_text(password, "xyzxyz", "the password field")

        # The context menu's paste is no typed key: "ABC" goes in, and the
        # password rule refuses it when the button is pressed.
        p.key("ctrl+a")
        p.type("ABC")
        p.key("ctrl+a", "ctrl+c")
        clear(p, name)
        p.click(name, button=3)
        paste = poll("the context menu", lambda: next(
            (item for _, _, w in p.windows() if (item := p.find(w, "menu item", "Paste")) and p.showing(item)), None))
        p.click(paste)
        p.wait_text(name, "ABC", "the name field")
        p.click(p.get(p.main, "push button", "解析開始"))
        answer_failure(p, "Return")
        p.wait_text(password, "", "the password field")

        # Arrow keys as in the VCL: from the button, which takes none, they
        # move the focus along the tab order, Left and Up back to the area
        # list, Right and Down on to the password field; never by where the
        # controls stand. The edits keep Up and Down.
        button = p.get(p.main, "push button", "解析開始")
        area = p.get(p.get(p.main, "combo box", "装置の場所"), "text", "装置の場所")
        clear(p, name)
        for key, target in [("Left", area), ("Up", area), ("Right", password), ("Down", password)]:
            p.click(name)
            poll("the name field focused", lambda: p.focused(name))
            p.key("Tab", "Tab")
            poll("the button focused", lambda: p.focused(button))
            p.key(key)
            poll(f"{key} on the button to focus {target.name!r}", lambda: p.focused(target))
        for key, field in [("Down", name), ("Up", password)]:
            p.click(field)
            poll(f"{field.name!r} focused", lambda: p.focused(field))
            p.key(key)
            settle(p, field, "")  # the marker key lands in the same field
            assert p.focused(field), f"{key} moved the focus from {field.name!r}"
    finally:
        p.stop()


if __name__ == "__main__":
    run(test)
