#!/usr/bin/env bash
# On a screen of twice the density (Xft.dpi 192, as desktops set it) the
# window opens at 1600 x 1200 pixels for its 800 x 600 points, and its
# widgets are twice as large as at scale 1: text and padding alike, and the
# square check-mark button.
# usage: scale_two.sh CHORELY BUTTON_BOXES
set -euo pipefail
XVFB_SCREEN=1920x1400x24
source "$(dirname "$0")/window_test.sh" --form chorely button_boxes -- "$@"

# Prints "window-size add-width add-height check-width check-height".
measure() {
    start_chorely
    local size
    size=$(window_size "$window")
    type_task
    expect_listed_tasks 1
    local add check
    add=$(buttons | head -1 | awk '{print $3, $4}')
    check=$(buttons | tail -1 | awk '{print $3, $4}')
    stop_chorely
    echo "$size $add $check"
}

read -r size1 add_w1 add_h1 check_w1 check_h1 < <(measure)
echo "scale 1: window $size1, Add ${add_w1}x$add_h1, check mark ${check_w1}x$check_h1"
echo "Xft.dpi: 192" | xrdb -merge
read -r size2 add_w2 add_h2 check_w2 check_h2 < <(measure)
echo "scale 2: window $size2, Add ${add_w2}x$add_h2, check mark ${check_w2}x$check_h2"

[[ $size1 == 800x600 ]] || fail "window at scale 1 is $size1"
[[ $size2 == 1600x1200 ]] || fail "window at scale 2 is $size2"
# Text is hinted at each size, so the label's width may be off by a pixel or two.
twice() { (($2 * 100 >= $1 * 190 && $2 * 100 <= $1 * 210)); }
((check_w1 == check_h1 && check_w2 == check_h2)) && twice "$check_w1" "$check_w2" ||
    fail "check mark ${check_w1}x$check_h1 at scale 1, ${check_w2}x$check_h2 at scale 2: not square and twice as large"
twice "$add_w1" "$add_w2" || fail "Add is $add_w2 wide at scale 2, $add_w1 at scale 1"
twice "$add_h1" "$add_h2" || fail "Add is $add_h2 high at scale 2, $add_h1 at scale 1"
echo "PASS"
