"""The area list: typed text completes to the first item that begins with
it, Backspace deletes the completed tail and leaves nothing selected (the
labels keep the last area), Up and Down pick items and select their text,
as Shift+Tab back into the list does; the chip and location labels for the
first and the last area; a pick with the mouse from the drop-down list
leaves the focus in the text, the picked item selected."""
import kivelda_wine as kw

FIRST = ('火：ダングルフの涸れ谷', 'レッドチップ', '(E-11)')
LAST = ('闇：シャクラミの地下迷宮', 'ブラックチップ', 'ブブリム側：(I-10) ')
WIND = ('風：オルデール鍾乳洞', 'グリーンチップ', '肺の部分：(F-12)')

checks = kw.Checks()


def labels(program):
    parts = program.parts()
    return parts['Label5']['text'], parts['Label6']['text']


with kw.Session('area_list') as s:
    program = s.start('-w')
    combo_window = program.parts()['ComboBox1']
    combo = lambda: s.ask('combo %d' % combo_window['hwnd'])
    checks.equal(combo()['items'][0], FIRST[0], 'first item')
    checks.equal(combo()['items'][7], LAST[0], 'last item')
    checks.equal(len(combo()['items']), 8, 'eight areas')
    checks.equal((combo()['text'], combo()['selected']), (FIRST[0], 0), 'the first area at start')
    checks.equal(labels(program), FIRST[1:], 'labels at start')

    # Select the whole text, then type the first character of the last area.
    program.focus_on('ComboBox1')
    s.key('End', 'shift+Home')
    s.type(LAST[0][0])
    got = kw.poll('completion', lambda: (c := combo())['text'] == LAST[0] and c)
    checks.equal((got['selected'], got['selection']), (7, [1, len(LAST[0])]), 'completed, the added tail selected')
    checks.equal(program.wait_text('Label5', LAST[1]), LAST[1], 'chip of the last area')
    checks.equal(program.wait_text('Label6', LAST[2]), LAST[2], 'location of the last area, trailing blank kept')

    s.type('：')  # the same item still: the selection shrinks by one
    got = kw.poll('completion kept', lambda: (c := combo())['selection'] == [2, len(LAST[0])] and c)
    checks.equal((got['text'], got['selected']), (LAST[0], 7), 'typing along the item keeps it')

    s.key('BackSpace')  # deletes the selected tail
    got = kw.poll('the tail deleted', lambda: (c := combo())['text'] == LAST[0][:2] and c)
    checks.equal((got['selected'], got['selection']), (-1, [2, 2]), 'Backspace leaves nothing selected')
    checks.equal(labels(program), LAST[1:], 'the labels keep the last area')
    s.key('BackSpace')
    got = kw.poll('one more deleted', lambda: (c := combo())['text'] == LAST[0][:1] and c)
    checks.equal(got['selected'], -1, 'still nothing selected')

    s.type('x')  # no item begins so: the key goes in as typed
    got = kw.poll('x typed', lambda: (c := combo())['text'] == LAST[0][:1] + 'x' and c)
    checks.equal(got['selected'], -1, 'no item for a text no item begins with')

    # Picking with the keys: Up to the first item, Down to the last.
    s.key(*(['Up'] * 8))
    got = kw.poll('the first item picked', lambda: (c := combo())['text'] == FIRST[0] and c)
    checks.equal(got['selected'], 0, 'Up picks the first item')
    checks.equal(got['selection'], [0, len(FIRST[0])], 'the text selected after Up')
    checks.equal((program.wait_text('Label5', FIRST[1]), program.wait_text('Label6', FIRST[2])), FIRST[1:],
                 'labels of the first area')
    s.key(*(['Down'] * 7))
    got = kw.poll('the last item picked', lambda: (c := combo())['text'] == LAST[0] and c)
    checks.equal(got['selected'], 7, 'Down picks the last item')
    checks.equal(got['selection'], [0, len(LAST[0])], 'the text selected after Down')
    # Shift+Tab back from the button selects the whole text.
    s.key('End', 'Tab')
    kw.poll('the focus on the button', lambda: program.focus()['focus'] == program.parts()['Button1']['hwnd'])
    s.key('shift+Tab')
    kw.poll('the focus back in the list', lambda: program.focus()['focus_parent'] == combo_window['hwnd'])
    checks.equal(combo()['selection'], [0, len(LAST[0])], 'the text selected after Shift+Tab')
    checks.equal((program.wait_text('Label5', LAST[1]), program.wait_text('Label6', LAST[2])), LAST[1:],
                 'labels of the last area')

    # Picking with the mouse from the name field: the drop-down button, then
    # an item of the list under the box; the focus is in the box's text.
    program.focus_on('Edit1')
    x, y, w, h = combo_window['screen']
    s.click_at(x + w - 8, y + h // 2)
    item_height = kw.poll('the list dropped down', lambda: (c := combo())['dropped'] and c)['item_height']
    s.click_at(x + w // 2, y + h + 1 + 3 * item_height + item_height // 2)
    got = kw.poll('the fourth item picked', lambda: (c := combo())['selected'] == 3 and not c['dropped'] and c)
    checks.equal(got['text'], WIND[0], 'the picked item in the box')
    checks.equal((program.wait_text('Label5', WIND[1]), program.wait_text('Label6', WIND[2])), WIND[1:],
                 'labels of the picked area')
    try:
        kw.poll('the focus in the text after the pick',
                lambda: program.focus()['focus_parent'] == combo_window['hwnd'])
    except AssertionError:
        pass
    checks.equal(program.focus()['focus_parent'], combo_window['hwnd'], 'the focus in the text after a pick')
    checks.equal(combo()['selection'], [0, len(WIND[0])], 'the picked text selected')
    s.type(LAST[0][0])  # a typed character reaches the text: it completes the last area
    got = kw.poll('completion after the pick', lambda: (c := combo())['text'] == LAST[0] and c)
    checks.equal(got['selected'], 7, 'the last area completed after the pick')
checks.finish()
