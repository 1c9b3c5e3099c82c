/*
 * Keeps a tree of native objects: a node made with a parent joins its children, and one without
 * joins the list of top-level forms that forms() copies out. Deleting a node deletes its children
 * last-first, clears any label_for in its form's tree that points at it, then unlinks it.
 */
#include "vcl/ws_node.h"

#include <algorithm>
#include <utility>

namespace ws {

namespace {

// Walks every descendant, so a label anywhere in the form drops its pointer to gone before gone is
// freed.
void clear_labels_of(Node* node, Node* gone)
{
    for (Node* child : node->children) {
        if (child->label_for == gone) child->label_for = nullptr;
        clear_labels_of(child, gone);
    }
}

// Made with the first form and freed with the last, never by a static
// destructor: a form freed as the program's statics go finds it whatever
// their order.
std::vector<Node*>* form_list = nullptr;

} // namespace

std::vector<Node*> forms()
{
    // Returns a copy, so deleting forms while walking it is fine; with no form, it is empty.
    return form_list ? *form_list : std::vector<Node*>();
}

Node::Node(Type of_type, Node* in_parent) : type(of_type), parent(in_parent)
{
    if (parent) {
        parent->children.push_back(this);
        return;
    }
    if (!form_list) form_list = new std::vector<Node*>;
    form_list->push_back(this);
}

Node::Node(TForm* of_form) : Node(Type::Form, nullptr) { form = of_form; }

Node::Node(TControl* of_control, Kind of_kind, Node* in_form) : Node(Type::Control, in_form)
{
    control = of_control;
    kind = of_kind;
}

Node::Node(TMenuItem* of_item, Node* in_parent) : Node(Type::MenuItem, in_parent) { item = of_item; }

Node::~Node()
{
    while (!children.empty()) delete children.back();
    if (Node* own_form = form_node(); own_form && own_form != this) clear_labels_of(own_form, this);
    if (parent) {
        std::erase(parent->children, this);
        return;
    }
    std::erase(*form_list, this);
    if (form_list->empty()) delete std::exchange(form_list, nullptr);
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
