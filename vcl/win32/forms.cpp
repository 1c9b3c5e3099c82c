// Forms (top-level windows owned by the application window) and their
// menu bars; the form's window procedure routes what the user does with
// its controls and menus to notify::.

#include <map>

#include "vcl/ids.h"
#include "vcl/muldiv.h"
#include "backend.h"

namespace win32 {

namespace {

// Two classes, the same window procedure: a dialog frame shows no icon, as
// on Windows. WORKAROUND(Wine): Wine draws the class icon on any frame, so
// the dialog class has none. Can go when Wine leaves dialog frames bare.
const wchar_t kFormClass[] = L"KiveldaForm";
const wchar_t kDialogClass[] = L"KiveldaDialog";

// A command carries its identifier in 16 bits: identifiers are used again
// once their items are gone.
constexpr UINT kFirstCommand = 1000, kLastCommand = 0xFFFF;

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
        if (code == BN_CLICKED) notify::button_clicked(control->control);
        break;
    case ws::Kind::Edit:
        if (code == EN_CHANGE) notify::text_changed(control->control);
        break;
    case ws::Kind::ComboBox:
        if (code == CBN_EDITCHANGE) notify::text_changed(control->control);
        if (code == CBN_SELCHANGE) picked(control);
        break;
    default:
        break;
    }
}

// The per-window DPI functions came with Windows 10 1607; before them every
// monitor has the screen's DPI.
template <class Function>
Function user32_function(const char* name)
{
    FARPROC found = GetProcAddress(GetModuleHandleW(L"user32.dll"), name);
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(found));
}

struct FormStyles {
    DWORD style, ex_style;
};

// The window's styles; the frame is measured with them before the window is made.
FormStyles form_styles(bool dialog_frame)
{
    DWORD style = dialog_frame ? WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME : WS_OVERLAPPEDWINDOW;
    DWORD ex_style = dialog_frame ? WS_EX_DLGMODALFRAME : 0;
    return {style | WS_CLIPCHILDREN, ex_style | WS_EX_CONTROLPARENT};
}

int monitor_dpi(HWND hwnd)
{
    static auto get_dpi_for_window = user32_function<UINT(WINAPI*)(HWND)>("GetDpiForWindow");
    if (UINT dpi = get_dpi_for_window ? get_dpi_for_window(hwnd) : 0) return static_cast<int>(dpi);
    HDC screen = GetDC(nullptr);
    int dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi : 96;
}

