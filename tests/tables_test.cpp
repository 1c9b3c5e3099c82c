/*
 * Checks the built-in area and vendor tables, the area lookup and the main window's form
 * description against one another and against the copy in expected_tables.h. LookupArea gives a
 * row for each index in the table and nothing outside it. The area texts keep a fixed order. The
 * vendor table opens with a header row and every later row has the same hours. The combo box items
 * parsed from the form text match the areas, with the first one selected. A static_assert requires
 * the lookup to work in a constant expression.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "expected_tables.h"
#include "tables/tables.h"
#include "ui/Unit1_dfm.h"
#include "vcl/dfm_parse.h"

namespace {

TEST(AreaTable, LookupGivesTheRowOrNothing)
{
    // Indices -1 and 8 fall just outside both ends of the eight-row table, so both edges of the
    // valid range are checked.
    const struct {
        AreaIndex area;
        const char* chip;  // nullptr: no row
        const char* location;
    } cases[] = {
        {0, "レッドチップ", "(E-11)"},
        {2, "ブルーチップ", "ドーナツ広場：(K-8)"},
        {6, "ホワイトチップ", "2門奥：(K-8) "},
        {7, "ブラックチップ", "ブブリム側：(I-10) "},
        {-1, nullptr, nullptr},
        {8, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.area);
        // An empty optional is the only signal of an unknown index; a present row is checked by
        // its chip and location.
        auto row = LookupArea(c.area);
        if (!c.chip) {
            EXPECT_FALSE(row.has_value());
            continue;
        }
        ASSERT_TRUE(row.has_value());
        EXPECT_EQ(row->chip, c.chip);
        EXPECT_EQ(row->location, c.location);
    }
}

// The row order is part of the password: each area text in its place.
TEST(AreaTable, AreaTextsInOrder)
{
    const char* expected[] = {
        "火：ダングルフの涸れ谷", "土：グスゲン鉱山", "水：クロウラーの巣", "風：オルデール鍾乳洞",
        "氷：エルディーム古墳", "雷：ホルトト遺跡", "光：ガルレージュ要塞", "闇：シャクラミの地下迷宮",
    };
    // The table must have exactly the eight texts, so a row added or dropped fails here before any
    // text is compared.
    ASSERT_EQ(AreaTable.size(), std::size(expected));
    for (std::size_t i = 0; i < AreaTable.size(); ++i) EXPECT_EQ(AreaTable[i].area, expected[i]) << i;
}

TEST(VendorTable, HeaderFirstAndSameHours)
{
    EXPECT_EQ(VendorTable[0][0], "販売場所");
    EXPECT_EQ(VendorTable[0][3], "営業時間");
    EXPECT_EQ(VendorTable[3][0], "ウィンダス石の区(E-5)");
    EXPECT_EQ(VendorTable[2][1], "Blabbivix");
    // Row 0 is the header, so the shared hours are checked from row 1 on.
    for (std::size_t row = 1; row < VendorTable.size(); ++row) EXPECT_EQ(VendorTable[row][3], "11:00-22:00");
}

// Every cell against the copy written out in the test.
TEST(AreaTable, EveryCellAsWritten)
{
    ASSERT_EQ(AreaTable.size(), expected::kAreas.size());
    for (std::size_t i = 0; i < AreaTable.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "row " << i);
        EXPECT_EQ(AreaTable[i].area, expected::kAreas[i].area);
        EXPECT_EQ(AreaTable[i].chip, expected::kAreas[i].chip);
        EXPECT_EQ(AreaTable[i].location, expected::kAreas[i].location);
        // Looking up index i must give the same texts as reading row i directly.
        auto row = LookupArea(static_cast<AreaIndex>(i));
        ASSERT_TRUE(row.has_value());
        EXPECT_EQ(row->chip, expected::kAreas[i].chip);
        EXPECT_EQ(row->location, expected::kAreas[i].location);
    }
}

TEST(VendorTable, EveryCellAsWritten)
{
    ASSERT_EQ(VendorTable.size(), expected::kVendors.size());
    for (std::size_t row = 0; row < VendorTable.size(); ++row)
        for (std::size_t col = 0; col < VendorTable[row].size(); ++col)
            EXPECT_EQ(VendorTable[row][col], expected::kVendors[row][col]) << "row " << row << ", column " << col;
    // The column widths are compared as a whole, so their count matters as well as each value.
    EXPECT_EQ(VendorColumnWidths, expected::kVendorColumnWidths);
}

// The area list's items live in the main window's form description: the
// same texts in the same order, the first one selected.
TEST(AreaTable, AreaListOfTheMainWindowAsWritten)
{
    DfmObject form = ParseDfm(Unit1_dfm, "TForm1");
    // The combo box is found among the form's children by its component name, through the name
    // projection.
    auto combo = std::ranges::find(form.children, "ComboBox1", &DfmObject::name);
    ASSERT_NE(combo, form.children.end());
    // Returns a shared default value when the property is missing, so the checks below fail on
    // empty items or a wrong value instead of reading past the end of the list.
    auto property = [&](std::string_view name) -> const DfmValue& {
        static const DfmValue none;
        auto it = std::ranges::find(combo->properties, name, &DfmProperty::name);
        return it == combo->properties.end() ? none : it->value;
    };
    const auto& items = property("Items.Strings").items;
    ASSERT_EQ(items.size(), expected::kAreas.size());
    for (std::size_t i = 0; i < items.size(); ++i) EXPECT_EQ(items[i], expected::kAreas[i].area) << "item " << i;
    // ItemIndex 0 and the first area as the box's text mean the window starts on the first row.
    EXPECT_EQ(property("ItemIndex").integer, 0);
    EXPECT_EQ(property("Text").text, expected::kAreas[0].area);
}

// Must hold at compile time: no start-up work for the tables.
static_assert(LookupArea(7)->chip == "ブラックチップ");

} // namespace
