"""Two monitors under Wine: Xorg with the dummy driver, DUMMY1 (800 x 600)
left of the primary DUMMY0 (1024 x 768). Wine reports a virtual screen from
-800,0, 1824 x 768, with the primary at 0,0; the main window and the About
window are centred on the virtual screen, the message dialog on the
primary monitor."""
import kivelda_wine as kw

MONITORS = [('DUMMY1', 800, 600, 0, 0, False), ('DUMMY0', 1024, 768, 800, 0, True)]
VIRTUAL = [-800, 0, 1824, 768]
PRIMARY = [0, 0, 1024, 768]
STANDARD, EXTENDED, HEIGHT = 328, 725, 205
ABOUT = (297, 103)

checks = kw.Checks()


def on_virtual_screen(width, height):
    x, y, w, h = VIRTUAL
    return [x + (w - width) // 2, y + (h - height) // 2, width, height]


with kw.Session('monitors', server='xorg', monitors=MONITORS) as s:
    screen = s.ask('screen')
    checks.equal(screen['virtual'], VIRTUAL, 'SM_XVIRTUALSCREEN, SM_YVIRTUALSCREEN, SM_CXVIRTUALSCREEN, SM_CYVIRTUALSCREEN')
    checks.equal(screen['count'], 2, 'SM_CMONITORS')
    checks.equal(sorted((m['rect'], m['primary']) for m in screen['monitors']),
                 [([-800, 0, 800, 600], False), (PRIMARY, True)], 'the monitors')

    def click(control):
        """A real click: X's screen starts at the virtual screen's origin."""
        x, y, w, h = control['screen']
        s.click_at(x + w // 2 - VIRTUAL[0], y + h // 2 - VIRTUAL[1])

    program = s.start('-w')
    checks.equal(program.main['rect'], on_virtual_screen(EXTENDED, HEIGHT), 'the extended view centred')
    program.stop()
    s.programs.remove(program)

    program = s.start()
    checks.equal(program.main['rect'], on_virtual_screen(STANDARD, HEIGHT), 'the main window centred')
    checks.true(program.main['rect'][0] >= VIRTUAL[0], 'the main window inside the virtual screen')

    click(program.parts()['Button1'])  # the name is empty
    box = kw.poll('the message dialog', lambda: program.form('Kivelda'))
    x, y, w, h = box['rect']
    checks.equal([x, y], [PRIMARY[0] + PRIMARY[2] // 2 - w // 2, PRIMARY[1] + PRIMARY[3] // 2 - h // 2],
                 'the message dialog (%d x %d) centred on the primary monitor' % (w, h))
    click(program.control(box, 'OK', 'Button'))
    kw.poll('the message dialog to close', lambda: not program.form('Kivelda'))

    name = program.parts()['Edit1']
    click(name)  # the keys of the menu go to the main window
    kw.poll('the focus in the name field', lambda: name['hwnd'] in program.focus().values())
    s.menu(kw.HELP_ABOUT)
    about = kw.poll('the About window', lambda: program.form('バージョン情報'))
    checks.equal(about['rect'], on_virtual_screen(*ABOUT), 'the About window centred')
    click(program.control(about, 'OK', 'Button'))
    kw.poll('the About window to close', lambda: not program.form('バージョン情報'))
checks.finish()
