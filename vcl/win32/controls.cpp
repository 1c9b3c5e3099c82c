// Native controls in a form's client area: STATIC labels, EDITs, drop-down
// COMBOBOXes, push BUTTONs and a report-style ListView as the grid.

#include "vcl/win32/native.h"

#include <imm.h>

namespace win32 {

namespace {

int next_control_id = 100;

HWND text_input(Native* native)
{
    if (native->kind != ws::Kind::ComboBox) return native->hwnd;
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    GetComboBoxInfo(native->hwnd, &info);
    return info.hwndItem;
}

// One typed character: the portable side sees it first and may drop or
// change it; what comes back goes into the control as Windows would put it.
void type_char(HWND edit, Native* control, char32_t key, LPARAM lparam)
{
    notify::key_press(control->control, key);
    if (key == 0) return;
    if (key > 0xFFFF) {
        key -= 0x10000;
        DefSubclassProc(edit, WM_CHAR, 0xD800 + (key >> 10), lparam);
        DefSubclassProc(edit, WM_CHAR, 0xDC00 + (key & 0x3FF), lparam);
    } else {
        DefSubclassProc(edit, WM_CHAR, key, lparam);
    }
}

LRESULT CALLBACK TextInputProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR, DWORD_PTR data)
{
    auto* control = reinterpret_cast<Native*>(data);
    switch (message) {
    case WM_CHAR:
    case WM_IME_CHAR: {
        auto unit = static_cast<wchar_t>(wparam);
        if (IS_HIGH_SURROGATE(unit)) {
            control->high_surrogate = unit;
            return 0;
        }
        char32_t key = unit;
        if (IS_LOW_SURROGATE(unit) && control->high_surrogate)
            key = 0x10000 + ((control->high_surrogate - 0xD800) << 10) + (unit - 0xDC00);
        control->high_surrogate = 0;
        type_char(hwnd, control, key, lparam);
        return 0;
    }
    case WM_IME_COMPOSITION:
        // The edit control would insert the composed text itself.
        if (lparam & GCS_RESULTSTR) {
            HIMC context = ImmGetContext(hwnd);
            LONG bytes = ImmGetCompositionStringW(context, GCS_RESULTSTR, nullptr, 0);
            std::wstring composed(bytes > 0 ? bytes / sizeof(wchar_t) : 0, L'\0');
            if (bytes > 0) ImmGetCompositionStringW(context, GCS_RESULTSTR, composed.data(), bytes);
            ImmReleaseContext(hwnd, context);
            for (std::size_t i = 0; i < composed.size(); ++i) {
                char32_t key = composed[i];
                if (IS_HIGH_SURROGATE(composed[i]) && i + 1 < composed.size()) {
                    key = 0x10000 + ((composed[i] - 0xD800) << 10) + (composed[i + 1] - 0xDC00);
                    ++i;
                }
                type_char(hwnd, control, key, 1);
            }
            return 0;
        }
        break;
    case WM_NCDESTROY:
        RemoveWindowSubclass(hwnd, TextInputProc, 0);
        break;
    }
    return DefSubclassProc(hwnd, message, wparam, lparam);
}

// The grid is read-only: typing selects nothing, the columns keep their widths.
LRESULT CALLBACK GridProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR, DWORD_PTR)
{
    switch (message) {
    case WM_CHAR:
        return 0;
    case WM_NOTIFY: {
        UINT code = reinterpret_cast<NMHDR*>(lparam)->code;
        if (code == HDN_BEGINTRACKW || code == HDN_BEGINTRACKA || code == HDN_DIVIDERDBLCLICKW ||
            code == HDN_DIVIDERDBLCLICKA)
            return TRUE;
        break;
    }
    case WM_SETCURSOR:  // no resize cursor over the header's dividers
        if (reinterpret_cast<HWND>(wparam) == ListView_GetHeader(hwnd)) {
            SetCursor(LoadCursorW(nullptr, IDC_ARROW));
            return TRUE;
        }
        break;
    case WM_NCDESTROY:
        RemoveWindowSubclass(hwnd, GridProc, 0);
        break;
    }
    return DefSubclassProc(hwnd, message, wparam, lparam);
}

// A drop-down combo box's height is its edit field's, which Windows derives
// from the font: make the field as high as the form declares.
// How the field's height follows from its item height differs between
// Windows versions, so measure after each step.
void fit_combo_height(Native* combo, int height)
{
    // (Wine reports back more than it was given.)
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

} // namespace

void subclass_text_input(HWND edit, Native* control)
{
    SetWindowSubclass(edit, TextInputProc, 0, reinterpret_cast<DWORD_PTR>(control));
}

} // namespace win32

