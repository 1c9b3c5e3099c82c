// The string grid as a report-style ListView: row 0 (the fixed row) is
// the header, the other rows its items; read-only, fixed column widths.
// The list keeps its items and header for screen readers, and custom draw
// paints them as the VCL paints its grid: the fixed row in the button face
// with raised edges, one-pixel lines between all cells, each text 2 pixels
// in from its cell's left and top edges and cut at the cell's edge, the
// current row highlighted whether the grid has the focus or not; nothing
// right of the last column. A text that does not fit shows whole in a
// tooltip while its cell is hovered.

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "backend.h"

namespace win32 {

// What a grid keeps beside its node.
struct Grid {
    Native* native = nullptr;
    HWND header = nullptr;
    HWND tooltip = nullptr;  // made when the pointer first comes over the grid
    int header_height = 0;  // the fixed row, its line included
    bool lines = true;
    bool tips_stale = true;  // the tooltip's cells are made again on the next pointer move
    bool held = false;       // redrawing held off until its form is first shown
    bool visible = false;    // whether it was visible when held
};

namespace {

constexpr COLORREF kLineColour = RGB(192, 192, 192);  // clSilver, as the VCL draws a grid's lines
constexpr int kTextInset = 2;                          // the VCL draws a cell's text this far in from left and top

// The grids by their lists' windows: a table of ours, not a window property
// (under Wine each property read is a round trip to the server).
std::unordered_map<HWND, Grid*>& grids() { return backend().grids; }

// The grid a window stands for, or none.
Grid* grid_of(HWND hwnd)
{
    auto found = grids().find(hwnd);
    return found == grids().end() ? nullptr : found->second;
}

int line_width(const Grid& grid) { return grid.lines ? 1 : 0; }

std::wstring item_text(HWND list, int item, int col)
{
    for (std::wstring text(128, L'\0');; text.resize(text.size() * 2)) {
        LVITEMW query{};
        query.iSubItem = col;
        query.pszText = text.data();
        query.cchTextMax = static_cast<int>(text.size());
        auto length = static_cast<std::size_t>(SendMessageW(list, LVM_GETITEMTEXTW, item, reinterpret_cast<LPARAM>(&query)));
        if (length + 1 < text.size()) return text.substr(0, length);
    }
}

std::wstring header_text(HWND header, int col)
{
    for (std::wstring text(128, L'\0');; text.assign(text.size() * 2, L'\0')) {
        HDITEMW query{};
        query.mask = HDI_TEXT;
        query.pszText = text.data();
        query.cchTextMax = static_cast<int>(text.size());
        SendMessageW(header, HDM_GETITEMW, col, reinterpret_cast<LPARAM>(&query));
        std::size_t length = wcsnlen(text.c_str(), text.size());
        if (length + 1 < text.size()) return text.substr(0, length);
    }
}

// The cells of one row, left to right, in the list's client coordinates.
std::vector<RECT> row_cells(HWND list, RECT row)
{
    std::vector<RECT> cells;
    int x = row.left;
    int cols = static_cast<int>(SendMessageW(ListView_GetHeader(list), HDM_GETITEMCOUNT, 0, 0));
    for (int col = 0; col < cols; ++col) {
        int width = ListView_GetColumnWidth(list, col);
        cells.push_back(RECT{x, row.top, x + width, row.bottom});
        x += width;
    }
    return cells;
}

// A cell as the VCL draws it: its lines at the right and bottom, the rest
// filled and the text drawn 2 pixels in, cut at the lines.
void draw_cell(HDC dc, const Grid& grid, RECT cell, const std::wstring& text, COLORREF back, COLORREF fore,
               bool raised)
{
    int line = line_width(grid);
    RECT inside{cell.left, cell.top, cell.right - line, cell.bottom - line};
    if (line) {
        SetBkColor(dc, kLineColour);
        RECT right{inside.right, cell.top, cell.right, cell.bottom}, bottom{cell.left, inside.bottom, cell.right, cell.bottom};
        ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &right, nullptr, 0, nullptr);
        ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &bottom, nullptr, 0, nullptr);
    }
    if (inside.right <= inside.left || inside.bottom <= inside.top) return;
    SetBkColor(dc, back);
    SetTextColor(dc, fore);
    SetBkMode(dc, OPAQUE);
    ExtTextOutW(dc, inside.left + kTextInset, inside.top + kTextInset, ETO_CLIPPED | ETO_OPAQUE, &inside, text.c_str(),
                static_cast<UINT>(text.size()), nullptr);
    if (raised) DrawEdge(dc, &inside, BDR_RAISEDINNER, BF_RECT);
}

