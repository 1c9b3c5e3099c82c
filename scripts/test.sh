#!/usr/bin/env bash
# Installs what is missing, builds the Windows and the Linux program and runs
# every test: unit, headless, and the real windows under Xvfb and Wine;
# then the sanitizer build (g++) and the fuzzers (clang, libc++).
#
# KIVELDA_WERROR=ON in the environment makes every warning of our own
# targets an error (.ci/run sets it); unset, warnings are only shown.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
werror="-DKIVELDA_WERROR=${KIVELDA_WERROR:-OFF}"
cmake --preset windows "$werror"
cmake --build --preset windows
cmake --preset linux "$werror"
cmake --build --preset linux
ctest --preset linux
# The unit and headless suites again under AddressSanitizer and
# UndefinedBehaviorSanitizer.
cmake --preset asan "$werror"
cmake --build --preset asan
ctest --preset asan
# The fuzzers, each for a bounded time.
cmake --preset fuzz "$werror"
cmake --build --preset fuzz
ctest --preset fuzz
