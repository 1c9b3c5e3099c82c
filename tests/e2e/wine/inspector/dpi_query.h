#pragma once
// The inspector's request to the probe's hook: WM_DPICHANGED sent in the
// program's own thread, with the suggested rectangle packed into lParam
// (16 bits each: left, top, width, height) so that no memory of the
// program has to be written from outside.

#include <windows.h>

#include <cstdint>

inline UINT dpi_query_message() { return RegisterWindowMessageW(L"KiveldaInspectorDpiChanged"); }

constexpr LRESULT kDpiChangedSent = 1;

inline LPARAM pack_rect(int left, int top, int width, int height)
{
    auto field = [](int value, int shift) { return static_cast<LPARAM>(static_cast<std::uint16_t>(value)) << shift; };
    return field(left, 0) | field(top, 16) | field(width, 32) | field(height, 48);
}

inline RECT unpack_rect(LPARAM packed)
{
    auto field = [packed](int shift) { return static_cast<LONG>(static_cast<std::int16_t>((packed >> shift) & 0xffff)); };
    LONG left = field(0), top = field(16);
    return RECT{left, top, left + field(32), top + field(48)};
}
