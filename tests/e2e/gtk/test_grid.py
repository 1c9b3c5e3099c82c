"""The vendor grid as the VCL draws its string grid, read through the
accessibility tree and on screen: exactly four columns and nothing right of
the last; the fixed row in the button face (the window's background) with
raised edges; lines between all cells; row 1 selected and highlighted from
the start, whether the grid or its window has the focus or not; each text 2
pixels in from its cell's left and top edges and cut at the cell's edge,
not shortened with an ellipsis; the whole text in a tooltip where it is
cut."""

import os
import subprocess

import gi

gi.require_version("Pango", "1.0")
gi.require_version("PangoCairo", "1.0")
from gi.repository import Pango, PangoCairo  # noqa: E402

from desktop import expect, poll  # noqa: E402
from program import Program, run  # noqa: E402
from vendor_grid import COLUMN_WIDTHS as WIDTHS, VENDORS  # noqa: E402

# The face the program's "ＭＳ Ｐゴシック" becomes on Linux, at the grid's 16 pixels.
FACE, PIXELS = "IPAPGothic", 16


def ink_extents(text, pixels=PIXELS):
    """Where `text` inks, laid out alone at 0,0 in the grid's face: x, y, width, height."""
    context = PangoCairo.FontMap.get_default().create_context()
    PangoCairo.context_set_resolution(context, 96)
    layout = Pango.Layout.new(context)
    font = Pango.FontDescription.from_string(FACE)
    font.set_absolute_size(pixels * Pango.SCALE)
    layout.set_font_description(font)
    layout.set_text(text, -1)
    ink, _ = layout.get_pixel_extents()
    return ink.x, ink.y, ink.width, ink.height


def darker(a, b):
    return sum(a) < sum(b)


