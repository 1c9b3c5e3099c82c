"""The message dialog opened and answered a thousand times with real keys
(Enter on the focused button opens it, Enter on its OK closes it): after a
warm-up, the program holds no more X resources (windows, graphics contexts,
fonts, pixmaps, pictures, cursors...) and no more open files than before,
and still answers."""

import os
import sys

from desktop import poll
from program import Program, run

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "common"))
import x_resources  # noqa: E402

BUTTON, PASSWORD, MESSAGE = "解析開始", "パスワード", "Kivelda"
WARM_UP, ROUNDS = 20, 1000


def answer(p, times):
    for _ in range(times):
        p.key("Return")
        p.wait_window(MESSAGE)
        p.key("Return")
        p.wait_gone(MESSAGE)


def counts(p, main):
    return dict(x_resources.client_resources(p.desktop.env, main), files=x_resources.open_files(p.process.pid))


def test(desktop):
    p = Program(desktop, [], "dialog_soak")
    try:
        main = int(p.x_window("FF11 Kivelda"))
        button = p.get(p.main, "push button", BUTTON)
        p.click(button)  # with an empty name: the message
        p.wait_window(MESSAGE)
        p.key("Return")
        p.wait_gone(MESSAGE)
        poll("the button to have the focus again", lambda: p.focused(button))

        answer(p, WARM_UP)
        before = counts(p, main)
        assert before["windows"] > 0 and before["files"] > 0, f"not the program's counts: {before}"
        answer(p, ROUNDS)
        after = counts(p, main)
        print(f"before {before}\nafter  {after}")
        assert not x_resources.grown(before, after), f"grew over {ROUNDS} dialogs: {x_resources.grown(before, after)}"

        assert p.process.poll() is None, "the program ended"
        p.set_name("abc")
        p.click(button)
        p.wait_text(p.get(p.main, "text", PASSWORD), "00010203", "the password after the soak")
    finally:
        p.stop()


if __name__ == "__main__":
    run(test)