void fill(HDC dc, RECT area, COLORREF colour)
{
    if (area.right <= area.left || area.bottom <= area.top) return;
    SetBkColor(dc, colour);
    ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &area, nullptr, 0, nullptr);
}

// The header's custom draw: the fixed cells, and the window colour right of them.
LRESULT draw_header(Grid& grid, NMCUSTOMDRAW* draw)
{
    switch (draw->dwDrawStage) {
    case CDDS_PREPAINT:
        return CDRF_NOTIFYITEMDRAW | CDRF_NOTIFYPOSTPAINT;
    case CDDS_ITEMPREPAINT: {
        HGDIOBJ old = SelectObject(draw->hdc, grid.native->font);
        draw_cell(draw->hdc, grid, draw->rc, header_text(grid.header, static_cast<int>(draw->dwItemSpec)),
                  GetSysColor(COLOR_BTNFACE), GetSysColor(COLOR_BTNTEXT), true);
        SelectObject(draw->hdc, old);
        return CDRF_SKIPDEFAULT;
    }
    case CDDS_POSTPAINT: {
        RECT client, last{};
        GetClientRect(grid.header, &client);
        int count = static_cast<int>(SendMessageW(grid.header, HDM_GETITEMCOUNT, 0, 0));
        if (count > 0) SendMessageW(grid.header, HDM_GETITEMRECT, count - 1, reinterpret_cast<LPARAM>(&last));
        fill(draw->hdc, RECT{last.right, client.top, client.right, client.bottom}, GetSysColor(COLOR_WINDOW));
        return CDRF_DODEFAULT;
    }
    }
    return CDRF_DODEFAULT;
}

// The list's custom draw: each row whole, with the window colour right of its cells.
LRESULT draw_items(Grid& grid, NMLVCUSTOMDRAW* draw)
{
    switch (draw->nmcd.dwDrawStage) {
    case CDDS_PREPAINT:
        return CDRF_NOTIFYITEMDRAW;
    case CDDS_ITEMPREPAINT: {
        HWND list = grid.native->hwnd;
        int item = static_cast<int>(draw->nmcd.dwItemSpec);
        RECT row{LVIR_BOUNDS, 0, 0, 0};
        if (!SendMessageW(list, LVM_GETITEMRECT, item, reinterpret_cast<LPARAM>(&row))) return CDRF_SKIPDEFAULT;
        UINT state = ListView_GetItemState(list, item, LVIS_SELECTED | LVIS_FOCUSED);
        bool selected = state & LVIS_SELECTED;
        COLORREF back = GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW);
        COLORREF fore = GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
        HDC dc = draw->nmcd.hdc;
        HGDIOBJ old = SelectObject(dc, grid.native->font);
        std::vector<RECT> cells = row_cells(list, row);
        for (int col = 0; col < static_cast<int>(cells.size()); ++col)
            draw_cell(dc, grid, cells[col], item_text(list, item, col), back, fore, false);
        RECT client;
        GetClientRect(list, &client);
        int right = cells.empty() ? row.left : cells.back().right;
        fill(dc, RECT{right, row.top, client.right, row.bottom}, GetSysColor(COLOR_WINDOW));
        if ((state & LVIS_FOCUSED) && GetFocus() == list && !cells.empty()) {
            RECT focus{cells.front().left, row.top, right - line_width(grid), row.bottom - line_width(grid)};
            SetTextColor(dc, RGB(0, 0, 0));
            SetBkColor(dc, RGB(255, 255, 255));
            DrawFocusRect(dc, &focus);
        }
        SelectObject(dc, old);
        return CDRF_SKIPDEFAULT;
    }
    }
    return CDRF_DODEFAULT;
}

