// Reads and drives the windows of another process for the real-window
// tests. One command per line on stdin, one JSON answer per line on stdout:
//
//   top                      the top-level windows of the KiveldaForm,
//                            KiveldaDialog and KiveldaApplication classes
//   children HWND            HWND's child windows, rectangles in its client area
//   focus HWND               the window with the keyboard focus in HWND's thread
//   combo HWND               a combo box's items, selected index, text, selection
//   grid HWND                a ListView's header, cells, column widths, selected
//                            and focused item, the screen rectangles of its
//                            items and header items, its extended style
//   pixels HWND X Y W H      the colours of a rectangle of HWND's client area
//                            as the screen shows it, one "RRGGBB..." string a row
//   colours                  the system colours a grid is drawn in
//   limit HWND               an edit's text limit (EM_GETLIMITTEXT), in units
//   tooltips HWND            the tooltip windows of HWND's process: visible or
//                            not, their text and place, and each tool's window,
//                            rectangle (in that window) and text
//   post HWND MSG WPARAM LPARAM   PostMessage (numbers in decimal)
//   font HWND                the font a window draws with (WM_GETFONT): its
//                            LOGFONT height and weight, read in the window's
//                            thread by the hook in font_probe.dll
//   frame HWND DPI           the frame Windows gives the window's styles and
//                            menu at DPI (AdjustWindowRectExForDpi): left,
//                            top, right and bottom widths; and the window's
//                            DPI as GetDpiForWindow reports it here
//   dpichanged HWND DPI LEFT TOP WIDTH HEIGHT
//                            WM_DPICHANGED (DPI for both axes, the suggested
//                            outer rectangle) sent to HWND from its own thread
//                            by the hook in font_probe.dll; true once handled
//   screen                   the virtual screen and monitor count from
//                            GetSystemMetrics, each monitor's rectangle,
//                            whether it is the primary and its DPI
//                            (GetDpiForMonitor), and the system DPI
//                            (GetDpiForSystem), as read by this
//                            per-monitor aware process
//   at X Y                   the window at a screen point (WindowFromPoint)
//   extent<TAB>FONT<TAB>HEIGHT<TAB>BOLD<TAB>CHARSET<TAB>TEXT
//                            the size of TEXT in that font, resolved as the
//                            program resolves it (the same code)
//   face<TAB>FONT<TAB>HEIGHT<TAB>BOLD<TAB>CHARSET<TAB>
//                            {"face": the installed face the program makes
//                            that font in (the same code)}
//   ink<TAB>FONT<TAB>HEIGHT<TAB>BOLD<TAB>CHARSET<TAB>TEXT
//                            the columns and rows that TEXT, drawn at 0,0 in
//                            that font as Windows resolves its name, inks
//   quit
//
// Window handles are decimal numbers. Texts are UTF-8.

#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "dpi_query.h"
#include "font_query.h"
#include "vcl/win32/backend.h"
#include "vcl/ws.h"

namespace {

std::string utf8(const std::wstring& text)
{
    if (text.empty()) return {};
    int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(n, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), n, nullptr, nullptr);
    return out;
}

std::wstring utf16(const std::string& text)
{
    if (text.empty()) return {};
    int n = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring out(n, L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), n);
    return out;
}

