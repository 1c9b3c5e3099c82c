// Top-level windows and their menu bars. A window holds a vertical box of
// the menu bar and a client area exactly as large as Windows' would be for
// the same outer size, so that controls sit and clip as they do there.

#include <algorithm>

#include "vcl/classic_frame.h"
#include "vcl/gtk/gtk_backend.h"

namespace gtkws {

namespace {

bool has_menu(Node* form)
{
    return std::ranges::any_of(form->children, [](Node* c) { return c->type == Node::Type::MenuItem; });
}

int menubar_height(Node* form)
{
    if (!has_menu(form)) return 0;
    int minimum = 0, natural = 0;
    gtk_widget_get_preferred_height(form->menubar, &minimum, &natural);
    return natural;
}

// The user (or the X server, answering a resize) gave the window a new place or size.
gboolean on_configure(GtkWidget*, GdkEventConfigure* event, Node* form)
{
    ws::Size frame = ws::frame_size(form);
    form->bounds = {event->x, event->y, event->width + frame.width,
                    event->height - menubar_height(form) + frame.height};
    return FALSE;
}

// There is no window manager to give a new window the keyboard: take it once it is on screen.
gboolean on_map(GtkWidget* window, GdkEvent*, Node*)
{
    gdk_window_focus(gtk_widget_get_window(window), GDK_CURRENT_TIME);
    return FALSE;
}

gboolean on_delete(GtkWidget*, GdkEvent*, Node* form)
{
    notify::close_query(form->form);
    return TRUE;  // the portable side decides; GTK never destroys the window itself
}

void on_menu_activate(GtkMenuItem*, Node* item)
{
    if (!quiet() && !item->submenu) notify::menu_chosen(item->item);
}

} // namespace

ws::Size client_size(Node* form)
{
    ws::Size frame = ws::frame_size(form);
    return {form->bounds.width - frame.width, form->bounds.height - frame.height};
}

void set_form_bounds(Node* form, ws::Rect bounds)
{
    form->bounds = bounds;
    ws::Size client = client_size(form);
    gtk_window_move(GTK_WINDOW(form->widget), bounds.left, bounds.top);
    gtk_window_resize(GTK_WINDOW(form->widget), std::max(1, client.width),
                      std::max(1, menubar_height(form) + client.height));
}

void set_form_visible(Node* form, bool visible)
{
    GtkWindow* window = GTK_WINDOW(form->widget);
    if (visible) {
        gtk_widget_show(form->widget);
        if (gtk_widget_get_mapped(form->widget)) gtk_window_present(window);
        return;
    }
    gtk_widget_hide(form->widget);
    // The window it stood in front of takes the keyboard back.
    GtkWindow* owner = gtk_window_get_transient_for(window);
    if (owner && gtk_widget_get_visible(GTK_WIDGET(owner))) gtk_window_present(owner);
}

} // namespace gtkws

using gtkws::N;
using gtkws::Node;

namespace ws {

Handle create_form(TForm* form, bool dialog_frame)
{
    auto* node = new Node;
    node->type = Node::Type::Form;
    node->form = form;
    node->dialog_frame = dialog_frame;
    node->widget = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    GtkWindow* window = GTK_WINDOW(node->widget);
    if (dialog_frame) {
        gtk_window_set_type_hint(window, GDK_WINDOW_TYPE_HINT_DIALOG);
        atk_object_set_role(gtk_widget_get_accessible(node->widget), ATK_ROLE_DIALOG);
    }

    // The menu bar comes with the first menu item, above the client area.
    GtkWidget* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
    // A GtkLayout asks for no size of its own, so the window can be as
    // narrow as Windows would make it and what lies beyond is cut off.
    node->client = gtk_layout_new(nullptr, nullptr);
    gtk_box_pack_start(GTK_BOX(box), node->client, TRUE, TRUE, 0);
    gtk_container_add(GTK_CONTAINER(window), box);
    gtk_widget_show(node->client);
    gtk_widget_show(box);

    g_signal_connect(node->widget, "configure-event", G_CALLBACK(gtkws::on_configure), node);
    g_signal_connect(node->widget, "map-event", G_CALLBACK(gtkws::on_map), node);
    g_signal_connect(node->widget, "delete-event", G_CALLBACK(gtkws::on_delete), node);
    gtkws::connect_form_keys(node);
    gtkws::forms().push_back(node);
    return node;
}

Size frame_size(Handle form)
{
    Node* node = N(form);
    return classic_frame::FrameSize(node->dialog_frame, gtkws::has_menu(node));
}

void show_modal(Handle form, const std::function<bool()>& done)
{
    Node* node = N(form);
    GtkWindow* window = GTK_WINDOW(node->widget);
    Node* main = gtkws::forms().front();
    if (main != node) gtk_window_set_transient_for(window, GTK_WINDOW(main->widget));
    // A modal window holds GTK's grab: the other windows get no input.
    gtk_window_set_modal(window, TRUE);
    if (gtk_widget_get_mapped(node->widget)) gtk_window_present(window);
    try {
        run(done);
    } catch (...) {
        gtk_window_set_modal(window, FALSE);
        throw;
    }
    gtk_window_set_modal(window, FALSE);
}

Handle create_menu_item(TMenuItem* item, Handle parent)
{
    Node* owner = N(parent);
    auto* node = new Node;
    node->type = Node::Type::MenuItem;
    node->item = item;
    node->parent = owner;
    node->widget = gtk_menu_item_new_with_label("");
    if (owner->type == Node::Type::Form) {
        if (!owner->menubar) {
            owner->menubar = gtk_menu_bar_new();
            GtkWidget* box = gtk_bin_get_child(GTK_BIN(owner->widget));
            gtk_box_pack_start(GTK_BOX(box), owner->menubar, FALSE, FALSE, 0);
            gtk_box_reorder_child(GTK_BOX(box), owner->menubar, 0);
            gtk_widget_show(owner->menubar);
        }
        gtk_menu_shell_append(GTK_MENU_SHELL(owner->menubar), node->widget);
    } else {
        if (!owner->submenu) {
            owner->submenu = gtk_menu_new();
            gtk_menu_item_set_submenu(GTK_MENU_ITEM(owner->widget), owner->submenu);
        }
        gtk_menu_shell_append(GTK_MENU_SHELL(owner->submenu), node->widget);
    }
    owner->children.push_back(node);
    g_signal_connect(node->widget, "activate", G_CALLBACK(gtkws::on_menu_activate), node);
    gtk_widget_show(node->widget);
    return node;
}

} // namespace ws
