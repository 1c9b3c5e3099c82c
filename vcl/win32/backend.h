#pragma once
// Win32 backend: plain user32, gdi32 and comctl32, wide-character API only;
// UTF-8 above this line, UTF-16 below it.
// Supports:
// - an application window (zero size) that carries the title, the taskbar
//   button and owns every form; the command line from GetCommandLineW
// - forms with a sizable or a dialog frame, outer bounds by SetWindowPos,
//   the client area as Windows computes it, a menu bar from HMENU
// - STATIC labels, EDITs and CBS_DROPDOWN combo boxes whose typed
//   characters (WM_CHAR, IME results) go through notify::key_typed first,
//   push BUTTONs with a default style, a report ListView as the grid
//   (header = fixed row, grid lines, full-row select, fixed column widths)
// - Tab/Shift+Tab, the arrow keys, Enter and Esc to the portable side from
//   the message loop
// - modal loops that disable the program's other windows meanwhile
// - fonts by name and character set, a missing Japanese face replaced by
//   the nearest installed one; text measured without a window
//
// What the backend keeps for each handle it gives out, shared by its
// source files. Nothing outside vcl/win32/ includes this.

#include <windows.h>
#include <commctrl.h>

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "vcl/ws_node.h"

namespace win32 {

struct Native : ws::Node {
    using ws::Node::Node;
    ~Native() override;  // the font, the grid's image list, the menu command

    HWND hwnd = nullptr;            // forms and controls
    HFONT font = nullptr;           // shared (acquire_font); controls only
    HWND last_focus = nullptr;      // a form: the control to focus when it is activated again
    int dpi = 96;                   // a form: its monitor's, as Windows last said
    std::optional<ws::Rect> pending_bounds;  // a hidden form: where it goes when it is shown
    std::optional<ws::FormStart> start;      // a form whose window is not made yet: what it is made with
    wchar_t high_surrogate = 0;     // the first half of a character typed in two WM_CHARs
    bool taking_result = false;     // the edit is taking an input method's result, typed apart
    bool composing = false;         // the edit shows a composition inside its text

    // Menu bar (form) or drop-down menu (item with subitems), created on demand.
    HMENU menu = nullptr;
    bool menu_stale = false;        // a form: its menu bar changed while it was hidden
    UINT command = 0;               // the WM_COMMAND id of a menu item
    std::wstring caption;

    // A grid: rows before this one are the header; the image list that
    // gives its rows their height (owned).
    int fixed_rows = 1;
    HIMAGELIST row_height = nullptr;
};

inline Native* N(ws::Node* node) { return static_cast<Native*>(node); }
template <class Of>
Native* N(ws::Handle<Of> handle) { return N(handle.node()); }
// The node a form or control window was made for; null for any other window.
Native* native_of(HWND hwnd);

// text.cpp: UTF-8 in the portable code, UTF-16 at the Windows API.
std::wstring widen(std::string_view text);
std::string narrow(std::wstring_view text);
// Converts between code points and UTF-16 units of `text`.
int units_to_code_points(std::wstring_view text, int units);
int code_points_to_units(std::wstring_view text, int code_points);
// One font of each kind, shared by every control that uses it: a font as
// the form declares it, the face resolved to an installed one; freed when
// its last user releases it (null: the system could not make it).
HFONT acquire_font(const ws::Font& font);
void release_font(HFONT font);
// The same font, held while the program runs, for measuring text.
HFONT measuring_font(const ws::Font& font);
// The height of a line of text in `font`.
int line_height(HFONT font);
// The text of a window, read natively.
std::wstring window_text(HWND hwnd);

using SubclassProc = LRESULT (*)(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam, DWORD_PTR data);

// controls.cpp: the subclasses of one window, and which of them runs now.
struct Subclasses {
    WNDPROC original = nullptr;
    std::vector<std::pair<SubclassProc, DWORD_PTR>> procs;  // the newest first
    std::size_t next = 0;                                    // what call_next runs
};
// grid.cpp: what a grid keeps beside its node.
struct Grid;
// text.cpp: a font shared by every control that uses it.
struct SharedFont {
    ws::Font font;
    HFONT handle;
    int users;
    bool measuring = false;  // held by text_extent too
};

// What the backend keeps for the run beside its nodes: made on first use
// (ws::initialize), freed by ws::finalize with the fonts, the window and
// the window classes it holds; never by a static destructor that could run
// before the forms are freed.
struct Backend {
    Backend() = default;
    ~Backend();
    Backend(const Backend&) = delete;
    Backend& operator=(const Backend&) = delete;

