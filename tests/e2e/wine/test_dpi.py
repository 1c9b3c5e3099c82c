"""The windows at 96, 120, 144 and 192 DPI (the prefix's LogPixels): every
control where its design rectangle puts it, each edge scaled on its own with
Windows' MulDiv; its font height scaled; the client area the one at 96 DPI
scaled and the outer size that plus the frame Windows gives at the DPI;
every control inside the client area; the grid's columns and rows scaled.
Both views, the message dialog and the About window; screenshots at 144.
Then at 96 DPI WM_DPICHANGED to 144 and back, sent in the program's own
thread: the window where the message suggests and all of the above again
at the new DPI, with the frame as it was (Wine keeps its own metrics).
Last, the window sized by a real drag of its corner, then WM_DPICHANGED to
144 and back: the window keeps the size the user gave it, as the message
scales it, and comes back to it exactly; the controls at their places.

Each DPI gets a Wine session of its own, LogPixels written before it
starts, as Windows takes LogPixels when the user signs in. Wine 8 reads it
whenever a process starts; Wine 10 gives every monitor the DPI of the
session's start and keeps it, so that a program started after a change
within a session has the new system DPI but the old monitor DPI, which a
per-monitor aware program goes by. The session is checked to have the DPI
on every monitor before the program starts.

WM_DPICHANGED is sent by hand because neither Wine sends it: all monitors
have one DPI (Wine 8: the one each process started with; Wine 10: the
session's), so no move between monitors changes a window's DPI, and under
Wine 10 neither a change of LogPixels nor of the display mode within a
session changes a monitor's."""
import subprocess

import kivelda_wine as kw
from dpi_scaling import mul_div, scaled, scaled_rect
from form_designs import ABOUT, ABOUT_SIZE, GRID_ROW_HEIGHT, MAIN, MAIN_EXTENDED, MAIN_STANDARD
from vendor_grid import COLUMN_WIDTHS, VENDORS

DPIS = [96, 120, 144, 192]  # 96 first: the other runs are measured against it
SCREEN = (2048, 1152)  # the extended view at 192 DPI is wider than 1024 pixels; Windows cuts a window at the screen
DESKTOP_KEY = r'HKCU\Control Panel\Desktop'
WM_COMMAND = 0x0111
# The menu items' command ids, in the order they are made from 1000:
# ファイル, 解析開始, 閉じる, 表示, 標準表示, 拡張表示, ヘルプ, バージョン情報.
FILE_CLOSE, VIEW_STANDARD, VIEW_EXTENDED, HELP_ABOUT = 1002, 1004, 1005, 1007
ABOUT_TITLE = 'バージョン情報'
MESSAGE = 'パスワード生成ができませんでした。ERROR:01'
MESSAGE_FONT = -12
FW_BOLD = 700

checks = kw.Checks()


def extent(text, height, bold=False):
    return s.ask('extent\t%s\t%d\t%d\t%d\t%s' % (kw.FONT, height, bold, kw.SHIFTJIS_CHARSET, text))


def design(table):
    """The table's rectangles at 96 DPI, a self-sized label's measured in its font at 96 DPI."""
    rows = []
    for cls, caption, left, top, width, height, bold, font_height in table:
        if width is None:
            width, height = extent(caption, font_height, bold)
        rows.append((cls, caption, [left, top, width, height], bold, font_height))
    return rows


