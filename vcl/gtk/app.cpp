// GTK3 backend of vcl/, in GTK's plain C API. Supports:
// - forms: outer bounds with the classic Windows frame metrics, a menu bar
//   above a client area that clips, hand resizing, modal showing transient
//   for the main window, close button reported as a close query;
// - labels, edits, drop-down combo boxes with an entry, buttons, grids
//   (GtkTreeView: header row, grid lines, whole-row selection, fixed widths);
// - typed keys (keyboard and input method) filtered by notify::key_typed,
//   Enter and Esc as dialog keys, Tab, Shift+Tab and the arrow keys to the
//   portable side;
// - fonts resolved to installed families, sizes in pixels, bold;
// - accessible names of the labelled controls for screen readers.

#include "backend.h"

#include <cerrno>  // program_invocation_short_name
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <utility>

namespace gtkws {

namespace {
int quiet_depth = 0;
Backend* the_backend = nullptr;
} // namespace

Backend& backend()
{
    if (!the_backend) the_backend = new Backend;
    return *the_backend;
}

Quiet::Quiet() { ++quiet_depth; }
Quiet::~Quiet() { --quiet_depth; }
bool quiet() { return quiet_depth > 0; }

} // namespace gtkws

namespace ws {

void initialize()
{
    if (gtkws::backend().initialized) return;
    // The program's name, as the desktop matches windows to programs by it.
    auto args = command_line();
    std::string name = args.empty() ? program_invocation_short_name : args[0].substr(args[0].rfind('/') + 1);
    g_set_prgname(name.c_str());
    // On a Wayland session a window cannot place itself; through XWayland it
    // can, so X comes first where there is one. A GDK_BACKEND the user set wins.
    if (!std::getenv("GDK_BACKEND")) gdk_set_allowed_backends("x11,*");
    gtkws::start_fonts();  // fontconfig loads on its thread while GTK opens the display and loads its theme
    if (!gtk_init_check(nullptr, nullptr)) {
        const char* display = std::getenv("WAYLAND_DISPLAY") ? std::getenv("WAYLAND_DISPLAY") : std::getenv("DISPLAY");
        notify::native_failure(std::string("cannot open the display '") + (display ? display : "") + "'");
    }
    gtkws::install_style();
    gtkws::backend().initialized = true;
}

void finalize() { delete std::exchange(gtkws::the_backend, nullptr); }

std::vector<std::string> command_line()
{
    // GLib's reader rather than an ifstream: a stream sets up the C++ locale,
    // and with it 0.4 MB more of libstdc++ is touched at every start.
    gchar* contents = nullptr;
    gsize length = 0;
    std::string all;
    if (g_file_get_contents("/proc/self/cmdline", &contents, &length, nullptr)) all.assign(contents, length);
    g_free(contents);
    std::vector<std::string> args;
    std::string::size_type start = 0;
    while (start < all.size()) {
        auto end = all.find('\0', start);
        if (end == std::string::npos) end = all.size();
        args.push_back(all.substr(start, end - start));
        start = end + 1;
    }
    return args;
}

void set_application_title(std::string_view title)
{
    g_set_application_name(std::string(title).c_str());
}

// The union of every monitor's geometry.
Rect desktop()
{
    GdkDisplay* display = gdk_display_get_default();
    GdkRectangle all{};
    for (int i = 0; i < gdk_display_get_n_monitors(display); ++i) {
        GdkRectangle area{};
        gdk_monitor_get_geometry(gdk_display_get_monitor(display, i), &area);
        if (i == 0)
            all = area;
        else
            gdk_rectangle_union(&all, &area, &all);
    }
    return {all.x, all.y, all.width, all.height};
}

Rect primary_monitor()
{
    GdkDisplay* display = gdk_display_get_default();
    GdkMonitor* monitor = gdk_display_get_primary_monitor(display);
    if (!monitor) monitor = gdk_display_get_monitor(display, 0);
    GdkRectangle area{};
    gdk_monitor_get_geometry(monitor, &area);
    return {area.x, area.y, area.width, area.height};
}

void show_failure(const std::string& title, const std::string& message)
{
    std::fprintf(stderr, "%s: %s\n", title.c_str(), message.c_str());
}

void run(const std::function<bool()>& done)
{
    while (!done()) gtk_main_iteration_do(TRUE);
}

} // namespace ws