std::string quoted(const std::wstring& text)
{
    std::string out = "\"";
    for (char c : utf8(text)) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string number(HWND hwnd) { return std::to_string(reinterpret_cast<UINT_PTR>(hwnd)); }

HWND window(const std::string& text) { return reinterpret_cast<HWND>(std::strtoull(text.c_str(), nullptr, 10)); }

// GetWindowText does not read across processes; WM_GETTEXT does.
std::wstring text_of(HWND hwnd)
{
    DWORD_PTR length = 0;
    SendMessageTimeoutW(hwnd, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 2000, &length);
    std::wstring text(length + 1, L'\0');
    DWORD_PTR copied = 0;
    SendMessageTimeoutW(hwnd, WM_GETTEXT, length + 1, reinterpret_cast<LPARAM>(text.data()), SMTO_ABORTIFHUNG, 2000,
                        &copied);
    text.resize(copied);
    return text;
}

std::wstring class_of(HWND hwnd)
{
    wchar_t name[128] = {};
    GetClassNameW(hwnd, name, 128);
    return name;
}

std::string rect(const RECT& r)
{
    std::ostringstream out;
    out << "[" << r.left << "," << r.top << "," << r.right - r.left << "," << r.bottom - r.top << "]";
    return out.str();
}

// The text first: WM_GETTEXT waits until the program takes messages, and
// what is read after it is then as the program left it.
std::string window_fields(HWND hwnd)
{
    std::string text = quoted(text_of(hwnd));
    std::ostringstream out;
    out << "\"hwnd\":" << number(hwnd) << ",\"class\":" << quoted(class_of(hwnd)) << ",\"text\":" << text
        << ",\"visible\":" << (IsWindowVisible(hwnd) ? "true" : "false")
        << ",\"enabled\":" << (IsWindowEnabled(hwnd) ? "true" : "false")
        << ",\"style\":" << static_cast<unsigned long>(GetWindowLongW(hwnd, GWL_STYLE))
        << ",\"exstyle\":" << static_cast<unsigned long>(GetWindowLongW(hwnd, GWL_EXSTYLE));
    return out.str();
}

BOOL CALLBACK AddTop(HWND hwnd, LPARAM lparam)
{
    std::wstring name = class_of(hwnd);
    if (name != L"KiveldaForm" && name != L"KiveldaDialog" && name != L"KiveldaApplication") return TRUE;
    std::string fields = window_fields(hwnd);
    RECT outer, client;
    GetWindowRect(hwnd, &outer);
    GetClientRect(hwnd, &client);
    POINT origin{0, 0};
    ClientToScreen(hwnd, &origin);
    std::ostringstream item;
    item << "{" << fields << ",\"owner\":" << number(GetWindow(hwnd, GW_OWNER)) << ",\"rect\":" << rect(outer)
         << ",\"client\":[" << origin.x << "," << origin.y << "," << client.right << "," << client.bottom << "]}";
    reinterpret_cast<std::vector<std::string>*>(lparam)->push_back(item.str());
    return TRUE;
}

struct Children {
    HWND parent;
    std::vector<std::string> items;
};

BOOL CALLBACK AddChild(HWND hwnd, LPARAM lparam)
{
    auto* children = reinterpret_cast<Children*>(lparam);
    if (GetParent(hwnd) != children->parent) return TRUE;  // direct children only
    std::string fields = window_fields(hwnd);
    RECT r;
    GetWindowRect(hwnd, &r);
    MapWindowPoints(nullptr, children->parent, reinterpret_cast<POINT*>(&r), 2);
    RECT screen;
    GetWindowRect(hwnd, &screen);
    std::ostringstream item;
    item << "{" << fields << ",\"id\":" << GetDlgCtrlID(hwnd) << ",\"rect\":" << rect(r)
         << ",\"screen\":" << rect(screen) << "}";
    children->items.push_back(item.str());
    return TRUE;
}

std::string list(const std::vector<std::string>& items)
{
    std::string out = "[";
    for (std::size_t i = 0; i < items.size(); ++i) out += (i ? "," : "") + items[i];
    return out + "]";
}

// Memory in the other process, for messages that carry pointers.
class Remote {
public:
    Remote(HWND hwnd, SIZE_T size) : size_(size)
    {
        DWORD pid = 0;
        GetWindowThreadProcessId(hwnd, &pid);
        process_ = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, pid);
        address_ = process_ ? VirtualAllocEx(process_, nullptr, size, MEM_COMMIT, PAGE_READWRITE) : nullptr;
    }
    ~Remote()
    {
        if (address_) VirtualFreeEx(process_, address_, 0, MEM_RELEASE);
        if (process_) CloseHandle(process_);
    }
    Remote(const Remote&) = delete;
    Remote& operator=(const Remote&) = delete;
    char* at(SIZE_T offset) const { return static_cast<char*>(address_) + offset; }
    void write(SIZE_T offset, const void* data, SIZE_T size) const
    {
        WriteProcessMemory(process_, at(offset), data, size, nullptr);
    }
    void read(SIZE_T offset, void* data, SIZE_T size) const { ReadProcessMemory(process_, at(offset), data, size, nullptr); }

private:
    HANDLE process_ = nullptr;
    void* address_ = nullptr;
    SIZE_T size_;
};

