#pragma once
// What the files of the GTK backend share: the node behind every handle.

#include <gtk/gtk.h>

#include <string>
#include <vector>

#include "vcl/ws.h"

namespace gtkws {

struct Node {
    enum class Type { Form, Control, MenuItem };
    Type type = Type::Control;
    ws::Kind kind = ws::Kind::Label;
    TForm* form = nullptr;        // set for a form
    TControl* control = nullptr;  // set for a control
    TMenuItem* item = nullptr;    // set for a menu item
    Node* parent = nullptr;       // a control's form; a menu item's form or item
    std::vector<Node*> children;  // in creation order: controls, menu items

    GtkWidget* widget = nullptr;  // the window, the control or the menu item
    GtkWidget* entry = nullptr;   // edit and combo box: the GtkEntry typed into
    GtkCssProvider* font_css = nullptr;

    // A form: a vertical box of the menu bar and the client area.
    GtkWidget* menubar = nullptr;
    GtkWidget* client = nullptr;  // a GtkLayout: it clips what lies beyond it
    bool dialog_frame = false;
    ws::Rect bounds;              // outer, as set or as last configured

    GtkWidget* submenu = nullptr; // a menu item with items
    Node* label_for = nullptr;    // a label: the control it names

    // A grid: data rows in a list store, the header rows as column titles.
    GtkListStore* store = nullptr;
    ws::GridLayout layout;
    std::vector<int> col_widths;

    // Typed keys in an edit or combo box.
    bool paste_pending = false;   // the next insertion is a paste
    bool changed_while_typing = false;
};

inline Node* N(ws::Handle handle) { return static_cast<Node*>(handle); }

// While one exists, a ws:: call is changing native state: the signal
// handlers pass nothing up.
struct Quiet {
    Quiet();
    ~Quiet();
    Quiet(const Quiet&) = delete;
    Quiet& operator=(const Quiet&) = delete;
};
bool quiet();

// app.cpp: every form, in creation order; the first is the main window.
std::vector<Node*>& forms();
Node* form_of(Node* node);

// forms.cpp
void set_form_bounds(Node* form, ws::Rect bounds);
void set_form_visible(Node* form, bool visible);
ws::Size client_size(Node* form);

// fonts.cpp
// Starts loading the font configuration on Pango's own thread.
void start_fonts();
// The installed family that stands for `name`.
std::string resolve_family(const std::string& name);
void apply_font(Node* node, const ws::Font& font);
void install_style();

// keys.cpp
void connect_entry_keys(Node* node);
void connect_form_keys(Node* form);

} // namespace gtkws
