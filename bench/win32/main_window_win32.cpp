// Kivelda's main window written directly in Win32, as a programmer would
// write it by hand from ui/Unit1.dfm: the same menu, controls, texts,
// positions, fonts and 4 x 4 grid, the standard view (-w: the extended
// one), centred on the desktop. No class library, no form description:
// the floor that Kivelda.exe's start-up and memory are compared with.
// Built with APPLICATION_WINDOW it is owned by a hidden window that carries
// the taskbar button, as Kivelda.exe's main window is.
// It does nothing when used; only its start counts.

#include <windows.h>
#include <commctrl.h>

#include <cwchar>

namespace {

const wchar_t kFace[] = L"ＭＳ Ｐゴシック";

const wchar_t* const kAreas[] = {
    L"火：ダングルフの涸れ谷", L"土：グスゲン鉱山",     L"水：クロウラーの巣",     L"風：オルデール鍾乳洞",
    L"氷：エルディーム古墳",   L"雷：ホルトト遺跡",     L"光：ガルレージュ要塞",   L"闇：シャクラミの地下迷宮",
};

const wchar_t* const kVendors[4][4] = {
    {L"販売場所", L"NPC名", L"定休日", L"営業時間"},
    {L"北サンドリア(F-4)", L"Gaudylox", L"火曜日", L"11:00-22:00"},
    {L"バストゥーク港(E-6)", L"Blabbivix", L"風曜日", L"11:00-22:00"},
    {L"ウィンダス石の区(E-5)", L"Scavnix", L"光曜日", L"11:00-22:00"},
};
const int kColumnWidths[4] = {160, 70, 60, 80};

HFONT MakeFont(int height, bool bold)
{
    return CreateFontW(height, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, kFace);
}

HWND Child(HWND parent, const wchar_t* window_class, const wchar_t* text, DWORD style, DWORD ex_style, int left,
           int top, int width, int height, HFONT font)
{
    HWND hwnd = CreateWindowExW(ex_style, window_class, text, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | style, left,
                                top, width, height, parent, nullptr, GetModuleHandleW(nullptr), nullptr);
    SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return hwnd;
}

HMENU Menus()
{
    HMENU bar = CreateMenu();
    struct Drop {
        const wchar_t* caption;
        const wchar_t* items[2];
    } const drops[] = {
        {L"ファイル", {L"解析開始", L"閉じる"}},
        {L"表示", {L"標準表示", L"拡張表示"}},
        {L"ヘルプ", {L"バージョン情報", nullptr}},
    };
    UINT command = 1000;
    for (const Drop& drop : drops) {
        HMENU menu = CreatePopupMenu();
        for (const wchar_t* item : drop.items)
            if (item) AppendMenuW(menu, MF_STRING, command++, item);
        AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(menu), drop.caption);
    }
    return bar;
}

