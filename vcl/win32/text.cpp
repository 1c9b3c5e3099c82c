// Text at the boundary: UTF-8 <-> UTF-16, fonts by name and character set,
// and measuring text without a window.

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "vcl/utf8.h"
#include "backend.h"

namespace win32 {

// wchar_t is a UTF-16 unit on Windows: the conversions are the portable
// ones in vcl/utf8, so that positions counted there and here agree, also on
// a lone surrogate.
static_assert(sizeof(wchar_t) == sizeof(char16_t));

namespace {

std::u16string units_of(std::wstring_view text) { return std::u16string(text.begin(), text.end()); }

} // namespace

std::wstring widen(std::string_view text)
{
    std::u16string units = utf8::to_utf16(text);
    return std::wstring(units.begin(), units.end());
}

std::string narrow(std::wstring_view text)
{
    return utf8::from_utf16(units_of(text));
}

int units_to_code_points(std::wstring_view text, int units)
{
    return utf8::utf16_units_to_code_points(units_of(text), units);
}

int code_points_to_units(std::wstring_view text, int code_points)
{
    return utf8::code_points_to_utf16_units(units_of(text), code_points);
}

std::wstring window_text(HWND hwnd)
{
    int n = GetWindowTextLengthW(hwnd);
    std::wstring text(n + 1, L'\0');
    n = GetWindowTextW(hwnd, text.data(), n + 1);
    text.resize(n);
    return text;
}

namespace {

// A DC to measure text in without a window, kept for the program's run.
HDC measuring_dc()
{
    HDC& dc = backend().measuring_dc;
    if (!dc) dc = made(CreateCompatibleDC(nullptr), "a device context");
    return dc;
}

int CALLBACK note_found(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found)
{
    *reinterpret_cast<bool*>(found) = true;
    return 0;
}

bool installed(const std::wstring& face)
{
    LOGFONTW query{};
    query.lfCharSet = DEFAULT_CHARSET;
    lstrcpynW(query.lfFaceName, face.c_str(), LF_FACESIZE);
    bool found = false;
    // The measuring DC, not the screen's: each GetDC is a round trip to the server.
    EnumFontFamiliesExW(measuring_dc(), &query, ws::guarded<note_found>, reinterpret_cast<LPARAM>(&found), 0);
    return found;
}

// Proportional Japanese UI faces, closest to MS PGothic first: the English
// name of MS PGothic itself, what Windows ships for Japanese since Vista,
// then the free faces Linux (and so Wine) has.
const wchar_t* const kJapaneseFaces[] = {
    L"MS PGothic", L"Meiryo UI", L"Yu Gothic UI", L"MS UI Gothic", L"Meiryo",
    L"IPAPGothic", L"Noto Sans CJK JP", L"VL PGothic", L"TakaoPGothic",
};

// A missing face declared for Japanese text (by its character set or a
// Japanese name) becomes the nearest installed Japanese face; any other
// missing face is left to the font mapper.
std::wstring resolve_face(const std::string& name, int charset)
{
    auto& resolved = backend().faces;
    auto key = std::make_pair(name, charset);
    if (auto found = resolved.find(key); found != resolved.end()) return found->second;

    std::wstring face = widen(name);
    bool japanese = charset == SHIFTJIS_CHARSET ||
                    std::ranges::any_of(face, [](wchar_t c) { return c >= 0x3000; });
    if (!installed(face) && japanese) {
        for (const wchar_t* candidate : kJapaneseFaces)
            if (installed(candidate)) {
                face = candidate;
                break;
            }
    }
    return resolved[key] = face;
}

HFONT create_font(const ws::Font& font)
{
    std::wstring face = resolve_face(font.name, font.charset);
    return CreateFontW(font.height, 0, 0, 0, font.bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
                       static_cast<DWORD>(font.charset), OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                       DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, face.c_str());
}

std::vector<SharedFont>& shared_fonts() { return backend().fonts; }

// The shared font of this kind, made with no user if there is none yet.
SharedFont& shared_font(const ws::Font& font)
{
    auto& fonts = shared_fonts();
    auto found = std::ranges::find(fonts, font, &SharedFont::font);
    if (found != fonts.end()) return *found;
    return fonts.emplace_back(SharedFont{font, made(create_font(font), "a font"), 0});
}

} // namespace

HFONT acquire_font(const ws::Font& font)
{
    SharedFont& shared = shared_font(font);
    ++shared.users;
    return shared.handle;
}

// The fonts text is measured in stay until ws::finalize: labels are
// measured before their controls exist, and again whenever their captions change.
HFONT measuring_font(const ws::Font& font)
{
    SharedFont& shared = shared_font(font);
    if (!shared.measuring) ++shared.users;
    shared.measuring = true;
    return shared.handle;
}

void release_font(HFONT font)
{
    auto& fonts = shared_fonts();
    auto found = std::ranges::find(fonts, font, &SharedFont::handle);
    if (found == fonts.end() || --found->users > 0) return;
    DeleteObject(font);
    fonts.erase(found);
}

int line_height(HFONT font)
{
    HGDIOBJ old = SelectObject(measuring_dc(), font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(measuring_dc(), &metrics);
    SelectObject(measuring_dc(), old);
    return metrics.tmHeight;
}

} // namespace win32

namespace ws {

// A screen-compatible memory DC: works before any window exists. The font
// is the one the controls share.
Size text_extent(const Font& font, std::string_view text)
{
    std::wstring wide = win32::widen(text);
    HFONT hfont = win32::measuring_font(font);
    HDC dc = win32::measuring_dc();
    HGDIOBJ old = win32::done(SelectObject(dc, hfont), "select a font");
    SIZE size{};
    win32::done(GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &size), "measure a text");
    SelectObject(dc, old);
    return {size.cx, size.cy};
}

} // namespace ws
