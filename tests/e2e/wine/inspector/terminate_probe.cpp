// Ends in std::terminate the way its argument names, with the Windows
// program's terminate handler linked in, for test_terminate.py.

#include <cstring>
#include <exception>
#include <stdexcept>

namespace {

[[noreturn]] void fail(const char* how)
{
    if (std::strcmp(how, "standard") == 0) throw std::runtime_error("the name list is gone");
    throw 42;
}

// An exception may not leave here: it ends in std::terminate.
void fail_in_noexcept(const char* how) noexcept { fail(how); }

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], "none") != 0) fail_in_noexcept(argv[1]);
    std::terminate();
}
