// The string grid as a GtkTreeView over a list store, drawn as the VCL
// draws its grid: the fixed rows are the column titles, in the button face
// with raised edges; the other rows the store's rows; one-pixel lines
// between all cells; each text 2 pixels in from its cell's left and top
// edges and cut at the cell's edge; the current row highlighted, focused
// or not; a text that does not fit shown whole in a tooltip. Read-only
// cells, whole rows selected, every column exactly as wide as set.

#include <algorithm>

#include "backend.h"

namespace gtkws {

namespace {

constexpr int kTextInset = 2;  // the VCL draws a cell's text this far in from its left and top edges

GtkTreeView* view_of(Native* node) { return GTK_TREE_VIEW(node->widget); }

int data_rows(const ws::GridLayout& layout) { return std::max(0, layout.rows - layout.fixed_rows); }

int line_width(const ws::GridLayout& layout) { return layout.lines ? 1 : 0; }

// Whether `text` drawn 2 pixels in fits column `col`. As in the VCL, whose
// line lies beyond the cell, the text's advance may reach the line: its
// last pixel is the letter's side bearing.
bool fits(Native* node, int col, const char* text)
{
    PangoLayout* layout = gtk_widget_create_pango_layout(node->widget, text);
    int width = 0;
    pango_layout_get_pixel_size(layout, &width, nullptr);
    g_object_unref(layout);
    return kTextInset + width <= node->col_widths[col];
}

// A cell whose text is cut shows it whole when hovered.
gboolean on_query_tooltip(GtkWidget* widget, gint x, gint y, gboolean keyboard, GtkTooltip* tooltip, Native* node)
{
    GtkTreeView* view = GTK_TREE_VIEW(widget);
    GtkTreeModel* model = nullptr;
    GtkTreePath* path = nullptr;
    GtkTreeIter iter;
    if (!gtk_tree_view_get_tooltip_context(view, &x, &y, keyboard, &model, &path, &iter)) return FALSE;
    GtkTreeViewColumn* column = nullptr;
    if (!keyboard) {
        int bin_x = 0, bin_y = 0;
        gtk_tree_view_convert_widget_to_bin_window_coords(view, x, y, &bin_x, &bin_y);
        gtk_tree_view_get_path_at_pos(view, bin_x, bin_y, nullptr, &column, nullptr, nullptr);
    }
    GList* columns = gtk_tree_view_get_columns(view);
    int col = column ? g_list_index(columns, column) : -1;
    g_list_free(columns);
    gboolean shown = FALSE;
    if (col >= 0 && col < node->layout.cols) {
        gchar* text = nullptr;
        gtk_tree_model_get(model, &iter, col, &text, -1);
        if (text && !fits(node, col, text)) {
            gtk_tooltip_set_text(tooltip, text);
            gtk_tree_view_set_tooltip_cell(view, tooltip, path, column, nullptr);
            shown = TRUE;
        }
        g_free(text);
    }
    gtk_tree_path_free(path);
    return shown;
}

// A column title that is cut shows whole when hovered.
void update_title_tip(Native* node, int col)
{
    GtkTreeViewColumn* column = gtk_tree_view_get_column(view_of(node), col);
    if (!column) return;
    const char* title = gtk_tree_view_column_get_title(column);
    gtk_widget_set_tooltip_text(gtk_tree_view_column_get_button(column),
                                title && !fits(node, col, title) ? title : nullptr);
}

int columns_width(Native* node)
{
    int width = 0;
    for (int col = 0; col < node->layout.cols; ++col) width += node->col_widths[col];
    return width;
}

// WORKAROUND(gtk): a tree view gives the width it has beyond its columns to the last column, so the
// last column is wider than set. The columns are allocated again within their own width, and the
// view's window widened back to the control's, where the rest shows the view's background. Can go
// when a tree view leaves the rest to no column.
void on_size_allocate(GtkWidget* widget, GdkRectangle* allocation, Native* node)
{
    int columns = columns_width(node);
    if (columns <= 0 || columns >= allocation->width) return;
    GtkAllocation full = *allocation, narrowed = *allocation;
    narrowed.width = columns;
    GTK_WIDGET_GET_CLASS(widget)->size_allocate(widget, &narrowed);
    gtk_widget_set_allocation(widget, &full);
    if (gtk_widget_get_realized(widget))
        gdk_window_move_resize(gtk_widget_get_window(widget), full.x, full.y, full.width, full.height);
}

// The view's own window, right of the columns: blank in the view's background.
gboolean on_draw(GtkWidget* widget, cairo_t* cr, Native*)
{
    if (gtk_cairo_should_draw_window(cr, gtk_widget_get_window(widget)))
        gtk_render_background(gtk_widget_get_style_context(widget), cr, 0, 0, gtk_widget_get_allocated_width(widget),
                              gtk_widget_get_allocated_height(widget));
    return FALSE;
}

// The tree view draws its lines between columns; the VCL draws one right of
// the last column too, and nothing beyond it.
// WORKAROUND(gtk): a tree view draws its row lines a pixel beyond its last column; that pixel is
// painted over in the view's background. Can go when a tree view's lines end with its columns.
gboolean on_drawn(GtkWidget* widget, cairo_t* cr, Native* node)
{
    GtkTreeView* view = GTK_TREE_VIEW(widget);
    GdkWindow* bin = gtk_tree_view_get_bin_window(view);
    if (!bin || !gtk_cairo_should_draw_window(cr, bin)) return FALSE;
    GtkStyleContext* style = gtk_widget_get_style_context(widget);
    int columns = columns_width(node);
    cairo_save(cr);
    gtk_cairo_transform_to_window(cr, widget, bin);
    gtk_render_background(style, cr, columns, 0, gdk_window_get_width(bin) - columns + 1, gdk_window_get_height(bin));
    int rows = data_rows(node->layout);
    if (node->layout.lines && rows > 0) {
        GtkTreePath* last = gtk_tree_path_new_from_indices(rows - 1, -1);
        GdkRectangle area;
        gtk_tree_view_get_background_area(view, last, nullptr, &area);
        gtk_tree_path_free(last);
        GdkRGBA* colour = nullptr;
        gtk_style_context_get(style, gtk_style_context_get_state(style), "border-color", &colour, nullptr);
        gdk_cairo_set_source_rgba(cr, colour);
        cairo_rectangle(cr, columns - 1, 0, 1, area.y + area.height + 1);
        cairo_fill(cr);
        gdk_rgba_free(colour);
    }
    cairo_restore(cr);
    return FALSE;
}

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

