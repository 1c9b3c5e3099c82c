#!/usr/bin/env bash
# Builds the Linux program alone (the run preset: no tests, no benchmarks)
# and starts it with the arguments given (-w: the extended view). Where no
# display answers, it shows the program on a private virtual display instead,
# saves a screenshot, prints its path and stops what it started.
#
# It installs the Debian packages this needs when run as root; as another
# user it names those missing and the command that installs them, and stops.
set -euo pipefail
cd "$(dirname "$0")/.."

# Whether the X display in DISPLAY accepts connections: a local display's
# socket is listening, or a remote one's TCP port (ssh -X) takes a connection.
x_answers() {
    [[ ${DISPLAY:-} =~ ^([^:/]*):([0-9]+)(\.[0-9]+)?$ ]] || return 1
    local host=${BASH_REMATCH[1]} number=${BASH_REMATCH[2]}
    if [[ -z $host || $host == unix ]]; then
        grep -qE "[ @]/tmp/\.X11-unix/X$number\$" /proc/net/unix
    else
        (exec 3<>"/dev/tcp/$host/$((6000 + number))") 2>/dev/null
    fi
}
# Whether a Wayland compositor listens where WAYLAND_DISPLAY says.
wayland_answers() {
    [[ -n ${WAYLAND_DISPLAY:-} ]] || return 1
    local socket=$WAYLAND_DISPLAY
    [[ $socket == /* ]] || socket=${XDG_RUNTIME_DIR:-/nonexistent}/$socket
    [[ -S $socket ]]
}

display=no
if x_answers || wayland_answers; then display=yes; fi

if [[ $display == yes ]]; then
    scripts/install-deps.sh run
else
    scripts/install-deps.sh run virtual-display
fi
cmake --preset run >/dev/null
cmake --build --preset run --target kivelda
program=build/run/kivelda

if [[ $display == yes ]]; then
    exec "$program" "$@"
fi

echo "No display available (DISPLAY is ${DISPLAY:-unset} or not answering): showing Kivelda on a private virtual display."
work=build/run/virtual-display
mkdir -p "$work"
pids=()
stop() { for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done; wait 2>/dev/null || true; }
trap stop EXIT

# A display number nobody uses, with a cookie only this script knows; Xvfb
# writes the number to the file once it accepts clients.
export XAUTHORITY=$PWD/$work/Xauthority
for n in $(seq 200 299); do
    [[ -e /tmp/.X$n-lock ]] && continue
    grep -q "/tmp/.X11-unix/X$n\$" /proc/net/unix && continue
    : >"$XAUTHORITY"
    xauth -q add ":$n" MIT-MAGIC-COOKIE-1 "$(mcookie)"
    : >"$work/display"
    Xvfb ":$n" -auth "$XAUTHORITY" -screen 0 1024x768x24 -nolisten tcp -noreset -displayfd 3 \
        3>"$work/display" 2>"$work/xvfb.log" &
    xvfb=$!
    while kill -0 "$xvfb" 2>/dev/null && [[ ! -s "$work/display" ]]; do sleep 0.02; done
    if [[ -s "$work/display" ]]; then pids+=("$xvfb"); break; fi
done
[[ ${#pids[@]} -gt 0 ]] || { echo "Xvfb did not start; see $work/xvfb.log" >&2; exit 1; }
export DISPLAY=":$n" NO_AT_BRIDGE=1
unset WAYLAND_DISPLAY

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