constexpr int kTextUnits = 256;

std::wstring item_text(HWND grid, const Remote& remote, int item, int sub_item)
{
    LVITEMW query{};
    query.iSubItem = sub_item;
    query.cchTextMax = kTextUnits;
    query.pszText = reinterpret_cast<wchar_t*>(remote.at(sizeof(LVITEMW)));
    remote.write(0, &query, sizeof query);
    auto length = SendMessageW(grid, LVM_GETITEMTEXTW, item, reinterpret_cast<LPARAM>(remote.at(0)));
    std::wstring text(kTextUnits, L'\0');
    remote.read(sizeof(LVITEMW), text.data(), kTextUnits * sizeof(wchar_t));
    text.resize(length);
    return text;
}

std::wstring header_text(HWND header, const Remote& remote, int index)
{
    HDITEMW query{};
    query.mask = HDI_TEXT;
    query.cchTextMax = kTextUnits;
    query.pszText = reinterpret_cast<wchar_t*>(remote.at(sizeof(HDITEMW)));
    remote.write(0, &query, sizeof query);
    SendMessageW(header, HDM_GETITEMW, index, reinterpret_cast<LPARAM>(remote.at(0)));
    std::wstring text(kTextUnits, L'\0');
    remote.read(sizeof(HDITEMW), text.data(), kTextUnits * sizeof(wchar_t));
    text.resize(wcsnlen(text.c_str(), kTextUnits));
    return text;
}

std::string grid(HWND hwnd)
{
    Remote remote(hwnd, sizeof(LVITEMW) + sizeof(HDITEMW) + kTextUnits * sizeof(wchar_t));
    HWND header = reinterpret_cast<HWND>(SendMessageW(hwnd, LVM_GETHEADER, 0, 0));
    int cols = static_cast<int>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0));
    int rows = static_cast<int>(SendMessageW(hwnd, LVM_GETITEMCOUNT, 0, 0));
    std::vector<std::string> names, widths, cells, rects, header_rects;
    for (int col = 0; col < cols; ++col) {
        names.push_back(quoted(header_text(header, remote, col)));
        widths.push_back(std::to_string(SendMessageW(hwnd, LVM_GETCOLUMNWIDTH, col, 0)));
        RECT r{};
        remote.write(0, &r, sizeof r);
        SendMessageW(header, HDM_GETITEMRECT, col, reinterpret_cast<LPARAM>(remote.at(0)));
        remote.read(0, &r, sizeof r);
        MapWindowPoints(header, nullptr, reinterpret_cast<POINT*>(&r), 2);
        header_rects.push_back(rect(r));
    }
    for (int row = 0; row < rows; ++row) {
        std::vector<std::string> line;
        for (int col = 0; col < cols; ++col) line.push_back(quoted(item_text(hwnd, remote, row, col)));
        cells.push_back(list(line));
        RECT r{LVIR_BOUNDS, 0, 0, 0};
        remote.write(0, &r, sizeof r);
        SendMessageW(hwnd, LVM_GETITEMRECT, row, reinterpret_cast<LPARAM>(remote.at(0)));
        remote.read(0, &r, sizeof r);
        MapWindowPoints(hwnd, nullptr, reinterpret_cast<POINT*>(&r), 2);
        rects.push_back(rect(r));
    }
    RECT header_rect;
    GetWindowRect(header, &header_rect);
    std::ostringstream out;
    out << "{\"header\":" << list(names) << ",\"widths\":" << list(widths) << ",\"cells\":" << list(cells)
        << ",\"selected\":" << SendMessageW(hwnd, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED)
        << ",\"focused\":" << SendMessageW(hwnd, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED)
        << ",\"item_screen\":" << list(rects) << ",\"header_screen\":" << rect(header_rect)
        << ",\"header_items_screen\":" << list(header_rects)
        << ",\"extended\":" << SendMessageW(hwnd, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0) << "}";
    return out.str();
}