using win32::N;
using win32::Native;

namespace ws {

Handle create_control(TControl* control, Handle form, Kind kind)
{
    auto* native = new Native;
    native->type = Native::Type::Control;
    native->kind = kind;
    native->control = control;
    native->parent = N(form);
    native->form = N(form)->form;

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
        style |= WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_NOSORTHEADER;
        ex_style = WS_EX_CLIENTEDGE;
        break;
    }
    native->hwnd = CreateWindowExW(ex_style, window_class, L"", style, 0, 0, 0, 0, N(form)->hwnd,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(win32::next_control_id++)),
                                   GetModuleHandleW(nullptr), nullptr);
    SetWindowLongPtrW(native->hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(native));
    if (kind == Kind::Edit || kind == Kind::ComboBox) win32::subclass_text_input(win32::text_input(native), native);
    if (kind == Kind::StringGrid) {
        SetWindowSubclass(native->hwnd, win32::GridProc, 0, 0);
        HWND header = ListView_GetHeader(native->hwnd);
        SetWindowLongPtrW(header, GWL_STYLE, GetWindowLongPtrW(header, GWL_STYLE) | HDS_NOSIZING);
    }
    return native;
}

void destroy(Handle handle)
{
    Native* native = N(handle);
    switch (native->type) {
    case Native::Type::Form:
        win32::destroy_form(native);
        return;
    case Native::Type::MenuItem:
        win32::destroy_menu_item(native);
        return;
    case Native::Type::Control:
        if (native->parent && native->parent->last_focus == native->hwnd) native->parent->last_focus = nullptr;
        DestroyWindow(native->hwnd);
        if (native->font) DeleteObject(native->font);
        if (native->row_height) ImageList_Destroy(native->row_height);
        delete native;
        return;
    }
}

void set_text(Handle handle, std::string_view text)
{
    Native* native = N(handle);
    if (native->type == Native::Type::MenuItem) {
        win32::set_menu_text(native, win32::widen(text));
        return;
    }
    win32::Programmatic quiet;
    SetWindowTextW(native->hwnd, win32::widen(text).c_str());
}

std::string get_text(Handle handle)
{
    Native* native = N(handle);
    if (native->type == Native::Type::MenuItem) return win32::narrow(native->caption);
    return win32::narrow(win32::window_text(native->hwnd));
}

