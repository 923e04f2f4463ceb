#!/usr/bin/env bash
# The real binary on Wayland follows its window from an output at scale 1 to
# one at scale 2 and back, drawing on each at its pixels: its buffer as many
# pixels as it covers there, its title field as sharp as that of a window
# started on that output (sharp_title.sh).
# usage: two_outputs.sh CHORELY BUTTON_BOXES
set -euo pipefail
source "$(dirname "$0")/../window/window_test.sh" --wayland chorely button_boxes -- "$@"
source "$(dirname "$0")/sharp_title.sh"

swaymsg -q create_output
swaymsg -q output HEADLESS-2 resolution 1280x1024 position 1280 0 scale 2
draw_fresh HEADLESS-1 "scale 1"
draw_fresh HEADLESS-2 "scale 2"

swaymsg -q focus output HEADLESS-1
start_live HEADLESS-1
expect_sharp HEADLESS-1 "scale 1"
for step in "HEADLESS-2 scale 2" "HEADLESS-1 scale 1"; do
    read -r output name <<<"$step"
    swaymsg -q "[app_id=org.chorely.Chorely] move container to output $output"
    expect_sharp "$output" "$name"
done
echo "PASS"