// Whether `text` drawn 2 pixels in fits a column `width` wide. As in the
// VCL, whose line lies beyond the cell, the text's advance may reach the
// line: its last pixel is the letter's side bearing.
bool fits(HDC dc, const std::wstring& text, int width)
{
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    return kTextInset + size.cx <= width;
}

void add_tip(const Grid& grid, HWND window, UINT_PTR id, RECT cell, std::wstring& text)
{
    TOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.hwnd = window;
    tool.uId = id;
    tool.rect = cell;
    tool.lpszText = text.data();
    SendMessageW(grid.tooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

// One tooltip cell for each text that is cut, in the header and in the list.
void make_tips(Grid& grid)
{
    grid.tips_stale = false;
    HWND list = grid.native->hwnd;
    while (SendMessageW(grid.tooltip, TTM_GETTOOLCOUNT, 0, 0) > 0) {
        TOOLINFOW tool{};
        tool.cbSize = sizeof tool;
        if (!SendMessageW(grid.tooltip, TTM_ENUMTOOLSW, 0, reinterpret_cast<LPARAM>(&tool))) break;
        SendMessageW(grid.tooltip, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    }
    HDC dc = made(GetDC(list), "a device context");
    HGDIOBJ old = done(SelectObject(dc, grid.native->font), "select a font");
    int cols = static_cast<int>(SendMessageW(grid.header, HDM_GETITEMCOUNT, 0, 0));
    for (int col = 0; col < cols; ++col) {
        RECT cell{};
        SendMessageW(grid.header, HDM_GETITEMRECT, col, reinterpret_cast<LPARAM>(&cell));
        std::wstring text = header_text(grid.header, col);
        if (!fits(dc, text, cell.right - cell.left)) add_tip(grid, grid.header, col, cell, text);
    }
    int items = ListView_GetItemCount(list);
    for (int item = 0; item < items; ++item) {
        RECT row{LVIR_BOUNDS, 0, 0, 0};
        SendMessageW(list, LVM_GETITEMRECT, item, reinterpret_cast<LPARAM>(&row));
        std::vector<RECT> cells = row_cells(list, row);
        for (int col = 0; col < static_cast<int>(cells.size()); ++col) {
            std::wstring text = item_text(list, item, col);
            if (!fits(dc, text, cells[col].right - cells[col].left))
                add_tip(grid, list, (item + 1) * cols + col, cells[col], text);
        }
    }
    SelectObject(dc, old);
    ReleaseDC(list, dc);
}

// The tooltip sees the pointer over the list and the header. It is made
// on the first such message, not with the grid: a start that the pointer
// never reaches does not pay for its window.
void relay(Grid& grid, HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam)
{
    if (message != WM_MOUSEMOVE && message != WM_LBUTTONDOWN && message != WM_LBUTTONUP &&
        message != WM_RBUTTONDOWN && message != WM_RBUTTONUP && message != WM_MBUTTONDOWN && message != WM_MBUTTONUP)
        return;
    if (!grid.tooltip) {
        grid.tooltip = made(CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                                            WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT, CW_USEDEFAULT,
                                            CW_USEDEFAULT, CW_USEDEFAULT, grid.native->hwnd, nullptr,
                                            GetModuleHandleW(nullptr), nullptr),
                            "a tooltip window");
        grid.tips_stale = true;
    }
    if (grid.tips_stale) make_tips(grid);
    MSG msg{hwnd, message, wparam, lparam, static_cast<DWORD>(GetMessageTime()), {}};
    GetCursorPos(&msg.pt);
    SendMessageW(grid.tooltip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&msg));
}

// The header: the fixed row as high as the grid's rows; no resize cursor over its dividers.
LRESULT HeaderProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam, DWORD_PTR ref)
{
    Grid& grid = *reinterpret_cast<Grid*>(ref);
    relay(grid, hwnd, message, wparam, lparam);
    switch (message) {
    case HDM_LAYOUT: {
        LRESULT done = call_next(hwnd, message, wparam, lparam);
        auto* layout = reinterpret_cast<HDLAYOUT*>(lparam);
        if (done && grid.header_height > 0) {
            layout->pwpos->cy = grid.header_height;
            layout->prc->top = layout->pwpos->y + grid.header_height;
        }
        return done;
    }
    case WM_SETCURSOR:
        SetCursor(LoadCursorW(nullptr, IDC_ARROW));
        return TRUE;
    }
    return call_next(hwnd, message, wparam, lparam);
}

