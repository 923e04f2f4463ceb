#!/usr/bin/env bash
# Chorely's window on Wayland (sway headless, pixman) and on X11 (Xvfb), both
# drawn by Mesa's software OpenGL: start-up to the first frame with widgets
# and idle CPU, cursor blinking and after it stops.
# usage: bench/window/wayland_and_x11.sh [build/chorely] [starts]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
chorely=$(realpath "${1:-$root/build/chorely}")
starts=${2:-5}

cpu_ns() {
    local stat
    for stat in /proc/"$1"/task/*/schedstat; do
        local tid=${stat%/schedstat}
        echo "${tid##*/} $(cut -d' ' -f1 "$stat" 2>/dev/null || echo 0)"
    done
}
cpu_over_10s() {
    local before after
    before=$(cpu_ns "$1")
    sleep 10
    after=$(cpu_ns "$1")
    awk 'NR == FNR { start[$1] = $2; next } { used += $2 - start[$1] } END { printf "%.2f\n", used / 1e9 / 10 * 100 }' \
        <(echo "$before") <(echo "$after")
}
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
ms_now() { date +%s%3N; }

# Sets `took` to the milliseconds from start until the top-left 200 x 200
# pixels hold more than one colour; $1 prints that corner as an image. Not
# in a subshell: the session's exit trap would end the session with it.
start_to_widgets() {
    local grab=$1 started
    started=$(ms_now)
    "$chorely" 2>/dev/null &
    pid=$!
    until (($("$grab" | convert - -unique-colors txt:- 2>/dev/null | wc -l) > 2)); do
        sleep 0.005
    done
    took=$(($(ms_now) - started))
}

measure() {
    local grab=$1 name=$2 times=() i
    for ((i = 0; i < starts; i++)); do
        start_to_widgets "$grab"
        times+=("$took")
        kill "$pid"
        wait "$pid" 2>/dev/null || true
    done
    "$chorely" 2>/dev/null &
    pid=$!
    sleep 1
    local blinking idle
    blinking=$(cpu_over_10s "$pid")
    idle=$(cpu_over_10s "$pid") # the cursor stops blinking 10 s after start
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    echo "$name: start to first frame with widgets $(printf '%s\n' "${times[@]}" | median) ms" \
        "(of ${times[*]}); idle CPU $blinking % cursor blinking, $idle % after"
}

(
    source "$root/tests/wayland/sway.sh"
    grab_wayland() { grim -g "0,0 200x200" -t ppm -; }
    measure grab_wayland "Wayland (sway headless)"
)
(
    source "$root/tests/window/xvfb.sh"
    grab_x11() { import -window root -crop 200x200+0+0 ppm:- 2>/dev/null; }
    measure grab_x11 "X11 (Xvfb)"
)
