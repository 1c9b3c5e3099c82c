"""Only lowercase letters and Backspace get into the name field, typed
with real keys; clipboard shortcuts are typed characters too and refused."""
import kivelda_wine as kw

CASES = [  # typed (xdotool), then keys, what the field shows
    ('kivelda', [], 'kivelda'),
    ('aBc', [], 'ac'),
    ('ABC', [], ''),
    ('a1 b.c', [], 'abc'),
    ('abc', ['BackSpace'], 'ab'),
    ('a', ['BackSpace', 'BackSpace', 'z'], 'z'),   # Backspace on an empty field is harmless
    ('あいう', [], ''),                             # characters from outside the keyboard map
    ('ａｂ', [], ''),                               # full-width letters
    ('ab', ['Return', 'Tab', 'shift+Tab', 'ctrl+v', 'x'], 'abx'),
]

checks = kw.Checks()
with kw.Session('name_field') as s:
    program = s.start()
    for typed, keys, expected in CASES:
        program.set_name('')
        checks.equal(program.wait_text('Edit1', ''), '', 'name field cleared')
        s.type(typed)
        if keys:
            s.key(*keys)
        # A marker key that does get in shows when every key before it has been handled.
        s.type('q')
        checks.equal(program.wait_text('Edit1', expected + 'q'), expected + 'q', 'typed %r then %r' % (typed, keys))
checks.finish()
