"""The message dialog of Kivelda.exe opened and answered a thousand times:
after a warm-up, the program holds no more windows (USER objects, counted
through the inspector), no more X resources on the display (windows,
graphics contexts, fonts, pixmaps, pictures, cursors...) and no more open
files than before, and still answers."""
import os
import subprocess
import sys

import kivelda_wine as kw

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'common'))
import x_resources  # noqa: E402

BM_CLICK = 0x00F5
WARM_UP, ROUNDS = 20, 1000

checks = kw.Checks()
with kw.Session('dialog_soak', deadline=300) as s:
    program = s.start()
    button = program.parts()['Button1']['hwnd']
    main_x = int(subprocess.run(['xdotool', 'search', '--name', '^FF11 Kivelda$'], env=s.env, capture_output=True,
                                text=True).stdout.split()[0])

    def answer(times):
        for _ in range(times):
            s.ask('post %d %d 0 0' % (button, BM_CLICK))
            box = kw.poll('the message dialog', lambda: program.form('Kivelda'))
            s.ask('post %d %d 0 0' % (program.control(box, 'OK', 'Button')['hwnd'], BM_CLICK))
            kw.poll('the message dialog to close', lambda: not program.form('Kivelda'))

    def counts():
        windows = sum(1 + len(program.controls(form)) for form in program.forms()) + 1  # and the taskbar window
        return dict(x_resources.client_resources(s.env, main_x), user_windows=windows,
                    files=x_resources.open_files(program.process.pid))

    answer(WARM_UP)
    before = counts()
    checks.true(before['windows'] > 0 and before['user_windows'] > 2, 'the program counted: %s' % before)
    answer(ROUNDS)
    after = counts()
    print('before %s\nafter  %s' % (before, after))
    checks.equal(x_resources.grown(before, after), [], 'what grew over %d dialogs' % ROUNDS)

    program.still_answers_and_closes(checks, 'the soak')
checks.finish()