// What the screen shows of a window: its client area copied from the
// screen, where the window's own drawing and its children's end up.
std::string pixels(HWND hwnd, int x, int y, int width, int height)
{
    POINT origin{x, y};
    ClientToScreen(hwnd, &origin);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap) {
        DeleteDC(memory);
        ReleaseDC(nullptr, screen);
        return "{\"error\":\"no bitmap\"}";
    }
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, screen, origin.x, origin.y, SRCCOPY);
    GdiFlush();
    std::vector<std::string> rows;
    const auto* pixel = static_cast<const unsigned char*>(bits);  // blue, green, red, unused
    for (int row = 0; row < height; ++row) {
        std::string line = "\"";
        for (int col = 0; col < width; ++col, pixel += 4) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "%02X%02X%02X", pixel[2], pixel[1], pixel[0]);
            line += hex;
        }
        rows.push_back(line + "\"");
    }
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return list(rows);
}

std::string colour(int index)
{
    COLORREF c = GetSysColor(index);
    return "[" + std::to_string(GetRValue(c)) + "," + std::to_string(GetGValue(c)) + "," + std::to_string(GetBValue(c)) +
           "]";
}

std::string colours()
{
    return "{\"button_face\":" + colour(COLOR_BTNFACE) + ",\"button_highlight\":" + colour(COLOR_BTNHIGHLIGHT) +
           ",\"button_shadow\":" + colour(COLOR_BTNSHADOW) + ",\"window\":" + colour(COLOR_WINDOW) +
           ",\"window_text\":" + colour(COLOR_WINDOWTEXT) + ",\"highlight\":" + colour(COLOR_HIGHLIGHT) +
           ",\"highlight_text\":" + colour(COLOR_HIGHLIGHTTEXT) + "}";
}

std::string limit(HWND hwnd)
{
    DWORD_PTR limit = 0;
    if (!SendMessageTimeoutW(hwnd, EM_GETLIMITTEXT, 0, 0, SMTO_ABORTIFHUNG, 2000, &limit)) return "{\"error\":\"no answer\"}";
    return "{\"limit\":" + std::to_string(limit) + "}";
}

struct Tooltips {
    DWORD process;
    std::vector<HWND> windows;
};

BOOL CALLBACK AddTooltip(HWND hwnd, LPARAM lparam)
{
    auto* tooltips = reinterpret_cast<Tooltips*>(lparam);
    DWORD process = 0;
    GetWindowThreadProcessId(hwnd, &process);
    if (process == tooltips->process && class_of(hwnd) == TOOLTIPS_CLASSW) tooltips->windows.push_back(hwnd);
    return TRUE;
}

