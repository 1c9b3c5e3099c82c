#!/usr/bin/env bash
# Installs what is missing, builds the Linux program and starts it with the
# arguments given (-w: the extended view). Where no display answers, it shows
# the program on a private virtual display instead, saves a screenshot,
# prints its path and stops what it started.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset linux >/dev/null
cmake --build --preset linux --target kivelda
program=build/linux/kivelda

if [[ -n "${DISPLAY:-}" ]] && xdpyinfo >/dev/null 2>&1; then
    exec "$program" "$@"
fi

echo "No display available (DISPLAY is ${DISPLAY:-unset} or not answering): showing Kivelda on a private virtual display."
work=build/linux/run
mkdir -p "$work"
pids=()
stop() { for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done; wait 2>/dev/null || true; }
trap stop EXIT

# A display number nobody uses; Xvfb writes it to the file once it accepts clients.
for n in $(seq 200 299); do
    [[ -e /tmp/.X$n-lock ]] && continue
    grep -q "/tmp/.X11-unix/X$n\$" /proc/net/unix && continue
    : >"$work/display"
    Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp -noreset -displayfd 3 3>"$work/display" 2>"$work/xvfb.log" &
    xvfb=$!
    while kill -0 "$xvfb" 2>/dev/null && [[ ! -s "$work/display" ]]; do sleep 0.02; done
    if [[ -s "$work/display" ]]; then pids+=("$xvfb"); break; fi
done
[[ ${#pids[@]} -gt 0 ]] || { echo "Xvfb did not start; see $work/xvfb.log" >&2; exit 1; }
export DISPLAY=":$n" NO_AT_BRIDGE=1

"$program" "$@" 2>"$work/kivelda.log" &
pids=("$!" "${pids[@]}")
window=""
for _ in $(seq 500); do
    window=$(xdotool search --name '^FF11 Kivelda$' 2>/dev/null | head -n 1) && [[ -n "$window" ]] && break
    kill -0 "${pids[0]}" 2>/dev/null || { echo "kivelda ended; see $work/kivelda.log" >&2; exit 1; }
    sleep 0.02
done
[[ -n "$window" ]] || { echo "the window did not appear" >&2; exit 1; }

# The first frames can be blank: take shots until two agree and show more than one colour.
shot="$PWD/$work/kivelda.png"
previous=""
for _ in $(seq 200); do
    import -window "$window" ppm:"$work/shot.ppm" 2>/dev/null || true
    if [[ -s "$work/shot.ppm" ]]; then
        current=$(md5sum <"$work/shot.ppm")
        if [[ "$current" == "$previous" && $(identify -format %k "$work/shot.ppm") -gt 1 ]]; then break; fi
        previous=$current
    fi
    sleep 0.05
done
convert "$work/shot.ppm" "$shot"
rm -f "$work/shot.ppm"
echo "Screenshot: $shot"
