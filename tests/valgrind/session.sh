#!/usr/bin/env bash
# The real binary under Valgrind memcheck for one short session in a private
# Xvfb: start, add a task, mark it done, close the window. Passes when
# memcheck reports no error (only the noise of the OpenGL driver, the
# dynamic loader and fontconfig is suppressed, see driver.supp) and the
# program exits 0. Everything runs many times slower under memcheck with
# software OpenGL, so every step waits for what it needs to see, however
# long that takes up to the common deadline; the time to the first frame and
# the whole session's are printed.
# usage: session.sh CHORELY BUTTON_BOXES WM_CLOSE
set -euo pipefail
chorely=$1
button_boxes=$2
wm_close=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../window/xvfb.sh"
source "$here/../window/form.sh"
session_start=$EPOCHREALTIME

log=$(mktemp)
trap 'kill $xvfb_pid 2>/dev/null; wait $xvfb_pid 2>/dev/null; rm -f "$xvfb_log" "$display_file" "$log"' EXIT
show_log() {
    echo "--- memcheck log"
    grep -v '^==[0-9]*== *$' "$log" || true
}
fail() {
    show_log
    echo "FAIL: $*"
    exit 1
}

buttons_exactly() {
    local shown
    shown=$(buttons | wc -l)
    echo "$shown buttons"
    ((shown == $1))
}

# Waits until exactly $1 buttons show: Add, the toggle, and one "✅" per
# listed task.
expect_buttons() {
    wait_until "$1 buttons to show ($2)" buttons_exactly "$1" >/dev/null || fail "$2"
}

# Clicks the $1-th button from the top once it shows the pointer over it,
# then moves the pointer off the buttons, so they show unhovered.
click_button() {
    hover_button "$1"
    xdotool click 1
    xdotool mousemove --window "$window" 1 1
}

start_chorely valgrind --tool=memcheck --error-exitcode=1 --leak-check=full --errors-for-leak-kinds=definite \
    --keep-debuginfo=yes --num-callers=40 --suppressions="$here/driver.supp" --log-file="$log"
echo "first frame after $first_frame_seconds s under memcheck"

xdotool type --delay 50 "Tea" # the title field has the focus at start
for text in 5 3 2025; do
    xdotool key Tab
    xdotool type --delay 50 "$text"
done
click_button 1 # Add, once everything typed has been handled
expect_buttons 3 "the task was not listed"
click_button 3 # its "✅"
expect_buttons 2 "the task was not marked done"

"$wm_close" "$window"
status=0
gone() { ! kill -0 "$pid" 2>/dev/null; }
wait_until "the program to exit after WM_DELETE_WINDOW" gone || fail "still running after WM_DELETE_WINDOW"
wait "$pid" || status=$?
grep -E 'ERROR SUMMARY|definitely lost' "$log" | sed 's/^==[0-9]*== //'
[[ $status -eq 0 ]] || fail "memcheck found errors or the program exited $status"
echo "session under memcheck took $(seconds_since "$session_start") s"
echo "PASS"
