#include "vcl/utf8.h"

namespace utf8 {

namespace {

// What a lead byte starts: the length of its sequence (0: it starts none)
// and the range its second byte must be in. The range is narrower than
// 80..BF after E0 and F0 (overlong forms), ED (surrogates) and F4 (beyond
// U+10FFFF); later bytes are always 80..BF.
struct Lead {
    int length;
    unsigned char low, high;
};

constexpr Lead lead_of(unsigned char b)
{
    if (b < 0x80) return {1, 0, 0};
    if (b < 0xC2) return {0, 0, 0};  // a continuation byte, or C0/C1 which only start overlong forms
    if (b < 0xE0) return {2, 0x80, 0xBF};
    if (b == 0xE0) return {3, 0xA0, 0xBF};
    if (b == 0xED) return {3, 0x80, 0x9F};
    if (b < 0xF0) return {3, 0x80, 0xBF};
    if (b == 0xF0) return {4, 0x90, 0xBF};
    if (b < 0xF4) return {4, 0x80, 0xBF};
    if (b == 0xF4) return {4, 0x80, 0x8F};
    return {0, 0, 0};
}

// decode_next's value for an ill-formed sequence, which stands for U+FFFD.
constexpr char32_t kIllFormed = 0xFFFFFFFF;

// The code point at text[i], advancing i past it. An ill-formed sequence
// gives kIllFormed and advances past its maximal subpart only: the byte
// that breaks it starts the next one.
char32_t decode_next(std::string_view text, std::size_t& i)
{
    unsigned char b = static_cast<unsigned char>(text[i++]);
    Lead lead = lead_of(b);
    if (lead.length == 1) return b;
    if (lead.length == 0) return kIllFormed;
    char32_t c = b & (0x7F >> lead.length);
    for (int k = 1; k < lead.length; ++k) {
        if (i >= text.size()) return kIllFormed;
        unsigned char next = static_cast<unsigned char>(text[i]);
        unsigned char low = k == 1 ? lead.low : 0x80, high = k == 1 ? lead.high : 0xBF;
        if (next < low || next > high) return kIllFormed;
        c = (c << 6) | (next & 0x3F);
        ++i;
    }
    return c;
}

void append_utf8(std::string& out, char32_t c)
{
    if (!is_scalar(c)) c = kReplacement;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

constexpr bool is_high_surrogate(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
constexpr bool is_low_surrogate(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

// How many units the code point at text[i] takes: 2 for a pair, else 1.
std::size_t units_at(std::u16string_view text, std::size_t i)
{
    return is_high_surrogate(text[i]) && i + 1 < text.size() && is_low_surrogate(text[i + 1]) ? 2 : 1;
}

} // namespace

std::u32string decode(std::string_view text)
{
    std::u32string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        char32_t c = decode_next(text, i);
        out += c == kIllFormed ? kReplacement : c;
    }
    return out;
}

bool is_valid(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();)
        if (decode_next(text, i) == kIllFormed) return false;
    return true;
}

std::string encode(char32_t c)
{
    std::string out;
    append_utf8(out, c);
    return out;
}

std::string encode(std::u32string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text) append_utf8(out, c);
    return out;
}

std::u32string decode_utf16(std::u16string_view text)
{
    std::u32string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        std::size_t units = units_at(text, i);
        if (units == 2)
            out += 0x10000 + ((static_cast<char32_t>(text[i] - 0xD800) << 10) | (text[i + 1] - 0xDC00));
        else
            out += is_high_surrogate(text[i]) || is_low_surrogate(text[i]) ? kReplacement : static_cast<char32_t>(text[i]);
        i += units;
    }
    return out;
}

std::u16string encode_utf16(std::u32string_view text)
{
    std::u16string out;
    out.reserve(text.size());
    for (char32_t c : text) {
        if (!is_scalar(c)) c = kReplacement;
        if (c < 0x10000) {
            out += static_cast<char16_t>(c);
        } else {
            out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        }
    }
    return out;
}

std::u16string to_utf16(std::string_view text) { return encode_utf16(decode(text)); }

std::string from_utf16(std::u16string_view text) { return encode(decode_utf16(text)); }

int utf16_units_to_code_points(std::u16string_view text, int units)
{
    int points = 0;
    for (std::size_t i = 0; static_cast<long long>(i) < units && i < text.size(); i += units_at(text, i)) ++points;
    return points;
}

int code_points_to_utf16_units(std::u16string_view text, int code_points)
{
    std::size_t i = 0;
    for (int points = 0; points < code_points && i < text.size(); ++points) i += units_at(text, i);
    return static_cast<int>(i);
}

} // namespace utf8
