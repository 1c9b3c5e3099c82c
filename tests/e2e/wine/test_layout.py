"""Both windows as their form descriptions give them: captions, client
positions and sizes, fonts that size the labels, the tab order (real Tab
and Shift+Tab), and the vendor grid: header, cells, column widths, whole
rows selected by a click, typing that changes nothing."""
import kivelda_wine as kw
from form_designs import ABOUT, ABOUT_SIZE, MAIN
from vendor_grid import VENDORS

TAB_ORDER = ['Edit', 'ComboBox', 'Button', 'Edit', 'SysListView32']  # the main window's tab stops
LVS_EX_GRIDLINES, LVS_EX_FULLROWSELECT = 0x1, 0x20

checks = kw.Checks()


def check_controls(s, program, form, table, where):
    controls = program.controls(form)
    checks.equal([c['class'] for c in controls], [row[0] for row in table], where + ': controls')
    for control, (cls, caption, left, top, width, height, bold, font_height) in zip(controls, table):
        name = '%s %s %r' % (where, cls, caption)
        checks.equal(control['text'], caption, name + ' caption')
        if width is None:  # sized to its caption in its font, as Windows measures it
            width, height = s.ask('extent\t%s\t%d\t%d\t%d\t%s' % (kw.FONT, font_height, bold, kw.SHIFTJIS_CHARSET,
                                                                  caption))
        checks.equal(control['rect'], [left, top, width, height], name + ' rectangle')
        checks.true(control['visible'], name + ' visible')
    return controls


with kw.Session('layout') as s:
    program = s.start('-w')
    main = program.main
    checks.equal(main['text'], 'FF11 Kivelda', 'main window caption')
    application = program.application_window()
    checks.equal(application['text'], 'Kivelda', 'application window title (the taskbar)')
    checks.equal(main['owner'], application['hwnd'], 'the application window owns the main window')
    controls = check_controls(s, program, main, MAIN, 'main window')

    # Tab stops in tab order, labels not among them.
    stops = [c for c in controls if c['style'] & kw.WS_TABSTOP]
    checks.equal([c['class'] for c in stops], TAB_ORDER, 'tab stops in creation order')

    def focused():
        f = program.focus()
        return next((c for c in stops if c['hwnd'] in (f['focus'], f['focus_parent'])), None)
    checks.equal(kw.poll('the focus', focused)['hwnd'], stops[0]['hwnd'], 'the name field has the focus at start')
    s.point_at(main['client'][0] + 2, main['client'][1] + 2)  # keys go where the pointer is
    for step, expected in [('Tab', 1), ('Tab', 2), ('Tab', 3), ('Tab', 4), ('Tab', 0), ('shift+Tab', 4),
                           ('shift+Tab', 3)]:
        s.key(step)
        got = kw.poll('focus on %s' % stops[expected]['class'],
                      lambda: (c := focused()) and c['hwnd'] == stops[expected]['hwnd'] and c)
        checks.equal(got['hwnd'], stops[expected]['hwnd'], '%s moves the focus' % step)

    grid_window = next(c for c in controls if c['class'] == 'SysListView32')
    grid = s.ask('grid %d' % grid_window['hwnd'])
    checks.equal(grid['header'], VENDORS[0], 'grid header row')
    checks.equal(grid['cells'], VENDORS[1:], 'grid cells')
    checks.equal(grid['widths'], [160, 70, 60, 80], 'grid column widths')
    # The grid draws its lines with its cells (test_grid.py checks them on screen), not the list's own.
    checks.true(grid['extended'] & LVS_EX_FULLROWSELECT and not grid['extended'] & LVS_EX_GRIDLINES,
                'full-row select, the lines drawn with the cells')
    checks.equal(grid['selected'], 0, 'row 1 (the first item) selected at start, as in the VCL')
    for row in (2, 0, 1):  # a click anywhere in a row, here in its last column, selects the row
        x, y, w, h = grid['item_screen'][row]
        s.click_at(x + w - 10, y + h // 2)
        got = kw.poll('row %d selected' % row, lambda: (g := s.ask('grid %d' % grid_window['hwnd']))
                      ['selected'] == row and g)
        checks.equal(got['selected'], row, 'click selects row %d' % row)
    s.type('abc')
    s.key('BackSpace')
    after = s.ask('grid %d' % grid_window['hwnd'])
    checks.equal((after['cells'], after['selected']), (VENDORS[1:], 1), 'typing in the grid changes nothing')

    # The About window, from the Help menu.
    s.menu(kw.HELP_ABOUT)
    about = kw.poll('the About window', lambda: program.form('バージョン情報'))
    checks.equal(about['rect'][2:], list(ABOUT_SIZE), 'About window size')
    checks.equal(about['owner'], application['hwnd'], 'the application window owns the About window')
    check_controls(s, program, about, ABOUT, 'About window')
    s.click(program.control(about, 'OK', 'Button'))
    kw.poll('the About window to close', lambda: not program.form('バージョン情報'))
checks.finish()
