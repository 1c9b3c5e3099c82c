// What the main window shows of the two tables, on the headless backend,
// against the copy written out in the test.

#include <gtest/gtest.h>

#include "expected_tables.h"
#include "program.h"

namespace {

using headless::text;

// The shared Program fixture, under its own name for these tests.
class TablesShown : public Program {};

// In the extended view, picking index i must show area i's text in the list box and its chip and
// location in Label5 and Label6.
TEST_F(TablesShown, AreaListAndItsLabelsAsWritten)
{
    Start({"-w"});
    // Before any pick, the list must hold exactly the written areas in their written order, so
    // index i in both means the same area.
    std::vector<std::string> items = headless::items(Form1->ComboBox1);
    ASSERT_EQ(items.size(), expected::kAreas.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "area " << i);
        EXPECT_EQ(items[i], expected::kAreas[i].area);
        // Each pick goes through the list as a user would, so a label that failed to update would
        // show the previous area's text.
        ASSERT_TRUE(headless::pick(Form1->ComboBox1, static_cast<int>(i)));
        EXPECT_EQ(text(Form1->ComboBox1), expected::kAreas[i].area);
        EXPECT_EQ(text(Form1->Label5), expected::kAreas[i].chip);
        EXPECT_EQ(text(Form1->Label6), expected::kAreas[i].location);
    }
}

// Row 0 is the header, so the grid's row count must equal the written rows, header included.
TEST_F(TablesShown, VendorGridAsWritten)
{
    Start({"-w"});
    const TControl* grid = Form1->StringGrid1;
    ws::GridLayout layout = headless::grid_layout(grid);
    ASSERT_EQ(layout.cols, 4);
    // Four columns and as many rows as the written copy; each cell and then each column width is
    // compared one by one.
    ASSERT_EQ(layout.rows, static_cast<int>(expected::kVendors.size()));
    for (int row = 0; row < layout.rows; ++row)
        for (int col = 0; col < layout.cols; ++col)
            EXPECT_EQ(headless::cell(grid, col, row), expected::kVendors[row][col]) << "row " << row << ", column " << col;
    for (int col = 0; col < layout.cols; ++col)
        EXPECT_EQ(headless::col_width(grid, col), expected::kVendorColumnWidths[col]) << "column " << col;
}

} // namespace
