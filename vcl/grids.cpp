/*
 * Implements TStringGrid. Sizes, counts and flags live in layout_, in 96-DPI units, and only the
 * column widths and cells that were set are kept, in maps. Each setter changes this state first
 * and sends it to the native grid only if the handle exists. CreateHandle sends all of it at once,
 * and ScaleChanged sends the sizes again for a new DPI.
 */
#include "vcl/grids.h"

#include <stdexcept>

TStringGrid::TStringGrid(TComponent* AOwner)
    : TControl(AOwner),
      options_{goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRangeSelect}
{
    // No handle exists yet, so this only derives the line and row-select flags from the default
    // options.
    LayoutChanged();
}

void TStringGrid::LayoutChanged()
{
    // Either line option is enough: with only goHorzLine set, lines is still true.
    layout_.lines = options_.contains(goVertLine) || options_.contains(goHorzLine);
    layout_.row_select = options_.contains(goRowSelect);
    if (handle_) ws::set_grid_layout(handle_, ScaledLayout());
}

ws::GridLayout TStringGrid::ScaledLayout() const
{
    // Only the default row height and column width are scaled; counts and flags pass through
    // unchanged.
    ws::GridLayout layout = layout_;
    layout.default_row_height = ScaleValue(layout_.default_row_height);
    layout.default_col_width = ScaleValue(layout_.default_col_width);
    return layout;
}

// As in the VCL: at least one column and row, and at least one that is not fixed.
void TStringGrid::SetColCount(int count)
{
    // The clamp comes before the check, so SetColCount(0) becomes 1 and then throws while
    // fixed_cols_ is 1.
    if (count < 1) count = 1;
    if (count <= fixed_cols_) throw std::invalid_argument("fixed column count must be less than column count");
    layout_.cols = count;
    LayoutChanged();
}

void TStringGrid::SetRowCount(int count)
{
    if (count < 1) count = 1;
    if (count <= layout_.fixed_rows) throw std::invalid_argument("fixed row count must be less than row count");
    layout_.rows = count;
    LayoutChanged();
}

void TStringGrid::SetFixedCols(int count)
{
    // fixed_cols_ is not in layout_, so nothing is sent to the native grid here.
    if (count < 0 || count >= layout_.cols) throw std::invalid_argument("fixed column count must be less than column count");
    fixed_cols_ = count;
}

void TStringGrid::SetFixedRows(int count)
{
    if (count < 0 || count >= layout_.rows) throw std::invalid_argument("fixed row count must be less than row count");
    layout_.fixed_rows = count;
    LayoutChanged();
}

void TStringGrid::SetDefaultRowHeight(int height)
{
    layout_.default_row_height = height;
    LayoutChanged();
}

void TStringGrid::SetOptions(TGridOptions options)
{
    options_ = std::move(options);
    LayoutChanged();
}

void TStringGrid::CheckCell(int col, int row) const
{
    if (col < 0 || col >= layout_.cols || row < 0 || row >= layout_.rows) throw std::out_of_range("grid index out of range");
}

int TStringGrid::ColWidth(int col) const
{
    CheckCell(col, 0);
    auto it = col_widths_.find(col);
    // A column never set reports the default width, in design units.
    return it == col_widths_.end() ? layout_.default_col_width : it->second;
}

void TStringGrid::SetColWidth(int col, int width)
{
    CheckCell(col, 0);
    col_widths_[col] = width;
    // The map keeps the design width; only the native grid gets the scaled one.
    if (handle_) ws::set_col_width(handle_, col, ScaleValue(width));
}

std::string TStringGrid::Cell(int col, int row) const
{
    CheckCell(col, row);
    auto it = cells_.find({col, row});
    return it == cells_.end() ? std::string() : it->second;
}

void TStringGrid::SetCell(int col, int row, std::string text)
{
    CheckCell(col, row);
    // operator[] adds the cell even when the text is empty, so CreateHandle replays it later.
    auto& cell = cells_[{col, row}];
    cell = std::move(text);
    if (handle_) ws::set_cell(handle_, col, row, cell);
}

int TStringGrid::Row() const
{
    // Without a native grid, no row has been picked, so the first non-fixed row is reported.
    return handle_ ? ws::get_row(handle_) : layout_.fixed_rows;
}

void TStringGrid::CreateHandle()
{
    CreateNative(ws::Kind::StringGrid);
    // The layout goes first so that the widths set afterwards override its default column width.
    ws::set_grid_layout(handle_, ScaledLayout());
    for (auto [col, width] : col_widths_) ws::set_col_width(handle_, col, ScaleValue(width));
    for (const auto& [at, text] : cells_) ws::set_cell(handle_, at.first, at.second, text);
}

// The cells and the selected row stay: only the sizes go again.
void TStringGrid::ScaleChanged()
{
    if (!handle_) return;
    TControl::ScaleChanged();
    ws::set_row_height(handle_, ScaleValue(layout_.default_row_height));
    // Every column is sent, with ColWidth supplying the default for columns never set.
    for (int col = 0; col < layout_.cols; ++col) ws::set_col_width(handle_, col, ScaleValue(ColWidth(col)));
}
