// Controls and menu items: each keeps what it would show.

#include <algorithm>

#include "backend.h"
#include "vcl/utf8.h"

namespace headless {

// A destroyed node stops being the focus and leaves the modal stack, so neither field of state()
// is left pointing at it.
Native::~Native()
{
    auto& s = state();
    if (s.focus == this) s.focus = nullptr;
    std::erase(s.modal, this);
}

} // namespace headless

using headless::N;
using headless::Native;
using headless::state;

namespace ws {

Control create_control(TControl* control, Form form, Kind kind, const ControlStart& start)
{
    // A refused creation is reported to the program the way a native backend reports a system
    // refusal.
    if (state().refuse_creation) notify::native_failure("cannot create a control");
    Control made(new Native(control, kind, N(form)));
    // The start values go through the same setters the program uses later, so the caret lands
    // after the start text and hiding applies the focus rule.
    set_bounds(made, start.bounds);
    set_font(made, start.font);
    set_text(made, start.text);
    set_enabled(made, start.enabled);
    set_visible(made, start.visible);
    return made;
}

namespace {

MenuItem new_menu_item(TMenuItem* item, Native* parent)
{
    auto* node = new Native(item, parent);
    // Menu items start visible, while controls take their visibility from ControlStart.
    node->visible = true;
    return MenuItem(node);
}

} // namespace

MenuItem create_menu_item(TMenuItem* item, Form form) { return new_menu_item(item, N(form)); }

MenuItem create_menu_item(TMenuItem* item, MenuItem parent) { return new_menu_item(item, N(parent)); }

void destroy(Control control) { delete N(control); }

void destroy(MenuItem item) { delete N(item); }

void set_text(Control control, std::string_view text)
{
    N(control)->text = text;
    // The caret is counted in code points, not bytes: for "日本" the selection becomes {2, 0}
    // although the UTF-8 text is 6 bytes.
    N(control)->selection = {static_cast<int>(utf8::decode(text).size()), 0};
}

void set_text(MenuItem item, std::string_view text) { N(item)->text = text; }

std::string get_text(Control control) { return N(control)->text; }

std::string get_text(MenuItem item) { return N(item)->text; }

void set_bounds(Control control, Rect bounds) { N(control)->bounds = bounds; }

Rect get_bounds(Control control) { return N(control)->bounds; }

void set_visible(Control control, bool visible)
{
    Native* node = N(control);
    node->visible = visible;
    // Hiding the focused control drops the focus, so focused() then reports false for it.
    if (!visible && state().focus == node) state().focus = nullptr;
}

void set_enabled(Control control, bool enabled) { N(control)->enabled = enabled; }

void set_selection(Control control, Selection selection) { N(control)->selection = selection; }

Selection get_selection(Control control) { return N(control)->selection; }

void set_items(Control combo, const std::vector<std::string>& items) { N(combo)->items = items; }

void set_item_index(Control combo, int index) { N(combo)->item_index = index; }

void set_default(Control button, bool is_default) { N(button)->is_default = is_default; }

void set_label_for(Control label, Control control) { N(label)->label_for = control.node(); }

} // namespace ws