// The DPI of the monitor `bounds` lies most on, with the window's own where
// that cannot be asked (GetDpiForMonitor came with Windows 8.1). With one
// monitor that is the window's: shcore is not loaded for it.
int monitor_dpi(HWND hwnd, const RECT& bounds)
{
    if (GetSystemMetrics(SM_CMONITORS) <= 1) return monitor_dpi(hwnd);
    using GetDpiForMonitorFunction = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
    static auto get_dpi_for_monitor = [] {
        HMODULE shcore = LoadLibraryExW(L"shcore.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
        FARPROC found = shcore ? GetProcAddress(shcore, "GetDpiForMonitor") : nullptr;
        return reinterpret_cast<GetDpiForMonitorFunction>(reinterpret_cast<void (*)()>(found));
    }();
    UINT x = 0, y = 0;
    constexpr int kEffectiveDpi = 0;  // MDT_EFFECTIVE_DPI
    if (get_dpi_for_monitor &&
        SUCCEEDED(get_dpi_for_monitor(MonitorFromRect(&bounds, MONITOR_DEFAULTTONEAREST), kEffectiveDpi, &x, &y)) && x)
        return static_cast<int>(x);
    return monitor_dpi(hwnd);
}

LRESULT CALLBACK FormProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam)
{
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lparam);
        backend().windows[hwnd] = static_cast<Native*>(create->lpCreateParams);
    }
    Native* form = native_of(hwnd);
    switch (message) {
    case WM_COMMAND:
        if (lparam) {
            control_command(native_of(reinterpret_cast<HWND>(lparam)), HIWORD(wparam));
        } else if (HIWORD(wparam) == 0) {
            if (Native* item = menu_item_by_command(LOWORD(wparam))) notify::menu_item_chosen(item->item);
        }
        return 0;
    case WM_CLOSE:
        if (form) notify::close_requested(form->form);
        return 0;
    case WM_DPICHANGED: {
        // The window goes where Windows suggests, its size scaled; the
        // portable side then keeps that size or gives it the one set at the
        // new DPI, and its controls theirs.
        if (!form) break;
        // A window that took its monitor's DPI before it was shown is already at it.
        if (LOWORD(wparam) == form->dpi) return 0;
        ws::Rect before = ws::get_bounds(ws::Form(form));
        if (auto* suggested = reinterpret_cast<const RECT*>(lparam)) {
            Programmatic quiet;
            SetWindowPos(hwnd, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                         suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
        }
        form->dpi = LOWORD(wparam);
        notify::dpi_changed(form->form, {before.width, before.height});
        return 0;
    }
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

// The menu an item stands in: its form's menu bar or its parent's drop-down.
HMENU menu_holding(Native* item) { return item->parent ? N(item->parent)->menu : nullptr; }

// A menu bar is drawn again only when it can be seen: under Wine each
// DrawMenuBar is a frame change, a round trip to the server. A hidden
// form's bar is laid out once, before its frame is next measured, set or
// shown.
void redraw_menu_bar(Native* form)
{
    if (!form || !form->hwnd) return;
    if (IsWindowVisible(form->hwnd)) {
        DrawMenuBar(form->hwnd);
        form->menu_stale = false;
    } else {
        form->menu_stale = true;
    }
}

void lay_out_menu_bar(Native* form)
{
    if (!form->menu_stale) return;
    form->menu_stale = false;
    DrawMenuBar(form->hwnd);
}

struct Disabled {
    std::vector<HWND> windows;
    HWND except;
};

BOOL CALLBACK disable_one(HWND hwnd, LPARAM lparam)
{
    auto* disabled = reinterpret_cast<Disabled*>(lparam);
    if (hwnd != disabled->except && IsWindowVisible(hwnd) && IsWindowEnabled(hwnd)) {
        EnableWindow(hwnd, FALSE);
        disabled->windows.push_back(hwnd);
    }
    return TRUE;
}

// Every item is a string item at first; the first subitem turns its parent
// into a drop-down menu.
ws::MenuItem new_menu_item(TMenuItem* item, Native* holder)
{
    if (!holder->menu) {
        if (holder->type == Native::Type::Form) {
            holder->menu = made(CreateMenu(), "a menu bar");
            if (holder->hwnd) done(SetMenu(holder->hwnd, holder->menu), "give a window its menu bar");
        } else {
            holder->menu = made(CreatePopupMenu(), "a drop-down menu");
            MENUITEMINFOW info{};
            info.cbSize = sizeof info;
            info.fMask = MIIM_SUBMENU;
            info.hSubMenu = holder->menu;
            done(SetMenuItemInfoW(menu_holding(holder), holder->command, FALSE, &info), "attach a drop-down menu");
        }
    }
    auto* native = new Native(item, holder);
    auto command = ids::lowest_free(backend().menu_commands, kFirstCommand, kLastCommand);
    if (!command) fail("a menu item: every command identifier is taken");
    native->command = *command;
    backend().menu_commands[native->command] = native;
    made(AppendMenuW(holder->menu, MF_STRING, native->command, L""), "a menu item");
    redraw_menu_bar(N(native->form_node()));
    return ws::MenuItem(native);
}

} // namespace

Native::~Native()
{
    if (font) release_font(font);
    if (row_height) ImageList_Destroy(row_height);
    if (type == Type::MenuItem) backend().menu_commands.erase(command);
}

// Made with its menu bar whole, the window lays out the bar as it is made:
// items added later need a frame change, a round trip to the server and
// the X server under Wine. Made where it will stand, it takes that
// monitor's DPI, and at 96 DPI it need not be moved when it is shown.
HWND form_window(Native* form)
{
    if (form->hwnd) return form->hwnd;
    const ws::FormStart& start = *form->start;
    FormStyles styles = form_styles(start.dialog_frame);
    const ws::Rect& at = start.bounds;
    form->hwnd = made(CreateWindowExW(styles.ex_style, start.dialog_frame ? kDialogClass : kFormClass,
                                      widen(start.caption).c_str(), styles.style, at.left, at.top, at.width, at.height,
                                      application_window(), form->menu, GetModuleHandleW(nullptr), form),
                      "a window");
    form->start.reset();
    form->dpi = monitor_dpi(form->hwnd);
    return form->hwnd;
}

Native* native_of(HWND hwnd)
{
    const auto& windows = backend().windows;
    auto found = windows.find(hwnd);
    return found == windows.end() ? nullptr : found->second;
}

void register_form_class(HINSTANCE instance, const Icons& icons)
{
    WNDCLASSEXW form{};
    form.cbSize = sizeof form;
    form.lpfnWndProc = ws::guarded<FormProc>;
    form.hInstance = instance;
    form.hIcon = icons.icon;
    form.hIconSm = icons.small_icon;
    form.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    form.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    form.lpszClassName = kFormClass;
    made(RegisterClassExW(&form), "the window class of forms");
    form.hIcon = form.hIconSm = nullptr;
    form.lpszClassName = kDialogClass;
    made(RegisterClassExW(&form), "the window class of dialogs");
}

void unregister_form_class(HINSTANCE instance)
{
    UnregisterClassW(kFormClass, instance);
    UnregisterClassW(kDialogClass, instance);
}

bool is_form(HWND hwnd)
{
    wchar_t name[64];
    return hwnd && GetClassNameW(hwnd, name, 64) && (lstrcmpW(name, kFormClass) == 0 || lstrcmpW(name, kDialogClass) == 0);
}

Native* menu_item_by_command(UINT command)
{
    const auto& commands = backend().menu_commands;
    auto found = commands.find(command);
    return found == commands.end() ? nullptr : found->second;
}

} // namespace win32

