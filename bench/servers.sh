# Sourced by run.sh and compare.sh: the X servers and the warm Wine the
# start-up benchmarks run on. Expects $work (a scratch directory).

started=()
wine_running=
bench_cleanup()
{
    [ -z "$wine_running" ] || "$wineserver" -k 2>/dev/null || true
    for pid in "${started[@]}"; do kill "$pid" 2>/dev/null || true; done
}
trap bench_cleanup EXIT

# bench_display desktop|reset GTK_WINDOW
# A private display with a white root, so that only drawn text is dark.
# desktop: the server keeps its state between clients (-noreset), as a
# desktop's does, and one GTK start has left on it what every later GTK
# client finds there (its GL visuals on the root), as on a desktop.
# reset: the server resets whenever its last client leaves; measure is
# then run with --reconnect, so that every start finds it fresh.
bench_display()
{
    local mode=$1 gtk_window=$2 args=() display fd
    [ "$mode" = desktop ] && args=(-noreset)
    [ -z "${xvfb_pid:-}" ] || { kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; }
    exec {fd}< <(Xvfb -displayfd 1 -screen 0 1024x768x24 -nolisten tcp -wr "${args[@]}" 2>/dev/null)
    read -r display <&$fd
    xvfb_pid=$!
    started+=("$xvfb_pid")
    export DISPLAY=:$display
    measure_flags=()
    if [ "$mode" = desktop ]; then
        "$measure" 1 warm-up "$gtk_window" >/dev/null
    else
        measure_flags=(--reconnect)
    fi
}

# The Windows program's environment: a prefix made under a Japanese
# locale (Wine shows Japanese menus only with the Japanese code page), one
# running wineserver for every start, as a desktop has, and one start of
# `warm_exe` that leaves Wine's own services running.
bench_wine()
{
    local warm_exe=$1
    if [ ! -d "$work/locale/ja_JP.UTF-8" ]; then
        mkdir -p "$work/locale" && localedef -i ja_JP -f UTF-8 "$work/locale/ja_JP.UTF-8"
    fi
    export LOCPATH=$work/locale
    export LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8 2>/dev/null  # bash itself cannot take the locale; the programs can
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
    if [ -z "$wine_running" ]; then
        "$wineserver" -p </dev/null >/dev/null 2>&1
        wine_running=1
    fi
    "$measure" 1 warm-up "$wine $warm_exe" >/dev/null
}

# Leaves Wine, so that the next display gets a Wine started on it.
bench_wine_stop()
{
    [ -z "$wine_running" ] || "$wineserver" -k 2>/dev/null || true
    "$wineserver" -w 2>/dev/null || true
    wine_running=
}

bench_home()
{
    export HOME=$work/home XDG_RUNTIME_DIR=$work/run NO_AT_BRIDGE=1
    mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
}
