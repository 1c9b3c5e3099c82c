#pragma once
// A read-only grid of strings with a fixed header row.

#include <map>
#include <set>
#include <string>
#include <utility>

#include "vcl/controls.h"

enum TGridOption {
    goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRangeSelect,
    goDrawFocusSelected, goRowSizing, goColSizing, goRowMoving, goColMoving,
    goEditing, goTabs, goRowSelect, goAlwaysShowEditor, goThumbTracking,
};
using TGridOptions = std::set<TGridOption>;

enum TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };

class TStringGrid : public TControl {
public:
    explicit TStringGrid(TComponent* AOwner);

    int ColCount() const { return layout_.cols; }
    void SetColCount(int count);
    int RowCount() const { return layout_.rows; }
    void SetRowCount(int count);
    int FixedCols() const { return fixed_cols_; }
    void SetFixedCols(int count);
    int FixedRows() const { return layout_.fixed_rows; }
    void SetFixedRows(int count);
    int DefaultRowHeight() const { return layout_.default_row_height; }
    void SetDefaultRowHeight(int height);
    const TGridOptions& Options() const { return options_; }
    void SetOptions(TGridOptions options);
    TScrollStyle ScrollBars() const { return scroll_bars_; }
    void SetScrollBars(TScrollStyle style) { scroll_bars_ = style; }

    int ColWidth(int col) const;
    void SetColWidth(int col, int width);
    std::string Cell(int col, int row) const;
    void SetCell(int col, int row, std::string text);
    // The selected row: FixedRows() until the user picks another, as in the VCL.
    int Row() const;

    bool TabStop() const override { return true; }
    void CreateHandle() override;

protected:
    void ScaleChanged() override;

private:
    void LayoutChanged();
    // The layout in the pixels the grid is drawn in.
    ws::GridLayout ScaledLayout() const;
    void CheckCell(int col, int row) const;

    ws::GridLayout layout_;
    int fixed_cols_ = 1;  // drawn like the other columns
    TGridOptions options_;
    TScrollStyle scroll_bars_ = ssBoth;
    // Only what was set: a grid of any size costs nothing until filled.
    std::map<int, int> col_widths_;
    std::map<std::pair<int, int>, std::string> cells_;  // (col, row)
};
