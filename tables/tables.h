#pragma once
// The fixed data the main window shows: the eight areas of the device, and
// the chip vendors. Constant-initialised, so it costs nothing at start-up.

#include <array>
#include <optional>
#include <string_view>

#include "password/password.h"

struct AreaRow {
    std::string_view area;      // the item in the area list
    std::string_view chip;      // the chip the device needs
    std::string_view location;  // landmark and map grid reference
};

// The row number is the AreaIndex that enters the password: keep the order.
inline constexpr std::array<AreaRow, 8> AreaTable = {{
    {"火：ダングルフの涸れ谷", "レッドチップ", "(E-11)"},
    {"土：グスゲン鉱山", "イエローチップ", "2枚目：(J-5)"},
    {"水：クロウラーの巣", "ブルーチップ", "ドーナツ広場：(K-8)"},
    {"風：オルデール鍾乳洞", "グリーンチップ", "肺の部分：(F-12)"},
    {"氷：エルディーム古墳", "クリアチップ", "バタリア孤島道中：(K-13)"},
    {"雷：ホルトト遺跡", "パープルチップ", "西サルタバルタ北塔：(E-6)"},
    {"光：ガルレージュ要塞", "ホワイトチップ", "2門奥：(K-8) "},
    {"闇：シャクラミの地下迷宮", "ブラックチップ", "ブブリム側：(I-10) "},
}};

// The row of `area`, or nothing for an index outside the table.
constexpr std::optional<AreaRow> LookupArea(AreaIndex area)
{
    if (area < 0 || area >= static_cast<AreaIndex>(AreaTable.size())) return std::nullopt;
    return AreaTable[static_cast<std::size_t>(area)];
}

// Rows of the vendor grid, header first; columns: place, NPC, closing day, hours.
inline constexpr std::array<std::array<std::string_view, 4>, 4> VendorTable = {{
    {"販売場所", "NPC名", "定休日", "営業時間"},
    {"北サンドリア(F-4)", "Gaudylox", "火曜日", "11:00-22:00"},
    {"バストゥーク港(E-6)", "Blabbivix", "風曜日", "11:00-22:00"},
    {"ウィンダス石の区(E-5)", "Scavnix", "光曜日", "11:00-22:00"},
}};

// Vendor grid column widths in pixels, left to right.
inline constexpr std::array<int, 4> VendorColumnWidths = {160, 70, 60, 80};
