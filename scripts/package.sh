#!/usr/bin/env bash
# Installs what is missing, builds the Windows and the Linux program and
# makes their packages: the .zip of Kivelda.exe with its SHA-256 sum beside
# it, and the .deb of kivelda, all into build/packages; prints their paths.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
out=build/packages
rm -f "$out"/*.deb "$out"/*.zip "$out"/*.sha256
for preset in windows linux; do
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset"
    cpack --config "build/$preset/CPackConfig.cmake" -B "$out" >/dev/null
done
realpath "$out"/*.zip "$out"/*.zip.sha256 "$out"/*.deb
