// Forms (top-level windows owned by the application window) and their
// menu bars; the form's window procedure routes what the user does with
// its controls and menus to notify::.

#include <map>

#include "vcl/win32/native.h"

namespace win32 {

// Two classes, the same window procedure: a dialog frame shows no icon, as
// on Windows, and Wine draws the class icon on any frame.
const wchar_t kFormClass[] = L"KiveldaForm";
const wchar_t kDialogClass[] = L"KiveldaDialog";

namespace {

// On the heap and never freed: the forms are destroyed at exit, after the
// statics of this file may be gone.
std::map<UINT, Native*>& menu_commands = *new std::map<UINT, Native*>;
UINT next_command = 1000;

Native* native_of(HWND hwnd) { return reinterpret_cast<Native*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA)); }

// The portable side sets the edit text of a picked item only once told;
// Windows may not have shown it yet, so show it first.
void picked(Native* combo)
{
    int index = static_cast<int>(SendMessageW(combo->hwnd, CB_GETCURSEL, 0, 0));
    if (index < 0) return;
    {
        Programmatic quiet;
        int length = static_cast<int>(SendMessageW(combo->hwnd, CB_GETLBTEXTLEN, index, 0));
        std::wstring text(length + 1, L'\0');
        SendMessageW(combo->hwnd, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text.data()));
        text.resize(length);
        SetWindowTextW(combo->hwnd, text.c_str());
        SendMessageW(combo->hwnd, CB_SETEDITSEL, 0, MAKELPARAM(0, -1));
    }
    notify::item_picked(combo->control, index);
}

void control_command(Native* control, UINT code)
{
    if (programmatic || !control || control->type != Native::Type::Control) return;
    switch (control->kind) {
    case ws::Kind::Button:
        if (code == BN_CLICKED) notify::clicked(control->control);
        break;
    case ws::Kind::Edit:
        if (code == EN_CHANGE) notify::changed(control->control);
        break;
    case ws::Kind::ComboBox:
        if (code == CBN_EDITCHANGE) notify::changed(control->control);
        if (code == CBN_SELCHANGE) picked(control);
        break;
    default:
        break;
    }
}

LRESULT CALLBACK FormProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam)
{
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lparam);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    Native* form = native_of(hwnd);
    switch (message) {
    case WM_COMMAND:
        if (lparam) {
            control_command(native_of(reinterpret_cast<HWND>(lparam)), HIWORD(wparam));
        } else if (HIWORD(wparam) == 0) {
            if (Native* item = menu_item_by_command(LOWORD(wparam))) notify::menu_chosen(item->item);
        }
        return 0;
    case WM_CLOSE:
        if (form) notify::close_query(form->form);
        return 0;
    case WM_ACTIVATE:
        // Give the focus back to the control that had it, as dialogs do.
        if (!form) break;
        if (LOWORD(wparam) == WA_INACTIVE) {
            HWND focus = GetFocus();
            if (focus && IsChild(hwnd, focus)) form->last_focus = focus;
        } else if (form->last_focus && IsChild(hwnd, form->last_focus) && IsWindowEnabled(form->last_focus)) {
            SetFocus(form->last_focus);
            return 0;
        }
        break;
    }
    return DefWindowProcW(hwnd, message, wparam, lparam);
}

HMENU menu_holding(Native* item) { return item->parent ? item->parent->menu : nullptr; }

Native* form_of_item(Native* item)
{
    while (item && item->type == Native::Type::MenuItem) item = item->parent;
    return item;
}

void delete_items(Native* item)
{
    for (Native* sub : item->items) delete_items(sub);
    menu_commands.erase(item->command);
    delete item;
}

} // namespace

void register_form_class(HINSTANCE instance, HICON icon)
{
    WNDCLASSEXW form{};
    form.cbSize = sizeof form;
    form.lpfnWndProc = FormProc;
    form.hInstance = instance;
    form.hIcon = icon;
    form.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    form.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    form.lpszClassName = kFormClass;
    RegisterClassExW(&form);
    form.hIcon = nullptr;
    form.lpszClassName = kDialogClass;
    RegisterClassExW(&form);
}

