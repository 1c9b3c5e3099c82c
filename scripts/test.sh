#!/usr/bin/env bash
# Installs what is missing, builds the Windows and the Linux program and runs
# every test: unit, headless, and the real windows under Xvfb and Wine;
# then the sanitizer build (g++) and the fuzzers (clang, libc++).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset windows
cmake --build --preset windows
cmake --preset linux
cmake --build --preset linux
ctest --preset linux
# The unit and headless suites again under AddressSanitizer and
# UndefinedBehaviorSanitizer.
cmake --preset asan
cmake --build --preset asan
ctest --preset asan
# The fuzzers, each for a bounded time.
cmake --preset fuzz
cmake --build --preset fuzz
ctest --preset fuzz
