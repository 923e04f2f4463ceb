#!/usr/bin/env bash
# Two builds of Chorely side by side, started in turn so that the machine's
# drift falls on both alike: under Xvfb, the start to the first frame and to
# the first frame with widgets, and resident memory half a second after it;
# then, on X11 (Xvfb) and on Wayland (sway headless), the wake-ups and CPU
# of an idle window in 10 s, once its cursor has stopped blinking (10 s
# after the start) and with no field focused.
# usage: bench/window/before_and_after.sh BEFORE AFTER [starts]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
builds=("$(realpath "$1")" "$(realpath "$2")")
starts=${3:-12}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
g++ -O2 -std=c++20 "$root/bench/window/first_frame.cpp" -lX11 -o "$work/first_frame"

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# "CPU_NS SLICES" of all the process's threads: time on a core and the
# times it was put on one, which counts its wake-ups.
schedstat() {
    cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ ns += $1; slices += $3 } END { print ns, slices }'
}

# Wake-ups and % of a core in 10 s of the idle window $1.
idle() {
    local before after
    before=$(schedstat "$1")
    sleep 10
    after=$(schedstat "$1")
    awk -v b="$before" -v a="$after" 'BEGIN { split(b, x); split(a, y); printf "%d wake-ups, %.2f %%", y[2] - x[2], (y[1] - x[1]) / 1e9 / 10 * 100 }'
}

# Each build started alone and left idle past its cursor's blinking.
idle_of_each() { # SESSION
    local b pid
    for b in 0 1; do
        "${builds[b]}" 2>/dev/null &
        pid=$!
        sleep 11
        echo "${builds[b]}: $1 idle, cursor stopped: $(idle "$pid")"
        kill "$pid"
        wait "$pid" 2>/dev/null || true
    done
}

(
    source "$root/tests/window/xvfb.sh"
    for ((i = 0; i < starts; i++)); do
        for b in 0 1; do
            read -r pid frame widgets < <("$work/first_frame" Chorely "${builds[b]}" 2>/dev/null)
            sleep 0.5
            rss=$(awk '/^VmRSS:/ { print $2 }' /proc/"$pid"/status)
            kill "$pid"
            # Not this shell's child: its window must be gone before the next
            # start looks for one.
            while kill -0 "$pid" 2>/dev/null; do sleep 0.01; done
            echo "$frame $widgets $rss" >>"$work/starts-$b"
        done
    done
    for b in 0 1; do
        echo "${builds[b]}: start to first frame $(cut -d' ' -f1 "$work/starts-$b" | median) ms," \
            "with widgets $(cut -d' ' -f2 "$work/starts-$b" | median) ms," \
            "resident $(cut -d' ' -f3 "$work/starts-$b" | median) KiB (medians of $starts)"
    done
    idle_of_each X11
)
(
    source "$root/tests/wayland/sway.sh"
    idle_of_each Wayland
)
