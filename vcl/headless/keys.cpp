// Keys as a native single-line edit takes them once its owner let them
// through, and the keyboard focus.

#include "backend.h"
#include "vcl/utf8.h"

namespace headless {

void insert_text(Native* node, std::u32string_view text)
{
    std::u32string value = utf8::decode(node->text);
    auto [start, length] = node->selection;
    // Start and length are code point offsets into the decoded text; the result puts the caret
    // right after the inserted text with nothing selected.
    value.replace(start, length, text);
    node->text = utf8::encode(value);
    node->selection = {start + static_cast<int>(text.size()), 0};
}

void edit_key(Native* node, char32_t key)
{
    auto& s = state();
    std::u32string value = utf8::decode(node->text);
    auto [start, length] = node->selection;
    switch (key) {
    case 3:  // Ctrl+C
        s.clipboard = value.substr(start, length);
        return;
    case 24:  // Ctrl+X
        // Cutting with nothing selected keeps the clipboard as it is and reports no change.
        if (length == 0) return;
        s.clipboard = value.substr(start, length);
        insert_text(node, U"");
        break;
    case 22:  // Ctrl+V
        // With an empty clipboard, a paste still deletes the selection if there is one.
        if (s.clipboard.empty() && length == 0) return;
        insert_text(node, s.clipboard);
        break;
    case U'\b':
        if (length == 0) {
            if (start == 0) return;
            // With no selection, Backspace selects the code point before the caret and deletes it;
            // at the very start it does nothing.
            node->selection = {start - 1, 1};
        }
        insert_text(node, U"");
        break;
    default:
        if (!utf8::is_printable(key)) return;  // other control characters insert nothing
        insert_text(node, std::u32string(1, key));
    }
    // Ctrl+C and the cases that change nothing return early, so text_changed fires only after an
    // actual edit.
    notify::text_changed(node->control);
}

} // namespace headless

using headless::N;
using headless::state;

namespace ws {

void set_focus(Control control)
{
    headless::Native* node = N(control);
    state().focus = node;
    // Focusing a combo box selects all of its text, counted in code points.
    if (node->kind == Kind::ComboBox) node->selection = {0, static_cast<int>(utf8::decode(node->text).size())};
}

Control get_focus(Form form)
{
    headless::Native* focus = state().focus;
    return focus && focus->form_node() == N(form) ? Control(focus) : Control();
}

} // namespace ws
