#pragma once
// The whole contract between the portable class library and a backend.
//
// Downwards, `ws::` functions: one implementation per backend (win32, gtk,
// headless), chosen at link time. Upwards, `notify::` functions: implemented
// by the portable library, called by a backend when the user does something.
//
// Rules every backend keeps:
// 1. A backend never calls an On... handler; it only calls notify::...
// 2. A backend never writes portable fields; it may read them.
// 3. A ws::set_... call is programmatic and fires no notification.
// 4. The portable object holds every property and replays it when the native
//    control is created. What the user can change natively (edit text and
//    caret, combo text, grid row, a window's place and size) is read back
//    with ws::get_... while the native object exists.
// Texts are UTF-8; a typed character is one Unicode code point. Positions
// inside a text (caret, selection) count code points.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class TControl;
class TForm;
class TMenuItem;

namespace ws {

// A native object (window, control or menu item); null means none.
using Handle = void*;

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
};

// Start and length, in code points; length 0 is a plain caret.
struct Selection {
    int start = 0, length = 0;
    friend bool operator==(const Selection&, const Selection&) = default;
};

enum class Kind { Label, Edit, ComboBox, Button, StringGrid };

struct GridLayout {
    int cols = 5, rows = 5, fixed_cols = 1, fixed_rows = 1;
    int default_row_height = 24;
    int default_col_width = 64;  // of the columns set_col_width has not set
    bool lines = true;       // grid lines between all cells
    bool row_select = false; // a click selects the whole row
};

// --- the application -----------------------------------------------------

// Prepares the toolkit; called once, before anything else here.
void initialize();
// The program's arguments as the user gave them, the program's own name first.
std::vector<std::string> command_line();
// The title the desktop shows for the program (taskbar, dialog captions).
void set_application_title(std::string_view title);
// The size of the desktop that forms are centred on.
Size desktop_size();
// Dispatches user input and window events until `done()` is true; checked
// after every event it dispatches.
void run(const std::function<bool()>& done);

// --- forms ----------------------------------------------------------------

// Creates the hidden top-level window of `form`.
Handle create_form(TForm* form, bool dialog_frame);
// The outer size less the client area for this form as it stands now (its
// frame, caption and menu bar).
Size frame_size(Handle form);
// Shows `form` in front of the others and keeps input from every other
// window of the program until `done()` is true, dispatching events
// meanwhile; input goes back to the other windows before it returns. The
// caller hides the form afterwards.
void show_modal(Handle form, const std::function<bool()>& done);

// --- controls -------------------------------------------------------------

// Creates a native control of `kind` in the client area of `form`, hidden
// until set_visible.
Handle create_control(TControl* control, Handle form, Kind kind);
// Creates a menu item at the end of `parent`'s items: a top-level item of
// the menu bar when `parent` is a form, else a submenu item.
Handle create_menu_item(TMenuItem* item, Handle parent);
// Destroys a native object and all it contains; no notification follows.
void destroy(Handle handle);

// The visible text: window caption, label or button caption, edit or combo
// text, menu item caption.
void set_text(Handle handle, std::string_view text);
std::string get_text(Handle handle);
// A form: outer rectangle on the desktop. A control: rectangle in the
// client area of its form.
void set_bounds(Handle handle, Rect bounds);
Rect get_bounds(Handle handle);
void set_visible(Handle handle, bool visible);
void set_enabled(Handle handle, bool enabled);
void set_font(Handle handle, const Font& font);
// Gives `control` the keyboard focus within its form.
void set_focus(Handle control);

// Edit and combo box text selection and caret.
void set_selection(Handle handle, Selection selection);
Selection get_selection(Handle handle);

// Combo box: the drop-down list, and which of its items is highlighted
// (-1: none). Neither changes the text.
void set_items(Handle combo, const std::vector<std::string>& items);
void set_item_index(Handle combo, int index);

// Button: drawn as the one pressed by Enter.
void set_default(Handle button, bool is_default);

// Label: the control it names, for screen readers (null: none).
void set_label_for(Handle label, Handle control);

// Grid: read-only cells; the first fixed_rows rows are the header.
void set_grid_layout(Handle grid, const GridLayout& layout);
void set_col_width(Handle grid, int col, int width);
void set_cell(Handle grid, int col, int row, std::string_view text);
// The selected row, or -1.
int get_row(Handle grid);

// The size of `text` drawn on one line in `font`.
Size text_extent(const Font& font, std::string_view text);

} // namespace ws

namespace notify {

// A character is about to go into `control` (typed, or composed by an input
// method). On return `key` is what the control should take: 0 drops it.
// Ctrl+letter comes as its control code, Backspace 8, Enter 13.
void key_press(TControl* control, char32_t& key);
// Enter (13) or Esc (27) was pressed in `form`. True when the form used it
// (its default or cancel button was clicked); else the control gets it.
bool dialog_key(TForm* form, char32_t key);
// The user changed the text of an edit or combo box in a way other than a
// typed character (paste, Delete key, the input went in after key_press).
void changed(TControl* control);
// The user picked item `index` from a combo box's drop-down list; the
// backend has already shown its text.
void item_picked(TControl* combo, int index);
// The user pressed a button.
void clicked(TControl* button);
// The user chose a menu item without submenu.
void menu_chosen(TMenuItem* item);
// The user asked to close `form` (its close button, Alt+F4).
void close_query(TForm* form);

} // namespace notify