// The controls; returns the name field, which takes the focus.
HWND Controls(HWND form, HFONT bold16, HFONT bold13, HFONT regular16)
{
    DWORD label = SS_LEFTNOWORDWRAP | SS_NOPREFIX;
    Child(form, WC_STATICW, L"キャラクタ名", label, 0, 8, 12, 88, 16, bold16);
    HWND name = Child(form, WC_EDITW, L"", WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, 105, 7, 206, 24, bold16);
    Child(form, WC_STATICW, L"装置の場所", label, 0, 8, 44, 85, 16, bold16);
    // The window's height includes the dropped-down list of eight items.
    HWND areas = Child(form, WC_COMBOBOXW, L"", WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL, 0, 104, 40,
                       209, 24 + 8 * 16 + 2, bold16);
    for (const wchar_t* area : kAreas) SendMessageW(areas, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(area));
    SendMessageW(areas, CB_SETCURSEL, 0, 0);
    // The edit field 24 high, as the form declares.
    RECT r;
    GetWindowRect(areas, &r);
    LRESULT field = SendMessageW(areas, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0);
    SendMessageW(areas, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), field + 24 - (r.bottom - r.top));
    Child(form, WC_BUTTONW, L"解析開始", WS_TABSTOP | BS_PUSHBUTTON, 0, 104, 86, 209, 25, regular16);
    Child(form, WC_STATICW, L"パスワード", label, 0, 16, 122, 76, 16, bold16);
    Child(form, WC_EDITW, L"", WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, 104, 120, 209, 24, regular16);
    Child(form, WC_STATICW, L"必要なチップ：", label, 0, 328, 12, 102, 16, bold16);
    Child(form, WC_STATICW, L"レッドチップ", label, 0, 432, 12, 121, 16, bold16);
    Child(form, WC_STATICW, L"(E-11)", label, 0, 104, 68, 177, 16, bold13);

    HWND grid = Child(form, WC_LISTVIEWW, L"",
                      WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_NOSORTHEADER,
                      WS_EX_CLIENTEDGE, 328, 40, 380, 103, regular16);
    ListView_SetExtendedListViewStyle(grid, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    // The rows 24 high: a list takes its row height from its small images.
    ListView_SetImageList(grid, ImageList_Create(1, 22, ILC_COLOR, 1, 0), LVSIL_SMALL);
    for (int col = 0; col < 4; ++col) {
        LVCOLUMNW column{};
        column.mask = LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
        column.cx = kColumnWidths[col];
        column.pszText = const_cast<wchar_t*>(kVendors[0][col]);
        column.iSubItem = col;
        SendMessageW(grid, LVM_INSERTCOLUMNW, col, reinterpret_cast<LPARAM>(&column));
    }
    for (int row = 1; row < 4; ++row) {
        LVITEMW item{};
        item.mask = LVIF_TEXT;
        item.iItem = row - 1;
        item.pszText = const_cast<wchar_t*>(kVendors[row][0]);
        SendMessageW(grid, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
        for (int col = 1; col < 4; ++col) {
            item.iSubItem = col;
            item.pszText = const_cast<wchar_t*>(kVendors[row][col]);
            SendMessageW(grid, LVM_SETITEMTEXTW, row - 1, reinterpret_cast<LPARAM>(&item));
        }
    }
    ListView_SetItemState(grid, 0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    return name;
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR command_line, int show)
{
    INITCOMMONCONTROLSEX classes{sizeof classes, ICC_STANDARD_CLASSES | ICC_LISTVIEW_CLASSES};
    InitCommonControlsEx(&classes);
    WNDCLASSW window_class = {};
    window_class.lpfnWndProc = WindowProc;
    window_class.hInstance = instance;
    window_class.hIcon = LoadIconW(nullptr, reinterpret_cast<LPCWSTR>(IDI_APPLICATION));
    window_class.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    window_class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    window_class.lpszClassName = L"MainWindow";
    RegisterClassW(&window_class);

#ifdef APPLICATION_WINDOW
    // The hidden owner that carries the taskbar button and its title, as
    // Kivelda.exe's application window does (the VCL's): a window of zero
    // size, shown after the main window.
    WNDCLASSW application_class = {};
    application_class.lpfnWndProc = DefWindowProcW;
    application_class.hInstance = instance;
    application_class.hIcon = window_class.hIcon;
    application_class.lpszClassName = L"ApplicationWindow";
    RegisterClassW(&application_class);
    HWND owner = CreateWindowExW(0, L"ApplicationWindow", L"Kivelda", WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX,
                                 GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2, 0, 0, nullptr,
                                 nullptr, instance, nullptr);
#else
    HWND owner = nullptr;
#endif
    int width = std::wcscmp(command_line, L"-w") == 0 ? 725 : 328, height = 205;
    int left = (GetSystemMetrics(SM_CXVIRTUALSCREEN) - width) / 2, top = (GetSystemMetrics(SM_CYVIRTUALSCREEN) - height) / 2;
    HWND form = CreateWindowExW(WS_EX_CONTROLPARENT, L"MainWindow", L"FF11 Kivelda", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                                left > 0 ? left : 0, top > 0 ? top : 0, width, height, owner, Menus(), instance,
                                nullptr);
    HFONT bold16 = MakeFont(-16, true), bold13 = MakeFont(-13, true), regular16 = MakeFont(-16, false);
    HWND name = Controls(form, bold16, bold13, regular16);
    ShowWindow(form, show);
#ifdef APPLICATION_WINDOW
    SetWindowPos(owner, nullptr, 0, 0, 0, 0, SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE);
#endif
    SetFocus(name);

    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (IsDialogMessageW(form, &message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    DeleteObject(bold16);
    DeleteObject(bold13);
    DeleteObject(regular16);
    return 0;
}
