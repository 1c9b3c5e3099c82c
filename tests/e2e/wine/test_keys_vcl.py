"""Keys as in the VCL, with real keys: Enter on the focused 解析開始 button
clicks it (the password for "abc" in the first area; the message dialog for
an empty name), Enter on the focused OK of the About window closes it;
arrow keys on the button move the focus along the tab order, the edits keep
Up and Down; and the name field takes more than the 30,000 characters an
edit takes by default."""
import kivelda_wine as kw

ABOUT = 'バージョン情報'

checks = kw.Checks()
with kw.Session('keys_vcl') as s:
    program = s.start()
    parts = program.parts()

    def enter_on_button():
        """Tab from the name field to the button, then Enter."""
        s.key('Tab', 'Tab')
        kw.poll('the focus on 解析開始', lambda: program.focus()['focus'] == parts['Button1']['hwnd'])
        s.key('Return')

    program.set_name('abc')
    checks.equal(program.wait_text('Edit1', 'abc'), 'abc', 'name typed')
    checks.equal(s.ask('combo %d' % parts['ComboBox1']['hwnd'])['selected'], 0, 'the first area at start')
    enter_on_button()
    checks.equal(program.wait_text('Edit2', '00010203'), '00010203', 'Enter on the focused button: the password')

    program.set_name('')
    checks.equal(program.wait_text('Edit1', ''), '', 'name emptied')
    enter_on_button()
    box = kw.poll('the message dialog after Enter on the focused button', lambda: program.form('Kivelda'))
    checks.equal([c['text'] for c in program.controls(box)], ['OK', 'パスワード生成ができませんでした。ERROR:01'],
                 'the message dialog')
    x, y, w, h = box['rect']
    s.point_at(x + w // 2, y + h // 2)
    s.key('Return')
    kw.poll('the message dialog to close', lambda: not program.form('Kivelda'))
    checks.equal(program.text('Edit2'), '', 'no password after the message')

    # Arrow keys on the button, which takes none, move the focus along the
    # tab order: Left and Up back to the area list, Right and Down on to the
    # password field. The edits keep Up and Down. (Back to the button with
    # the keys: two clicks on one spot would make a double click.)
    def focus_is(name):
        hwnd = parts[name]['hwnd']
        return hwnd in (program.focus()['focus'], program.focus()['focus_parent'])

    program.focus_on('Edit1')
    s.key('Tab', 'Tab')
    kw.poll('the focus on 解析開始', lambda: focus_is('Button1'))
    for key, target, back in [('Left', 'ComboBox1', 'Tab'), ('Up', 'ComboBox1', 'Tab'),
                              ('Right', 'Edit2', 'shift+Tab'), ('Down', 'Edit2', 'shift+Tab')]:
        s.key(key)
        try:
            kw.poll('%s on the button to focus %s' % (key, target), lambda: focus_is(target))
        except AssertionError:
            pass
        checks.true(focus_is(target), '%s on the button focuses %s' % (key, target))
        s.key(back)
        kw.poll('the focus back on 解析開始', lambda: focus_is('Button1'))
    program.set_name('')  # the focus in the name field
    checks.equal(program.wait_text('Edit1', ''), '', 'name emptied')
    for key, field in [('Down', 'Edit1'), ('Up', 'Edit2')]:
        if field == 'Edit2':
            program.focus_on(field)
        s.key(key)
        s.type('q')  # lands in the same field
        checks.equal(program.wait_text(field, 'q'), 'q', '%s keeps the focus in %s' % (key, field))
        s.key('BackSpace')
        program.wait_text(field, '')
    s.screenshot(program.main, 'keys_vcl_arrows')

    program.focus_on('Edit1')  # the keyboard back in the main window
    s.menu(kw.HELP_ABOUT)
    about = kw.poll('the About window', lambda: program.form(ABOUT))
    ok = program.control(about, 'OK', 'Button')
    x, y, w, h = about['rect']
    s.point_at(x + w // 2, y + h // 2)
    s.key('Tab')
    kw.poll('the focus on OK', lambda: program.focus()['focus'] == ok['hwnd'])
    s.key('Return')
    kw.poll('Enter on the focused OK to close the About window', lambda: not program.form(ABOUT))
    checks.equal(program.refresh(program.main)['enabled'], True, 'the main window takes input again')

    # MaxLength 0: no limit, where an edit's own default is 30,000 characters.
    limit = s.ask('limit %d' % parts['Edit1']['hwnd'])['limit']
    checks.true(limit >= 0x7FFFFFFE, 'the name field takes any length: limit %d' % limit)
checks.finish()
