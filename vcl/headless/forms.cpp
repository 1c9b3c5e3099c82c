// Forms: outer bounds as set, the client area by the classic frame metrics,
// modal showing as a nested loop over the queued actions.

#include <algorithm>

#include "backend.h"

using headless::N;
using headless::Native;
using headless::state;

namespace {

// The DPI of the monitor the middle of `bounds` lies on.
int dpi_at(const ws::Rect& bounds)
{
    int x = bounds.left + bounds.width / 2, y = bounds.top + bounds.height / 2;
    for (const auto& [monitor, dpi] : state().monitor_dpis)
        if (x >= monitor.left && x < monitor.left + monitor.width && y >= monitor.top && y < monitor.top + monitor.height)
            return dpi;
    return state().dpi;
}

} // namespace

namespace ws {

Form create_form(TForm* form, const FormStart& start)
{
    if (state().refuse_creation) notify::native_failure("cannot create a window");
    auto* node = new Native(form);
    node->dialog_frame = start.dialog_frame;
    node->text = start.caption;
    // As Windows does: made on a monitor, it has that monitor's DPI.
    node->bounds = start.bounds;
    node->dpi = dpi_at(start.bounds);
    return Form(node);
}

int dpi(Form form) { return N(form)->dpi; }

void set_modal(Form form, bool modal)
{
    auto& s = state();
    std::erase(s.modal, N(form));
    if (modal) s.modal.push_back(N(form));
}

void show_modal(Form, const std::function<bool()>& done) { run(done); }

// No taskbar, and no window stands in front of another.
void set_main_form(Form) {}

void destroy(Form form) { delete N(form); }

void set_text(Form form, std::string_view text) { N(form)->text = text; }

std::string get_text(Form form) { return N(form)->text; }

// A hidden form placed on a monitor has that monitor's DPI.
void set_bounds(Form form, Rect bounds)
{
    Native* node = N(form);
    node->bounds = bounds;
    if (!node->visible) node->dpi = dpi_at(bounds);
}

Rect get_bounds(Form form) { return N(form)->bounds; }

void set_visible(Form form, bool visible)
{
    Native* node = N(form);
    node->visible = visible;
    auto& s = state();
    if (!visible && s.focus && s.focus->form_node() == node) s.focus = nullptr;
}

void set_enabled(Form form, bool enabled) { N(form)->enabled = enabled; }

void set_font(Form form, const Font& font) { N(form)->font = font; }

} // namespace ws
