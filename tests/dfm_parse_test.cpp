// The form description grammar on its own: words and identifiers in ASCII
// whatever the C locale, and the nesting depth it allows.

#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "vcl/dfm_parse.h"

namespace {

using namespace std::literals;

// The error ParseDfm gives, or "" when it reads.
std::string ParseError(std::string_view text)
{
    try {
        ParseDfm(text, "Form");
    } catch (const FormError& e) {
        return e.what();
    }
    return "";
}

// In Latin-1 a byte such as E9 (é) is a letter to isalpha; in Turkish,
// tolower('I') is a dotless i. CTest builds both locales (test_locales).
TEST(DfmParse, IdentifiersAreAsciiInEveryLocale)
{
    const struct {
        std::string_view text;
        const char* error;  // "" when it reads
    } cases[] = {
        {"object F: T\nend", ""},
        {"OBJECT F: T\nEND", ""},
        {"INHERITED F: T\n  INHERITED I: T\n  END\nEND", ""},
        {"Inherited F_1: T\n  Font.Height = 1\nEnd", ""},
        {"object F\xE9: T\nend", "Form, line 1: expected ':' after 'F'"},
        {"object \xC9: T\nend", "Form, line 1: expected an object name, found byte 0xC9"},
        {"object F: T\xFD\nend", "Form, line 1: expected a property name, found byte 0xFD"},
        {"object F: T\n  Caption\xB5 = 'x'\nend", "Form, line 2: expected '=' after 'Caption'"},
        {"object F: T\n\0\nend"sv, "Form, line 2: expected a property name, found byte 0x00"},
        {"\xC4object F: T\nend", "Form, line 1: expected 'object', found byte 0xC4"},
    };
    std::string missing;
    for (const char* locale : {"C", "fr_FR.ISO-8859-1", "tr_TR.ISO-8859-9"}) {
        if (!std::setlocale(LC_CTYPE, locale)) {
            missing += std::string(" ") + locale;
            continue;
        }
        for (const auto& c : cases) EXPECT_EQ(ParseError(c.text), c.error) << locale << ": " << c.text;
    }
    std::setlocale(LC_CTYPE, "C");
    if (!missing.empty()) GTEST_SKIP() << "locales not installed:" << missing;
}

// 32 objects deep below the form read; the 33rd is refused by its exact message.
TEST(DfmParse, NestingDepthGuard)
{
    const struct {
        int depth;
        const char* error;
    } cases[] = {
        {1, ""},
        {32, ""},
        {33, "Form, line 34: objects nested too deeply"},
        {100000, "Form, line 34: objects nested too deeply"},
    };
    for (const auto& c : cases) {
        std::string text = "object F: T\n";
        for (int i = 0; i < c.depth; ++i) text += "object M: T\n";
        for (int i = 0; i <= c.depth; ++i) text += "end\n";
        EXPECT_EQ(ParseError(text), c.error) << c.depth << " deep";
    }
}

} // namespace
