# libFuzzer, as clang's -fsanitize=fuzzer links it: LibFuzzer::LibFuzzer.
#
# Debian builds libFuzzer against libstdc++, so a build on libc++ links
# libstdc++ too. libc++ is named first so that the symbols both libraries
# define (the exception classes, the C++ ABI) resolve to libc++ for every
# caller, libFuzzer included. clang turns -lstdc++ into its -stdlib, hence
# the library's file name.
include(CheckCXXSourceCompiles)
include(CMakePushCheckState)
include(FindPackageHandleStandardArgs)

set(_libfuzzer_test [[
#include <cstddef>
#include <cstdint>
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t*, std::size_t) { return 0; }
]])

cmake_push_check_state(RESET)
set(CMAKE_REQUIRED_QUIET ${LibFuzzer_FIND_QUIETLY})
check_cxx_source_compiles("#include <version>\n#ifndef _LIBCPP_VERSION\n#error\n#endif\nint main() {}"
                          LibFuzzer_ON_LIBCXX)
set(LibFuzzer_LIBRARIES "")
if(LibFuzzer_ON_LIBCXX)
    set(LibFuzzer_LIBRARIES c++ -l:libstdc++.so.6)
endif()
set(CMAKE_REQUIRED_FLAGS -fsanitize=fuzzer)
set(CMAKE_REQUIRED_LINK_OPTIONS -fsanitize=fuzzer)
set(CMAKE_REQUIRED_LIBRARIES ${LibFuzzer_LIBRARIES})
check_cxx_source_compiles("${_libfuzzer_test}" LibFuzzer_LINKS)
cmake_pop_check_state()
# A failure is not cached, so that a configure after installing finds it.
if(NOT LibFuzzer_LINKS)
    unset(LibFuzzer_LINKS CACHE)
endif()

find_package_handle_standard_args(LibFuzzer REQUIRED_VARS LibFuzzer_LINKS)

if(LibFuzzer_FOUND AND NOT TARGET LibFuzzer::LibFuzzer)
    add_library(LibFuzzer::LibFuzzer INTERFACE IMPORTED)
    target_compile_options(LibFuzzer::LibFuzzer INTERFACE -fsanitize=fuzzer)
    target_link_options(LibFuzzer::LibFuzzer INTERFACE -fsanitize=fuzzer)
    target_link_libraries(LibFuzzer::LibFuzzer INTERFACE ${LibFuzzer_LIBRARIES})
endif()
