#!/usr/bin/env bash
# Chorely's window side by side with Dear ImGui's own GLFW + OpenGL 3
# example, built here from the same Debian source package of the toolkit, both
# under one private Xvfb with Mesa's software renderer:
#   - time from start to the first frame on screen (anything but the black
#     of a new window) and to the first frame with widgets, and resident
#     memory (VmRSS) two seconds later: the median of five alternating starts;
#   - CPU over 10 s left untouched: for Chorely first while the title field
#     has the focus it gets at start (cursor blinking), then once the cursor
#     has stopped blinking, then with no field focused; the example has no
#     such states and spins alike in all of them;
#   - the same three with the accessibility bridge live, on a private
#     session bus, and a client listening to every event, as a screen
#     reader does.
# A benchmark, not a test: it prints figures and judges nothing.
# usage: compare_with_stock_example.sh [CHORELY]   (default: build/chorely)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
chorely=${1:-$root/build/chorely}
[[ -x "$chorely" ]] || { echo "no program at $chorely: build first" >&2; exit 1; }
version=$(awk '$1 == "version" { sub(/-[^-]*$/, "", $2); print $2 }' "$root/deps/imgui-source.txt")
imgui=$root/.deps/imgui-$version # unpacked by scripts/fetch-toolkit.sh
work=$(mktemp -d)

echo "Building the stock example and the frame probe in $work"
# The stock example, built from the same toolkit source with the same settings.
g++ -O2 -DIMGUI_USE_WCHAR32 -DIMGUI_ENABLE_FREETYPE -I"$imgui" -I"$imgui/backends" \
    "$imgui/examples/example_glfw_opengl3/main.cpp" "$imgui"/imgui{,_draw,_tables,_widgets,_demo}.cpp \
    "$imgui/misc/freetype/imgui_freetype.cpp" "$imgui"/backends/imgui_impl_{glfw,opengl3}.cpp \
    $(pkg-config --cflags --libs glfw3 freetype2) -lOpenGL -ldl -o "$work/stock"
g++ -O2 -std=c++20 "$root/bench/window/first_frame.cpp" -lX11 -o "$work/first_frame"

source "$root/tests/window/xvfb.sh"
trap 'kill $xvfb_pid 2>/dev/null; wait $xvfb_pid 2>/dev/null; rm -rf "$work" "$xvfb_log" "$display_file"' EXIT

ours_title=Chorely
stock_title="Dear ImGui GLFW+OpenGL3 example"

# CPU time of each thread of a process, in nanoseconds: "TID NS" lines.
cpu_ns() {
    local stat
    for stat in /proc/"$1"/task/*/schedstat; do
        local tid=${stat%/schedstat}
        echo "${tid##*/} $(cut -d' ' -f1 "$stat" 2>/dev/null || echo 0)"
    done
}

# Percent of one core a process used over the next 10 seconds, thread by
# thread: a worker thread that ends meanwhile (GLib ends idle ones) takes its
# time with it, and must not make the sum go down.
cpu_over_10s() {
    local before after
    before=$(cpu_ns "$1")
    sleep 10
    after=$(cpu_ns "$1")
    awk 'NR == FNR { start[$1] = $2; next } { used += $2 - start[$1] } END { printf "%.2f\n", used / 1e9 / 10 * 100 }' \
        <(echo "$before") <(echo "$after")
}

rss_kb() {
    awk '/VmRSS/ { print $2 }' /proc/"$1"/status
}

median() {
    sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}

# Starts a program through the probe; prints "PID FIRST_FRAME_MS FIRST_WIDGETS_MS".
start() {
    "$work/first_frame" "$1" "${@:2}"
}

stop() {
    kill "$1"
    while kill -0 "$1" 2>/dev/null; do sleep 0.05; done
}

echo "Start-up and memory (5 alternating starts each)"
for round in 1 2 3 4 5; do
    for who in ours stock; do
        if [[ $who == ours ]]; then
            read -r pid frame widgets < <(start "$ours_title" "$chorely")
        else
            read -r pid frame widgets < <(start "$stock_title" "$work/stock")
        fi
        sleep 2
        echo "$frame $widgets $(rss_kb "$pid")" >>"$work/$who.startup"
        stop "$pid"
    done