// Typing selects nothing, the columns keep their widths.
LRESULT GridProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam, DWORD_PTR ref)
{
    Grid& grid = *reinterpret_cast<Grid*>(ref);
    relay(grid, hwnd, message, wparam, lparam);
    switch (message) {
    case WM_CHAR:
        return 0;
    case WM_NOTIFY: {
        auto* header = reinterpret_cast<NMHDR*>(lparam);
        UINT code = header->code;
        if (code == HDN_BEGINTRACKW || code == HDN_BEGINTRACKA || code == HDN_DIVIDERDBLCLICKW ||
            code == HDN_DIVIDERDBLCLICKA)
            return TRUE;
        if (code == NM_CUSTOMDRAW && header->hwndFrom == grid.header)
            return draw_header(grid, reinterpret_cast<NMCUSTOMDRAW*>(lparam));
        break;
    }
    case WM_SETFONT:
    case WM_SIZE:
        grid.tips_stale = true;
        break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: {
        // The list would repaint the focused row but for its image's margin, where the focus rectangle begins.
        LRESULT done = call_next(hwnd, message, wparam, lparam);
        InvalidateRect(hwnd, nullptr, FALSE);
        return done;
    }
    case WM_NCDESTROY: {
        grids().erase(hwnd);
        LRESULT done = call_next(hwnd, message, wparam, lparam);
        if (grid.tooltip) DestroyWindow(grid.tooltip);
        delete &grid;
        return done;
    }
    }
    return call_next(hwnd, message, wparam, lparam);
}

// The list sends its custom draw to its form; the form hands it to the grid.
LRESULT GridNotifyProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam, DWORD_PTR)
{
    if (message == WM_NOTIFY) {
        auto* header = reinterpret_cast<NMHDR*>(lparam);
        Grid* grid = grid_of(header->hwndFrom);
        if (grid && header->code == NM_CUSTOMDRAW) return draw_items(*grid, reinterpret_cast<NMLVCUSTOMDRAW*>(lparam));
        // A row selected or left: the list would repaint it but for its image's margin.
        if (grid && header->code == LVN_ITEMCHANGED && (reinterpret_cast<NMLISTVIEW*>(lparam)->uChanged & LVIF_STATE))
            InvalidateRect(header->hwndFrom, nullptr, FALSE);
    }
    return call_next(hwnd, message, wparam, lparam);
}

// Every row, the fixed one too, is `height` high, its line included. A
// list takes its row height from its small images, adding a margin of its
// own: the row is measured and the image made again by the difference.
void set_row_height(Native* native, int height)
{
    HWND list = native->hwnd;
    int image = height;
    for (int attempt = 0; attempt < 2; ++attempt) {
        HIMAGELIST rows = made(ImageList_Create(1, std::max(1, image), ILC_COLOR, 1, 0), "an image list");
        ListView_SetImageList(list, rows, LVSIL_SMALL);
        if (native->row_height) ImageList_Destroy(native->row_height);
        native->row_height = rows;
        RECT row{LVIR_BOUNDS, 0, 0, 0};
        if (!SendMessageW(list, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row)) || row.bottom - row.top == height)
            return;
        image += height - (row.bottom - row.top);
    }
}

// The list may make its header only with its first column.
void attach_header(Grid& grid)
{
    HWND header = ListView_GetHeader(grid.native->hwnd);
    if (!header || header == grid.header) return;
    grid.header = header;
    subclass(header, HeaderProc, reinterpret_cast<DWORD_PTR>(&grid));
    SetWindowLongPtrW(header, GWL_STYLE, GetWindowLongPtrW(header, GWL_STYLE) | HDS_NOSIZING);
}

} // namespace

