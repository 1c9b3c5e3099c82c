// Fonts are kept as set; text is measured in a model font.

#include <cstdlib>

#include "backend.h"
#include "vcl/utf8.h"

using headless::N;

namespace ws {

void set_font(Control control, const Font& font) { N(control)->font = font; }

// ASCII half as wide as the character height, everything else square.
Size text_extent(const Font& font, std::string_view text)
{
    int height = std::abs(font.height);
    int width = 0;
    for (char32_t c : utf8::decode(text)) width += c < 0x80 ? (height + 1) / 2 : height;
    return {width, height};
}

} // namespace ws
