#!/usr/bin/env bash
# Every benchmark, side by side in one run: start-up and peak memory of the
# Linux program against a minimal GTK3 window and a raw Xlib window, of the
# Windows program under Wine against a minimal Win32 window, the size of
# Kivelda.exe, and GeneratePassword per call.
#
#   bash bench/run.sh [RUNS]      (RUNS interleaved starts of each, default 20)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-20}
root=$PWD
work=$root/build/bench
mkdir -p "$work"

scripts/install-deps.sh
cmake --preset windows >/dev/null && cmake --build --preset windows
cmake --preset linux >/dev/null && cmake --build --preset linux

started=()
wine_running=
cleanup()
{
    [ -z "$wine_running" ] || "$wineserver" -k 2>/dev/null || true
    for pid in "${started[@]}"; do kill "$pid" 2>/dev/null || true; done
}
trap cleanup EXIT

# A private display with a white root, so that only drawn text is dark.
exec {fd}< <(Xvfb -displayfd 1 -screen 0 1024x768x24 -nolisten tcp -wr 2>/dev/null)
read -r display <&$fd
started+=($!)
export DISPLAY=:$display
export HOME=$work/home XDG_RUNTIME_DIR=$work/run LANG=C.UTF-8 NO_AT_BRIDGE=1
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
measure=$root/build/linux/bench/startup/measure_startup

echo "== Linux: start-up and peak memory (goals: start-up <= 1.10 x, memory <= 1.15 x the GTK3 window)"
"$measure" "$runs" kivelda "$root/build/linux/kivelda" gtk3-window "$root/build/linux/bench/startup/baseline_gtk" \
    xlib-window "$root/build/linux/bench/startup/baseline_xlib"

echo "== Windows under Wine: start-up and peak memory (same goals, against the Win32 window)"
# Wine shows Japanese menus only with the Japanese code page, from the
# locale that the prefix is made in and run with.
if [ ! -d "$work/locale/ja_JP.UTF-8" ]; then
    mkdir -p "$work/locale" && localedef -i ja_JP -f UTF-8 "$work/locale/ja_JP.UTF-8"
fi
export LOCPATH=$work/locale LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8
export WINEPREFIX=$work/wineprefix WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
wine=/usr/lib/wine/wine64 wineserver=/usr/lib/wine/wineserver
if [ ! -f "$WINEPREFIX/.ready" ]; then
    "$wine" wineboot -i >/dev/null 2>&1
    "$wineserver" -w
    "$wine" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
    "$wine" reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes' \
        /v 'ＭＳ Ｐゴシック' /d IPAPGothic /f >/dev/null 2>&1
    cp /usr/share/wine/fonts/marlett.ttf "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null || true
    "$wineserver" -w
    touch "$WINEPREFIX/.ready"
fi
"$wineserver" -p </dev/null >/dev/null 2>&1  # one running wineserver for every start, as a desktop has
wine_running=1
"$measure" "$runs" Kivelda.exe "$wine $root/build/windows/Kivelda.exe" \
    win32-window "$wine $root/build/windows/bench/baseline_win32.exe"

size=$(stat -c %s "$root/build/windows/Kivelda.exe")
echo "== Kivelda.exe: $size bytes ($((size / 1024)) KB; goal: under 600 KB)"

echo "== GeneratePassword per call"
"$root/build/linux/bench/bench_password" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
