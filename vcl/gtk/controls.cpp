// Controls in the client area of a form, and what every handle shares:
// text, bounds, visibility, focus, accessible names.

#include <algorithm>

#include "backend.h"
#include "vcl/utf8.h"

namespace gtkws {

namespace {

// The user picked an item from the drop-down list, or stepped to one with
// Up or Down (the entry edits of a combo box come through its entry, with
// no item active). As on Windows, the item's text is then selected whole.
void on_combo_changed(GtkComboBox* combo, Native* node)
{
    if (quiet()) return;
    int index = gtk_combo_box_get_active(combo);
    if (index < 0) return;
    notify::item_picked(node->control, index);
    Quiet quiet;
    gtk_editable_select_region(GTK_EDITABLE(node->entry), 0, -1);
}

// WORKAROUND(gtk): a combo box with an entry makes no item active whenever
// the entry's text changes, and copies an item's text into the entry when it
// makes the item active. The contract keeps the two apart: the text is set
// with the combo box's own handler of its entry blocked, and put back after
// an item is made active. Can go when the combo box keeps them apart.
void set_entry_text(Native* node, const char* text)
{
    bool combo = node->kind == ws::Kind::ComboBox;
    if (combo) g_signal_handlers_block_matched(node->entry, G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr, node->widget);
    gtk_entry_set_text(GTK_ENTRY(node->entry), text);
    if (combo) g_signal_handlers_unblock_matched(node->entry, G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr, node->widget);
}

// The combo box's own drop-down button never takes the keyboard focus: as
// on Windows, the focus stays in the text, also after a pick with the mouse.
void keep_focus_off(GtkWidget* child, gpointer)
{
    if (GTK_IS_TOGGLE_BUTTON(child)) gtk_widget_set_can_focus(child, FALSE);
}

// Opening the drop-down list with the mouse focuses the combo box's text,
// as a click on a Windows combo box's arrow does.
void on_popup_shown(GObject* combo, GParamSpec*, Native* node)
{
    gboolean shown = FALSE;
    g_object_get(combo, "popup-shown", &shown, nullptr);
    if (shown && !gtk_widget_has_focus(node->entry)) gtk_widget_grab_focus(node->entry);
}

void on_clicked(GtkButton*, Native* node)
{
    if (!quiet()) notify::button_clicked(node->control);
}

GtkWidget* new_widget(Native* node)
{
    switch (node->kind) {
    case ws::Kind::Label: {
        GtkWidget* label = gtk_label_new("");
        gtk_label_set_xalign(GTK_LABEL(label), 0);
        gtk_label_set_yalign(GTK_LABEL(label), 0);
        return label;
    }
    case ws::Kind::Edit:
        node->entry = gtk_entry_new();
        return node->entry;
    case ws::Kind::ComboBox: {
        GtkWidget* combo = gtk_combo_box_text_new_with_entry();
        node->entry = gtk_bin_get_child(GTK_BIN(combo));
        g_signal_connect(combo, "changed", G_CALLBACK(ws::guarded<on_combo_changed>), node);
        gtk_container_forall(GTK_CONTAINER(combo), keep_focus_off, nullptr);
        g_signal_connect(combo, "notify::popup-shown", G_CALLBACK(ws::guarded<on_popup_shown>), node);
        return combo;
    }
    case ws::Kind::Button: {
        GtkWidget* button = gtk_button_new_with_label("");
        g_signal_connect(button, "clicked", G_CALLBACK(ws::guarded<on_clicked>), node);
        return button;
    }
    case ws::Kind::StringGrid:
        break;
    }
    GtkWidget* grid = gtk_tree_view_new();
    gtk_tree_view_set_enable_search(GTK_TREE_VIEW(grid), FALSE);  // typing in the grid changes nothing
    return grid;
}

// The widgets a screen reader names after a label: the control, and a
// combo box's entry too.
std::vector<GtkWidget*> named_widgets(Native* control)
{
    std::vector<GtkWidget*> out = {control->widget};
    if (control->entry && control->entry != control->widget) out.push_back(control->entry);
    return out;
}

// A label's caption is the accessible name of the control it names.
void name_labelled(Native* label)
{
    if (!label->label_for) return;
    const char* caption = gtk_label_get_text(GTK_LABEL(label->widget));
    for (GtkWidget* widget : named_widgets(N(label->label_for)))
        atk_object_set_name(gtk_widget_get_accessible(widget), caption);
}

void relate(Native* label, bool add)
{
    AtkObject* from = gtk_widget_get_accessible(label->widget);
    for (GtkWidget* widget : named_widgets(N(label->label_for))) {
        AtkObject* to = gtk_widget_get_accessible(widget);
        if (add) {
            atk_object_add_relationship(from, ATK_RELATION_LABEL_FOR, to);
            atk_object_add_relationship(to, ATK_RELATION_LABELLED_BY, from);
        } else {
            atk_object_remove_relationship(from, ATK_RELATION_LABEL_FOR, to);
            atk_object_remove_relationship(to, ATK_RELATION_LABELLED_BY, from);
        }
    }
}

} // namespace

Native::~Native()
{
    *alive = false;
    if (selection_source) g_source_remove(selection_source);
    if (font_css) g_object_unref(font_css);
    if (store) g_object_unref(store);
}

} // namespace gtkws

