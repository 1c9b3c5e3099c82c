// Any bytes as UTF-8 and as UTF-16 units: the conversions give only scalar
// values, agree with each other, and count the same code points for carets.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "vcl/utf8.h"

namespace {

void Check(bool condition)
{
    if (!condition) std::abort();
}

bool NoLoneSurrogate(std::u16string_view units)
{
    return utf8::encode_utf16(utf8::decode_utf16(units)) == units;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::u32string code_points = utf8::decode(bytes);
    Check(std::ranges::all_of(code_points, utf8::is_scalar));
    std::string clean = utf8::encode(code_points);
    Check(utf8::is_valid(clean));
    Check(utf8::decode(clean) == code_points);
    Check(utf8::is_valid(bytes) == (clean == bytes));

    std::u16string wide = utf8::to_utf16(bytes);
    Check(NoLoneSurrogate(wide));
    Check(utf8::decode_utf16(wide) == code_points);
    int points = static_cast<int>(code_points.size());
    Check(utf8::utf16_units_to_code_points(wide, static_cast<int>(wide.size())) == points);
    Check(utf8::code_points_to_utf16_units(wide, points) == static_cast<int>(wide.size()));

    // The same bytes as UTF-16 units, lone surrogates and all, as Windows may hand them over.
    std::u16string units(size / 2, u'\0');
    for (std::size_t i = 0; i < units.size(); ++i) units[i] = static_cast<char16_t>(data[2 * i] | data[2 * i + 1] << 8);
    std::u32string from_units = utf8::decode_utf16(units);
    Check(std::ranges::all_of(from_units, utf8::is_scalar));
    std::string narrow = utf8::from_utf16(units);
    Check(utf8::is_valid(narrow));
    Check(utf8::decode(narrow) == from_units);
    int unit_points = static_cast<int>(from_units.size());
    Check(utf8::utf16_units_to_code_points(units, static_cast<int>(units.size())) == unit_points);
    for (int p = 0; p <= unit_points; ++p) {
        int at = utf8::code_points_to_utf16_units(units, p);
        Check(utf8::utf16_units_to_code_points(units, at) == p);
    }
    return 0;
}