void set_bounds(Handle handle, Rect bounds)
{
    Native* native = N(handle);
    win32::Programmatic quiet;
    int height = bounds.height;
    if (native->kind == Kind::ComboBox && native->type == Native::Type::Control) {
        // The window's height includes the dropped-down list: eight items.
        int item = static_cast<int>(SendMessageW(native->hwnd, CB_GETITEMHEIGHT, 0, 0));
        height += 8 * item + 2;
    }
    SetWindowPos(native->hwnd, nullptr, bounds.left, bounds.top, bounds.width, height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    if (native->kind == Kind::ComboBox && native->type == Native::Type::Control)
        win32::fit_combo_height(native, bounds.height);
}

Rect get_bounds(Handle handle)
{
    Native* native = N(handle);
    RECT r;
    GetWindowRect(native->hwnd, &r);
    if (native->type == Native::Type::Control) MapWindowPoints(nullptr, native->parent->hwnd, reinterpret_cast<POINT*>(&r), 2);
    return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

void set_visible(Handle handle, bool visible)
{
    Native* native = N(handle);
    if (native->type == Native::Type::Control) {
        ShowWindow(native->hwnd, visible ? SW_SHOWNA : SW_HIDE);
        return;
    }
    if (visible) {
        // The application's taskbar button appears with its first window.
        HWND application = win32::application_window();
        if (!IsWindowVisible(application)) ShowWindow(application, SW_SHOWNA);
        ShowWindow(native->hwnd, SW_SHOW);
        SetForegroundWindow(native->hwnd);
    } else {
        ShowWindow(native->hwnd, SW_HIDE);
    }
}

void set_enabled(Handle handle, bool enabled) { EnableWindow(N(handle)->hwnd, enabled); }

void set_font(Handle handle, const Font& font)
{
    Native* native = N(handle);
    if (native->type != Native::Type::Control) return;  // a form draws no text of its own
    HFONT old = native->font;
    native->font = win32::create_font(font);
    win32::Programmatic quiet;
    RECT r;
    GetWindowRect(native->hwnd, &r);
    SendMessageW(native->hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(native->font), TRUE);
    if (native->kind == Kind::ComboBox && r.bottom > r.top) win32::fit_combo_height(native, r.bottom - r.top);
    if (old) DeleteObject(old);
}

void set_focus(Handle control) { SetFocus(N(control)->hwnd); }

void set_selection(Handle handle, Selection selection)
{
    HWND edit = win32::text_input(N(handle));
    std::wstring text = win32::window_text(edit);
    int start = win32::code_points_to_units(text, selection.start);
    int end = win32::code_points_to_units(text, selection.start + selection.length);
    win32::Programmatic quiet;
    SendMessageW(edit, EM_SETSEL, start, end);
}

Selection get_selection(Handle handle)
{
    HWND edit = win32::text_input(N(handle));
    DWORD start = 0, end = 0;
    SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    std::wstring text = win32::window_text(edit);
    int first = win32::units_to_code_points(text, static_cast<int>(start));
    return {first, win32::units_to_code_points(text, static_cast<int>(end)) - first};
}

// CB_RESETCONTENT and CB_SETCURSEL rewrite the edit text; the contract
// keeps it, and the caret and selection with it.
void set_items(Handle combo, const std::vector<std::string>& items)
{
    HWND hwnd = N(combo)->hwnd;
    win32::Programmatic quiet;
    auto state = win32::save(hwnd);
    SendMessageW(hwnd, CB_RESETCONTENT, 0, 0);
    for (const auto& item : items) SendMessageW(hwnd, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(win32::widen(item).c_str()));
    win32::restore(hwnd, state);
}

void set_item_index(Handle combo, int index)
{
    HWND hwnd = N(combo)->hwnd;
    win32::Programmatic quiet;
    auto state = win32::save(hwnd);
    SendMessageW(hwnd, CB_SETCURSEL, index, 0);
    win32::restore(hwnd, state);
}

void set_default(Handle button, bool is_default)
{
    SendMessageW(N(button)->hwnd, BM_SETSTYLE, is_default ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
}

// Windows screen readers name a control after the label just before it in
// creation order, which is where the portable side creates each label.
void set_label_for(Handle, Handle) {}

// Row 0 (the fixed row) is the ListView's header; the other rows its items.
// The row height comes from a small image list, the one way a ListView
// takes a row height.
void set_grid_layout(Handle grid, const GridLayout& layout)
{
    Native* native = N(grid);
    HWND hwnd = native->hwnd;
    native->fixed_rows = layout.fixed_rows;
    DWORD extended = LVS_EX_DOUBLEBUFFER | (layout.lines ? LVS_EX_GRIDLINES : 0) |
                     (layout.row_select ? LVS_EX_FULLROWSELECT : 0);
    ListView_SetExtendedListViewStyle(hwnd, extended);
    HIMAGELIST rows = ImageList_Create(1, layout.default_row_height, ILC_COLOR, 1, 0);
    ListView_SetImageList(hwnd, rows, LVSIL_SMALL);
    if (native->row_height) ImageList_Destroy(native->row_height);
    native->row_height = rows;

    ListView_DeleteAllItems(hwnd);
    while (ListView_DeleteColumn(hwnd, 0)) {}
    for (int col = 0; col < layout.cols; ++col) {
        LVCOLUMNW column{};
        column.mask = LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
        column.cx = 64;
        column.pszText = const_cast<wchar_t*>(L"");
        column.iSubItem = col;
        SendMessageW(hwnd, LVM_INSERTCOLUMNW, col, reinterpret_cast<LPARAM>(&column));
    }
    for (int row = layout.fixed_rows; row < layout.rows; ++row) {
        LVITEMW item{};
        item.mask = LVIF_TEXT;
        item.iItem = row - layout.fixed_rows;
        item.pszText = const_cast<wchar_t*>(L"");
        SendMessageW(hwnd, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    }
}

void set_col_width(Handle grid, int col, int width) { ListView_SetColumnWidth(N(grid)->hwnd, col, width); }

void set_cell(Handle grid, int col, int row, std::string_view text)
{
    Native* native = N(grid);
    std::wstring wide = win32::widen(text);
    if (row < native->fixed_rows) {
        LVCOLUMNW column{};
        column.mask = LVCF_TEXT;
        column.pszText = wide.data();
        SendMessageW(native->hwnd, LVM_SETCOLUMNW, col, reinterpret_cast<LPARAM>(&column));
        return;
    }
    LVITEMW item{};
    item.iSubItem = col;
    item.pszText = wide.data();
    SendMessageW(native->hwnd, LVM_SETITEMTEXTW, row - native->fixed_rows, reinterpret_cast<LPARAM>(&item));
}

int get_row(Handle grid)
{
    Native* native = N(grid);
    int item = ListView_GetNextItem(native->hwnd, -1, LVNI_SELECTED);
    return item < 0 ? -1 : item + native->fixed_rows;
}

} // namespace ws
