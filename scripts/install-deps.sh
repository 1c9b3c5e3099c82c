#!/usr/bin/env bash
# Installs the Debian packages a task needs; only those that are missing, so
# a second run costs nothing.
#
#   install-deps.sh                  everything: both programs, every test, the packages
#   install-deps.sh run              what building and starting the Linux program needs
#   install-deps.sh run virtual-display
#                                    ... and showing it on a virtual display with a screenshot
#
# As root it installs them with apt-get. As any other user it names the
# missing packages and the command that installs them in one line, and fails.
set -euo pipefail

# Building and starting the Linux program: the compiler, CMake, GTK3 and the
# Japanese font its forms ask for.
run_packages=(cmake g++ make pkg-config libgtk-3-dev fonts-ipafont-gothic)
# Showing it where no display answers: a virtual X server with its own
# cookie, finding the window and taking its picture.
virtual_display_packages=(xvfb xauth xdotool imagemagick)
# The tests, the benchmarks, the Windows program and the packages.
packages=(
    googletest libgtest-dev libbenchmark-dev
    # the real-window tests of the Linux program
    x11-utils fonts-noto-cjk xrestop
    dbus at-spi2-core python3-pyatspi gir1.2-atspi-2.0 python3-gi locales strace
    # the fuzzers: clang-16's libFuzzer and sanitizers, on libc++ 16 (the sanitizer
    # build uses g++'s own)
    clang-16 libclang-rt-16-dev libc++-16-dev libc++abi-16-dev
    # the Windows program, cross-compiled, and Wine to test it
    g++-mingw-w64-x86-64-posix wine wine64 fonts-wine
    python3 desktop-file-utils appstream dpkg-dev unzip lintian man-db  # the packages, their install rules and tests
    openbox weston xwayland ibus ibus-anthy ibus-gtk3 xserver-xorg-core xserver-xorg-video-dummy x11-xserver-utils  # real desktops: window manager, Wayland, input method, two monitors
)

wanted=()
# Only what is named: the sets for run.sh leave out the packages that
# Debian merely recommends (ghostscript and image codecs for ImageMagick,
# GTK's command-line tools...). The program's window is the same without
# them, pixel for pixel, and a fresh system is ready sooner. Everything else
# installs as apt-get does by default.
recommends=(--no-install-recommends)
(($#)) || set -- run virtual-display all
for set in "$@"; do
    case $set in
        run) wanted+=("${run_packages[@]}") ;;
        virtual-display) wanted+=("${virtual_display_packages[@]}") ;;
        all) wanted+=("${packages[@]}"); recommends=() ;;
        *) echo "install-deps.sh: unknown set '$set' (run, virtual-display, all)" >&2; exit 2 ;;
    esac
done

missing=()
for p in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
((${#missing[@]})) || exit 0

if ((EUID != 0)); then
    echo "Missing Debian packages: ${missing[*]}. Install them as root with:" \
         "sudo apt-get install ${recommends[*]}${recommends:+ }${missing[*]}" >&2
    exit 1
fi
echo "installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq "${recommends[@]}" "${missing[@]}"
