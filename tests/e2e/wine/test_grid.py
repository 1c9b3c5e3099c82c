"""The vendor grid as the VCL draws its string grid, read twice: through the
list's header and items, as a screen reader reads them, and through what
the screen shows. Four columns and nothing right of the last; the fixed row
in the button face with raised edges; silver lines between all cells; row
1 highlighted from the start, whether the grid has the focus or not; each
text 2 pixels in and cut at its cell's edge, not shortened with an
ellipsis; the whole text in a tooltip where it is cut."""
import kivelda_wine as kw
from vendor_grid import COLUMN_WIDTHS as WIDTHS, VENDORS

FACE = 'IPAPGothic'  # what the grid's "ＭＳ Ｐゴシック" becomes in this prefix, the nearest installed face
SILVER = [192, 192, 192]  # the VCL's clSilver, the colour of a grid's lines
# The cells whose text is wider than the column less 2 pixels in the grid's font
# (IPAPGothic 16 px: "Gaudylox" 71, "11:00-22:00" 96 pixels), as (row, column).
CUT = {(1, 1), (1, 3), (2, 3), (3, 3)}

checks = kw.Checks()


class Picture:
    """The colours of a window's client area as the screen shows them."""

    def __init__(self, s, hwnd, width, height):
        self.rows = s.ask('pixels %d 0 0 %d %d' % (hwnd, width, height))

    def at(self, x, y):
        row = self.rows[y]
        return [int(row[6 * x + i:6 * x + i + 2], 16) for i in (0, 2, 4)]

    def ink(self, cell, background):
        """The columns and rows of a cell, less its lines, that differ from the background."""
        left, top, right, bottom = cell
        columns, rows = set(), set()
        for y in range(top, bottom - 1):
            for x in range(left, right - 1):
                if self.at(x, y) != background:
                    columns.add(x - left)
                    rows.add(y)
        return sorted(columns), sorted(rows)