    int line = gtkws::line_width(layout);
    for (int col = 0; col < layout.cols; ++col) {
        GtkCellRenderer* renderer = gtk_cell_renderer_text_new();
        gtk_cell_renderer_set_fixed_size(renderer, -1, std::max(1, layout.default_row_height - line));
        gtk_cell_renderer_set_padding(renderer, gtkws::kTextInset, gtkws::kTextInset);
        gtk_cell_renderer_set_alignment(renderer, 0, 0);
        GtkTreeViewColumn* column = gtk_tree_view_column_new_with_attributes("", renderer, "text", col, nullptr);
        gtk_tree_view_column_set_sizing(column, GTK_TREE_VIEW_COLUMN_FIXED);
        gtk_tree_view_column_set_fixed_width(column, node->col_widths[col]);
        gtk_tree_view_append_column(view, column);
        // The fixed row as high as the others; the first row's line is its bottom line.
        gtk_widget_set_size_request(gtk_tree_view_column_get_button(column), -1,
                                    std::max(1, layout.default_row_height - line));
    }
    gtk_tree_view_set_headers_visible(view, layout.fixed_rows > 0);
    gtk_tree_view_set_headers_clickable(view, FALSE);
    gtk_tree_view_set_grid_lines(view, layout.lines ? GTK_TREE_VIEW_GRID_LINES_BOTH : GTK_TREE_VIEW_GRID_LINES_NONE);
    // A tree view always selects whole rows; without row selection a click
    // still marks the row, as the grid's current cell does.
    gtk_tree_selection_set_mode(gtk_tree_view_get_selection(view), GTK_SELECTION_SINGLE);
    // The first row after the fixed ones is current from the start, as in the VCL.
    if (gtkws::data_rows(layout) > 0) {
        GtkTreePath* first = gtk_tree_path_new_first();
        gtk_tree_view_set_cursor(view, first, nullptr, FALSE);
        gtk_tree_path_free(first);
    }
    if (!gtk_widget_get_has_tooltip(node->widget)) {
        gtk_widget_set_has_tooltip(node->widget, TRUE);
        g_signal_connect(node->widget, "query-tooltip", G_CALLBACK(ws::guarded<gtkws::on_query_tooltip>), node);
        g_signal_connect(node->widget, "size-allocate", G_CALLBACK(ws::guarded<gtkws::on_size_allocate>), node);
        g_signal_connect(node->widget, "draw", G_CALLBACK(ws::guarded<gtkws::on_draw>), node);
        g_signal_connect_after(node->widget, "draw", G_CALLBACK(ws::guarded<gtkws::on_drawn>), node);
    }
}

void set_col_width(Control grid, int col, int width)
{
    Native* node = N(grid);
    if (col < 0 || col >= static_cast<int>(node->col_widths.size())) return;
    node->col_widths[col] = width;
    if (GtkTreeViewColumn* column = gtk_tree_view_get_column(gtkws::view_of(node), col)) {
        gtk_tree_view_column_set_fixed_width(column, std::max(1, width));
        gtkws::update_title_tip(node, col);
    }
}

void set_row_height(Control grid, int height)
{
    Native* node = N(grid);
    gtkws::Quiet quiet;
    node->layout.default_row_height = height;
    GtkTreeView* view = gtkws::view_of(node);
    int line = gtkws::line_width(node->layout);
    for (int col = 0; GtkTreeViewColumn* column = gtk_tree_view_get_column(view, col); ++col) {
        GList* cells = gtk_cell_layout_get_cells(GTK_CELL_LAYOUT(column));
        for (GList* cell = cells; cell; cell = cell->next)
            gtk_cell_renderer_set_fixed_size(GTK_CELL_RENDERER(cell->data), -1, std::max(1, height - line));
        g_list_free(cells);
        gtk_widget_set_size_request(gtk_tree_view_column_get_button(column), -1, std::max(1, height - line));
    }
    // Rows measured before keep their height until the view measures them again.
    gtk_tree_view_columns_autosize(view);
}

void set_cell(Control grid, int col, int row, std::string_view text)
{
    Native* node = N(grid);
    gtkws::Quiet quiet;
    if (col < 0 || col >= node->layout.cols) return;
    std::string value(text);
    if (row < node->layout.fixed_rows) {
        if (GtkTreeViewColumn* column = gtk_tree_view_get_column(gtkws::view_of(node), col)) {
            gtk_tree_view_column_set_title(column, value.c_str());
            gtkws::update_title_tip(node, col);
        }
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
