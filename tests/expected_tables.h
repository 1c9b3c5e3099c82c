#pragma once
// The area and vendor tables copied character for character from the
// tool's design documents, for the unit and the headless tests alike; not
// derived from the program's tables, so that any changed character fails.
// Full-width colons (U+FF1A) and the trailing blanks of rows 6 and 7's
// locations are part of the texts.

#include <array>
#include <string_view>

namespace expected {

struct Area {
    std::string_view area, chip, location;
};

inline constexpr std::array<Area, 8> kAreas = {{
    {"火：ダングルフの涸れ谷", "レッドチップ", "(E-11)"},
    {"土：グスゲン鉱山", "イエローチップ", "2枚目：(J-5)"},
    {"水：クロウラーの巣", "ブルーチップ", "ドーナツ広場：(K-8)"},
    {"風：オルデール鍾乳洞", "グリーンチップ", "肺の部分：(F-12)"},
    {"氷：エルディーム古墳", "クリアチップ", "バタリア孤島道中：(K-13)"},
    {"雷：ホルトト遺跡", "パープルチップ", "西サルタバルタ北塔：(E-6)"},
    {"光：ガルレージュ要塞", "ホワイトチップ", "2門奥：(K-8) "},
    {"闇：シャクラミの地下迷宮", "ブラックチップ", "ブブリム側：(I-10) "},
}};

// Header row first; columns: place, NPC, closing day, hours.
inline constexpr std::array<std::array<std::string_view, 4>, 4> kVendors = {{
    {"販売場所", "NPC名", "定休日", "営業時間"},
    {"北サンドリア(F-4)", "Gaudylox", "火曜日", "11:00-22:00"},
    {"バストゥーク港(E-6)", "Blabbivix", "風曜日", "11:00-22:00"},
    {"ウィンダス石の区(E-5)", "Scavnix", "光曜日", "11:00-22:00"},
}};

inline constexpr std::array<int, 4> kVendorColumnWidths = {160, 70, 60, 80};

} // namespace expected
