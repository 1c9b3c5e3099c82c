"""The windows as their form descriptions (ui/Unit1.dfm, ui/Unit2.dfm) and
the code that sizes them give them, in 96-DPI design pixels: what the
layout test checks at 96 DPI and the DPI test scaled."""

# class, caption, left, top, width, height (None: the label sizes itself), bold, font height
MAIN = [  # in creation order: each tab stop after its label, the other labels last
    ('Static', 'キャラクタ名', 8, 12, None, None, True, -16),
    ('Edit', '', 105, 7, 206, 24, True, -16),
    ('Static', '装置の場所', 8, 44, None, None, True, -16),
    ('ComboBox', '火：ダングルフの涸れ谷', 104, 40, 209, 24, True, -16),
    ('Button', '解析開始', 104, 86, 209, 25, False, -16),
    ('Static', 'パスワード', 16, 122, None, None, True, -16),
    ('Edit', '', 104, 120, 209, 24, False, -16),
    ('SysListView32', '', 328, 40, 380, 103, False, -16),
    ('Static', '必要なチップ：', 328, 12, None, None, True, -16),
    ('Static', 'レッドチップ', 432, 12, 121, 16, True, -16),
    ('Static', '(E-11)', 104, 68, 177, 16, True, -13),
]
ABOUT = [
    ('Button', 'OK', 216, 40, 57, 25, False, -12),
    ('Static', 'Final Fantasy IX Kivelda', 8, 16, None, None, False, -12),
    ('Static', 'バージョン\u30001.0.0.1', 8, 40, None, None, False, -12),
]

# Outer sizes: N7Click and N8Click set the views', the description the About window's.
MAIN_STANDARD = (328, 205)
MAIN_EXTENDED = (725, 205)
ABOUT_SIZE = (297, 103)

# The grid's rows: TStringGrid's DefaultRowHeight, which Unit1.dfm leaves as it is.
GRID_ROW_HEIGHT = 24
