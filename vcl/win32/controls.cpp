// Native controls in a form's client area: STATIC labels, EDITs, drop-down
// COMBOBOXes, push BUTTONs and a report-style ListView as the grid.

#include "backend.h"

#include <unordered_map>
#include <utility>
#include <vector>

namespace win32 {

namespace {

int next_control_id = 100;

HWND text_input(Native* native)
{
    if (native->kind != ws::Kind::ComboBox) return native->hwnd;
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    // Without its edit field a combo box would lose completion and selection silently.
    win32::done(GetComboBoxInfo(native->hwnd, &info), "find the edit field of a combo box");
    return win32::done(info.hwndItem, "find the edit field of a combo box");
}

// A drop-down combo box's height is its edit field's, which Windows derives
// from the font: make the field as high as the form declares.
// WORKAROUND(win32, Wine): how the field's height follows from its item
// height differs between Windows versions, and Wine reports back more than
// it was given, so measure after each step. Stays while both differ.
void fit_combo_height(Native* combo, int height)
{
    int field = static_cast<int>(SendMessageW(combo->hwnd, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0));
    for (int step = 0; step < 3; ++step) {
        RECT r;
        GetWindowRect(combo->hwnd, &r);
        int difference = height - (r.bottom - r.top);
        if (difference == 0 || field + difference <= 0) return;
        field += difference;
        SendMessageW(combo->hwnd, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), field);
    }
}

// The window's height includes the dropped-down list: eight items.
int with_dropped_list(int height, int item) { return height + 8 * item + 2; }

struct ComboState {
    std::wstring text;
    DWORD start = 0, end = 0;
};

ComboState save(HWND combo)
{
    ComboState state{window_text(combo)};
    SendMessageW(combo, CB_GETEDITSEL, reinterpret_cast<WPARAM>(&state.start), reinterpret_cast<LPARAM>(&state.end));
    return state;
}

void restore(HWND combo, const ComboState& state)
{
    if (window_text(combo) != state.text) SetWindowTextW(combo, state.text.c_str());
    SendMessageW(combo, CB_SETEDITSEL, 0, MAKELPARAM(state.start, state.end));
}

std::unordered_map<HWND, Subclasses>& subclassed() { return backend().subclassed; }

// Runs the subclass at `index`, or past the last the window's own procedure.
LRESULT run_subclass(HWND hwnd, Subclasses& chain, std::size_t index, UINT message, WPARAM wparam, LPARAM lparam)
{
    struct Restore {  // also when a procedure throws
        Subclasses& chain;
        std::size_t outer;
        ~Restore() { chain.next = outer; }
    } restore{chain, chain.next};
    chain.next = index + 1;
    return index < chain.procs.size()
               ? chain.procs[index].first(hwnd, message, wparam, lparam, chain.procs[index].second)
               : CallWindowProcW(chain.original, hwnd, message, wparam, lparam);
}

LRESULT CALLBACK SubclassedProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam)
{
    auto found = subclassed().find(hwnd);
    if (found == subclassed().end()) return DefWindowProcW(hwnd, message, wparam, lparam);
    LRESULT result = run_subclass(hwnd, found->second, 0, message, wparam, lparam);
    if (message == WM_NCDESTROY) {
        found = subclassed().find(hwnd);  // the procedures may have subclassed other windows meanwhile
        SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(found->second.original));
        subclassed().erase(found);
    }
    return result;
}

} // namespace

void subclass(HWND hwnd, SubclassProc proc, DWORD_PTR data)
{
    auto [entry, added] = subclassed().try_emplace(hwnd);
    Subclasses& chain = entry->second;
    if (added)
        chain.original = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ws::guarded<SubclassedProc>)));
    for (auto& [installed, installed_data] : chain.procs)
        if (installed == proc) {
            installed_data = data;
            return;
        }
    chain.procs.insert(chain.procs.begin(), {proc, data});
    if (chain.next > 0) ++chain.next;  // added while one of them runs: what runs after that one stays the same
}

