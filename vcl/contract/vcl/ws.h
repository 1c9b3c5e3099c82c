#pragma once
// The whole contract between the portable class library and a backend.
//
// Naming, in the whole class library:
// - The VCL API (vcl/*.h outside this contract) has the VCL's Delphi
//   names: classes `TForm`, properties as a getter and a `Set...`
//   (`Caption`, `SetCaption`), events `On...`, the VCL's parameter names
//   (`AOwner`, `Key`); what it adds follows the same style.
// - This contract, vcl/ws_node.h, utf8:: and every file-local helper (in an
//   unnamed namespace, portable or backend) are in snake_case:
//   `create_form`, `frame_size`, `fold_case`; constants `kName`.
// - A window procedure or subclass procedure ends in `Proc`, named after
//   the window it serves (`FormProc`, `GridProc`, `GridNotifyProc`), each
//   name used once; other callbacks a toolkit calls are helpers
//   (`on_insert_text`, `disable_one`).
// - `ws::` functions go down: one implementation per backend (win32, gtk,
//   headless), chosen at link time. `create_...` makes a native object,
//   `set_...` changes one, `get_...` reads back what the user may have
//   changed. A function that applies to forms, controls and menu items
//   alike is overloaded on the handle type.
// - `notify::` functions go up: implemented by the portable library, called
//   by a backend when the user did something, named after the object and
//   the event (`text_changed`, `button_clicked`, `close_requested`).
// - A backend's node (vcl/ws_node.h) is what it keeps behind a handle.
//
// Nothing thrown ever reaches a toolkit: every notify:: function is
// noexcept and shows what an event handler threw, of any type, then
// returns; every callback a backend gives its toolkit (signal handler,
// window procedure, timer, enumeration) is wrapped in ws::guarded.
//
// Rules every backend keeps:
// 1. A backend never calls an On... handler or any method of a portable
//    object; it only calls notify::..., and includes no portable class
//    header (the build checks this).
// 2. A backend never writes portable fields.
// 3. A ws::set_... call is programmatic and fires no notification.
// 4. The portable object holds every property and replays it when the
//    native object is created. What the user can change natively (edit text
//    and caret, combo text, grid row, a window's place and size) is read
//    back with ws::get_... while the native object exists.
// 5. Creation order means something: forms and controls are created in the
//    order the portable side wants them announced; the controls of a form
//    come in tab order, each label just before the control it names, the
//    other labels last.
// Texts are UTF-8; a typed character is one Unicode code point. Positions
// inside a text (caret, selection) count code points.

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

class TControl;
class TForm;
class TMenuItem;

