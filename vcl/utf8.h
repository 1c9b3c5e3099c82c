#pragma once
// UTF-8 text counted in code points, for carets and selections.

#include <string>
#include <string_view>

namespace utf8 {

std::u32string decode(std::string_view text);
std::string encode(std::u32string_view text);
std::string encode(char32_t c);

} // namespace utf8
