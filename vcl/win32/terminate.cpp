// What std::terminate does in the Windows program: say why on the standard
// error and abort. Defined here, this takes the place of libstdc++'s own
// handler of this name, which names the exception's type through the
// demangler; linked statically, that demangler alone was 46 KB of the
// program, for a message a window program rarely has anywhere to show.

#include <cstdio>
#include <cstdlib>
#include <exception>

namespace __gnu_cxx {

void __verbose_terminate_handler()
{
    // A second call comes from an exception thrown while saying why.
    static bool terminating = false;
    if (terminating) std::abort();
    terminating = true;

    if (std::exception_ptr error = std::current_exception()) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "terminate called after throwing an exception: %s\n", e.what());
        } catch (...) {
            std::fputs("terminate called after throwing an exception\n", stderr);
        }
    } else {
        std::fputs("terminate called without an active exception\n", stderr);
    }
    std::abort();
}

} // namespace __gnu_cxx