std::string tools(HWND tooltip)
{
    Remote remote(tooltip, sizeof(TOOLINFOW) + kTextUnits * sizeof(wchar_t));
    int count = static_cast<int>(SendMessageW(tooltip, TTM_GETTOOLCOUNT, 0, 0));
    std::vector<std::string> items;
    for (int i = 0; i < count; ++i) {
        TOOLINFOW tool{};
        tool.cbSize = sizeof tool;
        remote.write(0, &tool, sizeof tool);
        if (!SendMessageW(tooltip, TTM_ENUMTOOLSW, i, reinterpret_cast<LPARAM>(remote.at(0)))) continue;
        remote.read(0, &tool, sizeof tool);
        tool.lpszText = reinterpret_cast<wchar_t*>(remote.at(sizeof(TOOLINFOW)));
        std::wstring text(kTextUnits, L'\0');
        remote.write(sizeof(TOOLINFOW), text.data(), kTextUnits * sizeof(wchar_t));
        remote.write(0, &tool, sizeof tool);
        SendMessageW(tooltip, TTM_GETTEXTW, kTextUnits, reinterpret_cast<LPARAM>(remote.at(0)));
        remote.read(sizeof(TOOLINFOW), text.data(), kTextUnits * sizeof(wchar_t));
        text.resize(wcsnlen(text.c_str(), kTextUnits));
        std::ostringstream item;
        item << "{\"hwnd\":" << number(tool.hwnd) << ",\"id\":" << tool.uId << ",\"rect\":" << rect(tool.rect)
             << ",\"text\":" << quoted(text) << "}";
        items.push_back(item.str());
    }
    return list(items);
}

std::string tooltips(HWND hwnd)
{
    Tooltips found{0, {}};
    GetWindowThreadProcessId(hwnd, &found.process);
    EnumWindows(AddTooltip, reinterpret_cast<LPARAM>(&found));
    std::vector<std::string> items;
    for (HWND tooltip : found.windows) {
        std::string fields = window_fields(tooltip);
        RECT r;
        GetWindowRect(tooltip, &r);
        items.push_back("{" + fields + ",\"rect\":" + rect(r) + ",\"tools\":" + tools(tooltip) + "}");
    }
    return list(items);
}

std::string combo(HWND hwnd)
{
    int count = static_cast<int>(SendMessageW(hwnd, CB_GETCOUNT, 0, 0));
    std::vector<std::string> items;
    for (int i = 0; i < count; ++i) {
        int length = static_cast<int>(SendMessageW(hwnd, CB_GETLBTEXTLEN, i, 0));
        std::wstring text(length + 1, L'\0');
        SendMessageW(hwnd, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text.data()));
        text.resize(length);
        items.push_back(quoted(text));
    }
    DWORD start = 0, end = 0;
    SendMessageW(hwnd, CB_GETEDITSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    std::ostringstream out;
    out << "{\"items\":" << list(items) << ",\"selected\":" << SendMessageW(hwnd, CB_GETCURSEL, 0, 0)
        << ",\"text\":" << quoted(text_of(hwnd)) << ",\"selection\":[" << start << "," << end << "]"
        << ",\"dropped\":" << (SendMessageW(hwnd, CB_GETDROPPEDSTATE, 0, 0) ? "true" : "false")
        << ",\"item_height\":" << SendMessageW(hwnd, CB_GETITEMHEIGHT, 0, 0) << "}";
    return out.str();
}

std::string focus(HWND hwnd)
{
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    GetGUIThreadInfo(GetWindowThreadProcessId(hwnd, nullptr), &info);
    std::ostringstream out;
    out << "{\"focus\":" << number(info.hwndFocus) << ",\"active\":" << number(info.hwndActive)
        << ",\"focus_parent\":" << number(info.hwndFocus ? GetParent(info.hwndFocus) : nullptr) << "}";
    return out.str();
}

// A font and a text from FONT<TAB>HEIGHT<TAB>BOLD<TAB>CHARSET<TAB>TEXT after the command.
bool font_and_text(const std::string& line, ws::Font& font, std::string& text)
{
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
        fields.push_back(line.substr(start, tab - start));
    fields.push_back(line.substr(start));
    if (fields.size() != 6) return false;
    font = ws::Font{fields[1], std::stoi(fields[2]), fields[3] == "1", std::stoi(fields[4])};
    text = fields[5];
    return true;
}

std::string extent(const std::string& line)
{
    ws::Font font;
    std::string text;
    if (!font_and_text(line, font, text)) return "{\"error\":\"extent needs 5 fields\"}";
    ws::Size size = ws::text_extent(font, text);
    return "[" + std::to_string(size.width) + "," + std::to_string(size.height) + "]";
}