def test(desktop):
    p = Program(desktop, ["-w"], "grid")
    try:
        table = p.get(p.main, "table")
        grid = table.queryTable()

        # What a screen reader reads: four columns, their titles, three rows, row 1 selected.
        headers = [c for c in table if c is not None and p.is_role(c, "table column header")]
        expect(grid.nColumns == 4 and len(headers) == 4, f"{grid.nColumns} columns, {len(headers)} headers")
        expect([grid.getColumnHeader(c).name for c in range(4)] == VENDORS[0], "the column titles")
        expect(grid.nRows == 3, f"{grid.nRows} rows")
        expect(list(grid.getSelectedRows()) == [0] and grid.isRowSelected(0), "row 1 selected from the start")
        for row in range(3):
            expect([grid.getAccessibleAt(row, c).name for c in range(4)] == VENDORS[row + 1], f"row {row + 1}")

        # The cells on screen, relative to the grid: the header's titles, then the rows,
        # each with its line at the top and right.
        gx, gy, gw, gh = p.extents(table)
        expect((gw, gh) == (380, 103), f"the grid is {gw} x {gh}")

        def cell(row, col):
            acc = grid.getColumnHeader(col) if row == 0 else grid.getAccessibleAt(row - 1, col)
            x, y, w, h = p.extents(acc)
            return x - gx, y - gy, w, h
        expect([cell(0, c)[2] for c in range(4)] == WIDTHS, "column widths")

        def look():
            return p.picture((gx, gy, gw, gh))
        ox, oy = p.client_origin(p.main)
        p.xdotool("mousemove", ox + 2, oy + 2)  # no tooltip, no hover
        picture = look()
        p.screenshot(p.main, "grid_extended")
        desktop.screenshot((gx, gy, gw, gh), os.path.join(os.environ["E2E_WORK"], "shots", "grid.png"))
        face = p.picture((ox + 4, oy + 100, 1, 1)).at(0, 0)  # a blank place of the window
        view = picture.at(cell(2, 0)[0] + 150, cell(2, 0)[1] + 12)  # right of "バストゥーク港(E-6)"
        expect(face != view, f"the window's background {face} and the view's {view} differ")

        # The fixed row in the button face, raised: lighter at the top and left, darker at the bottom
        # and right, then the line under it and at its right.
        line = picture.at(cell(1, 0)[0] + 100, cell(1, 0)[1])
        expect(all(v - l >= 40 for v, l in zip(view, line)), f"the lines {line} show against the cells {view}")
        for col in range(4):
            x, y, w, h = cell(0, col)
            middle = y + h // 2
            inside = picture.at(x + w - 6, middle)
            expect(inside == face, f"fixed cell {col} in the window's background, not {inside}")
            top, left = picture.at(x + 4, y), picture.at(x, middle)
            bottom, right = picture.at(x + 4, y + h - 1), picture.at(x + w - 2, middle)
            expect(darker(inside, top) and darker(inside, left),
                   f"fixed cell {col} lighter at the top {top} and left {left}")
            expect(darker(bottom, inside) and darker(right, inside),
                   f"fixed cell {col} darker at the bottom {bottom} and right {right}")
            expect(picture.at(x + w - 1, middle) == line, f"fixed cell {col}: the line at its right")

        # Lines between all cells and right of the last, one pixel wide.
        for row in range(1, 4):
            for col in range(4):
                x, y, w, h = cell(row, col)
                expect(picture.at(x + w - 1, y + 12) == line, f"cell {col},{row}: the line at its right")
                expect(picture.at(x + 3, y) == line, f"cell {col},{row}: the line at its top")
                expect(picture.at(x + w - 2, y + 12) != line, f"cell {col},{row}: one pixel of line")
        x, y, w, h = cell(3, 0)
        expect(picture.at(x + 3, y + h) == line, "the line under the last row")

        # Nothing right of the last column: the view's background, from top to bottom.
        rest = {picture.at(x, y) for x in range(sum(WIDTHS), gw) for y in range(gh)}
        expect(rest == {view}, f"only the view's background right of the last column, not {rest}")

        # Row 1 highlighted whether the grid or the window has the focus or not.
        spot = cell(1, 2)[0] + WIDTHS[2] - 4, cell(1, 2)[1] + 12  # right of its weekday
        below = spot[0], cell(2, 2)[1] + 12
        selected = picture.at(*spot)
        expect(selected not in (view, face, line) and picture.at(*below) == view,
               f"row 1 highlighted ({selected}), row 2 not")
        name = p.get(p.main, "text", "キャラクタ名")
        expect(p.focused(name), "the name field has the focus")
        p.key("shift+Tab")
        poll("the focus in the grid", lambda: p.focused(table))
        expect(look().at(*spot) == selected, "row 1 highlighted alike with the grid focused")
        p.choose("ヘルプ/バージョン情報")  # centred on the screen, left of the spot
        about = p.wait_window("バージョン情報")
        poll("the main window inactive", lambda: not p.main.getState().contains(p.at.STATE_ACTIVE))
        expect(look().at(*spot) == selected, "row 1 highlighted alike with the window inactive")
        p.click(p.get(about, "push button", "OK"))
        p.wait_gone("バージョン情報")
        p.click(name)
        poll("the name field to have the focus again", lambda: p.focused(name))
        picture = look()
        expect(picture.at(*spot) == selected and picture.at(*below) == view, "row 1 highlighted, the grid unfocused")

        # Each text 2 pixels in from its cell's left and top edges (the line at the top not counted),
        # cut at the line at its right, not shortened with an ellipsis.
        def ink(row, col):
            x, y, w, h = cell(row, col)
            background = selected if row == 1 else view
            columns, rows = {}, set()
            for yy in range(y + 1, y + h):
                for xx in range(x, x + w - 1):
                    if picture.at(xx, yy) != background:
                        columns.setdefault(xx - x, set()).add(yy - y)
                        rows.add(yy - y)
            return columns, sorted(rows)

        for row in range(1, 4):
            for col in range(4):
                text = VENDORS[row][col]
                ix, iy, iw, ih = ink_extents(text)
                columns, rows = ink(row, col)
                last = 2 + ix + iw - 1
                where = f"cell {col},{row} {text!r}"
                expect(columns and abs(min(columns) - (2 + ix)) <= 1, f"{where} begins 2 pixels in: ink from {min(columns)}")
                expect(rows and abs(rows[0] - (1 + 2 + iy)) <= 1, f"{where} 2 pixels below the line: ink from {rows[0]}")
                if last <= WIDTHS[col] - 1:  # as in the VCL, a letter's last, faint column may touch the line
                    expect(abs(max(columns) - min(last, WIDTHS[col] - 2)) <= 1,
                           f"{where} whole: ink to {max(columns)}, not {last}")
                else:
                    expect(max(columns) >= WIDTHS[col] - 3, f"{where} cut at the line: ink to {max(columns)}")
                    tail = [r for c, rs in columns.items() if c > max(columns) - 12 for r in rs]
                    expect(max(tail) - min(tail) >= 5, f"{where} ends in letters, not in an ellipsis's dots")
        ix, _, iw, _ = ink_extents("Blabbivix")
        expect(2 + ix + iw <= WIDTHS[1], "\"Blabbivix\" fits its 70-pixel column")
        ix, _, iw, _ = ink_extents("11:00-22:00")
        expect(2 + ix + iw > WIDTHS[3], "\"11:00-22:00\" is wider than its 80-pixel column")

        # Where a text is cut, hovering its cell shows the whole text in a tooltip.
        def windows():
            found = subprocess.run(["xdotool", "search", "--onlyvisible", "--classname", "kivelda"],
                                   env=desktop.env, capture_output=True, text=True).stdout.split()
            return set(found)
        before = windows()

        def tooltip():
            new = windows() - before
            return new and new.pop()

        def hover(row, col):
            x, y, w, h = cell(row, col)
            p.xdotool("mousemove", gx + x + w // 2, gy + y + h // 2)
            p.xdotool("mousemove", gx + x + w // 2 + 1, gy + y + h // 2)
        hover(2, 3)
        tip = poll("a tooltip over \"11:00-22:00\"", tooltip)
        geometry = subprocess.run(["xdotool", "getwindowgeometry", tip], env=desktop.env, capture_output=True,
                                  text=True).stdout
        position = [int(v) for v in geometry.split("Position: ")[1].split(" ")[0].split(",")]
        size = [int(v) for v in geometry.split("Geometry: ")[1].split()[0].split("x")]
        tip_picture = p.picture((*position, *size))
        back = tip_picture.at(size[0] // 2, 2)
        inked = [x for x in range(size[0]) for y in range(size[1])
                 if abs(sum(tip_picture.at(x, y)) - sum(back)) > 300]
        # The tooltip's text is in the menu font, 12 pixels: as wide as the whole text in it.
        whole = ink_extents("11:00-22:00", 12)[2]
        expect(inked and abs(max(inked) - min(inked) + 1 - whole) <= 2,
               f"the tooltip shows the whole text: {inked and max(inked) - min(inked) + 1} pixels, not {whole}")
        hover(2, 1)
        poll("the tooltip to go over \"Blabbivix\"", lambda: not tooltip())
        hover(3, 3)
        poll("a tooltip over the next \"11:00-22:00\"", tooltip)
    finally:
        p.stop()


if __name__ == "__main__":
    run(test)
