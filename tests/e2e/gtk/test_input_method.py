"""A real input method: ibus with the anthy engine, GTK_IM_MODULE=ibus.
An area's kanji composed into the area list completes the text and selects
the completed tail; the next composed character continues the completion;
a kana composed into the name field is refused."""

from desktop import poll
from program import Program, harness, run

AREA, NAME = "装置の場所", "キャラクタ名"
DARK = "闇：シャクラミの地下迷宮"

checks = harness.Checks()


def selected_items(combo):
    s = combo.querySelection()
    return [i for i in range(8) if s.isChildSelected(i)]


def test(desktop):
    desktop.start_input_method()
    p = Program(desktop, [], "input_method", env={"GTK_IM_MODULE": "ibus"})
    try:
        combo = p.get(p.main, "combo box", AREA)
        entry = p.get(combo, "text", AREA)
        name = p.get(p.main, "text", NAME)

        # Tab into the list selects its text; "yami", space and Return commit 闇.
        p.click(name)
        p.key("Tab")
        poll("the list's text selected", lambda: p.selection(entry) == (0, 11))
        p.type("yami")
        p.key("space", "Return")
        try:
            p.wait_text(entry, DARK, "the list after 闇 is committed")
        except AssertionError as failure:
            checks.true(False, str(failure))
        checks.equal(p.selection(entry), (1, 11), "the completed tail selected after 闇")
        checks.equal(selected_items(combo), [7], "the item picked by the completion")

        # The next composed character continues the completion.
        p.type(":")
        p.key("Return")
        try:
            poll("the selection after ：", lambda: p.selection(entry) == (2, 10))
        except AssertionError:
            pass
        checks.equal((p.text(entry), p.selection(entry)), (DARK, (2, 10)), "the list after ： is committed")
        checks.equal(selected_items(combo), [7], "the item after ：")

        # A kana composed into the name field is refused; typed Latin letters go in.
        p.click(name)
        desktop.input_engine("xkb:us::eng")
        p.type("abc")
        p.wait_text(name, "abc", "the name field")
        desktop.input_engine("anthy")
        p.type("a")
        p.key("Return")
        desktop.input_engine("xkb:us::eng")
        p.type("d")  # handled after the composed あ: when it shows, あ was handled
        try:
            p.wait_text(name, "abcd", "the name field after あ and d")
        except AssertionError as failure:
            checks.true(False, str(failure))
        checks.equal(p.text(name), "abcd", "the name field refuses the composed あ")
    finally:
        p.stop()
    checks.finish()


if __name__ == "__main__":
    run(test)
