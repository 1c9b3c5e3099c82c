#!/usr/bin/env bash
# Installs the Debian packages a task needs; only those that are missing, so
# a second run costs nothing.
#
#   install-deps.sh                  everything: both programs, every test, the packages
#   install-deps.sh run              what building and starting the Linux program needs
#   install-deps.sh run virtual-display
#                                    ... and showing it on a virtual display with a screenshot
#   install-deps.sh fresh-debian     what scripts/fresh-debian.sh needs
#
# It takes what the running Debian release has: the same names on Debian 12
# and 13, but for the fuzzers' clang and libc++, whose names carry a version
# (the highest one that is complete on this release). As root it installs
# them with apt-get. As any other user it names the missing packages and the
# command that installs them in one line, and fails. A package the release
# does not have is named in one line too.
set -euo pipefail

release="Debian $(. /etc/os-release && echo "${VERSION_ID:-$VERSION_CODENAME}")"
installed() { [[ $(dpkg-query -W -f='${Status}' "$1" 2>/dev/null) == 'install ok installed' ]]; }
available() { [[ $(apt-cache policy "$1" 2>/dev/null) == *'Candidate: '[^\(]* ]]; }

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
    # the fuzzers' clang (its libFuzzer and sanitizers, on libc++) comes below
    # the Windows program, cross-compiled, and Wine to test it
    g++-mingw-w64-x86-64-posix wine wine64 fonts-wine
    python3 git desktop-file-utils appstream dpkg-dev unzip lintian man-db devscripts  # the packages, their install rules and tests (git: time stamps, source archive, a second clone; devscripts: hardening-check, see below)
    openbox weston xwayland ibus ibus-anthy ibus-gtk3 gir1.2-ibus-1.0 xserver-xorg-core xserver-xorg-video-dummy x11-xserver-utils  # real desktops: window manager, Wayland, input method (and listening on ibus), two monitors
)

# Installed without what they merely recommend: devscripts would bring about a
# hundred packages more (debhelper, debian-keyring...) for hardening-check.
lean_packages=(devscripts)

# what scripts/fresh-debian.sh needs besides git, which made the checkout
fresh_debian_packages=(debootstrap)

# The fuzzers: clang's libFuzzer and sanitizers, on libc++ of the same version
# (the sanitizer build uses g++'s own). Debian names each with its version:
# the highest version already installed whole, else the highest this
# release has whole (22 on Debian 12 and 13 today).
clang_set() { echo "clang-$1 libclang-rt-$1-dev libc++-$1-dev libc++abi-$1-dev"; }
clang_packages() {
    local versions v p ok
    versions=$(apt-cache pkgnames clang- 2>/dev/null | sed -n 's/^clang-\([0-9][0-9]*\)$/\1/p' | sort -rn)
    for test in installed available; do
        for v in $versions; do
            ok=yes
            for p in $(clang_set "$v"); do $test "$p" || { ok=no; break; }; done
            [[ $ok == yes ]] && { clang_set "$v"; return; }
        done
    done
    return 1
}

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
        all) wanted+=("${packages[@]}") all=yes; recommends=() ;;
        fresh-debian) wanted+=("${fresh_debian_packages[@]}") ;;
        *) echo "install-deps.sh: unknown set '$set' (run, virtual-display, all, fresh-debian)" >&2; exit 2 ;;
    esac
done

export DEBIAN_FRONTEND=noninteractive
# The package lists are read only where something is missing or the clang
# version is to be chosen; a second run with everything there asks no mirror.
lists_read=no
read_lists() {
    [[ $lists_read == no && $EUID == 0 ]] || return 0
    apt-get update -qq
    lists_read=yes
}
if [[ ${all:-} == yes ]]; then
    clang=$(clang_packages) || {
        read_lists
        clang=$(clang_packages) || {
            echo "install-deps.sh: $release has no clang-N with libclang-rt-N-dev, libc++-N-dev and libc++abi-N-dev of one version" >&2
            exit 1
        }
    }
    read -ra clang <<<"$clang"
    wanted+=("${clang[@]}")
fi

missing=()
for p in "${wanted[@]}"; do installed "$p" || missing+=("$p"); done
((${#missing[@]})) || exit 0

if ((EUID != 0)); then
    echo "Missing Debian packages: ${missing[*]}. Install them as root with:" \
         "sudo apt-get install ${recommends[*]}${recommends:+ }${missing[*]}" >&2
    exit 1
fi
read_lists
unavailable=()
for p in "${missing[@]}"; do available "$p" || unavailable+=("$p"); done
if ((${#unavailable[@]})); then
    echo "install-deps.sh: $release has no package ${unavailable[*]}" >&2
    exit 1
fi
echo "installing on $release: ${missing[*]}"
full=() lean=()
for p in "${missing[@]}"; do
    if [[ " ${lean_packages[*]} " == *" $p "* ]]; then lean+=("$p"); else full+=("$p"); fi
done
((${#full[@]} == 0)) || apt-get install -y -qq "${recommends[@]}" "${full[@]}"
((${#lean[@]} == 0)) || apt-get install -y -qq --no-install-recommends "${lean[@]}"
