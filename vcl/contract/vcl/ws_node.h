#pragma once
// What every backend keeps behind a handle: the node's type, the portable
// object it stands for, its place in the tree of forms, controls and menu
// items. A backend derives its own node from this one and adds only its
// native part; deleting a node deletes what it contains and unlinks it.

#include <vector>

#include "vcl/ws.h"

namespace ws {

struct Node {
    using Type = NodeType;

    // A form, at the end of forms().
    explicit Node(TForm* of_form);
    // A control of `kind`, at the end of `form`'s children.
    Node(TControl* of_control, Kind of_kind, Node* in_form);
    // A menu item, at the end of the items of `parent` (a form's menu bar
    // or an item's drop-down menu).
    Node(TMenuItem* of_item, Node* in_parent);
    // The children first, last made first; then unlinks the node and
    // clears every label's pointer to it.
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    Type type;
    Kind kind = Kind::Label;      // a control's kind
    // The portable object, one of them as the type says.
    TForm* form = nullptr;
    TControl* control = nullptr;
    TMenuItem* item = nullptr;

    Node* parent = nullptr;       // a control's or a top-level item's form; a subitem's item
    std::vector<Node*> children;  // in creation order: controls and top-level items; subitems
    Node* label_for = nullptr;    // a label: the control it names

    // The form this node is, or belongs to.
    Node* form_node();
    bool has_menu() const;

private:
    Node(Type of_type, Node* in_parent);
};

// Every form, in creation order.
std::vector<Node*> forms();

} // namespace ws
