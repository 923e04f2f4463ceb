#!/usr/bin/env bash
# From a change of the desktop's settings to the frame that shows it: the
# window sits idle under xsettingsd (its caret not blinking, so nothing else
# draws), the interface font or the text size is changed back and forth,
# and each change is timed from the moment xsettingsd is told to reload
# until the window's buffer swap ends, on the monotonic clock of
# bench/window/frame_probe.cpp loaded into it. Prints, for each kind of
# change, p50 and the largest over the changes, to the first frame after
# the change and to the last of the frames it caused.
# usage: bench/window/setting_change.sh [CHORELY] [CHANGES]   (10 each)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
chorely=${1:-$root/build/chorely}
changes=${2:-10}
source "$root/tests/window/window_test.sh" -- "$@"
source "$root/tests/window/xsettings.sh"

sdl_headers=$(compgen -G "$root/.deps/sdl3-*/install/include" | head -1)
g++ -O2 -std=c++20 -shared -fPIC -I"$sdl_headers" $(pkg-config --cflags glib-2.0) \
    "$root/bench/window/frame_probe.cpp" -ldl -o "$workdir/frame_probe.so"
# The moment of the change, on the probe's clock, then the change itself.
cat >"$workdir/stamp_and_hup.cpp" <<'EOF'
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
int main(int, char** argv)
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    std::printf("%lld\n", static_cast<long long>(now.tv_sec) * 1000000000 + now.tv_nsec);
    return kill(std::atoi(argv[1]), SIGHUP) == 0 ? 0 : 1;
}
EOF
g++ -O2 -std=c++20 "$workdir/stamp_and_hup.cpp" -o "$workdir/stamp_and_hup"

start_xsettings Net/CursorBlink 0 Gtk/FontName '"DejaVu Sans 10"' Xft/DPI 98304
probe=$workdir/probe.log
LD_PRELOAD="$workdir/frame_probe.so" CHORELY_FRAME_PROBE_LOG="$probe" "$chorely" >/dev/null 2>&1 &
chorely_pid=$!
at_exit "kill $chorely_pid"
wait_for_window Chorely >/dev/null

# Quiet: the probe noted no frame for half a second.
quiet() {
    local size
    size=$(stat -c %s "$probe")
    sleep 0.5
    [[ $(stat -c %s "$probe") == "$size" ]]
}
wait_until "the window to draw its first frames and go quiet" quiet >/dev/null

drawn_after() { awk -v at="$1" '$1 == "swapped" && $2 > at { found = 1 } END { exit !found }' "$probe"; }

# change NAME VALUE: prints the milliseconds to the first and the last swap
# after the change.
change() {
    local at
    xsettings[$1]=$2
    write_xsettings
    at=$("$workdir/stamp_and_hup" "$xsettings_pid")
    wait_until "a frame after $1 = $2" drawn_after "$at" >/dev/null || fail "no frame drawn after $1 = $2"
    wait_until "the window to go quiet after $1 = $2" quiet >/dev/null
    awk -v at="$at" '$1 == "swapped" && $2 > at { if (!first) first = $2; last = $2 }
        END { printf "%.2f %.2f\n", (first - at) / 1e6, (last - at) / 1e6 }' "$probe"
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
largest() { sort -n | tail -1; }

report() { # NAME FILE
    echo "$1 ($(wc -l <"$2") changes): to the first frame after it p50 $(cut -d' ' -f1 "$2" | median) ms," \
        "largest $(cut -d' ' -f1 "$2" | largest); to the last p50 $(cut -d' ' -f2 "$2" | median) ms," \
        "largest $(cut -d' ' -f2 "$2" | largest)"
}

for ((i = 0; i < changes; ++i)); do
    change Gtk/FontName '"DejaVu Serif 13"' >>"$workdir/font.txt"
    change Gtk/FontName '"DejaVu Sans 10"' >>"$workdir/font.txt"
    change Xft/DPI 147456 >>"$workdir/dpi.txt"
    change Xft/DPI 98304 >>"$workdir/dpi.txt"
done
report "Interface font" "$workdir/font.txt"
report "Text size (Xft/DPI)" "$workdir/dpi.txt"