void make_grid(Native* native)
{
    auto* grid = new Grid;
    grid->native = native;
    grids()[native->hwnd] = grid;
    subclass(native->hwnd, GridProc, reinterpret_cast<DWORD_PTR>(grid));
    subclass(GetParent(native->hwnd), GridNotifyProc, 0);
    // Filled while its form is hidden, the list would lay out its header and
    // scroll range again for every column, width and cell (under Wine, moves
    // of the header window, round trips to the server): it does so once,
    // when redrawing is allowed again.
    if (!IsWindowVisible(GetParent(native->hwnd))) {
        grid->visible = GetWindowLongPtrW(native->hwnd, GWL_STYLE) & WS_VISIBLE;
        SendMessageW(native->hwnd, WM_SETREDRAW, FALSE, 0);
        grid->held = true;
    }
}

// Holding redrawing may take a window's visible style and allowing it
// again gives it back: this is done before the grid is next shown or
// hidden, and before its form is shown.
void release_grid(HWND hwnd)
{
    Grid* grid = grid_of(hwnd);
    if (!grid || !grid->held) return;
    grid->held = false;
    SendMessageW(hwnd, WM_SETREDRAW, TRUE, 0);
    if (!grid->visible) ShowWindow(hwnd, SW_HIDE);
}

void release_grids(HWND form)
{
    for (const auto& [hwnd, grid] : grids())
        if (grid->held && GetParent(hwnd) == form) release_grid(hwnd);
}

} // namespace win32

using win32::N;
using win32::Native;

namespace ws {

void set_row_height(Control grid, int height)
{
    Native* native = N(grid);
    win32::Programmatic quiet;
    win32::grid_of(native->hwnd)->header_height = height;
    win32::grid_of(native->hwnd)->tips_stale = true;
    win32::set_row_height(native, height);
    // The list lays out its header (and where its rows begin) when it is sized.
    RECT client;
    GetClientRect(native->hwnd, &client);
    SendMessageW(native->hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
    InvalidateRect(native->hwnd, nullptr, TRUE);
}

void set_grid_layout(Control grid, const GridLayout& layout)
{
    Native* native = N(grid);
    HWND hwnd = native->hwnd;
    win32::Grid* state = win32::grid_of(hwnd);
    win32::Programmatic quiet;
    native->fixed_rows = layout.fixed_rows;
    state->lines = layout.lines;
    state->header_height = layout.default_row_height;
    state->tips_stale = true;
    // The lines are drawn with the cells: the list's own leave a gap under the header.
    ListView_SetExtendedListViewStyle(hwnd, LVS_EX_DOUBLEBUFFER | (layout.row_select ? LVS_EX_FULLROWSELECT : 0));

    ListView_DeleteAllItems(hwnd);
    while (ListView_DeleteColumn(hwnd, 0)) {}
    for (int col = 0; col < layout.cols; ++col) {
        LVCOLUMNW column{};
        column.mask = LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
        column.cx = layout.default_col_width;
        column.pszText = const_cast<wchar_t*>(L"");
        column.iSubItem = col;
        if (SendMessageW(hwnd, LVM_INSERTCOLUMNW, col, reinterpret_cast<LPARAM>(&column)) < 0)
            win32::failed("insert a grid column");
    }
    for (int row = layout.fixed_rows; row < layout.rows; ++row) {
        LVITEMW item{};
        item.mask = LVIF_TEXT;
        item.iItem = row - layout.fixed_rows;
        item.pszText = const_cast<wchar_t*>(L"");
        if (SendMessageW(hwnd, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)) < 0) win32::failed("insert a grid row");
    }
    win32::set_row_height(native, layout.default_row_height);
    win32::attach_header(*state);
    // The first row after the fixed ones is current from the start, as in the VCL.
    if (layout.rows > layout.fixed_rows)
        ListView_SetItemState(hwnd, 0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    // The list lays out its header again when its font is set: the fixed row's height.
    SendMessageW(hwnd, WM_SETFONT, SendMessageW(hwnd, WM_GETFONT, 0, 0), TRUE);
}

void set_col_width(Control grid, int col, int width)
{
    ListView_SetColumnWidth(N(grid)->hwnd, col, width);
    win32::grid_of(N(grid)->hwnd)->tips_stale = true;
}

void set_cell(Control grid, int col, int row, std::string_view text)
{
    Native* native = N(grid);
    std::wstring wide = win32::widen(text);
    win32::grid_of(native->hwnd)->tips_stale = true;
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
