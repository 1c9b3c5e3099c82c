// Typed keys and the keyboard focus. Every character typed into an edit or
// a combo box's edit (WM_CHAR, or the result of an input method) goes up
// through notify::key_typed first; only what comes back goes in. Tab, the
// arrow keys, Enter and Esc are taken from the message loop before any
// control sees them and go to the portable side.

#include "backend.h"
#include "vcl/utf8.h"

#include <imm.h>

namespace win32 {

namespace {

// One typed character: the portable side sees it first and may drop or
// change it; what comes back goes into the control as Windows would put it.
void type_char(HWND edit, Native* control, char32_t key, LPARAM lparam)
{
    notify::key_typed(control->control, key);
    if (key == 0) return;
    if (key > 0xFFFF) {
        key -= 0x10000;
        call_next(edit, WM_CHAR, 0xD800 + (key >> 10), lparam);
        call_next(edit, WM_CHAR, 0xDC00 + (key & 0x3FF), lparam);
    } else {
        call_next(edit, WM_CHAR, key, lparam);
    }
}

// UTF-16 units typed one at a time: a high surrogate waits for the unit
// after it; a pair is one character, and a surrogate without its other
// half is typed as U+FFFD, as utf8's decoder reads it.
void type_unit(HWND edit, Native* control, wchar_t unit, LPARAM lparam)
{
    std::u16string units;
    if (control->high_surrogate) units += static_cast<char16_t>(control->high_surrogate);
    units += static_cast<char16_t>(unit);
    control->high_surrogate = 0;
    if (IS_HIGH_SURROGATE(unit)) {
        control->high_surrogate = unit;
        units.pop_back();
    }
    for (char32_t key : utf8::decode_utf16(units)) type_char(edit, control, key, lparam);
}

constexpr LPARAM kResultFlags = GCS_RESULTSTR | GCS_RESULTCLAUSE | GCS_RESULTREADSTR | GCS_RESULTREADCLAUSE;

// An input method's result, each character typed on its own. The edit may
// show the text being composed inside its own text (Wine's does): it takes
// the result first, so that it is done with the composition and takes it
// out, and the characters it would type of it (WM_IME_CHAR) are dropped;
// they are typed here instead, into the text as the user left it.
void type_result(HWND edit, Native* control, WPARAM wparam)
{
    HIMC context = ImmGetContext(edit);
    LONG bytes = ImmGetCompositionStringW(context, GCS_RESULTSTR, nullptr, 0);
    std::u16string result(bytes > 0 ? bytes / sizeof(char16_t) : 0, u'\0');
    if (bytes > 0) ImmGetCompositionStringW(context, GCS_RESULTSTR, result.data(), bytes);
    ImmReleaseContext(edit, context);
    {
        Programmatic quiet;
        control->taking_result = true;
        call_next(edit, WM_IME_COMPOSITION, wparam, kResultFlags);
        control->taking_result = false;
        control->composing = false;
    }
    for (char32_t key : utf8::decode_utf16(result)) type_char(edit, control, key, 1);
}

// The edit shows the text being composed as it would; but an empty
// composition while it shows none would only delete its selection (Wine's
// edit does), such as the tail a completion just selected.
LRESULT show_composition(HWND edit, Native* control, WPARAM wparam, LPARAM flags)
{
    HIMC context = ImmGetContext(edit);
    bool empty = ImmGetCompositionStringW(context, GCS_COMPSTR, nullptr, 0) <= 0;
    ImmReleaseContext(edit, context);
    if (empty && !control->composing) return 0;
    control->composing = !empty;
    return call_next(edit, WM_IME_COMPOSITION, wparam, flags);
}

LRESULT TextInputProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam, DWORD_PTR data)
{
    auto* control = reinterpret_cast<Native*>(data);
    switch (message) {
    case WM_CHAR:
    case WM_IME_CHAR:
        if (control->taking_result) return 0;
        type_unit(hwnd, control, static_cast<wchar_t>(wparam), lparam);
        return 0;
    case WM_IME_COMPOSITION: {
        if (lparam & GCS_RESULTSTR) type_result(hwnd, control, wparam);
        // The same message may carry the next composition too.
        LPARAM rest = lparam & ~kResultFlags;
        return rest ? show_composition(hwnd, control, wparam, rest) : 0;
    }
    }
    return call_next(hwnd, message, wparam, lparam);
}

Native* form_of(HWND hwnd)
{
    HWND top = GetAncestor(hwnd, GA_ROOT);
    return is_form(top) ? native_of(top) : nullptr;
}

} // namespace

void subclass_text_input(HWND edit, Native* control)
{
    subclass(edit, TextInputProc, reinterpret_cast<DWORD_PTR>(control));
}

bool form_key(const MSG& msg)
{
    if (msg.message != WM_KEYDOWN) return false;
    Native* form = form_of(msg.hwnd);
    if (!form) return false;
    if (msg.wParam == VK_TAB && !(GetKeyState(VK_CONTROL) & 0x8000)) {
        notify::tab_pressed(form->form, GetKeyState(VK_SHIFT) & 0x8000);
        return true;
    }
    if (msg.wParam == VK_LEFT || msg.wParam == VK_UP || msg.wParam == VK_RIGHT || msg.wParam == VK_DOWN)
        return notify::arrow_pressed(form->form, msg.wParam == VK_LEFT || msg.wParam == VK_UP);
    if (msg.wParam == VK_RETURN || msg.wParam == VK_ESCAPE)
        return notify::dialog_key_pressed(form->form, msg.wParam == VK_RETURN ? U'\r' : 0x1B);
    return false;
}

} // namespace win32

using win32::N;
using win32::Native;

namespace ws {

void set_focus(Control control) { SetFocus(N(control)->hwnd); }

// The control that holds the focus window (a combo box for its edit child).
Control get_focus(Form form)
{
    HWND hwnd = GetFocus();
    HWND form_hwnd = N(form)->hwnd;
    while (hwnd && GetParent(hwnd) != form_hwnd) hwnd = GetParent(hwnd);
    Native* native = hwnd ? win32::native_of(hwnd) : nullptr;
    return native && native->type == Native::Type::Control ? Control(native) : Control();
}

} // namespace ws
