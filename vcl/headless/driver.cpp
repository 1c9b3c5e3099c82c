/*
 * Acts on the headless backend as a user would: each action turns the VCL object into its Native
 * node, checks that the node is reachable and of the right kind, and only then moves the focus,
 * changes the node and raises the matching notify:: call. The readers return node fields directly
 * and do no reachability check. Input rights come from state().modal: while it is empty every
 * visible, enabled form takes input, and otherwise only its last entry does. Menu paths, for both
 * choose and menu_paths, are built by joining item captions with "/".
 */
#include "vcl/headless/driver.h"

#include <algorithm>
#include <ranges>

#include "vcl/forms.h"
#include "vcl/headless/backend.h"
#include "vcl/muldiv.h"
#include "vcl/utf8.h"

namespace headless {

namespace {

Native* node_of(const TControl* control)
{
    if (!control) return nullptr;
    if (auto* form = dynamic_cast<const TForm*>(control)) return N(form->Handle());
    return N(control->Handle());
}

bool form_takes_input(const Native* form)
{
    if (!form || !form->visible || !form->enabled) return false;
    const auto& modal = state().modal;
    // Only the innermost modal form, the last one pushed, takes input while any form is modal.
    return modal.empty() || modal.back() == form;
}

Native* form_of(Native* node) { return N(node->form_node()); }

// Visible, enabled, at least partly inside the client area, in a window that takes input.
bool reachable(Native* node)
{
    if (!node || !node->visible || !node->enabled) return false;
    Native* form = form_of(node);
    if (!form_takes_input(form)) return false;
    if (node == form) return true;
    // Any overlap with the client rectangle counts: with a client 400 wide, a control at left 390
    // and width 50 is reachable, one at left 400 is not, and one at left -40 with width 40 is not.
    ws::Size client = client_size(form->form);
    return node->bounds.left < client.width && node->bounds.top < client.height &&
           node->bounds.left + node->bounds.width > 0 && node->bounds.top + node->bounds.height > 0;
}

bool is_text_control(const Native* node)
{
    return node->kind == ws::Kind::Edit || node->kind == ws::Kind::ComboBox;
}

bool focusable(const Native* node)
{
    // Labels, forms and menu items are never focusable, so key() refuses them.
    return node->type == Native::Type::Control && node->kind != ws::Kind::Label;
}

void collect(const Native* node, const std::string& prefix, std::vector<std::string>& out)
{
    for (ws::Node* child : node->children) {
        if (child->type != Native::Type::MenuItem) continue;
        const std::string& caption = N(child)->text;
        // A menu "File" with an item "Open" yields "File" and then "File/Open": items that have
        // subitems are listed too, each before its children.
        std::string path = prefix.empty() ? caption : prefix + "/" + caption;
        out.push_back(path);
        collect(N(child), path, out);
    }
}

} // namespace

void reset()
{
    auto& s = state();
    s.args = {kProgram};
    // The desktop and the primary monitor start as the same single 1024 x 768 area.
    s.desktop = s.primary = {0, 0, 1024, 768};
    s.dpi = 96;
    s.monitor_dpis.clear();
    s.queue.clear();
    headless::actions_left_at_finalize = 0;
    s.clipboard.clear();
    s.refuse_creation = false;
}

void set_desktop(int width, int height) { set_monitors({0, 0, width, height}, {0, 0, width, height}); }

void set_monitors(ws::Rect desktop, ws::Rect primary)
{
    state().desktop = desktop;
    state().primary = primary;
}

void set_dpi(int dpi) { state().dpi = dpi; }

void set_monitor_dpi(ws::Rect monitor, int dpi) { state().monitor_dpis.emplace_back(monitor, dpi); }

// Windows suggests the outer size scaled by the new DPI over the old.
void move_to_monitor(TForm* form, int dpi, int left, int top)
{
    Native* node = N(form->Handle());
    ws::Size before{node->bounds.width, node->bounds.height};
    // A 400 x 300 form moved from 96 to 144 DPI becomes 600 x 450. The form is told afterwards and
    // is given its size from before the move.
    node->bounds = {left, top, vcl::MulDiv(before.width, dpi, node->dpi), vcl::MulDiv(before.height, dpi, node->dpi)};
    node->dpi = dpi;
    notify::dpi_changed(form, before);
}

void set_program(std::string path) { state().args.front() = std::move(path); }

void set_arguments(std::vector<std::string> arguments)
{
    // The program's name in the first slot is kept, and only what follows it is replaced.
    arguments.insert(arguments.begin(), state().args.front());
    state().args = std::move(arguments);
}

void refuse_creation(bool refuse) { state().refuse_creation = refuse; }

void queue(std::function<void()> action) { state().queue.push_back(std::move(action)); }

// Those a finished run left unused count too.
std::size_t queued() { return state().queue.size() + actions_left_at_finalize; }

bool key(TControl* control, char32_t key)
{
    Native* node = node_of(control);
    // The focus moves before any notification, as pressing a key in a control needs the focus
    // there first.
    if (!reachable(node) || !focusable(node)) return false;
    state().focus = node;
    // Enter and Esc go to the form first as a dialog key; if the form takes it, the control never
    // sees it and its text stays as it was.
    if (key == U'\r' || key == 0x1B) {
        if (notify::dialog_key_pressed(form_of(node)->form, key)) return true;
    }
    notify::key_typed(control, key);
    // Only edits and combo boxes change their text, and key 0 is reported to the program but edits
    // nothing.
    if (key != 0 && is_text_control(node)) edit_key(node, key);
    return true;
}

bool type(TControl* control, std::string_view text)
{
    // Stops at the first refused key and leaves the earlier ones typed: if the control is hidden
    // after "a" of "ab", the call returns false with "a" already in place.
    for (char32_t c : utf8::decode(text))
        if (!key(control, c)) return false;
    return true;
}

bool backspace(TControl* control) { return key(control, U'\b'); }

bool paste(TControl* control, std::string_view text)
{
    Native* node = node_of(control);
    if (!reachable(node) || !is_text_control(node)) return false;
    state().focus = node;
    // The pasted text replaces the selection, and text_changed is raised once for all of it,
    // whereas type() edits key by key.
    insert_text(node, utf8::decode(text));
    notify::text_changed(control);
    return true;
}

bool select_text(TControl* control, ws::Selection selection)
{
    Native* node = node_of(control);
    if (!reachable(node) || !is_text_control(node)) return false;
    int length = static_cast<int>(utf8::decode(node->text).size());
    // Clamped to the code point count: with a text 3 long, {5, 2} becomes {3, 0} and {1, 9}
    // becomes {1, 2}.
    selection.start = std::clamp(selection.start, 0, length);
    selection.length = std::clamp(selection.length, 0, length - selection.start);
    state().focus = node;
    node->selection = selection;
    return true;
}

bool click(TControl* button)
{
    Native* node = node_of(button);
    if (!reachable(node) || node->kind != ws::Kind::Button) return false;
    state().focus = node;
    notify::button_clicked(button);
    return true;
}

bool click_row(TControl* grid, int row)
{
    Native* node = node_of(grid);
    if (!reachable(node) || node->kind != ws::Kind::StringGrid) return false;
    // Only rows from fixed_rows to rows - 1 can be clicked, so the fixed header rows cannot be
    // selected.
    if (row < node->layout.fixed_rows || row >= node->layout.rows) return false;
    state().focus = node;
    node->row = row;
    return true;
}

bool pick(TControl* combo, int index)
{
    Native* node = node_of(combo);
    if (!reachable(node) || node->kind != ws::Kind::ComboBox) return false;
    if (index < 0 || index >= static_cast<int>(node->items.size())) return false;
    state().focus = node;
    node->item_index = index;
    node->text = node->items[index];
    // After a pick the whole new text is selected.
    node->selection = {0, static_cast<int>(utf8::decode(node->text).size())};
    notify::item_picked(combo, index);
    return true;
}

bool choose(TForm* form, std::string_view path)
{
    Native* node = node_of(form);
    if (!reachable(node)) return false;
    // Each part must equal a menu-item child's caption exactly; if two children share a caption,
    // the first one created is taken.
    for (auto part : std::views::split(path, '/')) {
        std::string_view caption(part.begin(), part.end());
        auto it = std::ranges::find_if(node->children, [&](ws::Node* child) {
            return child->type == Native::Type::MenuItem && N(child)->text == caption;
        });
        if (it == node->children.end()) return false;
        node = N(*it);
    }
    // Only an item without subitems can be chosen, so a path that ends on a menu fails, and so
    // does a path that never leaves the form.
    if (node->type != Native::Type::MenuItem || !node->children.empty()) return false;
    notify::menu_item_chosen(node->item);
    return true;
}

bool resize(TForm* form, int width, int height)
{
    Native* node = node_of(form);
    // Forms with a dialog frame cannot be resized, and a resize sends no notification.
    if (!reachable(node) || node->dialog_frame) return false;
    node->bounds.width = width;
    node->bounds.height = height;
    return true;
}

bool close(TForm* form)
{
    Native* node = node_of(form);
    if (!reachable(node)) return false;
    // Only asks: whether the form actually closes is left to the program's handling of
    // close_requested.
    notify::close_requested(form);
    return true;
}

bool tab(bool backwards)
{
    auto forms = forms_taking_input();
    if (forms.empty()) return false;
    // Goes to the first form taking input in the order ws::forms() gives; while a form is modal,
    // that form is the only candidate.
    notify::tab_pressed(forms.front(), backwards);
    return true;
}

bool arrow(bool backwards)
{
    auto forms = forms_taking_input();
    if (forms.empty()) return false;
    notify::arrow_pressed(forms.front(), backwards);
    return true;
}

bool takes_input(const TForm* form) { return form_takes_input(node_of(form)); }

std::vector<TForm*> forms_taking_input()
{
    std::vector<TForm*> out;
    for (ws::Node* form : ws::forms())
        if (form_takes_input(N(form))) out.push_back(form->form);
    return out;
}

std::vector<TForm*> form_windows()
{
    std::vector<TForm*> out;
    for (ws::Node* form : ws::forms()) out.push_back(form->form);
    return out;
}

std::vector<TForm*> visible_forms()
{
    std::vector<TForm*> out;
    for (ws::Node* form : ws::forms())
        if (N(form)->visible) out.push_back(form->form);
    return out;
}

TForm* modal_form()
{
    const auto& modal = state().modal;
    return modal.empty() ? nullptr : modal.back()->form;
}

std::string text(const TControl* control) { return node_of(control)->text; }

ws::Rect bounds(const TControl* control) { return node_of(control)->bounds; }

ws::Size client_size(const TForm* form)
{
    Native* node = node_of(form);
    ws::Size frame = ws::frame_size(ws::Form(node));
    // The client size is the outer size minus the frame size ws::frame_size reports for this form.
    return {node->bounds.width - frame.width, node->bounds.height - frame.height};
}

bool visible(const TControl* control)
{
    Native* node = node_of(control);
    // Both the control's own flag and its form's flag must be set: a control keeps its own flag on
    // a hidden form.
    return node && node->visible && form_of(node)->visible;
}

bool focused(const TControl* control)
{
    Native* node = node_of(control);
    return node && state().focus == node;
}

ws::Selection selection(const TControl* control) { return node_of(control)->selection; }

ws::Font font(const TControl* control) { return node_of(control)->font; }

std::vector<std::string> items(const TControl* combo) { return node_of(combo)->items; }

bool is_default(const TControl* button) { return node_of(button)->is_default; }

const TControl* label_for(const TControl* label)
{
    ws::Node* target = node_of(label)->label_for;
    return target ? target->control : nullptr;
}

std::string cell(const TControl* grid, int col, int row)
{
    const auto& cells = node_of(grid)->cells;
    auto it = cells.find({col, row});
    // A cell that was never set reads as an empty string.
    return it == cells.end() ? std::string() : it->second;
}

int col_width(const TControl* grid, int col)
{
    const auto& widths = node_of(grid)->col_widths;
    auto it = widths.find(col);
    // -1 stands for a column whose width was never set.
    return it == widths.end() ? -1 : it->second;
}

int row(const TControl* grid) { return node_of(grid)->row; }

ws::GridLayout grid_layout(const TControl* grid) { return node_of(grid)->layout; }

std::string title() { return state().title; }

std::vector<std::string> menu_paths(const TForm* form)
{
    std::vector<std::string> out;
    collect(node_of(form), "", out);
    return out;
}

} // namespace headless
