#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need; only those
# that are missing, so a second run costs nothing.
set -euo pipefail

packages=(
    cmake g++ make pkg-config googletest libgtest-dev libbenchmark-dev
    # the Linux program and its real-window tests
    libgtk-3-dev xvfb xauth x11-utils xdotool imagemagick fonts-ipafont-gothic fonts-noto-cjk
    dbus at-spi2-core python3-pyatspi gir1.2-atspi-2.0 python3-gi locales strace
    # the fuzzers: clang-16's libFuzzer and sanitizers, on libc++ 16 (the sanitizer
    # build uses g++'s own)
    clang-16 libclang-rt-16-dev libc++-16-dev libc++abi-16-dev
    # the Windows program, cross-compiled, and Wine to test it
    g++-mingw-w64-x86-64-posix wine wine64 fonts-wine
    desktop-file-utils appstream dpkg-dev unzip  # the packages, their install rules and tests
    openbox weston xwayland ibus ibus-anthy ibus-gtk3 xserver-xorg-core xserver-xorg-video-dummy x11-xserver-utils  # real desktops: window manager, Wayland, input method, two monitors
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
    echo "installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq "${missing[@]}"
fi
