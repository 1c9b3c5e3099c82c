"""The vendor grid as the real-window tests of both programs expect it:
its cells, header row first, and its column widths."""

VENDORS = [
    ["販売場所", "NPC名", "定休日", "営業時間"],
    ["北サンドリア(F-4)", "Gaudylox", "火曜日", "11:00-22:00"],
    ["バストゥーク港(E-6)", "Blabbivix", "風曜日", "11:00-22:00"],
    ["ウィンダス石の区(E-5)", "Scavnix", "光曜日", "11:00-22:00"],
]
COLUMN_WIDTHS = [160, 70, 60, 80]
