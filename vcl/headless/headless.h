#pragma once
// The in-memory state of the headless backend, shared with its driver.

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "vcl/ws.h"

namespace headless {

struct Node {
    enum class Type { Form, Control, MenuItem };
    Type type = Type::Control;
    ws::Kind kind = ws::Kind::Label;
    TForm* form = nullptr;       // set for a form
    TControl* control = nullptr; // set for a control
    TMenuItem* item = nullptr;   // set for a menu item
    Node* parent = nullptr;      // a control's or a top-level item's form; a subitem's item
    std::vector<Node*> children; // in creation order: controls and top-level menu items

    std::string text;
    ws::Rect bounds;
    bool visible = false;
    bool enabled = true;
    bool dialog_frame = false;
    ws::Font font;
    ws::Selection selection;
    std::vector<std::string> items;
    int item_index = -1;
    bool is_default = false;
    Node* label_for = nullptr;
    ws::GridLayout layout;
    std::map<int, int> col_widths;
    std::map<std::pair<int, int>, std::string> cells;  // (col, row)
    int row = -1;
};

struct State {
    std::vector<std::string> args = {"kivelda"};
    ws::Size desktop = {1024, 768};
    std::string title;
    std::deque<std::function<void()>> queue;  // user actions waiting for a loop
    std::vector<Node*> forms;
    std::vector<Node*> modal;                 // forms shown modally, innermost last
    Node* focus = nullptr;
    std::u32string clipboard;
};

State& state();

} // namespace headless
