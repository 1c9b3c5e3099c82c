"""Design values (pixels at 96 DPI) as Windows and the VCL scale them to
another DPI."""


def mul_div(a, b, c):
    """Windows' MulDiv: a * b / c rounded half away from zero."""
    q, r = divmod(abs(a * b), c)
    q += 2 * r >= c
    return q if (a * b >= 0) == (c > 0) else -q


def scaled(value, dpi):
    return mul_div(value, dpi, 96)


def scaled_rect(rect, dpi):
    """Each edge scaled on its own, so that neighbours stay neighbours."""
    left, top, width, height = rect
    x, y = scaled(left, dpi), scaled(top, dpi)
    return [x, y, scaled(left + width, dpi) - x, scaled(top + height, dpi) - y]
