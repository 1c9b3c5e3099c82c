"""The message dialog: on a short name, with no area selected and with an
empty name from the File menu. Its caption is the application title, it
has the message and one OK button (default and cancel: Enter and Esc
answer it too), the main window is disabled while it shows, and the
password field is empty after it."""
import kivelda_wine as kw

MESSAGE = 'パスワード生成ができませんでした。ERROR:01'
WS_EX_DLGMODALFRAME = 0x1

checks = kw.Checks()


def fail_and_answer(s, program, trigger, answer, what, shot=None):
    trigger()
    box = kw.poll('the message dialog (%s)' % what, lambda: program.form('Kivelda'))
    checks.equal(box['text'], 'Kivelda', what + ': caption')
    checks.true(box['exstyle'] & WS_EX_DLGMODALFRAME, what + ': dialog frame')
    x, y, w, h = box['rect']
    checks.equal([x, y], [kw.DESKTOP[0] // 2 - w // 2, kw.DESKTOP[1] // 2 - h // 2], what + ': centred on the screen')
    controls = program.controls(box)
    checks.equal([(c['class'], c['text']) for c in controls], [('Button', 'OK'), ('Static', MESSAGE)],
                 what + ': one OK button and the message')
    kw.poll('the main window disabled (%s)' % what, lambda: not program.refresh(program.main)['enabled'])
    if shot:
        s.screenshot(box, shot)
    if answer == 'click':
        s.click(controls[0])
    else:
        s.point_at(x + w // 2, y + h // 2)  # the keys go to the window under the pointer
        s.key(answer)
    kw.poll('the dialog to close (%s)' % what, lambda: not program.form('Kivelda'))
    checks.equal(program.refresh(program.main)['enabled'], True, what + ': the main window takes input again')
    # The keyboard goes back to the main window, not to the hidden taskbar window.
    active = kw.poll('an active window (%s)' % what, lambda: program.focus()['active'])
    checks.equal(active, program.main['hwnd'], what + ': the main window active again')
    checks.equal(program.text('Edit2'), '', what + ': no password')


with kw.Session('message_dialog') as s:
    program = s.start()
    button = lambda: s.click(program.parts()['Button1'])
    for answer in ('click', 'Return', 'Escape'):
        program.set_name('abc')
        button()
        checks.equal(program.wait_text('Edit2', '00010203'), '00010203', 'a password before')
        program.set_name('ab')
        fail_and_answer(s, program, button, answer, 'short name, answered with ' + answer,
                        'message_dialog' if answer == 'click' else None)

    # No area selected: Backspace in the area list.
    program.set_name('abc')
    program.focus_on('ComboBox1')
    s.key('End', 'BackSpace')
    kw.poll('no area selected', lambda: s.ask('combo %d' % program.parts()['ComboBox1']['hwnd'])['selected'] == -1)
    fail_and_answer(s, program, button, 'Return', 'no area selected')

    program.set_name('')
    fail_and_answer(s, program, lambda: s.menu(kw.FILE_ANALYSE), 'Return', 'empty name, from the File menu')
checks.finish()
