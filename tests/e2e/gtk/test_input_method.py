"""A real input method: ibus with the anthy engine, GTK_IM_MODULE=ibus.
An area's kanji composed into the area list completes the text and selects
the completed tail; the next composed character continues the completion;
two characters committed at once (水の) give what typing them one by one
gives; a kana composed into the name field is refused, also after a paste
that inserted nothing."""

from desktop import poll
from ibus_watch import IBusWatch
from program import Program, harness, run

AREA, NAME = "装置の場所", "キャラクタ名"
DARK = "闇：シャクラミの地下迷宮"

checks = harness.Checks()


def commit(p, ibus, text):
    """Presses Return and waits until anthy commits text."""
    since = ibus.mark()
    p.key("Return")
    ibus.wait_commit(text, since)


def compose_into_password(p, ibus):
    """あ composed into the password field, which takes any character: the
    program's input context, ibus and anthy all answer. The field is
    emptied again."""
    field = p.get(p.main, "text", "パスワード")
    p.click(field)
    poll("the password field focused", lambda: p.focused(field))
    ibus.wait_focus("the password field", p.extents(field))
    ibus.compose(p, "a", "あ")
    commit(p, ibus, "あ")
    p.wait_text(field, "あ", "the password field")
    p.key("End", "BackSpace")
    p.wait_text(field, "", "the password field")


def selected_items(combo):
    s = combo.querySelection()
    return [i for i in range(8) if s.isChildSelected(i)]


def test(desktop):
    desktop.start_input_method()
    ibus = IBusWatch(desktop.env, "anthy")
    p = Program(desktop, [], "input_method", env={"GTK_IM_MODULE": "ibus"})
    try:
        combo = p.get(p.main, "combo box", AREA)
        entry = p.get(combo, "text", AREA)
        name = p.get(p.main, "text", NAME)
        compose_into_password(p, ibus)

        # Tab into the list selects its text; "yami", space and Return commit 闇.
        p.click(name)
        poll("the name field focused", lambda: p.focused(name))
        ibus.wait_focus("the name field", p.extents(name))
        p.key("Tab")
        poll("the list focused, its text selected", lambda: p.focused(entry) and p.selection(entry) == (0, 11))
        ibus.wait_focus("the area list", p.extents(entry))
        ibus.compose(p, "yami", "やみ")
        since = ibus.mark()
        p.key("space")
        ibus.wait_preedit("闇", since)
        commit(p, ibus, "闇")
        try:
            p.wait_text(entry, DARK, "the list after 闇 is committed")
        except AssertionError as failure:
            checks.true(False, str(failure))
        checks.equal(p.selection(entry), (1, 11), "the completed tail selected after 闇")
        checks.equal(selected_items(combo), [7], "the item picked by the completion")

        # The next composed character continues the completion.
        ibus.compose(p, ":", "：")
        commit(p, ibus, "：")
        try:
            poll("the selection after ：", lambda: p.selection(entry) == (2, 10))
        except AssertionError:
            pass
        checks.equal((p.text(entry), p.selection(entry)), (DARK, (2, 10)), "the list after ： is committed")
        checks.equal(selected_items(combo), [7], "the item after ：")

        # Two characters committed at once are typed one after the other: 水
        # completes the emptied list, の matches no item and replaces the
        # completed tail, and no item stays selected.
        p.key("ctrl+a", "BackSpace")
        p.wait_text(entry, "", "the list emptied")
        ibus.compose(p, "mizuno", "みずの")
        since = ibus.mark()
        p.key("space")
        ibus.wait_preedit("水の", since)
        commit(p, ibus, "水の")
        try:
            p.wait_text(entry, "水の", "the list after 水の is committed")
        except AssertionError as failure:
            checks.true(False, str(failure))
        checks.equal(p.selection(entry), (2, 0), "the caret after 水の")
        poll("no item selected after 水の", lambda: selected_items(combo) == [])
        p.screenshot(p.main, "input_method_two_characters")

        # A kana composed into the name field is refused; Latin letters typed with
        # the keyboard engine go in.
        p.click(name)
        poll("the name field focused", lambda: p.focused(name))
        desktop.input_engine("xkb:us::eng")
        ibus.wait_focus("the name field", p.extents(name))
        p.type("abc")
        p.wait_text(name, "abc", "the name field")
        # A paste with nothing on the clipboard inserts nothing, and leaves
        # the composed text that follows no less filtered.
        p.key("shift+Insert")
        p.wait_text(name, "abc", "the name field after an empty paste")
        desktop.input_engine("anthy")
        ibus.wait_focus("the name field", p.extents(name))
        ibus.compose(p, "a", "あ")
        commit(p, ibus, "あ")
        p.key("BackSpace")  # anthy passes BackSpace on now that it has committed あ
        try:
            p.wait_text(name, "ab", "the name field after あ and BackSpace")
        except AssertionError as failure:
            checks.true(False, str(failure))
        checks.equal(p.text(name), "ab", "the name field refuses the composed あ")
    finally:
        p.stop()
        ibus.stop()
    checks.finish()


if __name__ == "__main__":
    run(test)