using gtkws::N;
using gtkws::Native;

namespace ws {

Control create_control(TControl* control, Form form, Kind kind, const ControlStart& start)
{
    Native* owner = N(form);
    auto* node = new Native(control, kind, owner);
    node->widget = gtkws::new_widget(node);
    if (node->entry) gtkws::connect_entry_keys(node);
    gtk_layout_put(GTK_LAYOUT(owner->client), node->widget, 0, 0);
    Control made(node);
    set_bounds(made, start.bounds);
    set_font(made, start.font);
    if (!start.enabled) set_enabled(made, false);
    if (!start.text.empty()) set_text(made, start.text);
    if (start.visible) set_visible(made, true);
    return made;
}

void destroy(Control control)
{
    gtk_widget_destroy(N(control)->widget);
    delete N(control);
}

void set_text(Control control, std::string_view text)
{
    Native* node = N(control);
    gtkws::Quiet quiet;
    std::string value(text);
    if (node->entry) {
        gtkws::set_entry_text(node, value.c_str());
        gtk_editable_set_position(GTK_EDITABLE(node->entry), -1);
    } else if (node->kind == Kind::Label) {
        gtk_label_set_text(GTK_LABEL(node->widget), value.c_str());
        gtkws::name_labelled(node);
    } else if (node->kind == Kind::Button) {
        gtk_button_set_label(GTK_BUTTON(node->widget), value.c_str());
    }
}

std::string get_text(Control control)
{
    Native* node = N(control);
    if (node->entry) return gtk_entry_get_text(GTK_ENTRY(node->entry));
    if (node->kind == Kind::Label) return gtk_label_get_text(GTK_LABEL(node->widget));
    if (node->kind == Kind::Button) return gtk_button_get_label(GTK_BUTTON(node->widget));
    return {};
}

void set_bounds(Control control, Rect bounds)
{
    Native* node = N(control);
    gtkws::Quiet quiet;
    node->bounds = bounds;
    gtk_widget_set_size_request(node->widget, std::max(0, bounds.width), std::max(0, bounds.height));
    gtk_layout_move(GTK_LAYOUT(N(node->parent)->client), node->widget, bounds.left, bounds.top);
}

Rect get_bounds(Control control) { return N(control)->bounds; }

void set_visible(Control control, bool visible)
{
    gtkws::Quiet quiet;
    gtk_widget_set_visible(N(control)->widget, visible);
}

void set_enabled(Control control, bool enabled) { gtk_widget_set_sensitive(N(control)->widget, enabled); }

void set_selection(Control control, Selection selection)
{
    Native* node = N(control);
    if (!node->entry) return;
    gtkws::Quiet quiet;
    gtk_editable_select_region(GTK_EDITABLE(node->entry), selection.start, selection.start + selection.length);
}

Selection get_selection(Control control)
{
    Native* node = N(control);
    if (!node->entry) return {};
    int start = 0, end = 0;
    if (!gtk_editable_get_selection_bounds(GTK_EDITABLE(node->entry), &start, &end))
        return {gtk_editable_get_position(GTK_EDITABLE(node->entry)), 0};
    return {start, end - start};
}

void set_items(Control combo, const std::vector<std::string>& items)
{
    Native* node = N(combo);
    gtkws::Quiet quiet;
    std::string text = gtk_entry_get_text(GTK_ENTRY(node->entry));
    GtkComboBoxText* box = GTK_COMBO_BOX_TEXT(node->widget);
    gtk_combo_box_text_remove_all(box);
    for (const auto& item : items) gtk_combo_box_text_append_text(box, item.c_str());
    gtkws::set_entry_text(node, text.c_str());
}

void set_item_index(Control combo, int index)
{
    Native* node = N(combo);
    gtkws::Quiet quiet;
    std::string text = gtk_entry_get_text(GTK_ENTRY(node->entry));
    Selection selection = get_selection(combo);
    gtk_combo_box_set_active(GTK_COMBO_BOX(node->widget), index);
    if (text != gtk_entry_get_text(GTK_ENTRY(node->entry))) {
        gtkws::set_entry_text(node, text.c_str());
        set_selection(combo, selection);
    } else if (get_selection(combo) != selection) {
        set_selection(combo, selection);
    }
}

void set_default(Control button, bool is_default)
{
    Native* node = N(button);
    GtkWindow* window = GTK_WINDOW(N(node->parent)->widget);
    gtk_widget_set_can_default(node->widget, is_default);
    if (is_default)
        gtk_window_set_default(window, node->widget);
    else if (gtk_window_get_default_widget(window) == node->widget)
        gtk_window_set_default(window, nullptr);
}

void set_label_for(Control label, Control control)
{
    Native* node = N(label);
    if (node->label_for) gtkws::relate(node, false);
    node->label_for = control.node();
    if (!node->label_for) return;
    gtkws::relate(node, true);
    gtkws::name_labelled(node);
}

} // namespace ws