with kw.Session('grid') as s:
    program = s.start('-w')
    parts = program.parts()
    grid_window = parts['StringGrid1']
    hwnd = grid_window['hwnd']
    colours = s.ask('colours')
    grid = s.ask('grid %d' % hwnd)

    # What a screen reader reads: four header items, the cells, row 1 current.
    checks.equal(grid['header'], VENDORS[0], 'four header items: the fixed row, no filler section')
    checks.equal([r[2] for r in grid['header_items_screen']], WIDTHS, 'header item widths')
    checks.equal(grid['cells'], VENDORS[1:], 'the cells of the list')
    checks.equal((grid['selected'], grid['focused']), (0, 0), 'row 1 selected and current from the start')

    # The cells in the list's client area: the header at its top, then the items.
    x0, y0 = grid['header_items_screen'][0][:2]
    client_width = grid['header_screen'][2]
    client_height = grid_window['rect'][3] - 2 * (grid['header_screen'][1] - grid_window['screen'][1])
    lefts = [sum(WIDTHS[:col]) for col in range(4)]
    tops = [0] + [r[1] - y0 for r in grid['item_screen']]
    bottoms = [grid['header_items_screen'][0][3]] + [r[1] - y0 + r[3] for r in grid['item_screen']]

    def cell(row, col):
        return (lefts[col], tops[row], lefts[col] + WIDTHS[col], bottoms[row])

    def look():
        """The grid once two pictures in a row agree and show more than one colour."""
        last = [None]

        def settled():
            picture = Picture(s, hwnd, client_width, client_height)
            same = last[0] is not None and picture.rows == last[0].rows and len(set(''.join(picture.rows))) > 2
            last[0] = picture
            return same and picture
        return kw.poll('a settled picture of the grid', settled)

    s.point_at(program.main['client'][0] + 2, program.main['client'][1] + 2)  # no tooltip, no hover
    picture = look()
    s.screenshot(program.main, 'grid_extended')
    s.screenshot({'rect': grid_window['screen']}, 'grid')

    # The fixed row in the button face, raised: highlight at the top and left, shadow at the bottom and right.
    for col in range(4):
        left, top, right, bottom = cell(0, col)
        middle = (top + bottom) // 2
        name = 'fixed cell %d' % col
        checks.equal(picture.at(right - 6, middle), colours['button_face'], name + ': button face')
        checks.equal([picture.at(left + 4, top), picture.at(left, middle)], [colours['button_highlight']] * 2,
                     name + ': raised, highlight at the top and left')
        checks.equal([picture.at(left + 4, bottom - 2), picture.at(right - 2, middle)], [colours['button_shadow']] * 2,
                     name + ': raised, shadow at the bottom and right')
    # Nothing right of the last column: the window colour, in the fixed row and below.
    for row in range(4):
        rest = {tuple(picture.at(x, y)) for x in range(sum(WIDTHS), client_width) for y in range(tops[row], bottoms[row])}
        checks.equal(rest, {tuple(colours['window'])}, 'row %d: only the window colour right of the last column' % row)

    # Lines between all cells, one pixel, silver.
    for row in range(4):
        for col in range(4):
            left, top, right, bottom = cell(row, col)
            checks.equal([picture.at(right - 1, top + 3), picture.at(right - 1, bottom - 3)], [SILVER] * 2,
                         'cell %d,%d: the line at its right' % (col, row))
            checks.equal([picture.at(right - 4, bottom - 1), picture.at(left + 1, bottom - 1)], [SILVER] * 2,
                         'cell %d,%d: the line at its bottom' % (col, row))
            checks.true(picture.at(right - 2, top + 3) != SILVER, 'cell %d,%d: one pixel of line' % (col, row))

    # Row 1 highlighted whether the grid has the focus or not; the other rows not.
    def highlighted(when):
        picture = look()
        blank = lefts[3] - 4  # right of every weekday, and right of the centred About window
        checks.equal([picture.at(blank, (tops[1] + bottoms[1]) // 2), picture.at(blank, (tops[2] + bottoms[2]) // 2)],
                     [colours['highlight'], colours['window']], 'row 1 highlighted, row 2 not, ' + when)
    highlighted('the name field having the focus')
    s.point_at(program.main['client'][0] + 2, program.main['client'][1] + 2)
    s.key('shift+Tab')
    kw.poll('the focus in the grid', lambda: program.focus()['focus'] == hwnd)
    highlighted('the grid having the focus')
    # Down and Up again: the row left keeps no highlight, to its first pixel.
    for key, now, left in (('Down', 1, 0), ('Up', 0, 1)):
        s.key(key)
        kw.poll('row %d selected' % (now + 1), lambda: s.ask('grid %d' % hwnd)['selected'] == now)
        picture = look()
        row = left + 1
        seen = {tuple(picture.at(x, y)) for x in range(client_width) for y in range(tops[row], bottoms[row])}
        checks.true(tuple(colours['highlight']) not in seen, '%s: row %d left without highlight' % (key, row))
    s.key('shift+Tab')
    kw.poll('the focus in the password field', lambda: program.focus()['focus'] == parts['Edit2']['hwnd'])
    s.menu(kw.HELP_ABOUT)
    about = kw.poll('the About window', lambda: program.form('バージョン情報'))
    highlighted('the main window inactive behind the About window')
    s.click(program.control(about, 'OK', 'Button'))
    kw.poll('the About window to close', lambda: not program.form('バージョン情報'))

    # Each text 2 pixels in from its cell's left and top edges, cut at the cell's edge: its ink is the
    # text's own ink, drawn alone, moved 2 pixels right and down and cut at the cell's lines.
    picture = look()

    def drawn_alone(text):
        return s.ask('ink\t%s\t-16\t0\t%d\t%s' % (FACE, kw.SHIFTJIS_CHARSET, text))

    for row, col in [(1, 0), (2, 0), (3, 0), (2, 1), (3, 1), (1, 1), (1, 3), (2, 3), (3, 3)]:
        text = VENDORS[row][col]
        left, top, right, bottom = cell(row, col)
        columns, rows = picture.ink(cell(row, col), colours['highlight' if row == 1 else 'window'])
        alone = drawn_alone(text)
        expected = ([c + 2 for c in alone['columns'] if c + 2 < WIDTHS[col] - 1],
                    [r + 2 + top for r in alone['rows'] if r + 2 < bottom - top - 1])
        checks.equal((columns, rows), expected, 'cell %d,%d: %r 2 pixels in, cut at the cell\'s edge' % (col, row, text))
    blabbivix = drawn_alone('Blabbivix')['columns']
    checks.true(blabbivix[-1] + 2 < WIDTHS[1] - 1, '"Blabbivix" whole in its 70-pixel column: ink to %d' % blabbivix[-1])
    checks.true(drawn_alone('11:00-22:00')['columns'][-1] + 2 >= WIDTHS[3], '"11:00-22:00" wider than its column')

    # Where a text is cut, the tooltip shows it whole when its cell is hovered.
    tooltips = s.ask('tooltips %d' % hwnd)
    tools = [t for tip in tooltips for t in tip['tools']]
    expected = sorted([[hwnd, list(cell(row, col)[:2]) + [WIDTHS[col], bottoms[row] - tops[row]], VENDORS[row][col]]
                       for row, col in CUT])
    checks.equal(sorted([[t['hwnd'], t['rect'], t['text']] for t in tools]), expected,
                 'a tooltip cell for each cut text, and none for the others')

    def tip():
        shown = [t for t in s.ask('tooltips %d' % hwnd) if t['visible']]
        return shown[0]['text'] if shown else None
    x, y = grid['item_screen'][1][:2]
    s.point_at(x + lefts[3] + 40, y + 12)
    checks.equal(kw.poll('the tooltip of "11:00-22:00"', tip), '11:00-22:00', 'the tooltip over a cut text')
    s.point_at(x + lefts[1] + 30, y + 12)
    kw.poll('the tooltip to go over "Blabbivix"', lambda: not tip())
checks.finish()
