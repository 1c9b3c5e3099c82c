#pragma once
// UTF-8 text counted in code points, for carets and selections.

#include <string>
#include <string_view>

namespace utf8 {

std::u32string decode(std::string_view text);
std::string encode(std::u32string_view text);
std::string encode(char32_t c);

// A character that puts something into a text: not a control character.
constexpr bool is_printable(char32_t c) { return c >= U' ' && c != 0x7F; }

} // namespace utf8
