// UTF-8 and UTF-16 conversions: boundary values, every kind of ill-formed
// input, and caret positions. The Windows backend converts with the same
// functions, so these cases hold there too.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "vcl/utf8.h"

namespace {

constexpr char32_t R = 0xFFFD;

std::string Hex(std::string_view bytes)
{
    std::string out;
    char digits[4];
    for (unsigned char b : bytes) {
        std::snprintf(digits, sizeof digits, "%02X ", b);
        out += digits;
    }
    return out;
}

TEST(Utf8, DecodeReplacesEachMaximalSubpartOnce)
{
    const struct {
        std::string bytes;
        std::u32string code_points;
    } cases[] = {
        {"", U""},
        {std::string(1, '\0'), std::u32string(1, 0)},
        {"\x7F", U"\x7F"},
        {"\xC2\x80", U"\x80"},
        {"\xDF\xBF", U"\x7FF"},
        {"\xE0\xA0\x80", U"\x800"},
        {"\xED\x9F\xBF", U"\xD7FF"},
        {"\xEE\x80\x80", U"\xE000"},
        {"\xEF\xBF\xBD", {R}},  // U+FFFD itself
        {"\xEF\xBF\xBF", U"\xFFFF"},
        {"\xF0\x90\x80\x80", U"\x10000"},
        {"\xF4\x8F\xBF\xBF", U"\x10FFFF"},
        {"a\xE3\x81\x82z", U"a\x3042z"},
        // stray continuation bytes: one each
        {"\x80", {R}},
        {"\xBF", {R}},
        {"a\x80\xBF" "b", {U'a', R, R, U'b'}},
        // truncated: one for the whole start, the next byte read afresh
        {"\xC2", {R}},
        {"\xC2" "a", {R, U'a'}},
        {"\xE3\x81", {R}},
        {"\xE3\x81" "a", {R, U'a'}},
        {"\xE3\xC2\x80", {R, 0x80}},
        {"\xF0\x9F\x98", {R}},
        {"\xF0\x9F\x98\xE3\x81\x82", {R, 0x3042}},
        // overlong forms: the lead cannot start one, so every byte is its own
        {"\xC0\x80", {R, R}},
        {"\xC1\xBF", {R, R}},
        {"\xE0\x80\x80", {R, R, R}},
        {"\xE0\x9F\xBF", {R, R, R}},
        {"\xF0\x80\x80\x80", {R, R, R, R}},
        {"\xF0\x8F\xBF\xBF", {R, R, R, R}},
        // surrogates
        {"\xED\xA0\x80", {R, R, R}},
        {"\xED\xAF\xBF\xED\xB0\x80", {R, R, R, R, R, R}},  // a pair written as two: still six
        {"\xED\xBF\xBF", {R, R, R}},
        // beyond U+10FFFF, and bytes that never occur
        {"\xF4\x90\x80\x80", {R, R, R, R}},
        {"\xF5\x80\x80\x80", {R, R, R, R}},
        {"\xF8\x88\x80\x80\x80", {R, R, R, R, R}},
        {"\xFE\xFF", {R, R}},
        // the example of the Unicode standard's table 3-8
        {"\x61\xF1\x80\x80\xE1\x80\xC2\x62\x80\x63\x80\xBF\x64", {U'a', R, R, R, U'b', R, U'c', R, R, U'd'}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Hex(c.bytes));
        EXPECT_EQ(utf8::decode(c.bytes), c.code_points);
        bool replaced = c.code_points.find(R) != std::u32string::npos && c.bytes != "\xEF\xBF\xBD";
        EXPECT_EQ(utf8::is_valid(c.bytes), !replaced);
        std::string clean = utf8::encode(utf8::decode(c.bytes));
        EXPECT_TRUE(utf8::is_valid(clean));
        if (!replaced) {
            EXPECT_EQ(clean, c.bytes) << "well-formed text comes back unchanged";
        }
    }
}

TEST(Utf8, EncodeWritesNoSurrogateNorBeyondTheLastCodePoint)
{
    const struct {
        char32_t code_point;
        std::string bytes;
    } cases[] = {
        {0, std::string(1, '\0')},
        {0x7F, "\x7F"},
        {0x80, "\xC2\x80"},
        {0x7FF, "\xDF\xBF"},
        {0x800, "\xE0\xA0\x80"},
        {0xD7FF, "\xED\x9F\xBF"},
        {0xD800, "\xEF\xBF\xBD"},
        {0xDBFF, "\xEF\xBF\xBD"},
        {0xDC00, "\xEF\xBF\xBD"},
        {0xDFFF, "\xEF\xBF\xBD"},
        {0xE000, "\xEE\x80\x80"},
        {0xFFFF, "\xEF\xBF\xBF"},
        {0x10000, "\xF0\x90\x80\x80"},
        {0x10FFFF, "\xF4\x8F\xBF\xBF"},
        {0x110000, "\xEF\xBF\xBD"},
        {0x7FFFFFFF, "\xEF\xBF\xBD"},
        {0xFFFFFFFF, "\xEF\xBF\xBD"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "U+" << std::hex << static_cast<unsigned>(c.code_point));
        EXPECT_EQ(utf8::encode(c.code_point), c.bytes);
        EXPECT_EQ(utf8::encode(std::u32string(1, c.code_point)), c.bytes);
        EXPECT_EQ(utf8::encode_utf16(std::u32string(1, c.code_point)), utf8::to_utf16(c.bytes))
            << "UTF-16 writes what UTF-8 writes";
    }
}

// Both directions between UTF-16 and UTF-8, and the same count of code
// points on both sides, so that a caret means the same character.
TEST(Utf16, ConvertsLikeUtf8AndEachLoneSurrogateIsOneReplacement)
{
    const struct {
        std::u16string units;
        std::string bytes;
        bool from_utf8;  // to_utf16(bytes) gives units back
    } cases[] = {
        {u"", "", true},
        {u"\x7F", "\x7F", true},
        {u"\x80", "\xC2\x80", true},
        {u"\x7FF", "\xDF\xBF", true},
        {u"\x800", "\xE0\xA0\x80", true},
        {u"\xD7FF", "\xED\x9F\xBF", true},
        {u"\xE000", "\xEE\x80\x80", true},
        {u"\xFFFF", "\xEF\xBF\xBF", true},
        {{0xD800, 0xDC00}, "\xF0\x90\x80\x80", true},
        {{0xDBFF, 0xDFFF}, "\xF4\x8F\xBF\xBF", true},
        {u"火：ダングルフ", "火：ダングルフ", true},
        // lone surrogates: one U+FFFD each
        {{0xD800}, "\xEF\xBF\xBD", false},
        {{0xDBFF, u'a'}, "\xEF\xBF\xBD" "a", false},
        {{0xDC00}, "\xEF\xBF\xBD", false},
        {{u'a', 0xDFFF, u'b'}, "a\xEF\xBF\xBD" "b", false},
        {{0xDC00, 0xD800}, "\xEF\xBF\xBD\xEF\xBF\xBD", false},  // the wrong way round
        {{0xD800, 0xD800, 0xDC00}, "\xEF\xBF\xBD\xF0\x90\x80\x80", false},
        {{0xD800, 0xDC00, 0xDC00}, "\xF0\x90\x80\x80\xEF\xBF\xBD", false},
        // ill-formed UTF-8 becomes U+FFFD in UTF-16 too, never a surrogate
        {{0xFFFD, 0xFFFD, 0xFFFD}, "\xED\xA0\x80", true},
        {{0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD}, "\xF4\x90\x80\x80", true},
        {{0xFFFD, u'a'}, "\xE3\x81" "a", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Hex(c.bytes));
        std::u32string code_points = utf8::decode(c.bytes);
        if (c.from_utf8) {
            EXPECT_EQ(utf8::to_utf16(c.bytes), c.units);
            if (utf8::is_valid(c.bytes)) {
                EXPECT_EQ(utf8::from_utf16(c.units), c.bytes);
            }
        } else {
            EXPECT_EQ(utf8::from_utf16(c.units), c.bytes);
        }
        EXPECT_EQ(utf8::decode_utf16(c.units), utf8::decode(utf8::from_utf16(c.units)));
        int units = static_cast<int>(c.units.size());
        EXPECT_EQ(utf8::utf16_units_to_code_points(utf8::to_utf16(c.bytes), units),
                  static_cast<int>(code_points.size()));
        EXPECT_EQ(utf8::code_points_to_utf16_units(utf8::to_utf16(c.bytes), static_cast<int>(code_points.size())),
                  static_cast<int>(utf8::to_utf16(c.bytes).size()));
    }
}

// a, U+1F600 as a pair, b, a lone low surrogate, a lone high one, c: six
// code points in seven units.
TEST(Utf16, PositionsCountPairsOnceAndLoneSurrogatesAsOne)
{
    const std::u16string text = {u'a', 0xD83D, 0xDE00, u'b', 0xDC00, 0xD800, u'c'};
    ASSERT_EQ(utf8::decode_utf16(text), (std::u32string{U'a', 0x1F600, U'b', R, R, U'c'}));
    const struct {
        int units, code_points;
    } to_code_points[] = {
        {-1, 0}, {0, 0}, {1, 1},
        {2, 2},  // inside the pair: the pair counts
        {3, 2}, {4, 3}, {5, 4}, {6, 5}, {7, 6}, {100, 6},
    };
    for (const auto& c : to_code_points)
        EXPECT_EQ(utf8::utf16_units_to_code_points(text, c.units), c.code_points) << c.units << " units";
    const struct {
        int code_points, units;
    } to_units[] = {
        {-1, 0}, {0, 0}, {1, 1}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 7}, {100, 7},
    };
    for (const auto& c : to_units)
        EXPECT_EQ(utf8::code_points_to_utf16_units(text, c.code_points), c.units) << c.code_points << " code points";
}

} // namespace
