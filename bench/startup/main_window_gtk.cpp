// Kivelda's main window written directly in GTK3, as a programmer would
// write it by hand from ui/Unit1.dfm: the same menu bar, controls, texts,
// positions, fonts and 4 x 4 grid, the standard view (-w: the extended
// one), centred. No class library, no form description: the floor that the
// Linux program's start-up and memory are compared with. It does nothing
// when used; only its start counts.

#include <gtk/gtk.h>

#include <cstring>

namespace {

// The eight entries of the combo box, in list order; the first one is selected at start.
const char* const kAreas[] = {
    "火：ダングルフの涸れ谷", "土：グスゲン鉱山",     "水：クロウラーの巣",   "風：オルデール鍾乳洞",
    "氷：エルディーム古墳",   "雷：ホルトト遺跡",     "光：ガルレージュ要塞", "闇：シャクラミの地下迷宮",
};

// Row 0 holds the column titles, and rows 1 to 3 are the data rows that Grid copies into its list
// store.
const char* const kVendors[4][4] = {
    {"販売場所", "NPC名", "定休日", "営業時間"},
    {"北サンドリア(F-4)", "Gaudylox", "火曜日", "11:00-22:00"},
    {"バストゥーク港(E-6)", "Blabbivix", "風曜日", "11:00-22:00"},
    {"ウィンダス石の区(E-5)", "Scavnix", "光曜日", "11:00-22:00"},
};
// Fixed pixel widths of the four grid columns: 160 + 70 + 60 + 80 = 370, which fits within the
// grid's 380-pixel width.
const int kColumnWidths[4] = {160, 70, 60, 80};

// One style sheet, loaded once before any widget exists: compact controls
// as on Windows, and the three fonts of the window as classes.
const char kStyle[] = R"css(
* { font-family: "IPAPGothic"; }
.regular16, .regular16 * { font-size: 16px; font-weight: normal; }
.bold16, .bold16 * { font-size: 16px; font-weight: bold; }
.bold13 { font-size: 13px; font-weight: bold; }
entry { min-height: 0; padding: 0 3px; border-radius: 0; }
button { min-height: 0; min-width: 0; padding: 0 4px; border-radius: 2px; }
combobox entry { min-height: 0; }
combobox button { min-height: 0; padding: 0 2px; }
menubar { padding: 0; }
menubar > menuitem { min-height: 0; padding: 2px 6px; }
menu menuitem { min-height: 0; padding: 3px 12px; }
menubar, menu { font-size: 12px; }
)css";

// The font argument is added as a style class, so it must name one of the classes in kStyle. The
// size request is a minimum size, and the layout places the widget at an absolute pixel position.
GtkWidget* Put(GtkWidget* layout, GtkWidget* widget, const char* font, int left, int top, int width, int height)
{
    gtk_style_context_add_class(gtk_widget_get_style_context(widget), font);
    gtk_widget_set_size_request(widget, width, height);
    gtk_layout_put(GTK_LAYOUT(layout), widget, left, top);
    return widget;
}

// Alignment 0 on both axes puts the text in the top-left corner of its box rather than centring
// it.
GtkWidget* Label(GtkWidget* layout, const char* text, const char* font, int left, int top, int width, int height)
{
    GtkWidget* label = gtk_label_new(text);
    gtk_label_set_xalign(GTK_LABEL(label), 0);
    gtk_label_set_yalign(GTK_LABEL(label), 0);
    return Put(layout, label, font, left, top, width, height);
}

GtkWidget* MenuBar()
{
    GtkWidget* bar = gtk_menu_bar_new();
    // Each drop-down has room for two items, and a nullptr marks an unused slot, so the help menu
    // gets one item. None of the items is connected to a handler.
    struct Drop {
        const char* caption;
        const char* items[2];
    } const drops[] = {
        {"ファイル", {"解析開始", "閉じる"}},
        {"表示", {"標準表示", "拡張表示"}},
        {"ヘルプ", {"バージョン情報", nullptr}},
    };
    for (const Drop& drop : drops) {
        GtkWidget* title = gtk_menu_item_new_with_label(drop.caption);
        GtkWidget* menu = gtk_menu_new();
        for (const char* item : drop.items)
            if (item) gtk_menu_shell_append(GTK_MENU_SHELL(menu), gtk_menu_item_new_with_label(item));
        gtk_menu_item_set_submenu(GTK_MENU_ITEM(title), menu);
        gtk_menu_shell_append(GTK_MENU_SHELL(bar), title);
    }
    return bar;
}

