// Top-level windows and their menu bars. A window holds a vertical box of
// the menu bar and a client area exactly as large as Windows' would be for
// the same outer size, so that controls sit and clip as they do there.

#include <algorithm>

#include <gdk/gdkx.h>

#include "backend.h"

namespace gtkws {

namespace {

// The form every other one stands in front of (ws::set_main_form).
Native* main_form = nullptr;

int menubar_height(Native* form)
{
    if (!form->has_menu()) return 0;
    int minimum = 0, natural = 0;
    gtk_widget_get_preferred_height(form->menubar, &minimum, &natural);
    return natural;
}

// The user (or the X server, answering a resize) gave the window a new place
// or size. The place is the frame's, as gtk_window_move places it; under a
// window manager that decorates, the frame is not the window.
gboolean on_configure(GtkWidget* window, GdkEventConfigure* event, Native* form)
{
    ws::Size frame = ws::frame_size(ws::Form(form));
    GdkRectangle outer{event->x, event->y, 0, 0};
    gdk_window_get_frame_extents(gtk_widget_get_window(window), &outer);
    form->bounds = {outer.x, outer.y, event->width + frame.width,
                    event->height - menubar_height(form) + frame.height};
    return FALSE;
}

// A control as large as the form says, even below its own minimum (a label
// a line high in a font whose line is higher).
void on_client_allocated(GtkWidget*, GdkRectangle*, Native* form)
{
    for (ws::Node* child : form->children) {
        Native* control = N(child);
        if (control->type != Native::Type::Control || !gtk_widget_get_visible(control->widget)) continue;
        GtkAllocation now;
        gtk_widget_get_allocation(control->widget, &now);
        GtkAllocation exact{control->bounds.left, control->bounds.top, std::max(1, control->bounds.width),
                            std::max(1, control->bounds.height)};
        if (now.width != exact.width || now.height != exact.height) gtk_widget_size_allocate(control->widget, &exact);
    }
}

// A window manager names its check window on the root (_NET_SUPPORTING_WM_CHECK);
// a Wayland compositor always is one.
bool window_manager_runs(GdkWindow* window)
{
    GdkScreen* screen = gdk_window_get_screen(window);
    if (!GDK_IS_X11_SCREEN(screen)) return true;
    return gdk_x11_screen_supports_net_wm_hint(screen, gdk_atom_intern_static_string("_NET_SUPPORTING_WM_CHECK"));
}

// WORKAROUND(gtk, bare X server): without a window manager nobody gives a new window the keyboard,
// so it takes it once it is on screen. Where a window manager runs, it focuses the window itself,
// and a request of ours would race its own (a dialog then drawn as if in the background).
gboolean on_map(GtkWidget* window, GdkEvent*, Native*)
{
    GdkWindow* gdk = gtk_widget_get_window(window);
    if (!window_manager_runs(gdk)) gdk_window_focus(gdk, GDK_CURRENT_TIME);
    return FALSE;
}

// The dialog frame offers the window manager a close button and moving,
// nothing else (no minimise or maximise).
void on_dialog_realized(GtkWidget* window, Native*)
{
    GdkWindow* gdk = gtk_widget_get_window(window);
    gdk_window_set_functions(gdk, static_cast<GdkWMFunction>(GDK_FUNC_MOVE | GDK_FUNC_CLOSE));
    gdk_window_set_decorations(gdk, static_cast<GdkWMDecoration>(GDK_DECOR_BORDER | GDK_DECOR_TITLE | GDK_DECOR_MENU));
}

gboolean on_delete(GtkWidget*, GdkEvent*, Native* form)
{
    notify::close_requested(form->form);
    return TRUE;  // the portable side decides; GTK never destroys the window itself
}

void on_menu_activate(GtkMenuItem*, Native* item)
{
    if (!quiet() && !item->submenu) notify::menu_item_chosen(item->item);
}

ws::MenuItem new_menu_item(TMenuItem* item, Native* owner)
{
    auto* node = new Native(item, owner);
    node->widget = gtk_menu_item_new_with_label("");
    if (owner->type == Native::Type::Form) {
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
    g_signal_connect(node->widget, "activate", G_CALLBACK(ws::guarded<on_menu_activate>), node);
    gtk_widget_show(node->widget);
    return ws::MenuItem(node);
}

} // namespace

ws::Size client_size(Native* form)
{
    ws::Size frame = ws::frame_size(ws::Form(form));
    return {form->bounds.width - frame.width, form->bounds.height - frame.height};
}

} // namespace gtkws

using gtkws::N;
using gtkws::Native;

namespace ws {

Form create_form(TForm* form, const FormStart& start)
{
    auto* node = new Native(form);
    node->dialog_frame = start.dialog_frame;
    // GTK has one resolution for the whole screen: Xft.dpi, which sizes its
    // own texts in points. Pixels GDK scales by itself (GDK_SCALE) are not
    // in it.
    double resolution = gdk_screen_get_resolution(gdk_screen_get_default());
    node->dpi = resolution > 0 ? static_cast<int>(resolution + 0.5) : 96;
    node->widget = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    GtkWindow* window = GTK_WINDOW(node->widget);
    gtk_window_set_title(window, start.caption.c_str());
    if (start.dialog_frame) {
        // The dialog frame: a fixed size, and only a close button.
        gtk_window_set_type_hint(window, GDK_WINDOW_TYPE_HINT_DIALOG);
        gtk_window_set_resizable(window, FALSE);
        g_signal_connect_after(node->widget, "realize", G_CALLBACK(ws::guarded<gtkws::on_dialog_realized>), node);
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

    g_signal_connect_after(node->client, "size-allocate", G_CALLBACK(ws::guarded<gtkws::on_client_allocated>), node);
    g_signal_connect(node->widget, "configure-event", G_CALLBACK(ws::guarded<gtkws::on_configure>), node);
    g_signal_connect(node->widget, "map-event", G_CALLBACK(ws::guarded<gtkws::on_map>), node);
    g_signal_connect(node->widget, "delete-event", G_CALLBACK(ws::guarded<gtkws::on_delete>), node);
    gtkws::connect_form_keys(node);
    return Form(node);
}

int dpi(Form form) { return N(form)->dpi; }

// A modal window holds GTK's grab: the other windows get no input. Set
// while the window is unmapped, the state goes out with the window's first
// map; set later, it is a request some window managers ignore (KWin).
void set_modal(Form form, bool modal)
{
    // Transient for the main window it is made by set_visible, before the map too.
    gtk_window_set_modal(GTK_WINDOW(N(form)->widget), modal);
}

void show_modal(Form, const std::function<bool()>& done) { run(done); }

MenuItem create_menu_item(TMenuItem* item, Form form) { return gtkws::new_menu_item(item, N(form)); }

MenuItem create_menu_item(TMenuItem* item, MenuItem parent) { return gtkws::new_menu_item(item, N(parent)); }

void set_main_form(Form form) { gtkws::main_form = N(form); }

void destroy(Form form)
{
    if (gtkws::main_form == N(form)) gtkws::main_form = nullptr;
    gtk_widget_destroy(N(form)->widget);
    delete N(form);
}

void destroy(MenuItem item)
{
    gtk_widget_destroy(N(item)->widget);
    delete N(item);
}

void set_text(Form form, std::string_view text)
{
    gtkws::Quiet quiet;
    gtk_window_set_title(GTK_WINDOW(N(form)->widget), std::string(text).c_str());
}

void set_text(MenuItem item, std::string_view text)
{
    gtkws::Quiet quiet;
    gtk_menu_item_set_label(GTK_MENU_ITEM(N(item)->widget), std::string(text).c_str());
}

std::string get_text(Form form)
{
    const char* title = gtk_window_get_title(GTK_WINDOW(N(form)->widget));
    return title ? title : "";
}

std::string get_text(MenuItem item) { return gtk_menu_item_get_label(GTK_MENU_ITEM(N(item)->widget)); }

void set_bounds(Form form, Rect bounds)
{
    Native* node = N(form);
    gtkws::Quiet quiet;
    node->bounds = bounds;
    ws::Size client = gtkws::client_size(node);
    gtk_window_move(GTK_WINDOW(node->widget), bounds.left, bounds.top);
    // A window of fixed size takes the size its contents ask for.
    if (node->dialog_frame) gtk_widget_set_size_request(node->client, std::max(1, client.width), std::max(1, client.height));
    gtk_window_resize(GTK_WINDOW(node->widget), std::max(1, client.width),
                      std::max(1, gtkws::menubar_height(node) + client.height));
}

Rect get_bounds(Form form) { return N(form)->bounds; }

void set_visible(Form form, bool visible)
{
    Native* node = N(form);
    gtkws::Quiet quiet;
    GtkWindow* window = GTK_WINDOW(node->widget);
    if (visible) {
        // Every other window stands in front of the main window, as the VCL's
        // are owned; the window manager then treats it as its dialog.
        Native* main = gtkws::main_form;
        if (main && main != node && !gtk_window_get_transient_for(window))
            gtk_window_set_transient_for(window, GTK_WINDOW(main->widget));
        gtk_widget_show(node->widget);
        if (gtk_widget_get_mapped(node->widget)) gtk_window_present(window);
        return;
    }
    gtk_widget_hide(node->widget);
    // The window it stood in front of takes the keyboard back.
    GtkWindow* owner = gtk_window_get_transient_for(window);
    if (owner && gtk_widget_get_visible(GTK_WIDGET(owner))) gtk_window_present(owner);
}

void set_enabled(Form form, bool enabled) { gtk_widget_set_sensitive(N(form)->widget, enabled); }

} // namespace ws
