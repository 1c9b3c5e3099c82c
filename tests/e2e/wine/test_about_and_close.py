"""The About window shows modally, twice, the same window each time, with
the main window disabled meanwhile; closing from the File menu, or with
Alt+F4, ends the process with exit code 0, and so does closing the main
window (as the taskbar does) while the About window shows."""
import kivelda_wine as kw

ABOUT = 'バージョン情報'

checks = kw.Checks()
with kw.Session('about_and_close') as s:
    program = s.start()
    seen = []
    for close in ('click OK', 'alt+F4'):
        s.menu(kw.HELP_ABOUT)
        about = kw.poll('the About window', lambda: program.form(ABOUT))
        seen.append(about['hwnd'])
        checks.equal(about['rect'], [(kw.DESKTOP[0] - 297) // 2, (kw.DESKTOP[1] - 103) // 2, 297, 103],
                     'About window centred')
        kw.poll('the main window disabled while About shows', lambda: not program.refresh(program.main)['enabled'])
        checks.true(program.focus()['focus'] == program.control(about, 'OK', 'Button')['hwnd'], 'OK has the focus')
        if not len(seen) - 1:
            s.screenshot(about, 'about')
        # The main window takes no input meanwhile: a click and keys on its name field change nothing.
        s.click(program.parts()['Edit1'])
        s.type('abc')
        checks.equal(program.text('Edit1'), '', 'no input into the main window')
        checks.true(program.form(ABOUT), 'the About window still shows')
        if close == 'click OK':
            s.click(program.control(about, 'OK', 'Button'))
        else:
            x, y, w, h = about['rect']
            s.point_at(x + w // 2, y + h // 2)
            s.key('alt+F4')
        kw.poll('the About window to close (%s)' % close, lambda: not program.form(ABOUT))
        checks.equal(program.refresh(program.main)['enabled'], True, 'main window enabled after ' + close)
    checks.equal(seen[0], seen[1], 'the same About window both times')

    program.set_name('ok')
    checks.equal(program.wait_text('Edit1', 'ok'), 'ok', 'the main window takes input again')
    s.menu(kw.FILE_CLOSE)
    checks.equal(program.wait_exit(), 0, 'exit code after File/Close')

    program = s.start()
    x, y, w, h = program.main['rect']
    s.point_at(x + w // 2, y + h // 2)
    s.key('alt+F4')
    checks.equal(program.wait_exit(), 0, 'exit code after Alt+F4 on the main window')

    program = s.start()
    s.menu(kw.HELP_ABOUT)
    kw.poll('the About window', lambda: program.form(ABOUT))
    checks.true(s.ask('post %d %d 0 0' % (program.application_window()['hwnd'], 0x0010)), 'WM_CLOSE posted to the taskbar window')
    checks.equal(program.wait_exit(), 0, 'exit code after closing the main window under the About window')
checks.finish()
