#!/usr/bin/env bash
# A change of the desktop's density while the window is open (Xft.dpi, as
# desktops set it for a screen's scale or for large text) is followed at
# once, with no restart: the widgets grow or shrink with it (the 20 x 20
# point check mark as many pixels as the density makes it), the window keeps
# its size on the screen, and what was typed stays.
# usage: follows_density.sh CHORELY BUTTON_BOXES
set -euo pipefail
XVFB_SCREEN=1920x1400x24
source "$(dirname "$0")/window_test.sh" --form chorely button_boxes -- "$@"

check_mark_is() { # WIDTHxHEIGHT
    [[ $(buttons | tail -1 | awk '{print $3 "x" $4}') == "$1" ]]
}

start_chorely
type_task
expect_listed_tasks 1
size=$(window_size "$window")

# Xft.dpi, and the check mark's 20 x 20 points in pixels at that density.
for step in "192 40x40" "144 30x30" "120 25x25" "96 20x20"; do
    read -r dpi check_mark <<<"$step"
    echo "Xft.dpi: $dpi" | xrdb -merge
    wait_until "the check mark to be $check_mark at $dpi dpi" check_mark_is "$check_mark" >/dev/null ||
        fail "at $dpi dpi the check mark is $(buttons | tail -1 | awk '{print $3 "x" $4}'), not $check_mark"
    [[ $(window_size "$window") == "$size" ]] || fail "at $dpi dpi the window is $(window_size "$window"), not $size"
    echo "$dpi dpi: check mark $check_mark, window $size"
done
xdotool key --delay 0 shift+Tab shift+Tab shift+Tab # back to the title
expect_field_text "the title after four changes of density" "Tea"
stop_chorely
echo "PASS"
