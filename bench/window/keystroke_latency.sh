#!/usr/bin/env bash
# Keystroke to glyph on screen, Chorely's title field against a GTK 3 entry
# in the same Xvfb: each key pressed through XTEST is timed until the pixels
# of the field's line show its glyph. Prints p50 and p90 over 200 keys for
# each, how often each window drew per key, and for Chorely where the time
# goes (frames per key, the parts of a frame, from the X event's arrival to
# the frame), from bench/window/frame_probe.cpp loaded into it.
# With WITH_IBUS=1 both windows take their keys through a running IBus
# (its plain US keyboard engine), on a private session bus and home: the
# path a desktop with IBus gives every key.
# usage: bench/window/keystroke_latency.sh [CHORELY]   (KEYS=200 by default)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
if [[ -n ${WITH_IBUS:-} ]]; then
    source "$root/tests/window/private_session.sh" "$@"
fi
chorely=${1:-$root/build/chorely}
keys=${KEYS:-200}
work=$(mktemp -d)
g++ -O2 -std=c++20 "$root/bench/window/glyph_latency.cpp" -lX11 -lXtst -lXdamage -o "$work/glyph_latency"
sdl_headers=$(compgen -G "$root/.deps/sdl3-*/install/include" | head -1)
g++ -O2 -std=c++20 -shared -fPIC -I"$sdl_headers" $(pkg-config --cflags glib-2.0) "$root/bench/window/frame_probe.cpp" \
    -ldl -o "$work/frame_probe.so"
source "$root/tests/window/xvfb.sh"
trap 'kill $xvfb_pid 2>/dev/null; wait $xvfb_pid 2>/dev/null; rm -rf "$work" "$xvfb_log" "$display_file"' EXIT

focused_window() {
    [[ $(xdotool getwindowfocus) == "$1" ]]
}

# The line the first characters land on: from the field's left edge, one
# line high, well inside either window.
measure() { # name, window title, command...
    local name=$1 title=$2 window pid
    shift 2
    "$@" >/dev/null 2>&1 &
    pid=$!
    window=$(wait_for_window "$title")
    xdotool windowfocus "$window"
    wait_until "$title to have the keyboard" --within 30 focused_window "$window"
    "$work/glyph_latency" "$window" 8 8 300 24 "$keys" >"$work/$name.txt" || {
        kill "$pid"
        fail "$name: the measurement stopped (see above)"
    }
    kill "$pid"
    wait "$pid" 2>/dev/null || true
}

if [[ -n ${WITH_IBUS:-} ]]; then
    trap 'ibus exit >/dev/null 2>&1; kill $xvfb_pid 2>/dev/null; wait $xvfb_pid 2>/dev/null; rm -rf "$work" "$xvfb_log" "$display_file" "$HOME"' EXIT
    ibus-daemon --daemonize --replace --panel=disable
    # The engine is told, once the daemon answers: it has none until a window
    # takes the keyboard, and says it failed to set it though it did.
    ibus_answers() {
        ibus engine xkb:us::eng >/dev/null 2>&1
        [[ $(ibus engine 2>/dev/null) == xkb:us::eng ]]
    }
    wait_until "ibus to answer" ibus_answers
    export XMODIFIERS=@im=ibus GTK_IM_MODULE=ibus
    echo "Through IBus, engine $(ibus engine)"
fi

rm -f "$work/probe.log"
measure Chorely Chorely env LD_PRELOAD="$work/frame_probe.so" CHORELY_FRAME_PROBE_LOG="$work/probe.log" "$chorely"
measure GTK "GTK entry" /usr/bin/python3 "$root/bench/window/gtk_entry.py"
python3 "$root/bench/window/latency_report.py" Chorely "$work/Chorely.txt" "$work/probe.log"
python3 "$root/bench/window/latency_report.py" GTK "$work/GTK.txt"
if [[ -n ${KEEP:-} ]]; then
    cp "$work"/*.txt "$work/probe.log" "$KEEP"/
fi
