// The Windows program's command line, split with the VCL's ParamStr rules.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vcl/param_str.h"

namespace {

struct Case {
    std::u16string line;
    std::vector<std::u16string> args;
};

const Case kCases[] = {
    {u"", {}},
    {u"   \t ", {}},
    {u"Kivelda.exe", {u"Kivelda.exe"}},
    {u"  Kivelda.exe  ", {u"Kivelda.exe"}},
    {u"Kivelda.exe -w", {u"Kivelda.exe", u"-w"}},
    {u"Kivelda.exe\t-w \t x", {u"Kivelda.exe", u"-w", u"x"}},
    {u"\"C:\\Program Files\\Kivelda\\Kivelda.exe\" -w", {u"C:\\Program Files\\Kivelda\\Kivelda.exe", u"-w"}},
    // quotes group anywhere in an argument and are dropped
    {u"k \"a b\"c d", {u"k", u"a bc", u"d"}},
    {u"k ab\"\"cd", {u"k", u"abcd"}},
    {u"k \" \"", {u"k", u" "}},
    // a backslash escapes nothing
    {u"k C:\\dir\\ \"C:\\my dir\\\\\" x", {u"k", u"C:\\dir\\", u"C:\\my dir\\\\", u"x"}},
    {u"k a\\\"b c", {u"k", u"a\\b c"}},
    // an unclosed quote runs to the end
    {u"k \"unclosed  arg", {u"k", u"unclosed  arg"}},
    // an empty pair of quotes is no argument
    {u"k x \"\" y", {u"k", u"x", u"y"}},
    {u"k \"\"\"\" y", {u"k", u"y"}},
    {u"k \"\"y", {u"k", u"y"}},
    {u"k \"\"", {u"k"}},
    // text after a NUL is not on the command line
    {std::u16string(u"k a\0b", 5), {u"k", u"a"}},
    {u"k キャラクタ名 \"装置 の場所\"", {u"k", u"キャラクタ名", u"装置 の場所"}},
};

TEST(ParamStr, SplitsAsTheVclDoes)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE("case " + std::to_string(&c - kCases));
        EXPECT_EQ(param_str::split_command_line(c.line), c.args);
    }
}

} // namespace
