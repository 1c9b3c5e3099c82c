// The floor: a raw Xlib window of the main window's size that draws one line of text.

#include <X11/Xlib.h>

int main()
{
    Display* display = XOpenDisplay(nullptr);
    if (!display) return 1;
    int screen = DefaultScreen(display);
    Window window = XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0, 320, 159, 0,
                                        BlackPixel(display, screen), 0xD4D0C8);
    XStoreName(display, window, "FF11 Kivelda");
    XSelectInput(display, window, ExposureMask);
    Atom close = XInternAtom(display, "WM_DELETE_WINDOW", False);
    // Registering WM_DELETE_WINDOW makes a close from the window manager arrive as a
    // ClientMessage, which ends the loop below, instead of dropping the connection.
    XSetWMProtocols(display, window, &close, 1);
    XMapWindow(display, window);
    GC gc = XCreateGC(display, window, 0, nullptr);
    XSetForeground(display, gc, BlackPixel(display, screen));
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        // The text is drawn again on every Expose, since the server keeps no copy of it; 12 is the
        // length of the string.
        if (event.type == Expose) XDrawString(display, window, gc, 8, 24, "FF11 Kivelda", 12);
        if (event.type == ClientMessage) break;
    }
    XCloseDisplay(display);
    return 0;
}
