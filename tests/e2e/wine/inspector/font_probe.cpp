// A hook the inspector sets on the program's thread, so that Windows loads
// it there: a font handle means something only in the process that made it,
// so WM_GETFONT and GetObjectW have to run there. It answers the inspector's
// queries (a font; WM_DPICHANGED to send) with ReplyMessage; nothing else it
// sees is touched.

#include "dpi_query.h"
#include "font_query.h"

extern "C" __declspec(dllexport) LRESULT CALLBACK font_hook(int code, WPARAM wparam, LPARAM lparam)
{
    static const UINT query = font_query_message();
    auto* sent = reinterpret_cast<const CWPSTRUCT*>(lparam);
    if (code == HC_ACTION && sent->message == query && InSendMessage()) {
        auto font = reinterpret_cast<HFONT>(SendMessageW(sent->hwnd, WM_GETFONT, 0, 0));
        LOGFONTW logfont{};
        bool found = font && GetObjectW(font, sizeof logfont, &logfont) == sizeof logfont;
        ReplyMessage(found ? pack_font(logfont) : 0);
    }
    // As Windows sends it: from the window's own thread, the RECT in the
    // program's memory; answered once the window has handled it.
    static const UINT dpi_changed = dpi_query_message();
    if (code == HC_ACTION && sent->message == dpi_changed && InSendMessage()) {
        RECT suggested = unpack_rect(sent->lParam);
        auto dpi = static_cast<WORD>(sent->wParam);
        SendMessageW(sent->hwnd, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
        ReplyMessage(kDpiChangedSent);
    }
    return CallNextHookEx(nullptr, code, wparam, lparam);
}
