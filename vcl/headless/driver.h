#pragma once
// Acts on the program as a user would, through the same notify:: calls a
// native backend makes, and reads back what the user would see.
//
// An action returns false, doing nothing, when a user could not do it: the
// control is hidden, disabled, outside its window's client area, or in a
// window that takes no input (another is modal). A modal window runs a
// nested loop over queued actions: queue what the user does there before
// the action that opens it.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "vcl/ws.h"

class TControl;
class TForm;

namespace headless {

// Back to a new desktop: 1024 x 768, the program called "program" with no
// arguments, nothing queued.
void reset();
void set_desktop(int width, int height);
// Several monitors: all of them together, and the primary one within.
void set_monitors(ws::Rect desktop, ws::Rect primary);
// The DPI of every monitor, for the forms created from now on.
void set_dpi(int dpi);
// A monitor of `dpi` within the desktop, the others keeping theirs: a hidden
// form whose centre is placed on it has its DPI, as Windows asked of the
// place the form will appear.
void set_monitor_dpi(ws::Rect monitor, int dpi);
// Moves `form` to a monitor of `dpi`, its top left corner to `left`, `top`,
// its outer size scaled by the new DPI over the old, as the system does
// before it tells the program.
void move_to_monitor(TForm* form, int dpi, int left, int top);
// The program as the command line names it (ParamStr(0)): "program" until
// a test names it.
void set_program(std::string path);
// The arguments after the program's name.
void set_arguments(std::vector<std::string> arguments);
// From now on no native object can be made: the next creation fails as a
// native backend's does when the system refuses.
void refuse_creation(bool refuse);
// An action for the next loop that waits for input (a modal window).
void queue(std::function<void()> action);
std::size_t queued();

// Typing: each code point as one typed key; 8 is Backspace, 13 Enter,
// 27 Esc, 3/22/24 Ctrl+C/V/X.
bool type(TControl* control, std::string_view text);
bool key(TControl* control, char32_t key);
bool backspace(TControl* control);
// Inserts `text` at the caret as a paste from the context menu does.
bool paste(TControl* control, std::string_view text);
// Puts the caret (and selection) into an edit or combo box text.
bool select_text(TControl* control, ws::Selection selection);
bool click(TControl* button);
bool click_row(TControl* grid, int row);
// Picks item `index` from a combo box's drop-down list.
bool pick(TControl* combo, int index);
// Chooses a menu item by its captions, "ファイル/解析開始".
bool choose(TForm* form, std::string_view path);
// Drags the edge of a sizable window until its outer size is `width` x
// `height` pixels; the program is told nothing, as on Windows.
bool resize(TForm* form, int width, int height);
// The window's close button.
bool close(TForm* form);
// Tab (or Shift+Tab) in the window that takes input.
bool tab(bool backwards = false);
// An arrow key (Left or Up: `backwards`) in the window that takes input; a
// control that takes arrow keys keeps the focus.
bool arrow(bool backwards);

// What the user sees.
bool takes_input(const TForm* form);
std::vector<TForm*> forms_taking_input();
// The forms whose windows exist, shown or not, in creation order.
std::vector<TForm*> form_windows();
std::vector<TForm*> visible_forms();
TForm* modal_form();
std::string text(const TControl* control);
ws::Rect bounds(const TControl* control);  // a form: outer, on the desktop
ws::Size client_size(const TForm* form);
bool visible(const TControl* control);
bool focused(const TControl* control);
ws::Selection selection(const TControl* control);
ws::Font font(const TControl* control);
std::vector<std::string> items(const TControl* combo);
bool is_default(const TControl* button);
const TControl* label_for(const TControl* label);
std::string cell(const TControl* grid, int col, int row);
int col_width(const TControl* grid, int col);
int row(const TControl* grid);
ws::GridLayout grid_layout(const TControl* grid);
std::string title();
// The captions of the menu bar's menus and their items, "ファイル/解析開始".
std::vector<std::string> menu_paths(const TForm* form);

} // namespace headless