done
column() { cut -d' ' -f"$1" "$work/$2.startup" | median; }
ours_frame=$(column 1 ours)
stock_frame=$(column 1 stock)
ours_widgets=$(column 2 ours)
stock_widgets=$(column 2 stock)
ours_rss=$(column 3 ours)
stock_rss=$(column 3 stock)

echo "Idle CPU, Chorely alone (31 s)"
read -r pid _ _ < <(start "$ours_title" "$chorely")
sleep 1
ours_blinking=$(cpu_over_10s "$pid")
ours_solid=$(cpu_over_10s "$pid") # the cursor stops blinking 10 s after the last input
xdotool key Escape                 # leaves the title field
sleep 1
ours_unfocused=$(cpu_over_10s "$pid")
stop "$pid"

echo "Idle CPU, Chorely with its accessibility bridge live and a client listening (32 s)"
# A private session bus, whose accessibility bus the client starts; Chorely
# finds it at start, as on a desktop with a screen reader running.
idle_with_client() {
    local ready=$work/client.ready pid client
    /usr/bin/python3 "$root/bench/window/listening_client.py" "$ready" &
    client=$!
    sleep 1
    read -r pid _ _ < <(start "$ours_title" "$chorely")
    for _ in $(seq 100); do
        [[ -s $ready ]] && break
        sleep 0.1
    done
    [[ -s $ready ]] || { echo "the client never saw Chorely" >&2; exit 1; }
    local blinking solid unfocused
    blinking=$(cpu_over_10s "$pid")
    solid=$(cpu_over_10s "$pid")
    xdotool key Escape
    sleep 1
    unfocused=$(cpu_over_10s "$pid")
    stop "$pid"
    kill "$client"
    echo "$blinking $solid $unfocused" >"$work/bridge.idle"
}
export -f idle_with_client start stop cpu_ns cpu_over_10s
export root work chorely ours_title
dbus-run-session -- bash -c idle_with_client >/dev/null 2>&1
read -r bridge_blinking bridge_solid bridge_unfocused <"$work/bridge.idle"

echo "Idle CPU, the stock example alone (11 s)"
read -r pid _ _ < <(start "$stock_title" "$work/stock")
sleep 1
stock_idle=$(cpu_over_10s "$pid")
stop "$pid"

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.3f", a / b; else print "-" }'; }
echo
echo "| Measure | Chorely | Stock example | Chorely / stock |"
echo "|---|---|---|---|"
echo "| Idle CPU, untouched since start, title focused and blinking (% of a core, 10 s) | $ours_blinking | $stock_idle | $(ratio "$ours_blinking" "$stock_idle") |"
echo "| Idle CPU, title focused, cursor no longer blinking (10 s) | $ours_solid | $stock_idle | $(ratio "$ours_solid" "$stock_idle") |"
echo "| Idle CPU, no field focused (10 s) | $ours_unfocused | $stock_idle | $(ratio "$ours_unfocused" "$stock_idle") |"
echo "| Idle CPU, bridge live, a client listening: title blinking (10 s) | $bridge_blinking | $stock_idle | $(ratio "$bridge_blinking" "$stock_idle") |"
echo "| Idle CPU, bridge live, a client listening: cursor no longer blinking (10 s) | $bridge_solid | $stock_idle | $(ratio "$bridge_solid" "$stock_idle") |"
echo "| Idle CPU, bridge live, a client listening: no field focused (10 s) | $bridge_unfocused | $stock_idle | $(ratio "$bridge_unfocused" "$stock_idle") |"
echo "| Start to first frame on screen (ms, median of 5) | $ours_frame | $stock_frame | $(ratio "$ours_frame" "$stock_frame") |"
echo "| Start to first frame with widgets (ms, median of 5) | $ours_widgets | $stock_widgets | $(ratio "$ours_widgets" "$stock_widgets") |"
echo "| Resident memory 2 s after start (VmRSS, KiB, median of 5) | $ours_rss | $stock_rss | $(ratio "$ours_rss" "$stock_rss") |"
