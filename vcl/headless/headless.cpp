// Headless backend: every native object is a Node in memory; nothing is drawn.
// Supports: forms (outer bounds, classic frame metrics), labels, edits,
// combo boxes, buttons, grids, menu bars, modal loops over queued actions,
// focus, a clipboard, a desktop of 1024 x 768 unless a test sets another.

#include "vcl/headless/headless.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include "vcl/classic_frame.h"
#include "vcl/utf8.h"

namespace headless {

State& state()
{
    // Allocated once and never freed, so forms destroyed during static destruction still find the
    // state.
    static State* s = new State;  // outlives every form, even at exit
    return *s;
}

namespace {

// A handle is cast back to a Node without any check, so it must have come from this backend.
Node* N(ws::Handle handle) { return static_cast<Node*>(handle); }

void Forget(Node* node)
{
    auto& s = state();
    if (s.focus == node) s.focus = nullptr;
    // The recursion drops the focus when it is held by any descendant of the node, not just the
    // node itself.
    for (Node* child : node->children) Forget(child);
    // label_for links are cleared only among the direct children of the registered forms.
    for (Node* form : s.forms)
        for (Node* child : form->children)
            if (child->label_for == node) child->label_for = nullptr;
}

void Delete(Node* node)
{
    // Children are freed depth-first before the node; destroy() has already unlinked the node from
    // its parent.
    for (Node* child : node->children) Delete(child);
    delete node;
}

} // namespace
} // namespace headless

using headless::N;
using headless::Node;
using headless::state;

namespace ws {

void initialize() {}

std::vector<std::string> command_line() { return state().args; }

void set_application_title(std::string_view title) { state().title = title; }

Size desktop_size() { return state().desktop; }

void run(const std::function<bool()>& done)
{
    auto& s = state();
    while (!done()) {
        // With no queued action, done() could never turn true, so the loop throws instead of
        // spinning forever.
        if (s.queue.empty()) throw std::logic_error("headless: the program waits for input and no action is queued");
        // The action is moved out and popped before it runs, so it can queue more actions or start
        // a nested run without disturbing this loop.
        auto action = std::move(s.queue.front());
        s.queue.pop_front();
        action();
    }
}

Handle create_form(TForm* form, bool dialog_frame)
{
    auto* node = new Node;
    node->type = Node::Type::Form;
    node->form = form;
    node->dialog_frame = dialog_frame;
    state().forms.push_back(node);
    return node;
}

Size frame_size(Handle form)
{
    Node* node = N(form);
    // The frame has room for a menu bar only when the form has at least one menu item child.
    bool menu = std::ranges::any_of(node->children, [](Node* c) { return c->type == Node::Type::MenuItem; });
    return classic_frame::FrameSize(node->dialog_frame, menu);
}

void show_modal(Handle form, const std::function<bool()>& done)
{
    auto& s = state();
    s.modal.push_back(N(form));
    try {
        run(done);
    } catch (...) {
        std::erase(s.modal, N(form));
        throw;
    }
    std::erase(s.modal, N(form));
}

Handle create_control(TControl* control, Handle form, Kind kind)
{
    auto* node = new Node;
    node->type = Node::Type::Control;
    node->kind = kind;
    node->control = control;
    node->parent = N(form);
    N(form)->children.push_back(node);
    return node;
}

Handle create_menu_item(TMenuItem* item, Handle parent)
{
    auto* node = new Node;
    node->type = Node::Type::MenuItem;
    node->item = item;
    node->visible = true;
    node->parent = N(parent);
    N(parent)->children.push_back(node);
    return node;
}

void destroy(Handle handle)
{
    Node* node = N(handle);
    auto& s = state();
    // Focus and label links are cleared while the subtree is still intact, and every list entry is
    // removed before Delete frees the memory.
    headless::Forget(node);
    std::erase(s.forms, node);
    std::erase(s.modal, node);
    if (node->parent) std::erase(node->parent->children, node);
    headless::Delete(node);
}

void set_text(Handle handle, std::string_view text)
{
    N(handle)->text = text;
    N(handle)->selection = {static_cast<int>(utf8::decode(text).size()), 0};
}

std::string get_text(Handle handle) { return N(handle)->text; }

void set_bounds(Handle handle, Rect bounds) { N(handle)->bounds = bounds; }

Rect get_bounds(Handle handle) { return N(handle)->bounds; }

void set_visible(Handle handle, bool visible)
{
    Node* node = N(handle);
    node->visible = visible;
    auto& s = state();
    // Hiding a node drops the focus held by the node itself or by one of its direct children.
    if (!visible && s.focus && (s.focus == node || s.focus->parent == node)) s.focus = nullptr;
}

void set_enabled(Handle handle, bool enabled) { N(handle)->enabled = enabled; }

void set_font(Handle handle, const Font& font) { N(handle)->font = font; }

void set_focus(Handle control) { state().focus = N(control); }

void set_selection(Handle handle, Selection selection) { N(handle)->selection = selection; }

Selection get_selection(Handle handle) { return N(handle)->selection; }

void set_items(Handle combo, const std::vector<std::string>& items) { N(combo)->items = items; }

void set_item_index(Handle combo, int index) { N(combo)->item_index = index; }

void set_default(Handle button, bool is_default) { N(button)->is_default = is_default; }

void set_label_for(Handle label, Handle control) { N(label)->label_for = N(control); }

void set_grid_layout(Handle grid, const GridLayout& layout) { N(grid)->layout = layout; }

void set_col_width(Handle grid, int col, int width) { N(grid)->col_widths[col] = width; }

void set_cell(Handle grid, int col, int row, std::string_view text) { N(grid)->cells[{col, row}] = text; }

int get_row(Handle grid) { return N(grid)->row; }

// A model font: ASCII half as wide as the character height, everything else square.
Size text_extent(const Font& font, std::string_view text)
{
    int height = std::abs(font.height);
    int width = 0;
    // For font height -12 the height is 12, so "A日" measures 6 + 12 = 18 wide; with height 13 an
    // ASCII character is 7 wide.
    for (char32_t c : utf8::decode(text)) width += c < 0x80 ? (height + 1) / 2 : height;
    return {width, height};
}

} // namespace ws
