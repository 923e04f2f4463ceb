#!/usr/bin/env bash
# The real binary on Wayland follows a change of the scale of the output it
# is on while it runs, integer or fractional, drawing at once at the
# output's pixels: its buffer as many pixels as it covers there, its title
# field as sharp as that of a window started at that scale (sharp_title.sh).
# The first step changes nothing, and shows the check itself holds.
# usage: scale_changes.sh CHORELY BUTTON_BOXES
set -euo pipefail
source "$(dirname "$0")/../window/window_test.sh" --wayland chorely button_boxes -- "$@"
source "$(dirname "$0")/sharp_title.sh"

output=HEADLESS-1
steps=(1 2 1.5 1)
for scale in 1 2 1.5; do
    swaymsg -q output "$output" scale "$scale"
    draw_fresh "$output" "scale $scale"
done

swaymsg -q output "$output" scale "${steps[0]}"
start_live "$output"
for scale in "${steps[@]}"; do
    swaymsg -q output "$output" scale "$scale"
    expect_sharp "$output" "scale $scale"
done
echo "PASS"