std::string face(const std::string& line)
{
    ws::Font font;
    std::string text;
    if (!font_and_text(line, font, text)) return "{\"error\":\"face needs 5 fields\"}";
    LOGFONTW made{};
    GetObjectW(win32::measuring_font(font), sizeof made, &made);
    return "{\"face\":" + quoted(made.lfFaceName) + "}";
}

std::string ink(const std::string& line)
{
    ws::Font font;
    std::string text;
    if (!font_and_text(line, font, text)) return "{\"error\":\"ink needs 5 fields\"}";
    ws::Size size = ws::text_extent(font, text);
    int width = size.width + 16, height = size.height + 16;
    std::wstring wide = utf16(text), name = utf16(font.name);
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    // Windows' own choice of face for the name (the prefix's substitutes), not the program's.
    HFONT face = CreateFontW(font.height, 0, 0, 0, font.bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
                             static_cast<DWORD>(font.charset), OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                             DEFAULT_PITCH | FF_DONTCARE, name.c_str());
    HGDIOBJ old_bitmap = SelectObject(dc, bitmap), old_font = SelectObject(dc, face);
    RECT all{0, 0, width, height};
    SetBkColor(dc, RGB(255, 255, 255));
    SetTextColor(dc, RGB(0, 0, 0));
    ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &all, wide.c_str(), static_cast<UINT>(wide.size()), nullptr);
    std::vector<bool> columns(width), rows(height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (GetPixel(dc, x, y) != RGB(255, 255, 255)) columns[x] = rows[y] = true;
    SelectObject(dc, old_font);
    SelectObject(dc, old_bitmap);
    DeleteObject(face);
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    auto indices = [](const std::vector<bool>& inked) {
        std::vector<std::string> out;
        for (std::size_t i = 0; i < inked.size(); ++i)
            if (inked[i]) out.push_back(std::to_string(i));
        return list(out);
    };
    return "{\"columns\":" + indices(columns) + ",\"rows\":" + indices(rows) + "}";
}

// The font probe's hook set on hwnd's thread (once a thread): no thread of
// ours runs in the program. An error's answer, or empty.
std::string probe_thread_of(HWND hwnd)
{
    static HMODULE probe = [] {
        wchar_t own[MAX_PATH] = {};
        GetModuleFileNameW(nullptr, own, MAX_PATH);
        std::wstring path = own;
        path = path.substr(0, path.find_last_of(L"\\/") + 1) + L"font_probe.dll";
        return LoadLibraryW(path.c_str());
    }();
    auto hook = probe ? reinterpret_cast<HOOKPROC>(reinterpret_cast<void (*)()>(GetProcAddress(probe, "font_hook")))
                      : nullptr;
    if (!hook) return "{\"error\":\"no font_probe.dll beside the inspector\"}";
    static std::map<DWORD, HHOOK> hooks;
    DWORD thread = GetWindowThreadProcessId(hwnd, nullptr);
    if (!hooks.count(thread)) {
        HHOOK set = SetWindowsHookExW(WH_CALLWNDPROC, hook, probe, thread);
        if (!set) return "{\"error\":\"no hook\"}";
        hooks[thread] = set;
    }
    return {};
}

// The font a window draws with, read in its own thread by the probe's hook.
std::string font_of(HWND hwnd)
{
    if (std::string error = probe_thread_of(hwnd); !error.empty()) return error;
    DWORD_PTR packed = 0;
    if (!SendMessageTimeoutW(hwnd, font_query_message(), 0, 0, SMTO_ABORTIFHUNG, 5000, &packed))
        return "{\"error\":\"no answer\"}";
    if (!(packed & kFontFound)) return "{\"error\":\"no font\"}";
    return "{\"height\":" + std::to_string(font_height(packed)) + ",\"weight\":" +
           std::to_string(font_weight(packed)) + "}";
}