using win32::N;
using win32::Native;

namespace ws {

// A sizable frame, or the dialog frame (no icon, no size box), owned by the
// application window so that only the application has a taskbar button.
// The window itself is made when it is first needed, after the menu items
// the form gives it first (form_window).
Form create_form(TForm* form, const FormStart& start)
{
    auto* native = new Native(form);
    if (start.has_menu) native->menu = win32::made(CreateMenu(), "a menu bar");
    native->start = start;
    return Form(native);
}

int dpi(Form form)
{
    win32::form_window(N(form));  // made on the monitor it will stand on, it has that monitor's
    return N(form)->dpi;
}

// What the styles and menu give at 96 DPI; before Windows 10 1607, what
// they give at the system's DPI, scaled back.
Size design_frame_size(bool dialog_frame, bool has_menu)
{
    win32::FormStyles styles = win32::form_styles(dialog_frame);
    static auto adjust_for_dpi =
        win32::user32_function<BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT)>("AdjustWindowRectExForDpi");
    RECT r{0, 0, 100, 100};
    if (adjust_for_dpi && adjust_for_dpi(&r, styles.style, has_menu, styles.ex_style, vcl::kDesignDpi))
        return {(r.right - r.left) - 100, (r.bottom - r.top) - 100};
    r = {0, 0, 100, 100};
    AdjustWindowRectEx(&r, styles.style, has_menu, styles.ex_style);
    int system_dpi = win32::monitor_dpi(nullptr);  // no window: the screen's
    return {vcl::MulDiv((r.right - r.left) - 100, vcl::kDesignDpi, system_dpi),
            vcl::MulDiv((r.bottom - r.top) - 100, vcl::kDesignDpi, system_dpi)};
}

