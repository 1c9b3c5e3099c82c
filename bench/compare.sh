#!/usr/bin/env bash
# One program built two ways, before and after a change, started in turn
# (before, after, before, ...) on both X servers that run.sh uses, so that
# what else the machine does falls on both alike.
#
#   bash bench/compare.sh linux|windows BEFORE_BUILD AFTER_BUILD [RUNS]
#
# The build trees are of the preset named (the program, and for linux the
# benchmark tools, built in them). The measuring tool and the GTK window
# come from KIVELDA_BENCH_LINUX (default build/linux).
set -euo pipefail
cd "$(dirname "$0")/.."
kind=$1 before=$2 after=$3 runs=${4:-20}
root=$PWD
work=$root/build/bench
mkdir -p "$work"
tools=${KIVELDA_BENCH_LINUX:-$root/build/linux}
measure=$tools/bench/startup/measure_startup
gtk_window=$tools/bench/startup/baseline_gtk
source bench/servers.sh
bench_home

for mode in desktop reset; do
    bench_display $mode "$gtk_window"
    echo "== $kind, before and after, X server: $mode ($(uptime | sed 's/.*load/load/'))"
    if [ "$kind" = linux ]; then
        env -u LOCPATH -u LC_ALL LANG=C.UTF-8 "$measure" "${measure_flags[@]}" "$runs" \
            after "$after/kivelda" before "$before/kivelda" \
            gtk3-main-window "$tools/bench/startup/main_window_gtk" gtk3-window "$gtk_window"
    else
        bench_wine "$after/bench/baseline_win32.exe"
        "$measure" "${measure_flags[@]}" "$runs" after "$wine $after/Kivelda.exe" \
            before "$wine $before/Kivelda.exe" win32-main-window "$wine $after/bench/main_window_win32.exe" \
            win32-main-window-app "$wine $after/bench/main_window_app_win32.exe" \
            win32-window "$wine $after/bench/baseline_win32.exe"
        bench_wine_stop
    fi
    echo "   load after the run: $(uptime | sed 's/.*load/load/')"
done
