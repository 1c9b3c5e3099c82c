// The grid: its layout, the widths set and the cells set, and the row the
// user clicked.

#include "vcl/headless/backend.h"

using headless::N;

namespace ws {

void set_grid_layout(Control grid, const GridLayout& layout) { N(grid)->layout = layout; }

void set_col_width(Control grid, int col, int width) { N(grid)->col_widths[col] = width; }

void set_cell(Control grid, int col, int row, std::string_view text) { N(grid)->cells[{col, row}] = text; }

int get_row(Control grid) { return N(grid)->row; }

} // namespace ws
