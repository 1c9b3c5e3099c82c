"""UTF-16 units typed one message at a time (WM_CHAR, WM_IME_CHAR) into the
password field, which takes every character: a surrogate pair is one
character; a surrogate without its other half is typed as U+FFFD, and the
unit after it is a character of its own."""
import kivelda_wine as kw

WM_CHAR, WM_IME_CHAR, EM_SETSEL = 0x0102, 0x0286, 0x00B1
HIGH, LOW = 0xD83D, 0xDE00  # U+1F600 in UTF-16
A, B, Q, FFFD = ord('a'), ord('b'), ord('q'), 0xFFFD

CASES = [  # message, units posted one by one, units the field then holds
    (WM_CHAR, [HIGH, LOW], [HIGH, LOW]),
    (WM_IME_CHAR, [HIGH, LOW], [HIGH, LOW]),
    (WM_CHAR, [HIGH, A], [FFFD, A]),
    (WM_CHAR, [LOW], [FFFD]),
    (WM_CHAR, [A, LOW, B], [A, FFFD, B]),
    (WM_CHAR, [HIGH, HIGH, LOW], [FFFD, HIGH, LOW]),
    (WM_IME_CHAR, [LOW, HIGH, B], [FFFD, FFFD, B]),
]

checks = kw.Checks()
with kw.Session('typed_units') as s:
    program = s.start()
    field = program.parts()['Edit2']['hwnd']

    def units():
        return s.ask('units %d' % field)

    for message, posted, expected in CASES:
        # Emptied as Backspace over the whole text does.
        s.ask('post %d %d 0 -1' % (field, EM_SETSEL))
        s.ask('post %d %d 8 1' % (field, WM_CHAR))
        kw.poll('the password field emptied', lambda: units() == [])
        for unit in posted:
            s.ask('post %d %d %d 1' % (field, message, unit))
        # A marker typed after them shows when every unit before it was handled.
        s.ask('post %d %d %d 1' % (field, WM_CHAR, Q))
        try:
            kw.poll('the field to hold %s' % (expected + [Q]), lambda: units() == expected + [Q])
        except AssertionError:
            pass
        checks.equal(units(), expected + [Q], '%s %s' % ('WM_CHAR' if message == WM_CHAR else 'WM_IME_CHAR',
                                                          ' '.join('%04X' % u for u in posted)))
checks.finish()