// Measured on the window itself; a window too small to have a client area
// (a form not sized yet) gets what its styles would give it.
Size frame_size(Form form)
{
    HWND hwnd = win32::form_window(N(form));
    win32::lay_out_menu_bar(N(form));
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

// Like the VCL: every other visible, enabled top-level window of the
// program is disabled, then enabled again before the form is hidden, so
// that Windows activates the window the user came from.
// Win32 has no modal state a window declares: a window is modal by the
// others' being disabled, which show_modal does.
void set_modal(Form, bool) {}

void show_modal(Form form, const std::function<bool()>& done)
{
    HWND hwnd = win32::form_window(N(form));
    HWND previous = GetActiveWindow();
    win32::Disabled disabled{{}, hwnd};
    EnumThreadWindows(GetCurrentThreadId(), ws::guarded<win32::disable_one>, reinterpret_cast<LPARAM>(&disabled));
    SetActiveWindow(hwnd);
    while (!done())
        if (!win32::dispatch_one()) break;
    for (HWND window : disabled.windows) EnableWindow(window, TRUE);
    if (previous && previous != hwnd && IsWindow(previous)) SetActiveWindow(previous);
}

// The window takes its menu bar and its controls with it.
void set_main_form(Form form) { win32::main_form = N(form); }

void destroy(Form form)
{
    if (win32::main_form == N(form)) win32::main_form = nullptr;
    if (N(form)->hwnd)
        DestroyWindow(N(form)->hwnd);
    else if (N(form)->menu)
        DestroyMenu(N(form)->menu);  // a window takes its menu bar with it; this one never had one
    // Its controls' windows went with it.
    std::erase_if(win32::backend().windows,
                  [&](const auto& entry) { return entry.second == N(form) || entry.second->parent == form.node(); });
    delete N(form);
}

void set_text(Form form, std::string_view text)
{
    win32::Programmatic quiet;
    SetWindowTextW(win32::form_window(N(form)), win32::widen(text).c_str());
}

std::string get_text(Form form) { return win32::narrow(win32::window_text(win32::form_window(N(form)))); }

// A hidden form is moved once, when it is shown: the main window's place
// is set three times before that (its description, its view, centring),
// and each move of a top-level window is a round trip to the server and
// the X server under Wine. Its frame, measured meanwhile, is the same at
// any size.
void set_bounds(Form form, Rect bounds)
{
    Native* native = N(form);
    win32::form_window(native);
    if (!IsWindowVisible(native->hwnd)) {
        RECT now;
        GetWindowRect(native->hwnd, &now);
        if (Rect{now.left, now.top, now.right - now.left, now.bottom - now.top} == bounds) {
            native->pending_bounds.reset();
            native->dpi = win32::monitor_dpi(native->hwnd);
            return;
        }
        // It will appear there: the DPI is that monitor's.
        native->pending_bounds = bounds;
        native->dpi = win32::monitor_dpi(native->hwnd, {bounds.left, bounds.top, bounds.left + bounds.width,
                                                        bounds.top + bounds.height});
        return;
    }
    native->pending_bounds.reset();
    win32::Programmatic quiet;
    win32::lay_out_menu_bar(native);
    SetWindowPos(native->hwnd, nullptr, bounds.left, bounds.top, bounds.width, bounds.height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

Rect get_bounds(Form form)
{
    Native* native = N(form);
    win32::form_window(native);
    if (native->pending_bounds) return *native->pending_bounds;
    RECT r;
    GetWindowRect(native->hwnd, &r);
    return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

void set_visible(Form form, bool visible)
{
    HWND hwnd = win32::form_window(N(form));
    if (visible) {
        // The menu bar laid out and the window moved in one frame change.
        Native* native = N(form);
        UINT flags = SWP_NOZORDER | SWP_NOACTIVATE | (native->menu_stale ? SWP_FRAMECHANGED : 0);
        native->menu_stale = false;
        if (auto bounds = native->pending_bounds) {
            native->pending_bounds.reset();
            win32::Programmatic quiet;
            SetWindowPos(hwnd, nullptr, bounds->left, bounds->top, bounds->width, bounds->height, flags);
        } else if (flags & SWP_FRAMECHANGED) {
            SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, flags | SWP_NOMOVE | SWP_NOSIZE);
        }
        win32::release_grids(hwnd);
        ShowWindow(hwnd, SW_SHOW);
        // The application's taskbar button appears with its first window,
        // shown after it: the window is drawn that much sooner.
        HWND application = win32::application_window();
        if (!IsWindowVisible(application))
            SetWindowPos(application, nullptr, 0, 0, 0, 0,
                         SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE);
        SetForegroundWindow(hwnd);
        return;
    }
    bool active = GetActiveWindow() == hwnd;
    ShowWindow(hwnd, SW_HIDE);
    // The window it stood in front of takes the keyboard back; left to
    // Windows, the hidden application window may get it.
    if (!active && GetActiveWindow() != win32::application_window()) return;
    const auto forms = ws::forms();
    for (auto it = forms.rbegin(); it != forms.rend(); ++it) {
        HWND other = N(*it)->hwnd;
        if (other != hwnd && IsWindowVisible(other) && IsWindowEnabled(other)) {
            SetActiveWindow(other);
            return;
        }
    }
}

void set_enabled(Form form, bool enabled) { EnableWindow(win32::form_window(N(form)), enabled); }

// A form draws no text of its own; its controls get their fonts one by one.
void set_font(Form, const Font&) {}

MenuItem create_menu_item(TMenuItem* item, Form form) { return win32::new_menu_item(item, N(form)); }

MenuItem create_menu_item(TMenuItem* item, MenuItem parent) { return win32::new_menu_item(item, N(parent)); }

// Deleting an item from its menu takes its drop-down with it.
void destroy(MenuItem item)
{
    Native* native = N(item);
    HMENU holder = win32::menu_holding(native);
    if (holder && IsMenu(holder)) DeleteMenu(holder, native->command, MF_BYCOMMAND);
    Native* form = N(native->form_node());
    delete native;
    win32::redraw_menu_bar(form);
}

void set_text(MenuItem item, std::string_view text)
{
    Native* native = N(item);
    native->caption = win32::widen(text);
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_STRING;
    info.dwTypeData = native->caption.data();
    if (HMENU holder = win32::menu_holding(native))
        win32::done(SetMenuItemInfoW(holder, native->command, FALSE, &info), "set the caption of a menu item");
    win32::redraw_menu_bar(N(native->form_node()));
}

std::string get_text(MenuItem item) { return win32::narrow(N(item)->caption); }

} // namespace ws