bool is_form(HWND hwnd)
{
    wchar_t name[64];
    return hwnd && GetClassNameW(hwnd, name, 64) && (lstrcmpW(name, kFormClass) == 0 || lstrcmpW(name, kDialogClass) == 0);
}

Native* menu_item_by_command(UINT command)
{
    auto found = menu_commands.find(command);
    return found == menu_commands.end() ? nullptr : found->second;
}

void destroy_menu_item(Native* item)
{
    HMENU holder = menu_holding(item);
    if (holder && IsMenu(holder)) DeleteMenu(holder, item->command, MF_BYCOMMAND);  // takes its drop-down too
    if (item->parent) std::erase(item->parent->items, item);
    if (Native* form = form_of_item(item); form && form->hwnd) DrawMenuBar(form->hwnd);
    delete_items(item);
}

void destroy_form(Native* form)
{
    for (Native* item : form->items) item->parent = nullptr;  // their menu bar goes with the window
    if (form->hwnd) DestroyWindow(form->hwnd);
    delete form;
}

void set_menu_text(Native* item, std::wstring text)
{
    item->caption = std::move(text);
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_STRING;
    info.dwTypeData = item->caption.data();
    if (HMENU holder = menu_holding(item)) SetMenuItemInfoW(holder, item->command, FALSE, &info);
    if (Native* form = form_of_item(item); form && form->hwnd) DrawMenuBar(form->hwnd);
}

} // namespace win32

using win32::N;
using win32::Native;

namespace ws {

// A sizable frame, or the dialog frame (no icon, no size box), owned by the
// application window so that only the application has a taskbar button.
Handle create_form(TForm* form, bool dialog_frame)
{
    auto* native = new Native;
    native->type = Native::Type::Form;
    native->form = form;
    DWORD style = dialog_frame ? WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME : WS_OVERLAPPEDWINDOW;
    DWORD ex_style = dialog_frame ? WS_EX_DLGMODALFRAME : 0;
    // A size to start from, so that the frame can be measured before set_bounds.
    native->hwnd = CreateWindowExW(ex_style | WS_EX_CONTROLPARENT, dialog_frame ? win32::kDialogClass : win32::kFormClass,
                                   L"", style | WS_CLIPCHILDREN,
                                   0, 0, 320, 240, win32::application_window(), nullptr,
                                   GetModuleHandleW(nullptr), native);
    return native;
}

// Measured on the window itself; a window too small to have a client area
// (a form not sized yet) gets what its styles would give it.
Size frame_size(Handle form)
{
    HWND hwnd = N(form)->hwnd;
    RECT outer, client;
    GetWindowRect(hwnd, &outer);
    GetClientRect(hwnd, &client);
    if (client.right > 0 && client.bottom > 0)
        return {(outer.right - outer.left) - client.right, (outer.bottom - outer.top) - client.bottom};
    RECT r{0, 0, 100, 100};
    AdjustWindowRectEx(&r, static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_STYLE)), GetMenu(hwnd) != nullptr,
                       static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_EXSTYLE)));
    return {(r.right - r.left) - 100, (r.bottom - r.top) - 100};
}

// Every item is a string item at first; the first subitem turns its parent
// into a drop-down menu.
Handle create_menu_item(TMenuItem* item, Handle parent)
{
    Native* holder = N(parent);
    if (!holder->menu) {
        if (holder->type == Native::Type::Form) {
            holder->menu = CreateMenu();
            SetMenu(holder->hwnd, holder->menu);
        } else {
            holder->menu = CreatePopupMenu();
            MENUITEMINFOW info{};
            info.cbSize = sizeof info;
            info.fMask = MIIM_SUBMENU;
            info.hSubMenu = holder->menu;
            SetMenuItemInfoW(win32::menu_holding(holder), holder->command, FALSE, &info);
        }
    }
    auto* native = new Native;
    native->type = Native::Type::MenuItem;
    native->item = item;
    native->parent = holder;
    native->command = win32::next_command++;
    holder->items.push_back(native);
    win32::menu_commands[native->command] = native;
    AppendMenuW(holder->menu, MF_STRING, native->command, L"");
    if (Native* form = win32::form_of_item(native)) DrawMenuBar(form->hwnd);
    return native;
}

} // namespace ws
