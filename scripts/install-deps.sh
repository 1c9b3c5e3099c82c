#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need; only those
# that are missing, so a second run costs nothing.
set -euo pipefail

packages=(
    cmake g++ make pkg-config googletest libgtest-dev libbenchmark-dev
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
    echo "installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
