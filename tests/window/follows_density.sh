#!/usr/bin/env bash
# A change of the desktop's density while the window is open (Xft.dpi, as
# desktops set it for a screen's scale or for large text) is followed at
# once, with no restart: the widgets grow or shrink with it (the square
# check mark as many times larger as the density is), the window keeps its
# size on the screen, and what was typed stays.
# usage: follows_density.sh CHORELY BUTTON_BOXES
set -euo pipefail
XVFB_SCREEN=1920x1400x24
source "$(dirname "$0")/window_test.sh" --form chorely button_boxes -- "$@"

check_mark() {
    buttons | tail -1 | awk '{print $3 "x" $4}'
}
# The check mark square and $1 times its side at 96 dpi, give or take the
# pixels that whole-pixel padding and edges round away.
check_mark_is() {
    local side
    side=$(check_mark)
    echo "$side"
    awk -v side="$side" -v base="$base" -v factor="$1" 'BEGIN {
        split(side, wh, "x"); want = base * factor
        exit !(wh[1] == wh[2] && wh[1] >= want - 2 && wh[1] <= want + 2) }'
}

start_chorely
type_task
expect_listed_tasks 1
size=$(window_size "$window")
base=$(check_mark | cut -dx -f1)

for step in "192 2" "144 1.5" "120 1.25" "96 1"; do
    read -r dpi factor <<<"$step"
    echo "Xft.dpi: $dpi" | xrdb -merge
    wait_until "the check mark to be $factor times its side at 96 dpi ($base)" check_mark_is "$factor" >/dev/null ||
        fail "at $dpi dpi the check mark is $(check_mark), not $factor times $base"
    [[ $(window_size "$window") == "$size" ]] || fail "at $dpi dpi the window is $(window_size "$window"), not $size"
    echo "$dpi dpi: check mark $(check_mark), window $size"
done
xdotool key --delay 0 shift+Tab shift+Tab shift+Tab # back to the title
expect_field_text "the title after four changes of density" "Tea"
stop_chorely
echo "PASS"