    HWND application_window = nullptr;                 // app.cpp
    // forms.cpp: forms and controls by their windows. Kept here, not in
    // GWLP_USERDATA: under Wine setting that is a round trip to the server.
    std::unordered_map<HWND, Native*> windows;
    std::unordered_map<HWND, Subclasses> subclassed;   // controls.cpp
    std::unordered_map<HWND, Grid*> grids;             // grid.cpp: by their lists' windows
    std::map<UINT, Native*> menu_commands;             // forms.cpp: menu items by their WM_COMMAND ids
    std::map<std::pair<std::string, int>, std::wstring> faces;  // text.cpp: by font name and character set
    std::vector<SharedFont> fonts;                     // text.cpp: a form has a few, a list is enough
    HDC measuring_dc = nullptr;                        // text.cpp
};
Backend& backend();

// Set while a ws::set_... call runs: Windows' notifications then are not the user's.
extern int programmatic;
// The form the taskbar's Close closes (ws::set_main_form).
extern Native* main_form;
struct Programmatic {
    Programmatic() { ++programmatic; }
    ~Programmatic() { --programmatic; }
    Programmatic(const Programmatic&) = delete;
    Programmatic& operator=(const Programmatic&) = delete;
};

// app.cpp: the one way a native call that fails ends the program: a
// message naming what could not be done ("cannot create `what`", "cannot
// `doing`") and Windows' error code, through notify::native_failure.
[[noreturn]] void fail(const char* what);
[[noreturn]] void failed(const char* doing);
// `object`, unless Windows could not make it (null): then fail(what).
template <class T>
T made(T object, const char* what)
{
    if (!object) fail(what);
    return object;
}
// `result`, unless it says the call failed (zero, null, FALSE): then failed(doing).
template <class T>
T done(T result, const char* doing)
{
    if (!result) failed(doing);
    return result;
}

// app.cpp: the hidden window that owns every form and carries the
// application title; one message of the loop, false when the program quits.
HWND application_window();
bool dispatch_one();

// forms.cpp: the window classes of forms, registered by ws::initialize and
// unregistered once their windows are gone.
struct Icons {
    HICON icon = nullptr;
    HICON small_icon = nullptr;  // null: Windows makes it from `icon`
};
void register_form_class(HINSTANCE instance, const Icons& icons);
void unregister_form_class(HINSTANCE instance);
// A top-level window of one of the form classes.
bool is_form(HWND hwnd);
// A form's window, made now if it is not yet.
HWND form_window(Native* form);
// Routes the WM_COMMAND of a form's menu item to its TMenuItem.
Native* menu_item_by_command(UINT command);

// controls.cpp: `proc` put in front of a window's own procedure, with its
// data; the newest first. Kept in a table of ours, not in window properties
// as SetWindowSubclass keeps it: under Wine each property read, one for
// every message, is a round trip to the server. Undone when the window is
// destroyed, after WM_NCDESTROY has gone through.
void subclass(HWND hwnd, SubclassProc proc, DWORD_PTR data);
// From within a subclass's `proc`: the procedures behind it.
LRESULT call_next(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);

// keys.cpp: an edit (or a combo box's edit child) whose typed characters
// go through notify::key_typed first; Tab, Enter and Esc of the message
// loop for the form they were pressed in, true when used.
void subclass_text_input(HWND edit, Native* control);
bool form_key(const MSG& msg);

// grid.cpp: the ListView that stands for a grid, made read-only.
void make_grid(Native* grid);
void release_grid(HWND hwnd);     // a grid's list, or any other window
void release_grids(HWND form);

} // namespace win32
