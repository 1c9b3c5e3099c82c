#pragma once
// A Windows command line split into arguments as the VCL's ParamStr splits
// it, not as CommandLineToArgvW does (which would load shell32 and what it
// pulls in, for this alone). A rule of text alone, free of <windows.h>: the
// Win32 backend splits its command line with it, and the unit tests check
// it on any system.

#include <string>
#include <string_view>
#include <vector>

namespace param_str {

// Any unit up to a space (spaces, tabs) separates arguments; double quotes
// group what is between them and are dropped; a backslash is a character
// like any other. As ParamStr does, a pair of quotes where an argument
// would begin is skipped, so an argument is never empty. The first argument
// is the program as the command line names it.
inline std::vector<std::u16string> split_command_line(std::u16string_view line)
{
    line = line.substr(0, line.find(u'\0'));
    std::vector<std::u16string> args;
    std::size_t i = 0;
    auto at = [&](std::size_t k) { return k < line.size() ? line[k] : u'\0'; };
    for (;;) {
        for (;;) {
            while (i < line.size() && line[i] <= u' ') ++i;
            if (at(i) != u'"' || at(i + 1) != u'"') break;
            i += 2;
        }
        std::u16string arg;
        while (i < line.size() && line[i] > u' ') {
            if (line[i] != u'"') {
                arg += line[i++];
                continue;
            }
            for (++i; i < line.size() && line[i] != u'"'; ++i) arg += line[i];
            if (i < line.size()) ++i;  // the closing quote; an unclosed one runs to the end
        }
        if (arg.empty()) return args;
        args.push_back(std::move(arg));
    }
}

} // namespace param_str
