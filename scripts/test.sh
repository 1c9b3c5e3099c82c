#!/usr/bin/env bash
# Installs what is missing, builds the Windows and the Linux program and runs
# every test: unit, headless, and the real windows under Xvfb and Wine.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset windows
cmake --build --preset windows
cmake --preset linux
cmake --build --preset linux
ctest --preset linux
