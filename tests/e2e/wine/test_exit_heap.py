"""A whole session of Kivelda.exe with Wine's heap checks on: a password,
the message dialog, the About window twice, both views, then File/Close.
The process ends with exit code 0, and Wine's heap checks report nothing:
no block freed twice or written past its end, on the way or at exit.
Nothing of the backend is left at exit either: every font the program made
in its forms' face (text is measured in some of them while the program
runs) is deleted before it ends, as Wine's font and GDI traces show."""
import os
import re

import kivelda_wine as kw

BM_CLICK = 0x00F5
WM_COMMAND = 0x0111
# The menu items' command ids, in the order they are made from 1000:
# ファイル, 解析開始, 閉じる, 表示, 標準表示, 拡張表示, ヘルプ, バージョン情報.
FILE_CLOSE, VIEW_STANDARD, VIEW_EXTENDED, HELP_ABOUT = 1002, 1004, 1005, 1007
ABOUT = 'バージョン情報'
# The face every form declares, as the form descriptions name it.
FORMS_FACE = 'ＭＳ Ｐゴシック'
SHIFTJIS_CHARSET = 128


def fonts_left(log, face):
    """The fonts of `face` the log shows the program made and not deleted, in
    the order made; and how many it made. A font made just after a GetObjectW
    (the program never calls it) is a copy that a system control makes of the
    font it was given, as Wine 10's do: the system's to free, not the program's."""
    made = re.compile(r'NtGdiHfontCreate \(([^)]*)\) L"%s".*=> (0x[0-9a-f]+)' % re.escape(face))
    freed = re.compile(r'free_gdi_handle freed NTGDI_OBJ_FONT (0x[0-9a-f]+)')
    live, count = {}, 0
    for at, line in enumerate(log):
        if m := made.search(line):
            if any('trace:gdi:GetObjectW' in before for before in log[max(0, at - 5):at]):
                continue
            live[m.group(2)] = m.group(1)
            count += 1
        elif m := freed.search(line):
            live.pop(m.group(1), None)
    return list(live.values()), count


checks = kw.Checks()
with kw.Session('exit_heap') as s:
    s.env['WINEDEBUG'] = '-all,err+heap,warn+heap,trace+font,trace+gdi'
    face = s.ask('face\t%s\t-16\t1\t%d\t' % (FORMS_FACE, SHIFTJIS_CHARSET))['face']
    program = s.start()
    program.set_name('abc')
    checks.equal(program.wait_text('Edit1', 'abc'), 'abc', 'the name')
    s.click(program.parts()['Button1'])
    checks.equal(program.wait_text('Edit2', '00010203'), '00010203', 'the password')

    program.set_name('')
    s.ask('post %d %d 0 0' % (program.parts()['Button1']['hwnd'], BM_CLICK))
    box = kw.poll('the message dialog', lambda: program.form('Kivelda'))
    s.ask('post %d %d 0 0' % (program.control(box, 'OK', 'Button')['hwnd'], BM_CLICK))
    kw.poll('the message dialog to close', lambda: not program.form('Kivelda'))

    for _ in range(2):
        s.ask('post %d %d %d 0' % (program.main['hwnd'], WM_COMMAND, HELP_ABOUT))
        about = kw.poll('the About window', lambda: program.form(ABOUT))
        s.ask('post %d %d 0 0' % (program.control(about, 'OK', 'Button')['hwnd'], BM_CLICK))
        kw.poll('the About window to close', lambda: not program.form(ABOUT))
    s.ask('post %d %d %d 0' % (program.main['hwnd'], WM_COMMAND, VIEW_EXTENDED))
    kw.poll('the extended view', lambda: program.refresh(program.main)['rect'][2] == 725)
    s.ask('post %d %d %d 0' % (program.main['hwnd'], WM_COMMAND, VIEW_STANDARD))
    kw.poll('the standard view', lambda: program.refresh(program.main)['rect'][2] == 328)

    s.ask('post %d %d %d 0' % (program.main['hwnd'], WM_COMMAND, FILE_CLOSE))
    checks.equal(program.wait_exit(), 0, 'exit code after File/Close')
    program.log.flush()
    with open(program.log.name, encoding='utf-8', errors='replace') as f:
        log = f.readlines()
    reported = [line.rstrip() for line in log if ':heap:' in line]
    checks.equal(reported, [], "what Wine's heap checks reported")
    left, made = fonts_left(log, face)
    # Bold 16, bold 13, 16 and 12 pixels: the fonts of the two forms and the message dialog.
    checks.true(made >= 4, 'the fonts of %s made, as the trace shows: %d' % (face, made))
    checks.equal(left, [], 'the fonts of %s left at exit (height, width, ..., charset)' % face)
checks.finish()
