#!/usr/bin/env bash
# The window can be resized down to 360 x 280 points, no smaller, and its
# layout follows each new size at once: the title field spans the window's
# width, the list shows as many rows as the height holds, and newly shown
# parts are drawn, not left black. The same at twice the density, in pixels
# twice as many.
# usage: resizes.sh CHORELY BUTTON_BOXES
set -euo pipefail
XVFB_SCREEN=1920x1400x24
source "$(dirname "$0")/window_test.sh" --form chorely button_boxes -- "$@"

tasks=12

# Where the title field ends: one past its edge.
title_right_edge() {
    fields | awk 'NR == 1 { print $1 + $3 }'
}

# Resizes the window to $1 x $2 and waits until the title field ends $3
# pixels short of its right side.
resize_and_expect_title() {
    local width=$1 height=$2 margin=$3
    xdotool windowsize "$window" "$width" "$height"
    wait_until "the title field to end $margin pixels short of the ${width}x$height window's side" \
        title_ends_at "${width}x$height" $((width - margin)) >/dev/null ||
        fail "at ${width}x$height the title field does not end at $((width - margin))"
}

title_ends_at() { # SIZE EDGE
    local now edge
    now=$(window_size "$window")
    [[ $now == "$1" ]] || { echo "window $now"; return 1; }
    edge=$(title_right_edge)
    echo "title field ends at $edge"
    [[ $edge == "$2" ]]
}

# Every button lies inside the window, so nothing of the form is cut off.
expect_buttons_inside() {
    local width=$1 height=$2
    buttons | awk -v w="$width" -v h="$height" '$1 + $3 > w || $2 + $4 > h { bad = 1 } END { exit bad }' ||
        fail "a button sticks out of the ${width}x$height window: $(buttons | tr '\n' ';')"
}

# Succeeds when $1 to $2 tasks are listed; prints how many.
listed_between() {
    local listed
    listed=$(listed_tasks)
    echo "$listed"
    ((listed >= $1 && listed <= $2))
}

# "light", or what the pixel at $1,$2 shows instead of the light panel.
panel_at() {
    import -window "$window" -crop "1x1+$1+$2" +repage -depth 8 txt:- |
        awk -F'[()]' 'NR == 2 { print ($2 == "246,245,244" ? "light" : $2) }'
}

corner_light() {
    local corner
    corner=$(panel_at "$1" "$2")
    echo "$corner"
    [[ $corner == light ]]
}

# One run at content scale $1.
check_at_scale() {
    local s=$1 hints
    start_chorely
    hints=$(xprop -id "$window" WM_NORMAL_HINTS)
    grep -q "program specified minimum size: $((360 * s)) by $((280 * s))" <<<"$hints" ||
        fail "minimum size at scale $s: $hints"
    if grep -q "maximum size" <<<"$hints"; then
        fail "a maximum size at scale $s: $hints"
    fi

    type_task
    for _ in $(seq $((tasks - 1))); do
        xdotool key --delay 0 Return
    done
    expect_listed_tasks "$tasks"

    local padding=$((12 * s))
    resize_and_expect_title $((800 * s)) $((600 * s)) $padding
    # At the smallest the form shows whole, and a few rows below it.
    resize_and_expect_title $((360 * s)) $((280 * s)) $padding
    expect_buttons_inside $((360 * s)) $((280 * s))
    few=$(wait_until "3 to $((tasks - 1)) tasks to be listed" listed_between 3 $((tasks - 1))) ||
        fail "not 3 to $((tasks - 1)) tasks listed at the smallest"
    # Larger than at the start: the new parts are drawn at once.
    resize_and_expect_title $((900 * s)) $((680 * s)) $padding
    expect_listed_tasks "$tasks"
    wait_until "the newly shown corner to be drawn light" corner_light $((900 * s - 2)) $((680 * s - 2)) >/dev/null ||
        fail "the newly shown corner is not light at scale $s"
    stop_chorely
    echo "scale $s: minimum $((360 * s))x$((280 * s)); $few of $tasks rows at the smallest, all when larger"
}

check_at_scale 1
echo "Xft.dpi: 192" | xrdb -merge
check_at_scale 2
echo "PASS"
