#pragma once
// Win32 backend: plain user32, gdi32 and comctl32, wide-character API only;
// UTF-8 above this line, UTF-16 below it.
// Supports:
// - an application window (zero size) that carries the title, the taskbar
//   button and owns every form; the command line from GetCommandLineW
// - forms with a sizable or a dialog frame, outer bounds by SetWindowPos,
//   the client area as Windows computes it, a menu bar from HMENU
// - STATIC labels, EDITs and CBS_DROPDOWN combo boxes whose typed
//   characters (WM_CHAR, IME results) go through notify::key_press first,
//   push BUTTONs with a default style, a report ListView as the grid
//   (header = fixed row, grid lines, full-row select, fixed column widths)
// - Tab/Shift+Tab through the tab stops in creation order; Enter and Esc to
//   notify::dialog_key from the message loop
// - modal loops that disable the program's other windows meanwhile
// - fonts by name and character set, a missing Japanese face replaced by
//   the nearest installed one; text measured without a window
// Not supported: a grid has one fixed row (its header); fixed columns look
// like the others.
//
// What the backend keeps for each handle it gives out, shared by its
// source files. Nothing outside vcl/win32/ includes this.

#include <windows.h>
#include <commctrl.h>

#include <string>
#include <string_view>
#include <vector>

#include "vcl/ws.h"

namespace win32 {

struct Native {
    enum class Type { Form, Control, MenuItem };
    Type type = Type::Control;
    ws::Kind kind = ws::Kind::Label;
    HWND hwnd = nullptr;            // forms and controls
    TForm* form = nullptr;          // a form: itself; a control: its form
    TControl* control = nullptr;
    Native* parent = nullptr;       // a control's or a top-level item's form; a subitem's item
    HFONT font = nullptr;           // owned; controls only
    HWND last_focus = nullptr;      // a form: the control to focus when it is activated again
    wchar_t high_surrogate = 0;     // the first half of a character typed in two WM_CHARs

    // Menu bar (form) or drop-down menu (item with subitems), created on demand.
    HMENU menu = nullptr;
    TMenuItem* item = nullptr;
    UINT command = 0;               // the WM_COMMAND id of a menu item
    std::vector<Native*> items;     // a form's top-level items, an item's subitems
    std::wstring caption;

    // A grid: rows before this one are the header; the image list that
    // gives its rows their height (owned).
    int fixed_rows = 1;
    HIMAGELIST row_height = nullptr;
};

inline Native* N(ws::Handle handle) { return static_cast<Native*>(handle); }

// UTF-8 in the portable code, UTF-16 at the Windows API.
std::wstring widen(std::string_view text);
std::string narrow(std::wstring_view text);
// Converts between code points and UTF-16 units of `text`.
int units_to_code_points(std::wstring_view text, int units);
int code_points_to_units(std::wstring_view text, int code_points);

// A font as the form declares it, the face resolved to an installed one.
HFONT create_font(const ws::Font& font);

// Set while a ws::set_... call runs: Windows' notifications then are not the user's.
extern int programmatic;
struct Programmatic {
    Programmatic() { ++programmatic; }
    ~Programmatic() { --programmatic; }
    Programmatic(const Programmatic&) = delete;
    Programmatic& operator=(const Programmatic&) = delete;
};

// The hidden window that owns every form and carries the application title.
HWND application_window();
// Registers the window class of forms; called once by ws::initialize.
void register_form_class(HINSTANCE instance, HICON icon);
// A top-level window of one of the form classes.
bool is_form(HWND hwnd);

// Forms and menu items go with what they contain.
void destroy_form(Native* form);
void destroy_menu_item(Native* item);
void set_menu_text(Native* item, std::wstring text);

// Routes the WM_COMMAND of a form's menu item to its TMenuItem.
Native* menu_item_by_command(UINT command);

// Subclasses an edit (or a combo box's edit child) so typed characters go
// through notify::key_press first.
void subclass_text_input(HWND edit, Native* control);

// The text of a window, read natively.
std::wstring window_text(HWND hwnd);

} // namespace win32
