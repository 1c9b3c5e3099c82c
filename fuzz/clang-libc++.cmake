# The fuzz preset's compiler: clang, for libFuzzer, on libc++ of its own
# version, since clang cannot compile the <expected> of Debian 12's libstdc++.
# Debian installs each clang as clang++-N: the highest N whose libc++ (with
# <expected>, 16 and later), libFuzzer and sanitizers are all there is taken.
# Checked before CMake tries the compiler, so that a missing package is named.
file(GLOB clangs /usr/bin/clang++-[0-9]*)
list(SORT clangs COMPARE NATURAL ORDER DESCENDING)
execute_process(COMMAND uname -m OUTPUT_VARIABLE arch OUTPUT_STRIP_TRAILING_WHITESPACE)
foreach(candidate IN LISTS clangs)
    # /usr/bin/clang++-N links to <llvm>/bin/clang.
    file(REAL_PATH ${candidate} clang)
    cmake_path(GET clang PARENT_PATH llvm)
    cmake_path(GET llvm PARENT_PATH llvm)
    execute_process(COMMAND ${candidate} -print-runtime-dir OUTPUT_VARIABLE runtime
                    OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    if(EXISTS ${llvm}/include/c++/v1/expected AND EXISTS ${llvm}/lib/libc++.so
       AND EXISTS ${llvm}/lib/libc++abi.so AND EXISTS ${runtime}/libclang_rt.fuzzer-${arch}.a
       AND EXISTS ${runtime}/libclang_rt.asan-${arch}.a)
        set(KIVELDA_CLANGXX ${candidate})
        break()
    endif()
endforeach()
if(NOT KIVELDA_CLANGXX)
    message(FATAL_ERROR "no clang++-N with its libc++, libFuzzer and sanitizers (16 or later) found: "
                        "bash scripts/install-deps.sh installs them (clang-N libclang-rt-N-dev libc++-N-dev libc++abi-N-dev)")
endif()
set(CMAKE_CXX_COMPILER ${KIVELDA_CLANGXX})

# libc++'s own checks: libc++ 18 replaced the assertions switch by hardening
# modes and 19 refuses the old one.
string(REGEX MATCH "[0-9]+$" KIVELDA_CLANG_VERSION ${KIVELDA_CLANGXX})
if(KIVELDA_CLANG_VERSION GREATER_EQUAL 18)
    set(KIVELDA_LIBCXX_CHECKS _LIBCPP_HARDENING_MODE=_LIBCPP_HARDENING_MODE_DEBUG)
else()
    set(KIVELDA_LIBCXX_CHECKS _LIBCPP_ENABLE_ASSERTIONS=1)
endif()
