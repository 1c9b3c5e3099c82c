#include "vcl/headless/driver.h"

#include <algorithm>
#include <ranges>

#include "vcl/forms.h"
#include "vcl/headless/headless.h"
#include "vcl/utf8.h"

namespace headless {

namespace {

Node* NodeOf(const TControl* control)
{
    return control ? static_cast<Node*>(control->Handle()) : nullptr;
}

Node* FormNode(Node* node)
{
    while (node && node->type != Node::Type::Form) node = node->parent;
    return node;
}

bool FormTakesInput(const Node* form)
{
    if (!form || !form->visible || !form->enabled) return false;
    const auto& modal = state().modal;
    return modal.empty() || modal.back() == form;
}

// Visible, enabled, at least partly inside the client area, in a window that takes input.
bool Reachable(Node* node)
{
    if (!node || !node->visible || !node->enabled) return false;
    Node* form = FormNode(node);
    if (!FormTakesInput(form)) return false;
    if (node == form) return true;
    ws::Size client = client_size(form->form);
    return node->bounds.left < client.width && node->bounds.top < client.height &&
           node->bounds.left + node->bounds.width > 0 && node->bounds.top + node->bounds.height > 0;
}

bool IsTextControl(const Node* node)
{
    return node->kind == ws::Kind::Edit || node->kind == ws::Kind::ComboBox;
}

bool Focusable(const Node* node)
{
    return node->type == Node::Type::Control && node->kind != ws::Kind::Label;
}

// Replaces the selection with `text`, caret after it.
void Insert(Node* node, std::u32string_view text)
{
    std::u32string value = utf8::decode(node->text);
    auto [start, length] = node->selection;
    value.replace(start, length, text);
    node->text = utf8::encode(value);
    node->selection = {start + static_cast<int>(text.size()), 0};
}

// What a native single-line edit does with a key its owner let through.
void EditKey(Node* node, char32_t key)
{
    auto& s = state();
    std::u32string value = utf8::decode(node->text);
    auto [start, length] = node->selection;
    switch (key) {
    case 3:  // Ctrl+C
        s.clipboard = value.substr(start, length);
        return;
    case 24:  // Ctrl+X
        if (length == 0) return;
        s.clipboard = value.substr(start, length);
        Insert(node, U"");
        break;
    case 22:  // Ctrl+V
        if (s.clipboard.empty() && length == 0) return;
        Insert(node, s.clipboard);
        break;
    case U'\b':
        if (length == 0) {
            if (start == 0) return;
            node->selection = {start - 1, 1};
        }
        Insert(node, U"");
        break;
    default:
        if (key < U' ' || key == 0x7F) return;  // other control characters insert nothing
        Insert(node, std::u32string(1, key));
    }
    notify::changed(node->control);
}

void Collect(const Node* node, const std::string& prefix, std::vector<std::string>& out)
{
    for (const Node* child : node->children) {
        if (child->type != Node::Type::MenuItem) continue;
        std::string path = prefix.empty() ? child->text : prefix + "/" + child->text;
        out.push_back(path);
        Collect(child, path, out);
    }
}

} // namespace

void reset()
{
    auto& s = state();
    s.args = {"kivelda"};
    s.desktop = {1024, 768};
    s.queue.clear();
    s.clipboard.clear();
}

void set_desktop(int width, int height) { state().desktop = {width, height}; }

void set_arguments(std::vector<std::string> arguments)
{
    arguments.insert(arguments.begin(), "kivelda");
    state().args = std::move(arguments);
}

void queue(std::function<void()> action) { state().queue.push_back(std::move(action)); }

std::size_t queued() { return state().queue.size(); }

bool key(TControl* control, char32_t key)
{
    Node* node = NodeOf(control);
    if (!Reachable(node) || !Focusable(node)) return false;
    state().focus = node;
    if (key == U'\r' || key == 0x1B) {
        if (notify::dialog_key(FormNode(node)->form, key)) return true;
    }
    notify::key_press(control, key);
    if (key != 0 && IsTextControl(node)) EditKey(node, key);
    return true;
}

bool type(TControl* control, std::string_view text)
{
    for (char32_t c : utf8::decode(text))
        if (!key(control, c)) return false;
    return true;
}

bool backspace(TControl* control) { return key(control, U'\b'); }

bool paste(TControl* control, std::string_view text)
{
    Node* node = NodeOf(control);
    if (!Reachable(node) || !IsTextControl(node)) return false;
    state().focus = node;
    Insert(node, utf8::decode(text));
    notify::changed(control);
    return true;
}

bool select_text(TControl* control, ws::Selection selection)
{
    Node* node = NodeOf(control);
    if (!Reachable(node) || !IsTextControl(node)) return false;
    int length = static_cast<int>(utf8::decode(node->text).size());
    selection.start = std::clamp(selection.start, 0, length);
    selection.length = std::clamp(selection.length, 0, length - selection.start);
    state().focus = node;
    node->selection = selection;
    return true;
}

bool click(TControl* button)
{
    Node* node = NodeOf(button);
    if (!Reachable(node) || node->kind != ws::Kind::Button) return false;
    state().focus = node;
    notify::clicked(button);
    return true;
}

bool click_row(TControl* grid, int row)
{
    Node* node = NodeOf(grid);
    if (!Reachable(node) || node->kind != ws::Kind::StringGrid) return false;
    if (row < node->layout.fixed_rows || row >= node->layout.rows) return false;
    state().focus = node;
    node->row = row;
    return true;
}

bool pick(TControl* combo, int index)
{
    Node* node = NodeOf(combo);
    if (!Reachable(node) || node->kind != ws::Kind::ComboBox) return false;
    if (index < 0 || index >= static_cast<int>(node->items.size())) return false;
    state().focus = node;
    node->item_index = index;
    node->text = node->items[index];
    node->selection = {0, static_cast<int>(utf8::decode(node->text).size())};
    notify::item_picked(combo, index);
    return true;
}

bool choose(TForm* form, std::string_view path)
{
    Node* node = NodeOf(form);
    if (!Reachable(node)) return false;
    for (auto part : std::views::split(path, '/')) {
        std::string_view caption(part.begin(), part.end());
        auto it = std::ranges::find_if(node->children, [&](Node* child) {
            return child->type == Node::Type::MenuItem && child->text == caption;
        });
        if (it == node->children.end()) return false;
        node = *it;
    }
    if (node->type != Node::Type::MenuItem || !node->children.empty()) return false;
    notify::menu_chosen(node->item);
    return true;
}

bool close(TForm* form)
{
    Node* node = NodeOf(form);
    if (!Reachable(node)) return false;
    notify::close_query(form);
    return true;
}

bool tab(bool backwards)
{
    auto forms = forms_taking_input();
    if (forms.empty()) return false;
    Node* form = NodeOf(forms.front());
    std::vector<Node*> stops;
    for (Node* child : form->children)
        if (Focusable(child) && Reachable(child)) stops.push_back(child);
    if (stops.empty()) return false;
    auto& focus = state().focus;
    auto it = std::ranges::find(stops, focus);
    if (it == stops.end()) {
        focus = backwards ? stops.back() : stops.front();
    } else if (backwards) {
        focus = it == stops.begin() ? stops.back() : *(it - 1);
    } else {
        focus = it + 1 == stops.end() ? stops.front() : *(it + 1);
    }
    return true;
}

bool takes_input(const TForm* form) { return FormTakesInput(NodeOf(form)); }

std::vector<TForm*> forms_taking_input()
{
    std::vector<TForm*> out;
    for (Node* form : state().forms)
        if (FormTakesInput(form)) out.push_back(form->form);
    return out;
}

std::vector<TForm*> visible_forms()
{
    std::vector<TForm*> out;
    for (Node* form : state().forms)
        if (form->visible) out.push_back(form->form);
    return out;
}

TForm* modal_form()
{
    const auto& modal = state().modal;
    return modal.empty() ? nullptr : modal.back()->form;
}

std::string text(const TControl* control) { return NodeOf(control)->text; }

ws::Rect bounds(const TControl* control) { return NodeOf(control)->bounds; }

ws::Size client_size(const TForm* form)
{
    Node* node = NodeOf(form);
    ws::Size frame = ws::frame_size(node);
    return {node->bounds.width - frame.width, node->bounds.height - frame.height};
}

bool visible(const TControl* control)
{
    Node* node = NodeOf(control);
    return node && node->visible && FormNode(node)->visible;
}

bool focused(const TControl* control)
{
    Node* node = NodeOf(control);
    return node && state().focus == node;
}

ws::Selection selection(const TControl* control) { return NodeOf(control)->selection; }

ws::Font font(const TControl* control) { return NodeOf(control)->font; }

std::vector<std::string> items(const TControl* combo) { return NodeOf(combo)->items; }

bool is_default(const TControl* button) { return NodeOf(button)->is_default; }

const TControl* label_for(const TControl* label)
{
    Node* target = NodeOf(label)->label_for;
    return target ? target->control : nullptr;
}

std::string cell(const TControl* grid, int col, int row)
{
    const auto& cells = NodeOf(grid)->cells;
    auto it = cells.find({col, row});
    return it == cells.end() ? std::string() : it->second;
}

int col_width(const TControl* grid, int col)
{
    const auto& widths = NodeOf(grid)->col_widths;
    auto it = widths.find(col);
    return it == widths.end() ? -1 : it->second;
}

int row(const TControl* grid) { return NodeOf(grid)->row; }

ws::GridLayout grid_layout(const TControl* grid) { return NodeOf(grid)->layout; }

std::string title() { return state().title; }

std::vector<std::string> menu_paths(const TForm* form)
{
    std::vector<std::string> out;
    Collect(NodeOf(form), "", out);
    return out;
}

} // namespace headless
