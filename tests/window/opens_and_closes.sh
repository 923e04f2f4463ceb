#!/usr/bin/env bash
# The real binary: opens one 800 x 600 window named "Chorely", writes no
# file, exits 0 when the window manager closes it, and exits 1 with a
# message when there is no display.
# usage: opens_and_closes.sh CHORELY WM_CLOSE
set -euo pipefail
source "$(dirname "$0")/window_test.sh" chorely wm_close -- "$@"

cd "$workdir"
"$chorely" &
pid=$!
window=$(wait_for_window Chorely) || fail "no window named Chorely"
size=$(window_size "$window")
[[ "$size" == "800x600" ]] || fail "window is $size, not 800x600"

"$wm_close" "$window"
status=0
gone() { ! kill -0 "$pid" 2>/dev/null; }
wait_until "the program to exit after WM_DELETE_WINDOW" gone || fail "still running after WM_DELETE_WINDOW"
wait "$pid" || status=$?
[[ $status -eq 0 ]] || fail "exit status $status after closing the window"
[[ -z "$(ls -A "$workdir")" ]] || fail "wrote files: $(ls -A "$workdir")"

status=0
env -u DISPLAY "$chorely" 2>"$workdir/stderr" || status=$?
[[ $status -eq 1 ]] || fail "exit status $status without a display, not 1"
[[ $(wc -l <"$workdir/stderr") -eq 1 ]] || fail "expected one line of error, got: $(cat "$workdir/stderr")"
grep -q "could not be opened" "$workdir/stderr" || fail "unclear error: $(cat "$workdir/stderr")"
echo "stderr without a display: $(cat "$workdir/stderr")"
echo "PASS"
