#!/usr/bin/env bash
# Every benchmark, side by side in one run: start-up and memory of the
# Linux program against its main window written by hand in GTK3, a minimal
# GTK3 window and a raw Xlib window, of the Windows program under Wine
# against its main window written by hand in Win32 and a minimal Win32
# window, the size of Kivelda.exe, and GeneratePassword per call. Start-up
# and memory are measured twice: on a desktop-like X server (kept between
# clients, after one GTK start: the figures that count) and on one that
# resets whenever its last client leaves.
#
#   bash bench/run.sh [RUNS]      (RUNS interleaved starts of each, default 20)
#
# KIVELDA_BENCH_LINUX and KIVELDA_BENCH_WINDOWS name other build trees for
# the two presets (default build/linux and build/windows).
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-20}
root=$PWD
work=$root/build/bench
linux=${KIVELDA_BENCH_LINUX:-$root/build/linux}
windows=${KIVELDA_BENCH_WINDOWS:-$root/build/windows}
mkdir -p "$work"

scripts/install-deps.sh
cmake --preset windows -B "$windows" >/dev/null && cmake --build "$windows" -j2
cmake --preset linux -B "$linux" >/dev/null && cmake --build "$linux" -j2

measure=$linux/bench/startup/measure_startup
gtk_window=$linux/bench/startup/baseline_gtk
source bench/servers.sh
bench_home

for mode in desktop reset; do
    bench_display $mode "$gtk_window"
    if [ $mode = desktop ]; then
        server="desktop-like X server (-noreset, after one GTK start)"
    else
        server="X server that resets after each client"
    fi
    echo "== Linux on a $server: start-up to the first frame, memory of the process tree"
    echo "   (goals on the desktop-like server: start-up and memory <= 1.00 x the main window by hand in GTK3)"
    env -u LOCPATH -u LC_ALL LANG=C.UTF-8 "$measure" "${measure_flags[@]}" "$runs" kivelda "$linux/kivelda" \
        gtk3-main-window "$linux/bench/startup/main_window_gtk" \
        gtk3-window "$gtk_window" xlib-window "$linux/bench/startup/baseline_xlib"

    echo "== Windows under a warm Wine on a $server: the same"
    echo "   (goals: start-up <= 1.00 x, memory <= 1.02 x the main window by hand in Win32)"
    bench_wine "$windows/bench/baseline_win32.exe"
    "$measure" "${measure_flags[@]}" "$runs" Kivelda.exe "$wine $windows/Kivelda.exe" \
        win32-main-window "$wine $windows/bench/main_window_win32.exe" \
        win32-main-window-app "$wine $windows/bench/main_window_app_win32.exe" \
        win32-window "$wine $windows/bench/baseline_win32.exe"
    bench_wine_stop
done

size=$(stat -c %s "$windows/Kivelda.exe")
echo "== Kivelda.exe: $size bytes ($((size / 1024)) KB; goal: under 600 KB)"

echo "== GeneratePassword per call"
"$linux/bench/bench_password" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
