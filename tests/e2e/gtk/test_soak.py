"""A long session on the real window: 1,000 presses of the button and 200
showings of the About window, each closed again. The resident set grows by
less than 1 MB over them (measured after a warm-up), and the program still
answers: a password appears for a newly typed name."""

from desktop import poll
from program import Program, run

ABOUT = "バージョン情報"
AREA, PASSWORD, BUTTON = "装置の場所", "パスワード", "解析開始"
PRESSES, SHOWINGS = 1000, 200
BATCH = 100
LIMIT_KB = 1024


def resident_kb(p):
    with open(f"/proc/{p.process.pid}/status") as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    raise AssertionError("the program has no resident set: it is gone")


def press(p, times, password, mark):
    """Presses the button `times` times with real clicks, then makes sure
    every click was handled: a key typed into the password field after them
    lands behind the password the last click wrote (a mark unlike the last
    batch's, so that what that batch left cannot pass for it)."""
    button = p.get(p.main, "push button", BUTTON)
    field = p.get(p.main, "text", PASSWORD)
    x, y, w, h = p.extents(button)
    p.xdotool("mousemove", str(x + w // 2), str(y + h // 2), "click", "--repeat", str(times), "--delay", "5", "1")
    p.click(field)
    p.key("End")
    p.type(mark)
    p.wait_text(field, password + mark, "the password field after the presses")


def show_about(p, times):
    for _ in range(times):
        p.choose("ヘルプ/" + ABOUT)
        about = p.wait_window(ABOUT)
        p.click(p.get(about, "push button", "OK"))
        p.wait_gone(ABOUT)


def test(desktop):
    p = Program(desktop, [], "soak")
    try:
        p.set_name("abc")
        combo = p.get(p.main, "combo box", AREA)
        combo.querySelection().selectChild(0)
        poll("the area picked", lambda: p.text(p.get(combo, "text")).startswith("火"))

        # Warm-up: caches, the About window's first showing, the accessibility objects.
        press(p, BATCH, "00010203", "x")
        show_about(p, 10)
        before = resident_kb(p)

        for batch in range(PRESSES // BATCH):
            press(p, BATCH, "00010203", "yx"[batch % 2])
        show_about(p, SHOWINGS)
        after = resident_kb(p)
        print(f"resident set: {before} kB before, {after} kB after, growth {after - before} kB")
        assert after - before < LIMIT_KB, f"the resident set grew by {after - before} kB"

        # Still alive and answering.
        assert p.process.poll() is None, "the program ended"
        p.set_name("kivelda")
        combo.querySelection().selectChild(2)
        poll("the area picked", lambda: p.text(p.get(combo, "text")).startswith("水"))
        p.click(p.get(p.main, "push button", BUTTON))
        p.wait_text(p.get(p.main, "text", PASSWORD), "12102347", "the password of kivelda")
    finally:
        p.stop()


if __name__ == "__main__":
    run(test)
