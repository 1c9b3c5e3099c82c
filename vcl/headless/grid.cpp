// The grid: its layout, the widths set and the cells set, and the selected
// row: the first after the fixed ones until the user clicks another.

#include "backend.h"

using headless::N;

namespace ws {

void set_grid_layout(Control grid, const GridLayout& layout)
{
    N(grid)->layout = layout;
    N(grid)->row = layout.rows > layout.fixed_rows ? layout.fixed_rows : -1;
}

void set_col_width(Control grid, int col, int width) { N(grid)->col_widths[col] = width; }

void set_row_height(Control grid, int height) { N(grid)->layout.default_row_height = height; }

void set_cell(Control grid, int col, int row, std::string_view text) { N(grid)->cells[{col, row}] = text; }

int get_row(Control grid) { return N(grid)->row; }

} // namespace ws
