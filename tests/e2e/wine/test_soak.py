"""A soak on the real window: 1,000 presses of the button and 200 openings
of the About window. The resident set grows by less than 1 MB over them,
and the program is still alive and answering afterwards."""
import kivelda_wine as kw

BM_CLICK = 0x00F5
WM_COMMAND = 0x0111
# Menu items get WM_COMMAND ids in the order they are created, from 1000:
# ファイル, 解析開始, 閉じる, 表示, 標準表示, 拡張表示, ヘルプ, バージョン情報.
VIEW_EXTENDED, VIEW_STANDARD, HELP_ABOUT = 1005, 1004, 1007
ABOUT = 'バージョン情報'


def resident_kb(pid):
    with open('/proc/%d/status' % pid) as status:
        return next(int(line.split()[1]) for line in status if line.startswith('VmRSS:'))


checks = kw.Checks()
with kw.Session('soak', deadline=260) as s:
    program = s.start()
    main = program.main['hwnd']
    button = program.parts()['Button1']['hwnd']
    program.set_name('kivelda')
    program.wait_text('Edit1', 'kivelda')

    def press(times):
        # Posted messages are handled in order: the view change after the
        # presses shows when all of them are done.
        for _ in range(times):
            s.ask('post %d %d 0 0' % (button, BM_CLICK))
        s.ask('post %d %d %d 0' % (main, WM_COMMAND, VIEW_EXTENDED))
        kw.poll('the presses to be handled', lambda: program.refresh(program.main)['rect'][2] == 725)
        s.ask('post %d %d %d 0' % (main, WM_COMMAND, VIEW_STANDARD))
        kw.poll('the standard view again', lambda: program.refresh(program.main)['rect'][2] == 328)

    def about(times):
        for _ in range(times):
            s.ask('post %d %d %d 0' % (main, WM_COMMAND, HELP_ABOUT))
            window = kw.poll('the About window', lambda: program.form(ABOUT))
            s.ask('post %d %d 0 0' % (program.control(window, 'OK', 'Button')['hwnd'], BM_CLICK))
            kw.poll('the About window to close', lambda: not program.form(ABOUT))

    # Warm-up: the same round twice first. Wine's heaps and caches grow over
    # the first two rounds (measured: +750 kB, then +708 kB), then not at all
    # (0 kB over each of three rounds after).
    for _ in range(2):
        press(1000)
        about(200)
    before = resident_kb(program.process.pid)
    press(1000)
    about(200)
    after = resident_kb(program.process.pid)
    print('resident set before %d kB, after %d kB, growth %d kB' % (before, after, after - before))
    checks.true(after - before < 1024, 'resident set grows by less than 1 MB (%d kB)' % (after - before))
    checks.equal(program.text('Edit2'), '10082139', 'the password after 1,000 presses')

    # Still answering real input.
    program.still_answers_and_closes(checks, 'the soak')
checks.finish()
