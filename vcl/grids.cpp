#include "vcl/grids.h"

namespace {
constexpr int kDefaultColWidth = 64;
}

TStringGrid::TStringGrid(TComponent* AOwner)
    : TControl(AOwner),
      options_{goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRangeSelect}
{
    LayoutChanged();
}

void TStringGrid::LayoutChanged()
{
    col_widths_.resize(layout_.cols, kDefaultColWidth);
    cells_.resize(layout_.rows);
    for (auto& row : cells_) row.resize(layout_.cols);
    layout_.lines = options_.contains(goVertLine) || options_.contains(goHorzLine);
    layout_.row_select = options_.contains(goRowSelect);
    if (handle_) ws::set_grid_layout(handle_, layout_);
}

void TStringGrid::SetColCount(int count)
{
    layout_.cols = count;
    LayoutChanged();
}

void TStringGrid::SetRowCount(int count)
{
    layout_.rows = count;
    LayoutChanged();
}

void TStringGrid::SetFixedCols(int count)
{
    layout_.fixed_cols = count;
    LayoutChanged();
}

void TStringGrid::SetFixedRows(int count)
{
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

void TStringGrid::SetColWidth(int col, int width)
{
    col_widths_.at(col) = width;
    if (handle_) ws::set_col_width(handle_, col, width);
}

void TStringGrid::SetCell(int col, int row, std::string text)
{
    auto& cell = cells_.at(row).at(col);
    cell = std::move(text);
    if (handle_) ws::set_cell(handle_, col, row, cell);
}

int TStringGrid::Row() const
{
    return handle_ ? ws::get_row(handle_) : -1;
}

void TStringGrid::CreateHandle()
{
    CreateNative(ws::Kind::StringGrid);
    ws::set_grid_layout(handle_, layout_);
    for (int col = 0; col < layout_.cols; ++col) ws::set_col_width(handle_, col, col_widths_[col]);
    for (int row = 0; row < layout_.rows; ++row)
        for (int col = 0; col < layout_.cols; ++col)
            if (!cells_[row][col].empty()) ws::set_cell(handle_, col, row, cells_[row][col]);
}
