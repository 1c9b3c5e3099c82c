// The string grid as a GtkTreeView over a list store: the fixed rows are
// the column titles, the other rows the store's rows; read-only cells,
// whole rows selected, every column exactly as wide as set.

#include <algorithm>

#include "vcl/gtk/backend.h"

namespace gtkws {

namespace {

GtkTreeView* view_of(Native* node) { return GTK_TREE_VIEW(node->widget); }

int data_rows(const ws::GridLayout& layout) { return std::max(0, layout.rows - layout.fixed_rows); }

} // namespace
} // namespace gtkws

using gtkws::N;
using gtkws::Native;

namespace ws {

void set_grid_layout(Control grid, const GridLayout& layout)
{
    Native* node = N(grid);
    gtkws::Quiet quiet;
    GtkTreeView* view = gtkws::view_of(node);
    node->layout = layout;
    node->col_widths.resize(std::max(0, layout.cols), layout.default_col_width);

    while (GtkTreeViewColumn* column = gtk_tree_view_get_column(view, 0)) gtk_tree_view_remove_column(view, column);
    std::vector<GType> types(std::max(1, layout.cols), G_TYPE_STRING);
    if (node->store) g_object_unref(node->store);
    node->store = gtk_list_store_newv(static_cast<int>(types.size()), types.data());
    for (int row = 0; row < gtkws::data_rows(layout); ++row) {
        GtkTreeIter iter;
        gtk_list_store_append(node->store, &iter);
    }
    gtk_tree_view_set_model(view, GTK_TREE_MODEL(node->store));

    int line = layout.lines ? 1 : 0;
    for (int col = 0; col < layout.cols; ++col) {
        GtkCellRenderer* renderer = gtk_cell_renderer_text_new();
        gtk_cell_renderer_set_fixed_size(renderer, -1, std::max(1, layout.default_row_height - line));
        GtkTreeViewColumn* column = gtk_tree_view_column_new_with_attributes("", renderer, "text", col, nullptr);
        gtk_tree_view_column_set_sizing(column, GTK_TREE_VIEW_COLUMN_FIXED);
        gtk_tree_view_column_set_fixed_width(column, node->col_widths[col]);
        gtk_tree_view_append_column(view, column);
    }
    // WORKAROUND(gtk): a tree view widens its last column to its own width; an empty column that
    // takes the rest keeps the fourth as set. Can go when the grid is drawn by our own code.
    GtkTreeViewColumn* rest = gtk_tree_view_column_new();
    gtk_tree_view_column_set_expand(rest, TRUE);
    gtk_tree_view_append_column(view, rest);
    gtk_tree_view_set_headers_visible(view, layout.fixed_rows > 0);
    gtk_tree_view_set_headers_clickable(view, FALSE);
    gtk_tree_view_set_grid_lines(view, layout.lines ? GTK_TREE_VIEW_GRID_LINES_BOTH : GTK_TREE_VIEW_GRID_LINES_NONE);
    // A tree view always selects whole rows; without row selection a click
    // still marks the row, as the grid's current cell does.
    gtk_tree_selection_set_mode(gtk_tree_view_get_selection(view), GTK_SELECTION_SINGLE);
}

void set_col_width(Control grid, int col, int width)
{
    Native* node = N(grid);
    if (col < 0 || col >= static_cast<int>(node->col_widths.size())) return;
    node->col_widths[col] = width;
    if (GtkTreeViewColumn* column = gtk_tree_view_get_column(gtkws::view_of(node), col))
        gtk_tree_view_column_set_fixed_width(column, std::max(1, width));
}

void set_cell(Control grid, int col, int row, std::string_view text)
{
    Native* node = N(grid);
    gtkws::Quiet quiet;
    if (col < 0 || col >= node->layout.cols) return;
    std::string value(text);
    if (row < node->layout.fixed_rows) {
        if (GtkTreeViewColumn* column = gtk_tree_view_get_column(gtkws::view_of(node), col))
            gtk_tree_view_column_set_title(column, value.c_str());
        return;
    }
    GtkTreeIter iter;
    if (gtk_tree_model_iter_nth_child(GTK_TREE_MODEL(node->store), &iter, nullptr, row - node->layout.fixed_rows))
        gtk_list_store_set(node->store, &iter, col, value.c_str(), -1);
}

int get_row(Control grid)
{
    Native* node = N(grid);
    GtkTreeModel* model = nullptr;
    GtkTreeIter iter;
    if (!gtk_tree_selection_get_selected(gtk_tree_view_get_selection(gtkws::view_of(node)), &model, &iter)) return -1;
    GtkTreePath* path = gtk_tree_model_get_path(model, &iter);
    int row = gtk_tree_path_get_indices(path)[0] + node->layout.fixed_rows;
    gtk_tree_path_free(path);
    return row;
}

} // namespace ws
