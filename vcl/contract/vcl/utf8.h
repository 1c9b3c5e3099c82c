#pragma once
// UTF-8 text counted in code points, for carets and selections, and its
// conversion to and from UTF-16 for the Windows boundary. Every conversion
// reads any input: what is not well formed becomes U+FFFD, so that the code
// points counted here and the characters a toolkit shows are the same.

#include <string>
#include <string_view>

namespace utf8 {

inline constexpr char32_t kReplacement = 0xFFFD;

// A Unicode scalar value: a code point that is not a surrogate.
constexpr bool is_scalar(char32_t c) { return c < 0xD800 || (c > 0xDFFF && c <= 0x10FFFF); }

// Each maximal subpart of an ill-formed sequence (a stray continuation
// byte, a truncated, overlong or surrogate sequence, one beyond U+10FFFF)
// becomes one U+FFFD.
std::u32string decode(std::string_view text);
// A surrogate or a value beyond U+10FFFF is written as U+FFFD.
std::string encode(std::u32string_view text);
std::string encode(char32_t c);
// True when decode would replace nothing.
bool is_valid(std::string_view text);

// UTF-16: a high surrogate followed by a low one is one code point; a lone
// surrogate, high or low, is one U+FFFD.
std::u32string decode_utf16(std::u16string_view text);
std::u16string encode_utf16(std::u32string_view text);
std::u16string to_utf16(std::string_view text);
std::string from_utf16(std::u16string_view text);

// Caret and selection positions in UTF-16 text, in code points as decode_utf16
// counts them. A position inside a pair counts the pair.
int utf16_units_to_code_points(std::u16string_view text, int units);
int code_points_to_utf16_units(std::u16string_view text, int code_points);

// A character that puts something into a text: not a control character.
constexpr bool is_printable(char32_t c) { return c >= U' ' && c != 0x7F; }

} // namespace utf8
