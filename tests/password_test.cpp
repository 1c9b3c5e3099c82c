#include <gtest/gtest.h>

#include <cstdio>

#include "password/password.h"

namespace {

struct PasswordCase {
    const char* name;
    AreaIndex area;
    const char* password;  // nullptr: PasswordFailure
};

// Expected passwords worked out by hand from the letter values (a = 0).
const PasswordCase kPasswordCases[] = {
    {"abc", 0, "00010203"},
    {"abcdef", 0, "00010203"},       // only three letters count
    {"abc1", 0, "00010203"},
    {"abcあ", 0, "00010203"},        // nor does a wide character after them
    {"aaa", 0, "00000000"},
    {"bcd", 1, "02030410"},
    {"kiv", 2, "12102347"},
    {"mno", 5, "17181959"},
    {"zzz", 7, "32323203"},          // 103 wraps to 3
    {"zzw", 7, "32322900"},          // exactly 100 wraps to 0
    {"zzv", 7, "32322899"},          // 99 stays
    {"", 0, nullptr},
    {"a", 0, nullptr},
    {"ab", 0, nullptr},
    {"Abc", 0, nullptr},
    {"aBc", 0, nullptr},
    {"abC", 0, nullptr},
    {"ab1", 0, nullptr},
    {"a c", 0, nullptr},
    {"あいう", 0, nullptr},
    {"aあb", 0, nullptr},
    {"abあ", 0, nullptr},
    {"`bc", 0, nullptr},             // the characters just outside a to z
    {"ab{", 0, nullptr},
    {"abc", -1, nullptr},            // nothing selected in the area list
    {"abc", 8, nullptr},
    {"zzz", 100, nullptr},
    {"abc", -2147483647 - 1, nullptr},
};

TEST(GeneratePassword, Cases)
{
    for (const auto& c : kPasswordCases) {
        SCOPED_TRACE(testing::Message() << "name '" << c.name << "' area " << c.area);
        auto result = GeneratePassword(c.name, c.area);
        if (c.password) {
            ASSERT_TRUE(result.has_value());
            EXPECT_EQ(*result, c.password);
        } else {
            EXPECT_FALSE(result.has_value());
        }
    }
}

// Every three-letter start and every area against the rule written out
// directly: P1..P3 = area + letter, P4 = their sum plus area, less 100 once.
TEST(GeneratePassword, AllNamesAllAreas)
{
    for (AreaIndex area = 0; area < 8; ++area)
        for (char a = 'a'; a <= 'z'; ++a)
            for (char b = 'a'; b <= 'z'; ++b)
                for (char c = 'a'; c <= 'z'; ++c) {
                    int p1 = area + (a - 'a'), p2 = area + (b - 'a'), p3 = area + (c - 'a');
                    int p4 = area + p1 + p2 + p3;
                    if (p4 >= 100) p4 -= 100;
                    char expected[48];  // room for any int, so the compiler sees no truncation
                    std::snprintf(expected, sizeof expected, "%02d%02d%02d%02d", p1, p2, p3, p4);
                    const char name[] = {a, b, c, 'q', '\0'};
                    auto result = GeneratePassword(name, area);
                    ASSERT_TRUE(result.has_value()) << name << " " << area;
                    ASSERT_EQ(*result, expected) << name << " " << area;
                }
}

TEST(AcceptNameKey, Cases)
{
    const struct {
        char32_t key;
        bool accepted;
    } cases[] = {
        {U'a', true}, {U'm', true}, {U'z', true}, {U'\b', true},
        {U'A', false}, {U'Z', false}, {U'0', false}, {U' ', false}, {U'\r', false},
        {U'`', false}, {U'{', false}, {U'\0', false}, {0x7F, false},
        {3, false}, {22, false}, {24, false},  // Ctrl+C, Ctrl+V, Ctrl+X
        {U'あ', false}, {U'ａ', false}, {0x1F600, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AcceptNameKey(c.key), c.accepted) << "key U+" << std::hex << static_cast<unsigned>(c.key);
}

} // namespace