// WM_DPICHANGED sent to a window from its own thread by the probe's hook;
// answered once the window has handled it.
std::string dpi_changed(HWND hwnd, UINT dpi, int left, int top, int width, int height)
{
    if (std::string error = probe_thread_of(hwnd); !error.empty()) return error;
    DWORD_PTR done = 0;
    if (!SendMessageTimeoutW(hwnd, dpi_query_message(), dpi, pack_rect(left, top, width, height), SMTO_ABORTIFHUNG,
                             5000, &done))
        return "{\"error\":\"no answer\"}";
    return done == kDpiChangedSent ? "true" : "false";
}

// Looked up at run time: the per-DPI functions are newer than Windows 7.
template <class Function>
Function user32_function(const char* name)
{
    FARPROC found = GetProcAddress(GetModuleHandleW(L"user32.dll"), name);
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(found));
}

// The DPI is given: for another process's per-monitor aware window Wine 8
// reports the DPI this process started with, Wine 10 the session's.
std::string frame(HWND hwnd, UINT dpi)
{
    static auto dpi_for_window = user32_function<UINT(WINAPI*)(HWND)>("GetDpiForWindow");
    static auto adjust = user32_function<BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT)>("AdjustWindowRectExForDpi");
    if (!dpi_for_window || !adjust) return "{\"error\":\"no per-window DPI functions\"}";
    RECT r{0, 0, 0, 0};
    adjust(&r, static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE)), GetMenu(hwnd) != nullptr,
           static_cast<DWORD>(GetWindowLongW(hwnd, GWL_EXSTYLE)), dpi);
    std::ostringstream out;
    out << "{\"dpi\":" << dpi_for_window(hwnd) << ",\"frame\":[" << -r.left << "," << -r.top << "," << r.right << ","
        << r.bottom << "]}";
    return out.str();
}

// The effective DPI (MDT_EFFECTIVE_DPI, 0), or 0 without shcore's function.
UINT monitor_dpi(HMONITOR monitor)
{
    using DpiForMonitor = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
    static auto dpi_for_monitor = reinterpret_cast<DpiForMonitor>(
        reinterpret_cast<void (*)()>(GetProcAddress(LoadLibraryW(L"shcore.dll"), "GetDpiForMonitor")));
    UINT x = 0, y = 0;
    return dpi_for_monitor && SUCCEEDED(dpi_for_monitor(monitor, 0, &x, &y)) ? x : 0;
}

BOOL CALLBACK AddMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM lparam)
{
    MONITORINFO info{};
    info.cbSize = sizeof info;
    GetMonitorInfoW(monitor, &info);
    std::ostringstream item;
    item << "{\"rect\":" << rect(info.rcMonitor) << ",\"work\":" << rect(info.rcWork)
         << ",\"primary\":" << ((info.dwFlags & MONITORINFOF_PRIMARY) ? "true" : "false")
         << ",\"dpi\":" << monitor_dpi(monitor) << "}";
    reinterpret_cast<std::vector<std::string>*>(lparam)->push_back(item.str());
    return TRUE;
}

std::string screen()
{
    std::vector<std::string> monitors;
    EnumDisplayMonitors(nullptr, nullptr, AddMonitor, reinterpret_cast<LPARAM>(&monitors));
    std::ostringstream out;
    out << "{\"virtual\":[" << GetSystemMetrics(SM_XVIRTUALSCREEN) << "," << GetSystemMetrics(SM_YVIRTUALSCREEN) << ","
        << GetSystemMetrics(SM_CXVIRTUALSCREEN) << "," << GetSystemMetrics(SM_CYVIRTUALSCREEN) << "]"
        << ",\"primary\":[" << GetSystemMetrics(SM_CXSCREEN) << "," << GetSystemMetrics(SM_CYSCREEN) << "]"
        << ",\"count\":" << GetSystemMetrics(SM_CMONITORS) << ",\"monitors\":" << list(monitors);
    static auto dpi_for_system = user32_function<UINT(WINAPI*)()>("GetDpiForSystem");
    out << ",\"system_dpi\":" << (dpi_for_system ? dpi_for_system() : 0) << "}";
    return out.str();
}

