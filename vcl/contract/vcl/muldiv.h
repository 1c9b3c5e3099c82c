#pragma once
// Integer scaling with the rounding Windows' MulDiv has, which is what the
// VCL scales forms with.

namespace vcl {

// a * b / c, rounded half away from zero, without overflowing in between.
constexpr int MulDiv(int a, int b, int c)
{
    long long product = static_cast<long long>(a) * b;
    long long half = c / 2;
    return static_cast<int>(product >= 0 ? (product + half) / c : (product - half) / c);
}

// The design resolution: form descriptions and code give pixels at 96 DPI.
inline constexpr int kDesignDpi = 96;

} // namespace vcl
