#!/usr/bin/env bash
# The window left untouched under Xvfb with no input method, with IBus and
# with Fcitx 5 running on a private session bus: 20 s after start, once the
# text cursor has stopped blinking, its CPU clock ticks and its wake-ups
# (voluntary context switches, all threads) over 10 s.
# A benchmark, not a test: it prints figures and judges nothing.
# usage: bench/window/idle_with_input_methods.sh [CHORELY]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/tests/window/private_session.sh" "$@"
chorely=${1:-$root/build/chorely}
CHORELY_PRIVATE_BUS=1 # Fcitx 5 lives on the session bus
source "$root/tests/window/xvfb.sh"
trap 'ibus exit >/dev/null 2>&1; pkill -x fcitx5; kill $xvfb_pid 2>/dev/null; wait $xvfb_pid 2>/dev/null;
      rm -rf "$xvfb_log" "$display_file" "$HOME"' EXIT

ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
# "TID SWITCHES" for each thread.
switches() {
    local task
    for task in /proc/"$1"/task/*; do
        echo "${task##*/} $(awk '/^voluntary_ctxt_switches/ { print $2 }' "$task/status" 2>/dev/null)"
    done
}

measure() { # name
    local pid window ticks_before switches_before
    "$chorely" >/dev/null 2>&1 &
    pid=$!
    window=$(wait_for_window Chorely)
    sleep 20 # the cursor stops after 10 s; the threads that start with it settle
    ticks_before=$(ticks "$pid")
    switches_before=$(switches "$pid")
    sleep 10
    # A thread that ended meanwhile woke to end; one that began counts whole.
    printf '| %s | %d | %s | %s |\n' "$1" $(($(ticks "$pid") - ticks_before)) \
        "$(awk 'NR == FNR { before[$1] = $2; next } { woken += $2 - before[$1]; delete before[$1] }
                END { print woken " (threads ended: " length(before) ")" }' \
            <(echo "$switches_before") <(switches "$pid"))" "$(ls /proc/"$pid"/task | wc -l)"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
}

echo "| Running | CPU clock ticks in 10 s | Wake-ups in 10 s | Threads |"
echo "|---|---|---|---|"
measure "no input method"

ibus-daemon --daemonize --replace --panel=disable
# The engine is told, once the daemon answers: it has none until a window
# takes the keyboard, and says it failed to set it though it did.
ibus_answers() {
    ibus engine xkb:us::eng >/dev/null 2>&1
    [[ $(ibus engine 2>/dev/null) == xkb:us::eng ]]
}
wait_until "ibus to answer" ibus_answers >/dev/null
GTK_IM_MODULE=ibus XMODIFIERS=@im=ibus measure "IBus ($(ibus engine))"
ibus exit >/dev/null 2>&1
ibus_gone() { ! ibus engine >/dev/null 2>&1; }
wait_until "ibus to leave" ibus_gone >/dev/null

# Started by the session bus for the first call, as a desktop starts it.
fcitx_answers() {
    gdbus call --session --dest org.fcitx.Fcitx5 --object-path /controller \
        --method org.fcitx.Fcitx.Controller1.CurrentInputMethod >/dev/null 2>&1
}
wait_until "fcitx5 to answer" fcitx_answers >/dev/null 2>&1
GTK_IM_MODULE=fcitx XMODIFIERS=@im=fcitx measure "Fcitx 5 (keyboard-us)"
