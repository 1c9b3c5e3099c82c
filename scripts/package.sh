#!/usr/bin/env bash
# Installs what is missing, builds the Windows and the Linux program and
# makes the release into build/packages: the .zip of Kivelda.exe with its
# SHA-256 sum beside it, the .deb of kivelda, the source of the last commit
# (git archive) and SHA256SUMS over the three; prints their paths. The same
# commit gives the same bytes in any folder, at any time, by any user (see
# packaging/pack.py); SOURCE_DATE_EPOCH, when set, is their time stamp.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
for preset in windows linux; do
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset"
done
python3 packaging/pack.py release . build/linux build/windows build/packages >/dev/null
cd build/packages
realpath ./*.zip ./*.zip.sha256 ./*.deb ./*.tar.gz SHA256SUMS
