"""A real input method under Wine: ibus with the anthy engine through XIM.
What anthy commits is typed one character after another, as in the Linux
program: 闇 composed into the emptied area list completes the last area and
selects the completed tail; 水の committed at once completes with 水, then
の replaces the tail, and no item stays selected. (Wine's edit shows the
text being composed inside its own text.)"""
import kivelda_wine as kw
from ibus_watch import IBusWatch

DARK = '闇：シャクラミの地下迷宮'

checks = kw.Checks()


def press(s, ibus, key, preedit=None, committed=None):
    """Presses a key and waits until anthy shows preedit or commits text."""
    since = ibus.mark()
    s.key(key)
    if preedit:
        ibus.wait_preedit(preedit, since)
    if committed:
        ibus.wait_commit(committed, since)


with kw.Session('input_method') as s:
    s.start_input_method()
    ibus = IBusWatch(s.env, 'anthy')
    try:
        program = s.start()
        combo_window = program.parts()['ComboBox1']
        combo = lambda: s.ask('combo %d' % combo_window['hwnd'])
        cases = [  # keys anthy converts, what it commits, then the list's text, selection and item
            ('yami', 'やみ', '闇', DARK, [1, len(DARK)], 7),
            ('mizuno', 'みずの', '水の', '水の', [2, 2], -1),
        ]
        program.focus_on('ComboBox1')
        for keys, kana, kanji, text, selection, item in cases:
            s.key('End', 'shift+Home', 'BackSpace')
            kw.poll('the list emptied', lambda: combo()['text'] == '')
            # Wine's XIM context tells ibus no caret position worth checking.
            kw.poll('an input context focused (%s)' % ibus.state(), lambda: ibus.focused is not None)
            ibus.compose(s, keys, kana)
            press(s, ibus, 'space', preedit=kanji)
            if keys == 'mizuno':
                s.screenshot(program.main, 'input_method_composing')
            press(s, ibus, 'Return', committed=kanji)
            try:
                kw.poll('the list after %s is committed' % kanji,
                        lambda: (c := combo())['text'] == text and c['selection'] == selection)
            except AssertionError:
                pass
            got = combo()
            checks.equal((got['text'], got['selection'], got['selected']), (text, selection, item),
                         'the list after %s is committed' % kanji)
        s.screenshot(program.main, 'input_method_two_characters')
    finally:
        ibus.stop()
checks.finish()
