#!/usr/bin/env bash
# The real binary on Wayland under KWin, which tells its clients a
# fractional scale through wp_fractional_scale_v1, draws at its output's
# pixels: started on an output at 1.5, and while it runs through changes of
# that output's scale, 1 to 1.5, 1.25, 1.75 and back to 1. Each time the
# window's last buffer, from its own WAYLAND_DEBUG log, is the size KWin gave
# the window times the scale, rounded as that protocol says, shown at the
# window's size, and the last scale KWin told it is that same one. KWin
# offers grim no wlr-screencopy, so no pixels are compared here as in
# scale_changes.sh. The output keeps its 1280x1024 pixels through the
# changes: at 1.75 it is too small for the window's own 800x600 and KWin
# makes the window smaller, to a size that 1.75 times is no whole number of
# pixels; the size checked against is always KWin's.
# usage: fractional_scale.sh CHORELY OUTPUT_SCALE
set -euo pipefail
source "$(dirname "$0")/../window/window_test.sh" --kwin 1 chorely output_scale -- "$@"
here=$(dirname "$0")

drawn_at() { "$here/window_buffer.py" --fractional "$@"; } # LOG SCALE

# expect_drawn_at LOG SCALE NAME
expect_drawn_at() {
    local frame
    frame=$(wait_until "the window drawn at the output's pixels ($3)" drawn_at "$1" "$2") ||
        fail "the window is not drawn at the output's pixels ($3); its log ends with:
$(grep -E 'preferred_scale|toplevel[@#][0-9]+\.configure\(|create_buffer|set_destination|^[^[]' "$1" | tail -8)"
    echo "$3: $frame"
}

set_scale() {
    "$output_scale" "$1" || fail "KWin did not set its output's scale to $1"
}

set_scale 1.5
WAYLAND_DEBUG=1 "$chorely" 2>"$workdir/fresh.log" &
fresh_pid=$!
expect_drawn_at "$workdir/fresh.log" 1.5 "started at 1.5"
kill "$fresh_pid"
wait "$fresh_pid" 2>/dev/null || true

set_scale 1
WAYLAND_DEBUG=1 "$chorely" 2>"$workdir/protocol.log" &
pid=$!
at_exit 'kill $pid 2>/dev/null'
expect_drawn_at "$workdir/protocol.log" 1 "started at 1"
for scale in 1.5 1.25 1.75 1; do
    set_scale "$scale"
    expect_drawn_at "$workdir/protocol.log" "$scale" "changed to $scale"
done
echo "PASS"