LRESULT call_next(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam)
{
    Subclasses& chain = subclassed().at(hwnd);
    return run_subclass(hwnd, chain, chain.next, message, wparam, lparam);
}

} // namespace win32

using win32::N;
using win32::Native;

namespace ws {

// Made at its place, with its text, font and visibility: under Wine every
// move, show and redraw of a window after it is made is a round trip to
// the server, and a control of a form not yet shown needs none of them.
Control create_control(TControl* control, Form form, Kind kind, const ControlStart& start)
{
    auto* native = new Native(control, kind, N(form));
    win32::Programmatic quiet;

    const wchar_t* window_class = WC_STATICW;
    DWORD style = WS_CHILD | WS_CLIPSIBLINGS, ex_style = 0;
    switch (kind) {
    case Kind::Label:
        style |= SS_LEFTNOWORDWRAP | SS_NOPREFIX;
        break;
    case Kind::Edit:
        window_class = WC_EDITW;
        style |= WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL;
        ex_style = WS_EX_CLIENTEDGE;
        break;
    case Kind::ComboBox:
        window_class = WC_COMBOBOXW;
        style |= WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL;
        break;
    case Kind::Button:
        window_class = WC_BUTTONW;
        style |= WS_TABSTOP | BS_PUSHBUTTON;
        break;
    case Kind::StringGrid:
        window_class = WC_LISTVIEWW;
        // The row-height image list is ours to free (LVS_SHAREIMAGELISTS): the list must not free it too.
        style |= WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_NOSORTHEADER | LVS_SHAREIMAGELISTS;
        ex_style = WS_EX_CLIENTEDGE;
        break;
    }
    if (start.visible) style |= WS_VISIBLE;
    if (!start.enabled) style |= WS_DISABLED;
    native->font = win32::acquire_font(start.font);
    // A combo box's list items are a line of its font high.
    int item_height = kind == Kind::ComboBox ? win32::line_height(native->font) : 0;
    Rect r = start.bounds;
    int height = kind == Kind::ComboBox ? win32::with_dropped_list(r.height, item_height) : r.height;
    // An edit's text comes after its length limit is lifted, which a text given at creation would meet.
    bool text_at_creation = kind == Kind::Label || kind == Kind::Button;
    std::wstring text = text_at_creation ? win32::widen(start.text) : std::wstring();
    native->hwnd = win32::made(CreateWindowExW(ex_style, window_class, text.c_str(), style, r.left, r.top, r.width, height,
                                               win32::form_window(N(form)),
                                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(win32::next_control_id++)),
                                               GetModuleHandleW(nullptr), nullptr),
                               "a control");
    win32::backend().windows[native->hwnd] = native;
    SendMessageW(native->hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(native->font), IsWindowVisible(native->hwnd));
    if (kind == Kind::ComboBox) {
        int item = static_cast<int>(SendMessageW(native->hwnd, CB_GETITEMHEIGHT, 0, 0));
        if (item != item_height)
            SetWindowPos(native->hwnd, nullptr, 0, 0, r.width, win32::with_dropped_list(r.height, item),
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        win32::fit_combo_height(native, r.height);
    }
    if (kind == Kind::Edit || kind == Kind::ComboBox) {
        win32::subclass_text_input(win32::text_input(native), native);
        // No length limit, as the VCL's MaxLength 0 means (an edit's own default is 30,000 characters).
        SendMessageW(native->hwnd, kind == Kind::Edit ? EM_SETLIMITTEXT : CB_LIMITTEXT, 0, 0);
    }
    if (kind == Kind::Edit && !start.text.empty()) SetWindowTextW(native->hwnd, win32::widen(start.text).c_str());
    if (kind == Kind::StringGrid) win32::make_grid(native);
    return Control(native);
}

void destroy(Control control)
{
    Native* native = N(control);
    Native* form = N(native->parent);
    if (form->last_focus == native->hwnd) form->last_focus = nullptr;
    DestroyWindow(native->hwnd);
    win32::backend().windows.erase(native->hwnd);
    delete native;
}

void set_text(Control control, std::string_view text)
{
    win32::Programmatic quiet;
    SetWindowTextW(N(control)->hwnd, win32::widen(text).c_str());
}

std::string get_text(Control control) { return win32::narrow(win32::window_text(N(control)->hwnd)); }

void set_bounds(Control control, Rect bounds)
{
    Native* native = N(control);
    win32::Programmatic quiet;
    int height = bounds.height;
    if (native->kind == Kind::ComboBox)
        height = win32::with_dropped_list(height, static_cast<int>(SendMessageW(native->hwnd, CB_GETITEMHEIGHT, 0, 0)));
    SetWindowPos(native->hwnd, nullptr, bounds.left, bounds.top, bounds.width, height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    if (native->kind == Kind::ComboBox) win32::fit_combo_height(native, bounds.height);
}

Rect get_bounds(Control control)
{
    Native* native = N(control);
    RECT r;
    GetWindowRect(native->hwnd, &r);
    MapWindowPoints(nullptr, N(native->parent)->hwnd, reinterpret_cast<POINT*>(&r), 2);
    return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

void set_visible(Control control, bool visible)
{
    win32::release_grid(N(control)->hwnd);
    ShowWindow(N(control)->hwnd, visible ? SW_SHOWNA : SW_HIDE);
}

void set_enabled(Control control, bool enabled) { EnableWindow(N(control)->hwnd, enabled); }

void set_font(Control control, const Font& font)
{
    Native* native = N(control);
    HFONT old = native->font;
    native->font = win32::acquire_font(font);
    win32::Programmatic quiet;
    RECT r;
    GetWindowRect(native->hwnd, &r);
    SendMessageW(native->hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(native->font), IsWindowVisible(native->hwnd));
    if (native->kind == Kind::ComboBox && r.bottom > r.top) win32::fit_combo_height(native, r.bottom - r.top);
    if (old) win32::release_font(old);
}

void set_selection(Control control, Selection selection)
{
    HWND edit = win32::text_input(N(control));
    std::wstring text = win32::window_text(edit);
    int start = win32::code_points_to_units(text, selection.start);
    int end = win32::code_points_to_units(text, selection.start + selection.length);
    win32::Programmatic quiet;
    SendMessageW(edit, EM_SETSEL, start, end);
}

Selection get_selection(Control control)
{
    HWND edit = win32::text_input(N(control));
    DWORD start = 0, end = 0;
    SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    std::wstring text = win32::window_text(edit);
    int first = win32::units_to_code_points(text, static_cast<int>(start));
    return {first, win32::units_to_code_points(text, static_cast<int>(end)) - first};
}

// WORKAROUND(win32): CB_RESETCONTENT and CB_SETCURSEL rewrite the edit
// text; the contract keeps it, and the caret and selection with it. Stays
// while the combo box is the system's.
void set_items(Control combo, const std::vector<std::string>& items)
{
    HWND hwnd = N(combo)->hwnd;
    win32::Programmatic quiet;
    auto state = win32::save(hwnd);
    SendMessageW(hwnd, CB_RESETCONTENT, 0, 0);
    for (const auto& item : items) SendMessageW(hwnd, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(win32::widen(item).c_str()));
    win32::restore(hwnd, state);
}

void set_item_index(Control combo, int index)
{
    HWND hwnd = N(combo)->hwnd;
    win32::Programmatic quiet;
    auto state = win32::save(hwnd);
    SendMessageW(hwnd, CB_SETCURSEL, index, 0);
    win32::restore(hwnd, state);
}

void set_default(Control button, bool is_default)
{
    SendMessageW(N(button)->hwnd, BM_SETSTYLE, is_default ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
}

// Windows screen readers name a control after the label just before it in
// creation order, which is where the portable side creates each label.
void set_label_for(Control label, Control control) { N(label)->label_for = control.node(); }

} // namespace ws
