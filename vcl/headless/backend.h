#pragma once
// What the files of the headless backend and its driver share: the node
// behind every handle, and the in-memory desktop.

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "vcl/classic_frame.h"

namespace headless {

// Everything a native object would show, kept in memory.
struct Native : classic_frame::Node {
    using classic_frame::Node::Node;
    ~Native() override;  // forgets the focus and the modal loop it had

    std::string text;
    ws::Rect bounds;
    bool visible = false;
    bool enabled = true;
    ws::Font font;
    ws::Selection selection;
    std::vector<std::string> items;
    int item_index = -1;
    bool is_default = false;
    ws::GridLayout layout;
    std::map<int, int> col_widths;
    std::map<std::pair<int, int>, std::string> cells;  // (col, row)
    int row = -1;
};

inline Native* N(ws::Node* node) { return static_cast<Native*>(node); }
template <class Of>
Native* N(ws::Handle<Of> handle) { return N(handle.node()); }

// What the program is called on the headless desktop until a test names it.
inline constexpr const char* kProgram = "program";

struct State {
    std::vector<std::string> args = {kProgram};  // the program first
    ws::Rect desktop = {0, 0, 1024, 768};
    ws::Rect primary = {0, 0, 1024, 768};  // within the desktop
    int dpi = 96;                           // of every monitor but those below
    std::vector<std::pair<ws::Rect, int>> monitor_dpis;  // monitors of a DPI of their own
    std::string title;
    std::deque<std::function<void()>> queue;  // user actions waiting for a loop
    std::vector<Native*> modal;                 // forms shown modally, innermost last
    Native* focus = nullptr;
    std::u32string clipboard;
    bool refuse_creation = false;  // every native object fails to be made
};

// Made on first use, freed by ws::finalize.
State& state();
// Actions still queued when the state was freed: the user's actions are the
// test's, and a test that queued more than the run used must see it.
extern std::size_t actions_left_at_finalize;

// keys.cpp: what a native single-line edit does with a key its owner let
// through, and with inserted text (the selection replaced, caret after it).
void edit_key(Native* node, char32_t key);
void insert_text(Native* node, std::u32string_view text);

} // namespace headless