namespace ws {

struct Node;

// What a node stands for (vcl/ws_node.h). Declared before the handle types
// of the same names: GCC's -Wshadow takes enumerators declared after them
// for declarations that shadow them.
enum class NodeType { Form, Control, MenuItem };

// One native object of one kind: a form, a control or a menu item. A
// default-made handle names none.
template <class Of>
class Handle {
public:
    Handle() = default;
    explicit Handle(Node* node) : node_(node) {}
    Node* node() const { return node_; }
    explicit operator bool() const { return node_ != nullptr; }
    friend bool operator==(Handle, Handle) = default;

private:
    Node* node_ = nullptr;
};
using Form = Handle<struct FormTag>;
using Control = Handle<struct ControlTag>;
using MenuItem = Handle<struct MenuItemTag>;

struct Rect {
    int left = 0, top = 0, width = 0, height = 0;
    friend bool operator==(const Rect&, const Rect&) = default;
};

struct Size {
    int width = 0, height = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

// A font as a form declares it; the backend resolves the face.
struct Font {
    std::string name;
    int height = -12;  // negative: character height in pixels
    bool bold = false;
    int charset = 1;   // DEFAULT_CHARSET; 128 is SHIFTJIS_CHARSET
    friend bool operator==(const Font&, const Font&) = default;
};

// Start and length, in code points; length 0 is a plain caret.
struct Selection {
    int start = 0, length = 0;
    friend bool operator==(const Selection&, const Selection&) = default;
};

enum class Kind { Label, Edit, ComboBox, Button, StringGrid };

struct GridLayout {
    int cols = 5, rows = 5, fixed_rows = 1;
    int default_row_height = 24;
    int default_col_width = 64;  // of the columns set_col_width has not set
    bool lines = true;       // grid lines between all cells
    bool row_select = false; // a click selects the whole row
    friend bool operator==(const GridLayout&, const GridLayout&) = default;
};

// --- the application -----------------------------------------------------

// Prepares the toolkit and what the backend keeps for the run; called
// before anything else here. Called again before finalize, it does nothing.
void initialize();
// Frees whatever the backend keeps for the run: its tables, the fonts and
// styles it holds, its own windows. Called once every form is destroyed, so
// that nothing of the backend outlives its use and none of it is left to
// static destruction; called again it does nothing, and initialize may follow.
void finalize();
// The program's arguments as the user gave them, the program's own name first.
std::vector<std::string> command_line();
// The title the desktop shows for the program (taskbar, dialog captions).
void set_application_title(std::string_view title);
// The rectangle that forms are centred on, in desktop coordinates: all
// monitors together, its origin where the leftmost and topmost begins.
Rect desktop();
// The rectangle of the primary monitor, in the same coordinates: where
// message dialogs are centred.
Rect primary_monitor();
// Dispatches user input and window events until `done()` is true; checked
// after every event it dispatches.
void run(const std::function<bool()>& done);

// --- forms ----------------------------------------------------------------

// What a form's window is made with, so that a backend can make it as it
// will stay: its frame, whether a menu bar will come (its items follow),
// its caption, and its outer bounds at the design DPI (set_bounds follows
// with the bounds at the window's own DPI).
struct FormStart {
    bool dialog_frame = false;
    bool has_menu = false;
    std::string caption;
    Rect bounds;
};

// Creates the hidden top-level window of `form`, after every form made
// before it. The menu items given to it next may come before the native
// window is made, which a backend may then make with its menu bar whole.
Form create_form(TForm* form, const FormStart& start);
// `form` is the program's main window, whichever window was made first:
// every other form stands in front of it, and closing the program from the
// taskbar asks it to close. Told once its window exists.
void set_main_form(Form form);
// The outer size less the client area for this form as it stands now (its
// frame, caption and menu bar), in the pixels of its monitor.
Size frame_size(Form form);
// The same at 96 DPI, the resolution form descriptions are made at, for a
// form of this frame with or without a menu bar. It needs no window: a
// form's client size is known before its window is made.
Size design_frame_size(bool dialog_frame, bool has_menu);
// The pixels per inch of the monitor `form` is on; before it is first
// shown, of the monitor it will appear on. Every size and position the
// portable side sends is already in these pixels: a backend scales nothing.
int dpi(Form form);
// Marks `form` modal, or no longer, for the window system. Called before
// the form is shown, so that a window manager sees it modal, in front of
// the main window, from its first map.
void set_modal(Form form, bool modal);
// Runs the loop of a form marked modal and shown: keeps input from every
// other window of the program until `done()` is true, dispatching events
// meanwhile; input goes back to the other windows before it returns. The
// caller hides the form afterwards.
void show_modal(Form form, const std::function<bool()>& done);
// The control of `form` that has the keyboard focus, or none.
Control get_focus(Form form);

// --- controls and menu items -----------------------------------------------

// What a native control is made with: the properties it takes at once, so
// that a backend can make it as it will stay rather than change it after.
struct ControlStart {
    Rect bounds;       // in the client area of its form
    Font font;
    std::string text;  // a label's or button's caption, an edit's text
    bool visible = false;
    bool enabled = true;
};

// Creates a native control of `kind` in the client area of `form`, after
// the controls made before it, with the properties of `start`.
Control create_control(TControl* control, Form form, Kind kind, const ControlStart& start);
// Creates a menu item at the end of the form's menu bar, or at the end of
// `parent`'s drop-down menu.
MenuItem create_menu_item(TMenuItem* item, Form form);
MenuItem create_menu_item(TMenuItem* item, MenuItem parent);
// Destroys a native object and all it contains; no notification follows,
// and every handle to it or its contents is void.
void destroy(Form form);
void destroy(Control control);
void destroy(MenuItem item);

// The window caption, the caption of a label, button or menu item, the
// text of an edit or combo box.
void set_text(Form form, std::string_view text);
void set_text(Control control, std::string_view text);
void set_text(MenuItem item, std::string_view text);
std::string get_text(Form form);
std::string get_text(Control control);
std::string get_text(MenuItem item);
// A form: outer rectangle on the desktop, the frame included. A control:
// rectangle in the client area of its form.
void set_bounds(Form form, Rect bounds);
void set_bounds(Control control, Rect bounds);
Rect get_bounds(Form form);
Rect get_bounds(Control control);
// A form shown is put in front and activated; a form hidden gives the
// keyboard back to the window it stood in front of.
void set_visible(Form form, bool visible);
void set_visible(Control control, bool visible);
void set_enabled(Form form, bool enabled);
void set_enabled(Control control, bool enabled);
// The form's font is what its own texts are drawn in, if any.
void set_font(Form form, const Font& font);
void set_font(Control control, const Font& font);
// Gives `control` the keyboard focus within its form; a combo box's text
// is then selected whole, as a Windows combo box selects it.
void set_focus(Control control);

// Edit and combo box text selection and caret.
void set_selection(Control control, Selection selection);
Selection get_selection(Control control);

// Combo box: the drop-down list, and which of its items is highlighted
// (-1: none). Neither changes the text.
void set_items(Control combo, const std::vector<std::string>& items);
void set_item_index(Control combo, int index);

// Button: drawn as the one pressed by Enter.
void set_default(Control button, bool is_default);

// Label: the control it names, for screen readers (none: it names none).
void set_label_for(Control label, Control control);

// Grid: read-only cells; the first fixed_rows rows are the header, and the
// row after them is the selected one (the VCL grid's current row at start).
void set_grid_layout(Control grid, const GridLayout& layout);
void set_col_width(Control grid, int col, int width);
// Every row's height, the fixed rows' too; the cells and the selected row stay.
void set_row_height(Control grid, int height);
void set_cell(Control grid, int col, int row, std::string_view text);
// The selected row, or -1.
int get_row(Control grid);

// The size of `text` drawn on one line in `font`.
Size text_extent(const Font& font, std::string_view text);

// Tells the user that the program cannot go on, without any window of the
// program's own: a message box of the system on Windows, standard error
// elsewhere.
void show_failure(const std::string& title, const std::string& message);

} // namespace ws

namespace notify {

// A character is about to go into `control` (typed, or composed by an input
// method). On return `key` is what the control should take: 0 drops it.
// Ctrl+letter comes as its control code, Backspace 8, Enter 13.
void key_typed(TControl* control, char32_t& key) noexcept;
// Enter (13) or Esc (27) was pressed in `form`. True when the form used it
// (its default or cancel button was clicked); else the control gets it.
bool dialog_key_pressed(TForm* form, char32_t key) noexcept;
// Tab (or Shift+Tab: `backwards`) was pressed in `form`; the portable side
// moves the focus with ws::set_focus.
void tab_pressed(TForm* form, bool backwards) noexcept;
// An arrow key was pressed in `form` (Left and Up: `backwards`), before the
// focused control saw it. True when the form used it to move the focus (the
// focused control takes no arrow keys); else the control gets it, and the
// backend lets nothing else move the focus with it.
bool arrow_pressed(TForm* form, bool backwards) noexcept;
// The user changed the text of an edit or combo box in a way other than a
// typed character (paste, Delete key, the input went in after key_typed).
void text_changed(TControl* control) noexcept;
// The user picked item `index` from a combo box's drop-down list; the
// backend has already shown its text.
void item_picked(TControl* combo, int index) noexcept;
// The user pressed a button.
void button_clicked(TControl* button) noexcept;
// The user chose a menu item without submenu.
void menu_item_chosen(TMenuItem* item) noexcept;
// The user asked to close `form` (its close button, Alt+F4, the taskbar).
void close_requested(TForm* form) noexcept;
// `form` has come to a monitor of another DPI (ws::dpi says which), and the
// backend has put its window where the system wants it: the outer size it
// had, `before`, scaled by the new DPI over the old, as Windows suggests.
// The portable side keeps that size if the user gave the window its size
// `before`, else gives it the size last set at the new DPI; then it sends
// every other size, position and font again.
void dpi_changed(TForm* form, ws::Size before) noexcept;
// A native object that the program needs cannot be made (no display, no
// window, no font, no more handles): `what` names it. The failure is shown
// and the program ends with exit code 1; this does not return.
[[noreturn]] void native_failure(std::string_view what) noexcept;

// Called from the catch block of a callback the toolkit made (see
// ws::guarded): the exception is shown as one from an event handler is.
void callback_failed() noexcept;

} // namespace notify

namespace ws {

// A callback for the toolkit that lets nothing out: `Callback` runs, and
// whatever it throws goes to notify::callback_failed; the toolkit then
// gets a value-initialized result (0, FALSE).
template <auto Callback>
struct Guard;
template <class R, class... Args, R (*Callback)(Args...)>
struct Guard<Callback> {
    static R call(Args... args) noexcept
    {
        try {
            return Callback(args...);
        } catch (...) {
            notify::callback_failed();
        }
        if constexpr (!std::is_void_v<R>) return R{};
    }
};
template <auto Callback>
inline constexpr auto guarded = &Guard<Callback>::call;

} // namespace ws
