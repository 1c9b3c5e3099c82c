// Controls in the client area of a form, and what every handle shares:
// text, bounds, visibility, focus, accessible names.

#include <algorithm>

#include "vcl/gtk/gtk_backend.h"
#include "vcl/utf8.h"

namespace gtkws {

namespace {

// The user picked an item from the drop-down list (the entry edits of a
// combo box come through its entry, with no item active).
void on_combo_changed(GtkComboBox* combo, Node* node)
{
    if (quiet()) return;
    int index = gtk_combo_box_get_active(combo);
    if (index >= 0) notify::item_picked(node->control, index);
}

void on_clicked(GtkButton*, Node* node)
{
    if (!quiet()) notify::clicked(node->control);
}

GtkWidget* new_widget(Node* node)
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
        g_signal_connect(combo, "changed", G_CALLBACK(on_combo_changed), node);
        return combo;
    }
    case ws::Kind::Button: {
        GtkWidget* button = gtk_button_new_with_label("");
        g_signal_connect(button, "clicked", G_CALLBACK(on_clicked), node);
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
std::vector<GtkWidget*> named_widgets(Node* control)
{
    std::vector<GtkWidget*> out = {control->widget};
    if (control->entry && control->entry != control->widget) out.push_back(control->entry);
    return out;
}

// A label's caption is the accessible name of the control it names.
void name_labelled(Node* label)
{
    if (!label->label_for) return;
    const char* caption = gtk_label_get_text(GTK_LABEL(label->widget));
    for (GtkWidget* widget : named_widgets(label->label_for))
        atk_object_set_name(gtk_widget_get_accessible(widget), caption);
}

void relate(Node* label, bool add)
{
    AtkObject* from = gtk_widget_get_accessible(label->widget);
    for (GtkWidget* widget : named_widgets(label->label_for)) {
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

void delete_node(Node* node)
{
    for (Node* child : node->children) delete_node(child);
    if (node->font_css) g_object_unref(node->font_css);
    if (node->store) g_object_unref(node->store);
    delete node;
}

// Drops every pointer to `node` and its children held elsewhere.
void forget(Node* node)
{
    for (Node* child : node->children) forget(child);
    for (Node* form : forms())
        for (Node* child : form->children)
            if (child->label_for == node) child->label_for = nullptr;
    std::erase(forms(), node);
}

} // namespace
} // namespace gtkws

using gtkws::N;
using gtkws::Node;

namespace ws {

Handle create_control(TControl* control, Handle form, Kind kind)
{
    Node* owner = N(form);
    auto* node = new Node;
    node->kind = kind;
    node->control = control;
    node->parent = owner;
    node->widget = gtkws::new_widget(node);
    if (node->entry) gtkws::connect_entry_keys(node);
    gtk_layout_put(GTK_LAYOUT(owner->client), node->widget, 0, 0);
    owner->children.push_back(node);
    return node;
}

void destroy(Handle handle)
{
    Node* node = N(handle);
    gtkws::forget(node);
    if (node->parent) std::erase(node->parent->children, node);
    gtk_widget_destroy(node->widget);
    gtkws::delete_node(node);
}

void set_text(Handle handle, std::string_view text)
{
    Node* node = N(handle);
    gtkws::Quiet quiet;
    std::string value(text);
    switch (node->type) {
    case Node::Type::Form:
        gtk_window_set_title(GTK_WINDOW(node->widget), value.c_str());
        return;
    case Node::Type::MenuItem:
        gtk_menu_item_set_label(GTK_MENU_ITEM(node->widget), value.c_str());
        return;
    case Node::Type::Control:
        break;
    }
    if (node->entry) {
        gtk_entry_set_text(GTK_ENTRY(node->entry), value.c_str());
        gtk_editable_set_position(GTK_EDITABLE(node->entry), -1);
    } else if (node->kind == Kind::Label) {
        gtk_label_set_text(GTK_LABEL(node->widget), value.c_str());
        gtkws::name_labelled(node);
    } else if (node->kind == Kind::Button) {
        gtk_button_set_label(GTK_BUTTON(node->widget), value.c_str());
    }
}

std::string get_text(Handle handle)
{
    Node* node = N(handle);
    switch (node->type) {
    case Node::Type::Form:
        return gtk_window_get_title(GTK_WINDOW(node->widget)) ? gtk_window_get_title(GTK_WINDOW(node->widget)) : "";
    case Node::Type::MenuItem:
        return gtk_menu_item_get_label(GTK_MENU_ITEM(node->widget));
    case Node::Type::Control:
        break;
    }
    if (node->entry) return gtk_entry_get_text(GTK_ENTRY(node->entry));
    if (node->kind == Kind::Label) return gtk_label_get_text(GTK_LABEL(node->widget));
    if (node->kind == Kind::Button) return gtk_button_get_label(GTK_BUTTON(node->widget));
    return {};
}

void set_bounds(Handle handle, Rect bounds)
{
    Node* node = N(handle);
    gtkws::Quiet quiet;
    if (node->type == Node::Type::Form) {
        gtkws::set_form_bounds(node, bounds);
        return;
    }
    node->bounds = bounds;
    gtk_widget_set_size_request(node->widget, std::max(0, bounds.width), std::max(0, bounds.height));
    gtk_layout_move(GTK_LAYOUT(node->parent->client), node->widget, bounds.left, bounds.top);
}

Rect get_bounds(Handle handle) { return N(handle)->bounds; }

void set_visible(Handle handle, bool visible)
{
    Node* node = N(handle);
    gtkws::Quiet quiet;
    if (node->type == Node::Type::Form)
        gtkws::set_form_visible(node, visible);
    else
        gtk_widget_set_visible(node->widget, visible);
}

void set_enabled(Handle handle, bool enabled)
{
    gtk_widget_set_sensitive(N(handle)->widget, enabled);
}

void set_focus(Handle control)
{
    Node* node = N(control);
    gtkws::Quiet quiet;
    gtk_widget_grab_focus(node->entry ? node->entry : node->widget);
}

void set_selection(Handle handle, Selection selection)
{
    Node* node = N(handle);
    if (!node->entry) return;
    gtkws::Quiet quiet;
    gtk_editable_select_region(GTK_EDITABLE(node->entry), selection.start, selection.start + selection.length);
}

Selection get_selection(Handle handle)
{
    Node* node = N(handle);
    if (!node->entry) return {};
    int start = 0, end = 0;
    if (!gtk_editable_get_selection_bounds(GTK_EDITABLE(node->entry), &start, &end))
        return {gtk_editable_get_position(GTK_EDITABLE(node->entry)), 0};
    return {start, end - start};
}

void set_items(Handle combo, const std::vector<std::string>& items)
{
    Node* node = N(combo);
    gtkws::Quiet quiet;
    std::string text = gtk_entry_get_text(GTK_ENTRY(node->entry));
    GtkComboBoxText* box = GTK_COMBO_BOX_TEXT(node->widget);
    gtk_combo_box_text_remove_all(box);
    for (const auto& item : items) gtk_combo_box_text_append_text(box, item.c_str());
    gtk_entry_set_text(GTK_ENTRY(node->entry), text.c_str());
}

// GTK copies the item's text into the entry when it makes an item active;
// the portable side has set the text it wants, so that is put back.
void set_item_index(Handle combo, int index)
{
    Node* node = N(combo);
    gtkws::Quiet quiet;
    std::string text = gtk_entry_get_text(GTK_ENTRY(node->entry));
    Selection selection = get_selection(combo);
    gtk_combo_box_set_active(GTK_COMBO_BOX(node->widget), index);
    if (text != gtk_entry_get_text(GTK_ENTRY(node->entry))) {
        gtk_entry_set_text(GTK_ENTRY(node->entry), text.c_str());
        set_selection(combo, selection);
    } else if (get_selection(combo) != selection) {
        set_selection(combo, selection);
    }
}

void set_default(Handle button, bool is_default)
{
    Node* node = N(button);
    GtkWindow* window = GTK_WINDOW(node->parent->widget);
    gtk_widget_set_can_default(node->widget, is_default);
    if (is_default)
        gtk_window_set_default(window, node->widget);
    else if (gtk_window_get_default_widget(window) == node->widget)
        gtk_window_set_default(window, nullptr);
}

void set_label_for(Handle label, Handle control)
{
    Node* node = N(label);
    if (node->label_for) gtkws::relate(node, false);
    node->label_for = N(control);
    if (!node->label_for) return;
    gtkws::relate(node, true);
    gtkws::name_labelled(node);
}

} // namespace ws
