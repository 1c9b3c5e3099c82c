// The application: start-up, the application window, the command line and
// the message loops (the program's own and the nested modal ones).

// The portable headers first: windows.h defines DEFAULT_CHARSET and
// SHIFTJIS_CHARSET as macros, which vcl/controls.h declares as constants.
#include "vcl/forms.h"

#include "vcl/win32/native.h"

#include <shellapi.h>

namespace win32 {

int programmatic = 0;

namespace {

const wchar_t kApplicationClass[] = L"KiveldaApplication";
HWND the_application_window = nullptr;

// The application window stays at zero size and only carries the title and
// the taskbar button; activating it (from the taskbar) activates the window
// the user last worked in.
LRESULT CALLBACK ApplicationProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam)
{
    switch (message) {
    case WM_ACTIVATE:
        if (LOWORD(wparam) != WA_INACTIVE) {
            HWND last = GetLastActivePopup(hwnd);
            if (last && last != hwnd && IsWindowVisible(last)) SetActiveWindow(last);
        }
        return 0;
    case WM_CLOSE:  // Close from the taskbar closes the main form as its own close button would
        if (Application->MainForm()) Application->MainForm()->Close();
        return 0;
    case WM_GETMINMAXINFO: {
        auto* info = reinterpret_cast<MINMAXINFO*>(lparam);
        info->ptMinTrackSize = {0, 0};
        return 0;
    }
    }
    return DefWindowProcW(hwnd, message, wparam, lparam);
}

HWND form_of(HWND hwnd)
{
    HWND top = GetAncestor(hwnd, GA_ROOT);
    return is_form(top) ? top : nullptr;
}

// The child of `form` that contains `hwnd` (a combo box for its edit child).
HWND direct_child(HWND form, HWND hwnd)
{
    while (hwnd && GetParent(hwnd) != form) hwnd = GetParent(hwnd);
    return hwnd;
}

// Tab and Shift+Tab move through the tab stops in creation order, which
// the portable side makes the tab order; Enter and Esc go to the form's
// default and cancel buttons first. Returns true when the key was used.
bool form_key(const MSG& msg)
{
    if (msg.message != WM_KEYDOWN) return false;
    HWND form = form_of(msg.hwnd);
    if (!form) return false;
    if (msg.wParam == VK_TAB && !(GetKeyState(VK_CONTROL) & 0x8000)) {
        bool back = GetKeyState(VK_SHIFT) & 0x8000;
        HWND next = GetNextDlgTabItem(form, direct_child(form, GetFocus()), back);
        if (next) SetFocus(next);
        return true;
    }
    if (msg.wParam == VK_RETURN || msg.wParam == VK_ESCAPE) {
        auto* native = reinterpret_cast<Native*>(GetWindowLongPtrW(form, GWLP_USERDATA));
        if (native && notify::dialog_key(native->form, msg.wParam == VK_RETURN ? U'\r' : 0x1B)) return true;
    }
    return false;
}

// One message; false when the queue says the program is to quit.
bool dispatch_one()
{
    MSG msg;
    if (GetMessageW(&msg, nullptr, 0, 0) <= 0) {
        PostQuitMessage(static_cast<int>(msg.wParam));  // for the outer loops too
        return false;
    }
    if (form_key(msg)) return true;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
    return true;
}

struct Disabled {
    std::vector<HWND> windows;
    HWND except;
};

BOOL CALLBACK DisableOne(HWND hwnd, LPARAM lparam)
{
    auto* disabled = reinterpret_cast<Disabled*>(lparam);
    if (hwnd != disabled->except && IsWindowVisible(hwnd) && IsWindowEnabled(hwnd)) {
        EnableWindow(hwnd, FALSE);
        disabled->windows.push_back(hwnd);
    }
    return TRUE;
}

} // namespace

HWND application_window() { return the_application_window; }

} // namespace win32

using win32::N;

namespace ws {

void initialize()
{
    if (win32::the_application_window) return;
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_LISTVIEW_CLASSES};
    InitCommonControlsEx(&controls);

    HINSTANCE instance = GetModuleHandleW(nullptr);
    HICON icon = LoadIconW(instance, L"MAINICON");
    if (!icon) icon = LoadIconW(nullptr, IDI_APPLICATION);

    WNDCLASSEXW app{};
    app.cbSize = sizeof app;
    app.lpfnWndProc = win32::ApplicationProc;
    app.hInstance = instance;
    app.hIcon = icon;
    app.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    app.lpszClassName = win32::kApplicationClass;
    RegisterClassExW(&app);
    win32::register_form_class(instance, icon);

    Size desktop = desktop_size();
    win32::the_application_window =
        CreateWindowExW(0, win32::kApplicationClass, L"", WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX,
                        desktop.width / 2, desktop.height / 2, 0, 0, nullptr, nullptr, instance, nullptr);
}

std::vector<std::string> command_line()
{
    int count = 0;
    LPWSTR* args = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i) out.push_back(win32::narrow(args[i]));
    LocalFree(args);
    return out;
}

void set_application_title(std::string_view title)
{
    SetWindowTextW(win32::the_application_window, win32::widen(title).c_str());
}

Size desktop_size()
{
    return {GetSystemMetrics(SM_CXVIRTUALSCREEN), GetSystemMetrics(SM_CYVIRTUALSCREEN)};
}

void run(const std::function<bool()>& done)
{
    while (!done())
        if (!win32::dispatch_one()) return;
}

// Like the VCL: every other visible, enabled top-level window of the
// program is disabled, then enabled again before the form is hidden, so
// that Windows activates the window the user came from.
void show_modal(Handle form, const std::function<bool()>& done)
{
    HWND hwnd = N(form)->hwnd;
    HWND previous = GetActiveWindow();
    win32::Disabled disabled{{}, hwnd};
    EnumThreadWindows(GetCurrentThreadId(), win32::DisableOne, reinterpret_cast<LPARAM>(&disabled));
    SetActiveWindow(hwnd);
    while (!done())
        if (!win32::dispatch_one()) break;
    for (HWND window : disabled.windows) EnableWindow(window, TRUE);
    if (previous && previous != hwnd && IsWindow(previous)) SetActiveWindow(previous);
}

} // namespace ws
