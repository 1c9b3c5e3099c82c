#include "vcl/ws_node.h"

#include <algorithm>

namespace ws {

namespace {

void clear_labels_of(Node* node, Node* gone)
{
    for (Node* child : node->children) {
        if (child->label_for == gone) child->label_for = nullptr;
        clear_labels_of(child, gone);
    }
}

} // namespace

std::vector<Node*>& forms()
{
    static std::vector<Node*> list;
    return list;
}

Node::Node(Type type, Node* parent) : type(type), parent(parent)
{
    if (parent)
        parent->children.push_back(this);
    else
        forms().push_back(this);
}

Node::Node(TForm* form) : Node(Type::Form, nullptr) { this->form = form; }

Node::Node(TControl* control, Kind kind, Node* form) : Node(Type::Control, form)
{
    this->control = control;
    this->kind = kind;
}

Node::Node(TMenuItem* item, Node* parent) : Node(Type::MenuItem, parent) { this->item = item; }

Node::~Node()
{
    while (!children.empty()) delete children.back();
    if (Node* form = form_node(); form && form != this) clear_labels_of(form, this);
    if (parent)
        std::erase(parent->children, this);
    else
        std::erase(forms(), this);
}

Node* Node::form_node()
{
    Node* node = this;
    while (node && node->type != Type::Form) node = node->parent;
    return node;
}

bool Node::has_menu() const
{
    return std::ranges::any_of(children, [](const Node* c) { return c->type == Type::MenuItem; });
}

} // namespace ws
