"""Keys as in the VCL, with real keys: Enter on the focused 解析開始 button
clicks it (the password for "abc" in the first area; the message dialog for
an empty name), Enter on the focused OK of the About window closes it; and
the name field takes more than the 30,000 characters an edit takes by
default."""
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