def message_design():
    """The message dialog as the VCL lays one out, in dialog units of its font at 96 DPI:
    margins 8 and 8, 10 between text and button, an OK button of 50 x 14."""
    letters = extent('ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz', MESSAGE_FONT)
    unit_x, unit_y = letters[0] // 52, letters[1]
    margin_x, margin_y = mul_div(8, unit_x, 4), mul_div(8, unit_y, 8)
    spacing = mul_div(10, unit_y, 8)
    button = [mul_div(50, unit_x, 4), mul_div(14, unit_y, 8)]
    text = extent(MESSAGE, MESSAGE_FONT)
    client = [max(text[0], button[0]) + 2 * margin_x, text[1] + button[1] + spacing + 2 * margin_y]
    controls = [('Button', 'OK', [(client[0] - button[0]) // 2, text[1] + margin_y + spacing] + button, False,
                 MESSAGE_FONT),
                ('Static', MESSAGE, [margin_x, margin_y] + text, False, MESSAGE_FONT)]
    return controls, client


def frame(window, dpi):
    left, top, right, bottom = s.ask('frame %d %d' % (window['hwnd'], dpi))['frame']
    return [left + right, top + bottom]


def check_window(program, window, rows, dpi, where, inside=lambda rect: True):
    """Controls at their design rectangles scaled, fonts scaled, inside the client area."""
    controls = program.controls(window)
    checks.equal([(c['class'], c['text']) for c in controls], [row[:2] for row in rows], where + ': controls')
    client = window['client'][2:]
    for control, (cls, caption, rect, bold, font_height) in zip(controls, rows):
        name = '%s: %s %r' % (where, cls, caption)
        checks.equal(control['rect'], scaled_rect(rect, dpi), name + ' rectangle')
        font = s.ask('font %d' % control['hwnd'])
        checks.equal(font.get('height'), scaled(font_height, dpi), name + ' font height')
        checks.equal(font.get('weight', 0) >= FW_BOLD, bold, name + ' bold')
        if inside(rect):
            x, y, w, h = control['rect']
            checks.true(x >= 0 and y >= 0 and x + w <= client[0] and y + h <= client[1],
                        '%s inside the client area %r: %r' % (name, client, control['rect']))
    return controls


def check_size(window, dpi, base, where, client96, edge=None):
    """The client area the 96-DPI one scaled, the outer size that plus the frame
    Windows gives at this DPI (or `edge`); at 96 the client area is the design's, `client96`."""
    client, outer = window['client'][2:], window['rect'][2:]
    edge = edge or frame(window, dpi)
    what = '%d DPI %s' % (dpi, where)
    if dpi == 96:
        checks.equal(client, client96, what + ': client area, the design one')
        base[where] = client
    else:
        checks.equal(client, [scaled(v, dpi) for v in base[where]], what + ': client area, the one at 96 DPI scaled')
    checks.equal(outer, [client[0] + edge[0], client[1] + edge[1]], what + ': outer size, client area and frame')
    return '%s outer %dx%d client %dx%d' % (where, outer[0], outer[1], client[0], client[1])


def design_client(window, outer):
    """A design outer size less the frame Windows gives at 96 DPI."""
    edge = frame(window, 96)
    return [outer[0] - edge[0], outer[1] - edge[1]]


def check_grid(grid_window, dpi):
    grid = s.ask('grid %d' % grid_window['hwnd'])
    # Rescaling keeps what the grid holds and which row is selected.
    checks.equal(grid['header'], VENDORS[0], 'grid header row at %d DPI' % dpi)
    checks.equal(grid['cells'], VENDORS[1:], 'grid cells at %d DPI' % dpi)
    checks.equal(grid['selected'], 0, 'grid row 1 selected at %d DPI' % dpi)
    checks.equal(grid['widths'], [scaled(w, dpi) for w in COLUMN_WIDTHS], 'grid column widths at %d DPI' % dpi)
    row = scaled(GRID_ROW_HEIGHT, dpi)
    checks.equal([r[3] for r in grid['header_items_screen']], [row] * len(COLUMN_WIDTHS),
                 'grid fixed row height at %d DPI' % dpi)
    checks.equal([r[3] for r in grid['item_screen']], [row] * len(grid['item_screen']),
                 'grid row heights at %d DPI' % dpi)
    top = grid['header_items_screen'][0][1]
    checks.equal([r[1] - top for r in grid['item_screen']], [row * (i + 1) for i in range(len(grid['item_screen']))],
                 'grid rows one under the other at %d DPI' % dpi)


def wine(*args):
    return subprocess.run([kw.WINE, *args], env=s.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode


def set_dpi(dpi):
    """LogPixels written, then a new Wine session, whose monitors and
    processes all have that DPI before anything is measured at it."""
    codes = s.new_wine_session(['reg', 'add', DESKTOP_KEY, '/v', 'LogPixels', '/t', 'REG_DWORD', '/d', str(dpi), '/f'])
    checks.equal(codes, [0], 'LogPixels %d set' % dpi)
    screen = s.ask('screen')
    taken = {'system': screen['system_dpi'], 'monitors': [m['dpi'] for m in screen['monitors']]}
    if taken != {'system': dpi, 'monitors': [dpi] * len(screen['monitors'])}:
        raise AssertionError('the Wine session started after LogPixels %d has the DPIs %r' % (dpi, taken))


def clear_dpi():
    """The prefix back at 96 DPI for the other tests: the value removed, as the prefix was made."""
    s.new_wine_session(['reg', 'delete', DESKTOP_KEY, '/v', 'LogPixels', '/f'])
    checks.true(wine('reg', 'query', DESKTOP_KEY, '/v', 'LogPixels') != 0, 'LogPixels removed again')


def press(window, button, what):
    """A real click in the middle of a button, which has to be what the
    screen shows there: a button the window's client area cuts off cannot
    be pressed, and a click beside it would only leave the window open."""
    x, y, w, h = button['screen']
    hit = s.ask('at %d %d' % (x + w // 2, y + h // 2))
    if hit['hwnd'] != button['hwnd']:
        raise AssertionError('%s: the middle of %r at %d,%d is not on it but on %r %r (client area %r, button %r)' % (
            what, button['text'], x + w // 2, y + h // 2, hit.get('class'), hit.get('text'), window['client'],
            button['screen']))
    s.click(button)


def run(dpi, base):
    where = '%d DPI' % dpi
    program = s.start('-w')
    main = program.main
    sizes = [check_size(main, dpi, base, 'extended view', design_client(main, MAIN_EXTENDED))]
    controls = check_window(program, main, design(MAIN), dpi, where + ' extended view')
    check_grid(next(c for c in controls if c['class'] == 'SysListView32'), dpi)
    if dpi == 144:
        s.screenshot(main, 'dpi144_extended')

    s.ask('post %d %d %d 0' % (main['hwnd'], WM_COMMAND, VIEW_STANDARD))
    extended_width = main['rect'][2]
    main = kw.poll('the standard view', lambda: (w := program.refresh(main)) and w['rect'][2] != extended_width and w)
    program.main = main
    standard_client = design_client(main, MAIN_STANDARD)
    sizes.append(check_size(main, dpi, base, 'standard view', standard_client))
    # The right column lies beyond the standard view by design; the left one fits at every DPI.
    check_window(program, main, design(MAIN), dpi, where + ' standard view',
                 inside=lambda rect: rect[0] + rect[2] <= standard_client[0])
    if dpi == 144:
        s.screenshot(main, 'dpi144_standard')

    # The message dialog: 解析開始 with the name empty.
    press(main, program.parts()['Button1'], where + ' standard view')
    box = kw.poll('the message dialog', lambda: program.form('Kivelda'))
    rows, client96 = message_design()
    sizes.append(check_size(box, dpi, base, 'message dialog', client96))
    buttons = check_window(program, box, rows, dpi, where + ' message dialog')
    if dpi == 144:
        s.screenshot(box, 'dpi144_message_dialog')
    press(box, buttons[0], where + ' message dialog')
    kw.poll('the message dialog to close', lambda: not program.form('Kivelda'))

    s.ask('post %d %d %d 0' % (main['hwnd'], WM_COMMAND, HELP_ABOUT))
    about = kw.poll('the About window', lambda: program.form(ABOUT_TITLE))
    sizes.append(check_size(about, dpi, base, 'About', design_client(about, ABOUT_SIZE)))
    buttons = check_window(program, about, design(ABOUT), dpi, where + ' About')
    if dpi == 144:
        s.screenshot(about, 'dpi144_about')
    press(about, buttons[0], where + ' About')
    kw.poll('the About window to close', lambda: not program.form(ABOUT_TITLE))

    s.ask('post %d %d %d 0' % (main['hwnd'], WM_COMMAND, FILE_CLOSE))
    checks.equal(program.wait_exit(), 0, where + ': exit code after File/Close')
    print('%d DPI: %s' % (dpi, '; '.join(sizes)), flush=True)


def send_dpi_changed(program, window, old, new, place):
    """WM_DPICHANGED with the rectangle Windows would suggest: the outer size scaled by new / old, at `place`."""
    size = [mul_div(v, new, old) for v in window['rect'][2:]]
    checks.equal(s.ask('dpichanged %d %d %d %d %d %d' % (window['hwnd'], new, *place, *size)), True,
                 'WM_DPICHANGED %d handled' % new)
    window = program.refresh(window)
    checks.equal(window['rect'][:2], list(place), 'WM_DPICHANGED %d: the window at the suggested place' % new)
    return window


def choose_view(program, window, command):
    s.ask('post %d %d %d 0' % (window['hwnd'], WM_COMMAND, command))
    width = window['rect'][2]
    return kw.poll('the other view', lambda: (w := program.refresh(window)) and w['rect'][2] != width and w)


def placed(window, what):
    x, y, w, h = window['rect']
    client = window['client'][2:]
    return '%s at %d,%d outer %dx%d client %dx%d' % (what, x, y, w, h, client[0], client[1])


def run_dpi_changed(base):
    """Started at 96 DPI, then WM_DPICHANGED 144 and 96 as a move between monitors sends them."""
    program = s.start('-w')
    main = program.main
    home = main['rect'][:2]
    # The frame as the window has it at 96; Wine leaves it so at every DPI the message names.
    edge = [main['rect'][2] - main['client'][2], main['rect'][3] - main['client'][3]]
    checks.equal(edge, frame(main, 96), 'the frame at 96 DPI, as Windows gives it')
    standard_client = design_client(main, MAIN_STANDARD)
    changed = {'after WM_DPICHANGED ' + where: client for where, client in base.items()}
    rows = design(MAIN)
    report = [placed(main, 'started')]

    main = send_dpi_changed(program, main, 96, 144, (40, 30))
    report.append(placed(main, 'WM_DPICHANGED 144'))
    check_size(main, 144, changed, 'after WM_DPICHANGED extended view', None, edge)
    controls = check_window(program, main, rows, 144, 'WM_DPICHANGED 144 extended view')
    check_grid(next(c for c in controls if c['class'] == 'SysListView32'), 144)
    s.screenshot(main, 'dpichanged144_extended')

    main = choose_view(program, main, VIEW_STANDARD)
    report.append(placed(main, 'standard view'))
    checks.equal(main['rect'][:2], [40, 30], 'WM_DPICHANGED 144: the standard view where the message put the window')
    check_size(main, 144, changed, 'after WM_DPICHANGED standard view', None, edge)
    check_window(program, main, rows, 144, 'WM_DPICHANGED 144 standard view',
                 inside=lambda rect: rect[0] + rect[2] <= standard_client[0])

    main = send_dpi_changed(program, main, 144, 96, home)
    report.append(placed(main, 'WM_DPICHANGED 96'))
    check_size(main, 96, changed, 'after WM_DPICHANGED standard view', standard_client, edge)
    check_window(program, main, rows, 96, 'WM_DPICHANGED 96 standard view',
                 inside=lambda rect: rect[0] + rect[2] <= standard_client[0])

    main = choose_view(program, main, VIEW_EXTENDED)
    report.append(placed(main, 'extended view'))
    checks.equal(main['rect'][:2], home, 'WM_DPICHANGED 96: the extended view where the message put the window')
    check_size(main, 96, changed, 'after WM_DPICHANGED extended view', design_client(main, MAIN_EXTENDED), edge)
    controls = check_window(program, main, rows, 96, 'WM_DPICHANGED 96 extended view')
    check_grid(next(c for c in controls if c['class'] == 'SysListView32'), 96)

    s.ask('post %d %d %d 0' % (main['hwnd'], WM_COMMAND, FILE_CLOSE))
    checks.equal(program.wait_exit(), 0, 'WM_DPICHANGED: exit code after File/Close')
    print('WM_DPICHANGED: %s' % '; '.join(report), flush=True)


def drag_corner(program, window, dx, dy):
    """A real drag of the window's bottom right corner by dx, dy, as a user
    sizes a window; returns the window once it has the size."""
    x, y, w, h = window['rect']
    corner = (x + w - 2, y + h - 2)
    hit = s.ask('at %d %d' % corner)
    if hit['hwnd'] != window['hwnd']:
        raise AssertionError('the corner %d,%d of %r is on %r' % (*corner, window['rect'], hit))
    s.point_at(*corner)
    s.xdotool('mousedown', 1)
    s.point_at(corner[0] + dx // 2, corner[1] + dy // 2)
    s.point_at(corner[0] + dx, corner[1] + dy)
    s.xdotool('mouseup', 1)
    size = [w + dx, h + dy]
    return kw.poll('the window sized %dx%d by the drag' % tuple(size),
                   lambda: (r := program.refresh(window)) and r['rect'][2:] == size and r)


def run_user_sized():
    """Started at 96 DPI, sized by the user, then WM_DPICHANGED 144 and 96."""
    program = s.start('-w')
    main = program.main
    home = main['rect'][:2]
    edge = [main['rect'][2] - main['client'][2], main['rect'][3] - main['client'][3]]
    rows = design(MAIN)
    # Both odd: scaled to 144 each is rounded, and comes back.
    main = drag_corner(program, main, 76, 50)
    dragged = main['rect'][2:]
    report = [placed(main, 'sized by the user')]

    main = send_dpi_changed(program, main, 96, 144, (40, 30))
    report.append(placed(main, 'WM_DPICHANGED 144'))
    checks.equal(main['rect'][2:], [mul_div(v, 144, 96) for v in dragged],
                 'WM_DPICHANGED 144: the size the user gave, scaled as the message suggests')
    checks.equal(main['client'][2:], [main['rect'][2] - edge[0], main['rect'][3] - edge[1]],
                 'WM_DPICHANGED 144: the client area, the window less its frame')
    controls = check_window(program, main, rows, 144, 'WM_DPICHANGED 144 sized by the user')
    check_grid(next(c for c in controls if c['class'] == 'SysListView32'), 144)
    s.screenshot(main, 'dpichanged144_user_sized')

    main = send_dpi_changed(program, main, 144, 96, home)
    report.append(placed(main, 'WM_DPICHANGED 96'))
    checks.equal(main['rect'][2:], dragged, 'WM_DPICHANGED 96: the size the user gave, again')
    check_window(program, main, rows, 96, 'WM_DPICHANGED 96 sized by the user')

    s.ask('post %d %d %d 0' % (main['hwnd'], WM_COMMAND, FILE_CLOSE))
    checks.equal(program.wait_exit(), 0, 'sized by the user: exit code after File/Close')
    print('sized by the user: %s' % '; '.join(report), flush=True)


with kw.Session('dpi', deadline=200, screen=SCREEN) as s:
    base = {}
    try:
        for dpi in DPIS:
            set_dpi(dpi)
            run(dpi, base)
        set_dpi(96)
        run_dpi_changed(base)
        run_user_sized()
    finally:
        clear_dpi()
checks.finish()
