#pragma once
// The font probe's answer to the inspector: a control's LOGFONT height and
// weight in one message result.

#include <windows.h>

#include <cstdint>

// The message the inspector sends a control; the probe's hook answers it.
inline UINT font_query_message() { return RegisterWindowMessageW(L"KiveldaInspectorFontQuery"); }

constexpr LRESULT kFontFound = LRESULT{1} << 48;

inline LRESULT pack_font(const LOGFONTW& font)
{
    return kFontFound | (static_cast<LRESULT>(font.lfWeight & 0xffff) << 32) |
           static_cast<LRESULT>(static_cast<std::uint32_t>(font.lfHeight));
}

inline LONG font_height(LRESULT packed) { return static_cast<LONG>(static_cast<std::uint32_t>(packed & 0xffffffff)); }
inline LONG font_weight(LRESULT packed) { return static_cast<LONG>((packed >> 32) & 0xffff); }
