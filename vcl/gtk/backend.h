#pragma once
// What the files of the GTK backend share: the node behind every handle.

#include <gtk/gtk.h>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "vcl/classic_frame.h"

namespace gtkws {

struct Native : classic_frame::Node {
    using classic_frame::Node::Node;
    ~Native() override;  // releases the font provider and the grid's store

    GtkWidget* widget = nullptr;  // the window, the control or the menu item
    GtkWidget* entry = nullptr;   // edit and combo box: the GtkEntry typed into
    GtkCssProvider* font_css = nullptr;

    // A form: a vertical box of the menu bar and the client area.
    GtkWidget* menubar = nullptr;
    GtkWidget* client = nullptr;  // a GtkLayout: it clips what lies beyond it
    ws::Rect bounds;              // outer, as set or as last configured

    GtkWidget* submenu = nullptr; // a menu item with items

    // A grid: data rows in a list store, the header rows as column titles.
    GtkListStore* store = nullptr;
    ws::GridLayout layout;
    std::vector<int> col_widths;

    // Typed keys in an edit or combo box.
    bool pasting = false;         // the insertion under way is a paste
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);  // false once deleted, for late answers
    bool changed_while_typing = false;
    ws::Selection kept_selection; // put back after an input method's text
    guint selection_source = 0;
};

inline Native* N(ws::Node* node) { return static_cast<Native*>(node); }
template <class Of>
Native* N(ws::Handle<Of> handle) { return N(handle.node()); }

// What the backend keeps for the run beside its nodes: made on first use
// (ws::initialize), freed by ws::finalize, never by a static destructor that
// could run before the forms are freed.
struct Backend {
    Backend() = default;
    ~Backend();  // text.cpp: the style leaves the screen
    Backend(const Backend&) = delete;
    Backend& operator=(const Backend&) = delete;

    bool initialized = false;                      // app.cpp: GTK is there and styled
    std::map<std::string, std::string> families;   // text.cpp: the installed family for each font name
    PangoContext* measuring_context = nullptr;     // text.cpp
    GtkCssProvider* style = nullptr;               // text.cpp: the controls' compact look, screen-wide
};
Backend& backend();

// While one exists, a ws:: call is changing native state: the signal
// handlers pass nothing up.
struct Quiet {
    Quiet();
    ~Quiet();
    Quiet(const Quiet&) = delete;
    Quiet& operator=(const Quiet&) = delete;
};
bool quiet();

// forms.cpp
ws::Size client_size(Native* form);

// text.cpp
// Starts loading the font configuration on Pango's own thread.
void start_fonts();
// The installed family that stands for `name`.
std::string resolve_family(const std::string& name);
// `text` as a CSS string, in its quotes: a font name that GTK reads back
// as written, whatever quotes, backslashes, braces or control characters
// it holds. Ends at a NUL, as the name does for Pango.
std::string css_string(std::string_view text);
// The sheet that gives a widget `font` drawn in the installed `family`.
std::string font_sheet(const std::string& family, const ws::Font& font);
void apply_font(Native* node, const ws::Font& font);
void install_style();
// Loads `css` into `provider`; a sheet GTK cannot read ends the program
// through notify::native_failure, naming `what` and GTK's message.
void load_css(GtkCssProvider* provider, const std::string& css, const char* what);

// keys.cpp
void connect_entry_keys(Native* node);
void connect_form_keys(Native* form);
// The widget that takes the keyboard focus for a control.
GtkWidget* focus_widget(Native* control);

} // namespace gtkws
