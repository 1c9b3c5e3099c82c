#!/usr/bin/env bash
# Installs what is missing, builds the Windows and the Linux program and runs
# every test: unit, headless, and the real windows under Xvfb and Wine;
# then the sanitizer build and the fuzzers.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset windows
cmake --build --preset windows
cmake --preset linux
cmake --build --preset linux
ctest --preset linux
# The unit and headless suites again under AddressSanitizer and
# UndefinedBehaviorSanitizer, and the fuzzers for a bounded time.
cmake --preset asan
cmake --build --preset asan
ctest --preset asan