// The UTF-16 units of a window's text, as numbers: what a lone surrogate
// is, which a conversion to UTF-8 would hide.
std::string units(HWND hwnd)
{
    std::vector<std::string> items;
    for (wchar_t unit : text_of(hwnd)) items.push_back(std::to_string(static_cast<unsigned>(unit)));
    return list(items);
}

std::string window_at(int x, int y)
{
    HWND hwnd = WindowFromPoint(POINT{x, y});
    return hwnd ? "{" + window_fields(hwnd) + "}" : "{\"hwnd\":0}";
}

std::string answer(const std::string& line)
{
    if (line.rfind("extent\t", 0) == 0) return extent(line);
    if (line.rfind("face\t", 0) == 0) return face(line);
    if (line.rfind("ink\t", 0) == 0) return ink(line);
    std::istringstream in(line);
    std::string command, a, b, c, d, e, f;
    in >> command >> a >> b >> c >> d >> e >> f;
    if (command == "top") {
        std::vector<std::string> items;
        EnumWindows(AddTop, reinterpret_cast<LPARAM>(&items));
        return list(items);
    }
    if (command == "children") {
        Children children{window(a), {}};
        EnumChildWindows(children.parent, AddChild, reinterpret_cast<LPARAM>(&children));
        return list(children.items);
    }
    if (command == "focus") return focus(window(a));
    if (command == "combo") return combo(window(a));
    if (command == "units") return units(window(a));
    if (command == "grid") return grid(window(a));
    if (command == "pixels") return pixels(window(a), std::stoi(b), std::stoi(c), std::stoi(d), std::stoi(e));
    if (command == "colours") return colours();
    if (command == "limit") return limit(window(a));
    if (command == "tooltips") return tooltips(window(a));
    if (command == "screen") return screen();
    if (command == "at" && !b.empty()) return window_at(std::stoi(a), std::stoi(b));
    if (command == "font") return font_of(window(a));
    if (command == "frame" && !b.empty()) return frame(window(a), static_cast<UINT>(std::stoul(b)));
    if (command == "dpichanged" && !f.empty())
        return dpi_changed(window(a), static_cast<UINT>(std::stoul(b)), std::stoi(c), std::stoi(d), std::stoi(e),
                           std::stoi(f));
    if (command == "post") {
        BOOL posted = PostMessageW(window(a), std::stoul(b), std::stoull(c), std::stoll(d));
        return posted ? "true" : "false";
    }
    return "{\"error\":\"unknown command\"}";
}

} // namespace

int wmain()
{
    // Rectangles as the program has them: a DPI-unaware reader would get
    // every window's rectangles scaled to 96 DPI.
    using SetContext = BOOL(WINAPI*)(HANDLE);
    if (auto set_context = user32_function<SetContext>("SetProcessDpiAwarenessContext"))
        set_context(reinterpret_cast<HANDLE>(static_cast<INT_PTR>(-4)));  // DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2
    std::string line;
    while (std::getline(std::cin, line)) {
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
        if (line == "quit") break;
        std::string out = answer(line) + "\n";
        std::fwrite(out.data(), 1, out.size(), stdout);
        std::fflush(stdout);
    }
    return 0;
}

// The backend's text code, linked in, ends the program when Windows refuses
// a native call, through these; the inspector says what and ends too. Its
// fonts and the faces it found are kept in a backend of the inspector's own.
namespace win32 {

Backend& backend()
{
    static Backend kept;
    return kept;
}

Backend::~Backend() = default;

[[noreturn]] void failed(const char* doing)
{
    std::fprintf(stderr, "inspector: cannot %s (Windows error %lu)\n", doing, GetLastError());
    std::exit(1);
}

[[noreturn]] void fail(const char* what)
{
    failed((std::string("create ") + what).c_str());
}

} // namespace win32
