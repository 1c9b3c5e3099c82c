# The fuzz preset's compiler: clang-16, for libFuzzer, on libc++ 16, since
# clang cannot compile the <expected> of Debian's libstdc++ 12. Checked
# before CMake tries the compiler, so that a missing package is named.
find_program(KIVELDA_CLANGXX clang++-16)
if(NOT KIVELDA_CLANGXX)
    message(FATAL_ERROR "clang++-16 not found: apt-get install clang-16")
endif()
set(CMAKE_CXX_COMPILER ${KIVELDA_CLANGXX})

# /usr/bin/clang++-16 links to <llvm>/bin/clang.
file(REAL_PATH ${KIVELDA_CLANGXX} clang)
cmake_path(GET clang PARENT_PATH llvm)
cmake_path(GET llvm PARENT_PATH llvm)
if(NOT EXISTS ${llvm}/include/c++/v1/expected OR NOT EXISTS ${llvm}/lib/libc++.so
   OR NOT EXISTS ${llvm}/lib/libc++abi.so)
    message(FATAL_ERROR "libc++ 16 not found in ${llvm}: apt-get install libc++-16-dev libc++abi-16-dev")
endif()

# The sanitizers' and libFuzzer's run-time libraries.
execute_process(COMMAND ${KIVELDA_CLANGXX} -print-runtime-dir OUTPUT_VARIABLE runtime OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT EXISTS ${runtime}/libclang_rt.fuzzer-${CMAKE_HOST_SYSTEM_PROCESSOR}.a
   OR NOT EXISTS ${runtime}/libclang_rt.asan-${CMAKE_HOST_SYSTEM_PROCESSOR}.a)
    message(FATAL_ERROR "clang-16's libFuzzer and sanitizers not found in ${runtime}: apt-get install libclang-rt-16-dev")
endif()
