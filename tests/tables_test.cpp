#include <gtest/gtest.h>

#include "tables/tables.h"

namespace {

TEST(AreaTable, LookupGivesTheRowOrNothing)
{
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
    ASSERT_EQ(AreaTable.size(), std::size(expected));
    for (std::size_t i = 0; i < AreaTable.size(); ++i) EXPECT_EQ(AreaTable[i].area, expected[i]) << i;
}

TEST(VendorTable, HeaderFirstAndSameHours)
{
    EXPECT_EQ(VendorTable[0][0], "販売場所");
    EXPECT_EQ(VendorTable[0][3], "営業時間");
    EXPECT_EQ(VendorTable[3][0], "ウィンダス石の区(E-5)");
    EXPECT_EQ(VendorTable[2][1], "Blabbivix");
    for (std::size_t row = 1; row < VendorTable.size(); ++row) EXPECT_EQ(VendorTable[row][3], "11:00-22:00");
}

// Must hold at compile time: no start-up work for the tables.
static_assert(LookupArea(7)->chip == "ブラックチップ");

} // namespace
