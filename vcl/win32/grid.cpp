// The string grid as a report-style ListView: row 0 (the fixed row) is
// the header, the other rows its items; read-only, fixed column widths.

#include "vcl/win32/backend.h"

namespace win32 {

namespace {

// Typing selects nothing, the columns keep their widths.
LRESULT CALLBACK GridProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR, DWORD_PTR)
{
    switch (message) {
    case WM_CHAR:
        return 0;
    case WM_NOTIFY: {
        UINT code = reinterpret_cast<NMHDR*>(lparam)->code;
        if (code == HDN_BEGINTRACKW || code == HDN_BEGINTRACKA || code == HDN_DIVIDERDBLCLICKW ||
            code == HDN_DIVIDERDBLCLICKA)
            return TRUE;
        break;
    }
    case WM_SETCURSOR:  // no resize cursor over the header's dividers
        if (reinterpret_cast<HWND>(wparam) == ListView_GetHeader(hwnd)) {
            SetCursor(LoadCursorW(nullptr, IDC_ARROW));
            return TRUE;
        }
        break;
    case WM_NCDESTROY:
        RemoveWindowSubclass(hwnd, GridProc, 0);
        break;
    }
    return DefSubclassProc(hwnd, message, wparam, lparam);
}

} // namespace

void make_grid(Native* grid)
{
    SetWindowSubclass(grid->hwnd, GridProc, 0, 0);
    HWND header = ListView_GetHeader(grid->hwnd);
    SetWindowLongPtrW(header, GWL_STYLE, GetWindowLongPtrW(header, GWL_STYLE) | HDS_NOSIZING);
}

} // namespace win32

using win32::N;
using win32::Native;

namespace ws {

// The row height comes from a small image list, the one way a ListView
// takes a row height.
void set_grid_layout(Control grid, const GridLayout& layout)
{
    Native* native = N(grid);
    HWND hwnd = native->hwnd;
    native->fixed_rows = layout.fixed_rows;
    DWORD extended = LVS_EX_DOUBLEBUFFER | (layout.lines ? LVS_EX_GRIDLINES : 0) |
                     (layout.row_select ? LVS_EX_FULLROWSELECT : 0);
    ListView_SetExtendedListViewStyle(hwnd, extended);
    HIMAGELIST rows = ImageList_Create(1, layout.default_row_height, ILC_COLOR, 1, 0);
    ListView_SetImageList(hwnd, rows, LVSIL_SMALL);
    if (native->row_height) ImageList_Destroy(native->row_height);
    native->row_height = rows;

    ListView_DeleteAllItems(hwnd);
    while (ListView_DeleteColumn(hwnd, 0)) {}
    for (int col = 0; col < layout.cols; ++col) {
        LVCOLUMNW column{};
        column.mask = LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
        column.cx = layout.default_col_width;
        column.pszText = const_cast<wchar_t*>(L"");
        column.iSubItem = col;
        SendMessageW(hwnd, LVM_INSERTCOLUMNW, col, reinterpret_cast<LPARAM>(&column));
    }
    for (int row = layout.fixed_rows; row < layout.rows; ++row) {
        LVITEMW item{};
        item.mask = LVIF_TEXT;
        item.iItem = row - layout.fixed_rows;
        item.pszText = const_cast<wchar_t*>(L"");
        SendMessageW(hwnd, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    }
}

void set_col_width(Control grid, int col, int width) { ListView_SetColumnWidth(N(grid)->hwnd, col, width); }

void set_cell(Control grid, int col, int row, std::string_view text)
{
    Native* native = N(grid);
    std::wstring wide = win32::widen(text);
    if (row < native->fixed_rows) {
        LVCOLUMNW column{};
        column.mask = LVCF_TEXT;
        column.pszText = wide.data();
        SendMessageW(native->hwnd, LVM_SETCOLUMNW, col, reinterpret_cast<LPARAM>(&column));
        return;
    }
    LVITEMW item{};
    item.iSubItem = col;
    item.pszText = wide.data();
    SendMessageW(native->hwnd, LVM_SETITEMTEXTW, row - native->fixed_rows, reinterpret_cast<LPARAM>(&item));
}

int get_row(Control grid)
{
    Native* native = N(grid);
    int item = ListView_GetNextItem(native->hwnd, -1, LVNI_SELECTED);
    return item < 0 ? -1 : item + native->fixed_rows;
}

} // namespace ws
