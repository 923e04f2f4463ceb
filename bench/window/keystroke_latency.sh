#!/usr/bin/env bash
# Keystroke to glyph on screen, Chorely's title field against a GTK 3 entry
# in the same Xvfb: each key pressed through XTEST is timed until the pixels
# of the field's line change. Prints p50 and p90 over 200 keys for each.
# usage: bench/window/keystroke_latency.sh [CHORELY]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
chorely=${1:-$root/build/chorely}
keys=${KEYS:-200}
work=$(mktemp -d)
g++ -O2 -std=c++20 "$root/bench/window/glyph_latency.cpp" -lX11 -lXtst -o "$work/glyph_latency"
source "$root/tests/window/xvfb.sh"
trap 'kill $xvfb_pid 2>/dev/null; wait $xvfb_pid 2>/dev/null; rm -rf "$work" "$xvfb_log" "$display_file"' EXIT

percentiles() { # name, file of times in ms
    sort -n "$2" | awk -v name="$1" '{ t[NR] = $1 } END {
        printf "%-8s p50 %6.2f ms  p90 %6.2f ms  (%d keys)\n", name, t[int(NR * 0.5 + 0.5)], t[int(NR * 0.9 + 0.5)], NR }'
}

# The line the first characters land on: from the field's left edge, one
# line high, well inside either window.
measure() { # name, window title, command...
    local name=$1 title=$2 window pid
    shift 2
    "$@" >/dev/null 2>&1 &
    pid=$!
    window=$(timeout 60 xdotool search --sync --onlyvisible --name "^$title\$" | head -1)
    xdotool windowfocus --sync "$window"
    sleep 2 # the first frames and fonts
    "$work/glyph_latency" "$window" 8 8 300 24 "$keys" >"$work/$name.txt"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    percentiles "$name" "$work/$name.txt"
}

measure Chorely Chorely "$chorely"
measure GTK "GTK entry" /usr/bin/python3 "$root/bench/window/gtk_entry.py"
