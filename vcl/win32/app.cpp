// The application: start-up, the application window, the command line and
// the message loop.

#include "backend.h"
#include "vcl/param_str.h"
#include "vcl/utf8.h"

#include <cstdio>
#include <string>

namespace win32 {

int programmatic = 0;
Native* main_form = nullptr;

namespace {

const wchar_t kApplicationClass[] = L"KiveldaApplication";
Backend* the_backend = nullptr;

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
    case WM_CLOSE:  // Close from the taskbar asks the main window to close, as its own close button does
        if (main_form) notify::close_requested(main_form->form);
        return 0;
    case WM_GETMINMAXINFO: {
        auto* info = reinterpret_cast<MINMAXINFO*>(lparam);
        info->ptMinTrackSize = {0, 0};
        return 0;
    }
    }
    return DefWindowProcW(hwnd, message, wparam, lparam);
}

} // namespace

Backend& backend()
{
    if (!the_backend) the_backend = new Backend;
    return *the_backend;
}

// The fonts still held are the ones text was measured in; every control's went with it.
Backend::~Backend()
{
    for (const SharedFont& shared : fonts) DeleteObject(shared.handle);
    if (measuring_dc) DeleteDC(measuring_dc);
    if (!application_window) return;
    DestroyWindow(application_window);
    HINSTANCE instance = GetModuleHandleW(nullptr);
    UnregisterClassW(kApplicationClass, instance);
    unregister_form_class(instance);
}

HWND application_window() { return backend().application_window; }

void fail(const char* what)
{
    failed((std::string("create ") + what).c_str());
}

void failed(const char* doing)
{
    notify::native_failure(std::string("cannot ") + doing + " (Windows error " + std::to_string(GetLastError()) + ")");
}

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

} // namespace win32

namespace ws {

void initialize()
{
    if (win32::backend().application_window) return;
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_LISTVIEW_CLASSES};
    InitCommonControlsEx(&controls);

    HINSTANCE instance = GetModuleHandleW(nullptr);
    // The small icon given too: left out, Windows would make one from the
    // large icon for every class.
    win32::Icons icons{LoadIconW(instance, L"MAINICON")};
    if (icons.icon)
        icons.small_icon = static_cast<HICON>(LoadImageW(instance, L"MAINICON", IMAGE_ICON,
                                                         GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON),
                                                         LR_SHARED));
    else
        icons.icon = LoadIconW(nullptr, IDI_APPLICATION);

    WNDCLASSEXW app{};
    app.cbSize = sizeof app;
    app.lpfnWndProc = ws::guarded<win32::ApplicationProc>;
    app.hInstance = instance;
    app.hIcon = icons.icon;
    app.hIconSm = icons.small_icon;
    app.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    app.lpszClassName = win32::kApplicationClass;
    win32::made(RegisterClassExW(&app), "the application's window class");
    win32::register_form_class(instance, icons);

    // In the middle of the primary monitor, as the VCL puts it.
    Rect screen = primary_monitor();
    win32::backend().application_window = win32::made(
        CreateWindowExW(0, win32::kApplicationClass, L"", WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX, screen.width / 2,
                        screen.height / 2, 0, 0, nullptr, nullptr, instance, nullptr),
        "the application window");
}

// Cleared after the delete: the application window's last messages come
// while it is being destroyed.
void finalize()
{
    delete win32::the_backend;
    win32::the_backend = nullptr;
}

// ParamStr's rules, split here: CommandLineToArgvW would load shell32 and
// the libraries it pulls in for this alone.
std::vector<std::string> command_line()
{
    std::vector<std::string> out;
    for (const std::u16string& arg : param_str::split_command_line(reinterpret_cast<const char16_t*>(GetCommandLineW())))
        out.push_back(utf8::from_utf16(arg));
    return out;
}

void set_application_title(std::string_view title)
{
    SetWindowTextW(win32::application_window(), win32::widen(title).c_str());
}

Rect desktop()
{
    return {GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN),
            GetSystemMetrics(SM_CXVIRTUALSCREEN), GetSystemMetrics(SM_CYVIRTUALSCREEN)};
}

// The primary monitor's top left is the origin of Windows' coordinates.
Rect primary_monitor() { return {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}; }

// A GUI program has no console to write to: the system's message box, and
// standard error for whoever started it from one.
void show_failure(const std::string& title, const std::string& message)
{
    std::fprintf(stderr, "%s: %s\n", title.c_str(), message.c_str());
    MessageBoxW(nullptr, win32::widen(message).c_str(), win32::widen(title).c_str(), MB_OK | MB_ICONERROR);
}

void run(const std::function<bool()>& done)
{
    while (!done())
        if (!win32::dispatch_one()) return;
}

} // namespace ws
