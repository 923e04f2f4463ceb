#!/usr/bin/env bash
# The real binary under Valgrind memcheck for one short session in a private
# Xvfb: start, add a task, mark it done, close the window. Passes when
# memcheck reports no error (only the noise of the OpenGL driver, the
# dynamic loader and fontconfig is suppressed, see driver.supp) and the
# program exits 0. Everything runs many times slower under memcheck with
# software OpenGL, so every wait is generous.
# usage: session.sh CHORELY BUTTON_BOXES WM_CLOSE
set -euo pipefail
chorely=$1
button_boxes=$2
wm_close=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../window/xvfb.sh"

log=$(mktemp)
trap 'kill $xvfb_pid 2>/dev/null; wait $xvfb_pid 2>/dev/null; rm -f "$xvfb_log" "$display_file" "$log"' EXIT
show_log() {
    echo "--- memcheck log"
    grep -v '^==[0-9]*== *$' "$log" || true
}

valgrind --tool=memcheck --error-exitcode=1 --leak-check=full --errors-for-leak-kinds=definite \
    --keep-debuginfo=yes --num-callers=40 --suppressions="$here/driver.supp" --log-file="$log" \
    "$chorely" &
pid=$!

window=$(timeout 60 xdotool search --sync --onlyvisible --name '^Chorely$' | head -1) ||
    { show_log; fail "no window named Chorely"; }

# Waits up to $2 seconds until exactly $1 buttons show: Add, the toggle, and
# one "✅" per listed task.
wait_for_buttons() {
    for _ in $(seq $(($2 * 5))); do
        (($("$button_boxes" "$window" | wc -l) == $1)) && return 0
        sleep 0.2
    done
    return 1
}
click_button() { # the $1-th button from the top
    local x y width height
    read -r x y width height < <("$button_boxes" "$window" | sed -n "${1}p")
    xdotool mousemove --window "$window" $((x + width / 2)) $((y + height / 2))
    sleep 1
    xdotool click 1
    sleep 1
    xdotool mousemove --window "$window" 790 5 # off the buttons, so they show unhovered
}

wait_for_buttons 2 30 || { show_log; fail "the form was never drawn"; }
xdotool type --delay 50 "Tea" # the title field has the focus at start
for text in 5 3 2025; do
    xdotool key Tab
    xdotool type --delay 50 "$text"
done
sleep 1
click_button 1 # Add
wait_for_buttons 3 20 || { show_log; fail "the task was not listed"; }
click_button 3 # its "✅"
wait_for_buttons 2 20 || { show_log; fail "the task was not marked done"; }

"$wm_close" "$window"
status=0
timeout 60 tail --pid="$pid" -f /dev/null || { show_log; fail "still running after WM_DELETE_WINDOW"; }
wait "$pid" || status=$?
grep -E 'ERROR SUMMARY|definitely lost' "$log" | sed 's/^==[0-9]*== //'
[[ $status -eq 0 ]] || { show_log; fail "memcheck found errors or the program exited $status"; }
echo "PASS"