GtkWidget* Grid()
{
    GtkListStore* store = gtk_list_store_new(4, G_TYPE_STRING, G_TYPE_STRING, G_TYPE_STRING, G_TYPE_STRING);
    for (int row = 1; row < 4; ++row) {
        GtkTreeIter iter;
        gtk_list_store_append(store, &iter);
        gtk_list_store_set(store, &iter, 0, kVendors[row][0], 1, kVendors[row][1], 2, kVendors[row][2], 3,
                           kVendors[row][3], -1);
    }
    GtkWidget* view = gtk_tree_view_new_with_model(GTK_TREE_MODEL(store));
    // The tree view holds its own reference to the store, so dropping this one leaves the view as
    // the store's only owner.
    g_object_unref(store);
    gtk_tree_view_set_grid_lines(GTK_TREE_VIEW(view), GTK_TREE_VIEW_GRID_LINES_BOTH);
    for (int col = 0; col < 4; ++col) {
        GtkCellRenderer* cell = gtk_cell_renderer_text_new();
        GtkTreeViewColumn* column = gtk_tree_view_column_new_with_attributes(kVendors[0][col], cell, "text", col, nullptr);
        gtk_tree_view_column_set_sizing(column, GTK_TREE_VIEW_COLUMN_FIXED);
        gtk_tree_view_column_set_fixed_width(column, kColumnWidths[col]);
        gtk_tree_view_append_column(GTK_TREE_VIEW(view), column);
    }
    // The first data row starts out selected.
    GtkTreePath* first = gtk_tree_path_new_first();
    gtk_tree_selection_select_path(gtk_tree_view_get_selection(GTK_TREE_VIEW(view)), first);
    gtk_tree_path_free(first);
    return view;
}

} // namespace

int main(int argc, char** argv)
{
    // The first argument "-w" selects the wider, extended layout; any other argument, or none,
    // gives the standard layout.
    bool extended = argc > 1 && std::strcmp(argv[1], "-w") == 0;
    gtk_init(&argc, &argv);
    GtkCssProvider* style = gtk_css_provider_new();
    gtk_css_provider_load_from_data(style, kStyle, -1, nullptr);
    // Registered for the whole screen at application priority, so the sheet overrides the theme
    // for every widget created after this point.
    gtk_style_context_add_provider_for_screen(gdk_screen_get_default(), GTK_STYLE_PROVIDER(style),
                                              GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);

    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(window), "FF11 Kivelda");
    gtk_window_set_position(GTK_WINDOW(window), GTK_WIN_POS_CENTER);
    // The client area of a 328 (725) x 205 Windows window with a menu bar.
    gtk_window_set_default_size(GTK_WINDOW(window), extended ? 717 : 320, 159 + 21);
    g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);

    // The menu bar keeps its natural height and the layout takes the rest of the window, so every
    // position below is measured from just under the menu bar.
    GtkWidget* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
    gtk_box_pack_start(GTK_BOX(box), MenuBar(), FALSE, FALSE, 0);
    GtkWidget* layout = gtk_layout_new(nullptr, nullptr);
    gtk_box_pack_start(GTK_BOX(box), layout, TRUE, TRUE, 0);
    gtk_container_add(GTK_CONTAINER(window), box);

    Label(layout, "キャラクタ名", "bold16", 8, 12, 88, 16);
    GtkWidget* name = Put(layout, gtk_entry_new(), "bold16", 105, 7, 206, 24);
    Label(layout, "装置の場所", "bold16", 8, 44, 85, 16);
    GtkWidget* areas = gtk_combo_box_text_new_with_entry();
    for (const char* area : kAreas) gtk_combo_box_text_append_text(GTK_COMBO_BOX_TEXT(areas), area);
    gtk_combo_box_set_active(GTK_COMBO_BOX(areas), 0);
    Put(layout, areas, "bold16", 104, 40, 209, 24);
    Put(layout, gtk_button_new_with_label("解析開始"), "regular16", 104, 86, 209, 25);
    Label(layout, "パスワード", "bold16", 16, 122, 76, 16);
    Put(layout, gtk_entry_new(), "regular16", 104, 120, 209, 24);
    // At x = 328 these labels, and the grid below, lie beyond the standard window's 320-pixel
    // width; they are visible only in the 717-pixel extended window.
    Label(layout, "必要なチップ：", "bold16", 328, 12, 102, 16);
    Label(layout, "レッドチップ", "bold16", 432, 12, 121, 16);
    Label(layout, "(E-11)", "bold13", 104, 68, 177, 16);
    // The grid's 380-by-103 area at (328, 40) ends at x = 708, inside the extended width of 717.
    Put(layout, Grid(), "regular16", 328, 40, 380, 103);

    gtk_widget_show_all(window);
    // The name entry takes the keyboard focus when the window first appears.
    gtk_widget_grab_focus(name);
    gtk_main();
    return 0;
}
