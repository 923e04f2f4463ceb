#!/usr/bin/env bash
# Keys sent as fast as XTEST sends them reach the title one event each, in
# order, none lost and none doubled: a text expander's burst (its
# abbreviation, BackSpaces to take it back, what it stands for), doubled
# letters, and a thousand presses of one key.
# usage: keys_in_order.sh CHORELY BUTTON_BOXES
set -euo pipefail
source "$(dirname "$0")/window_test.sh" --form chorely button_boxes -- "$@"

# xdotool held up on a busy machine between a key's press and its release
# would have the server repeat the key as if it were held.
xset r off

start_chorely
xdotool windowfocus --sync "$window"

clear_title() {
    xdotool key --delay 0 ctrl+a BackSpace
}

# Each burst reaches the program in one batch (in_one_batch), as on a busy
# machine: keys read in one go must not merge into one frame's key state.

# The expander sends its five BackSpaces with no delay, between letters.
expander() {
    xdotool type --delay 0 "abcdefghij:date"
    xdotool key --delay 0 BackSpace BackSpace BackSpace BackSpace BackSpace
    xdotool type --delay 0 "2026"
}
in_one_batch expander
expect_field_text "abcdefghij:date, five BackSpaces, 2026" "abcdefghij2026"

# The second press of a doubled letter comes right after the first one's
# release, often in the same millisecond, and SDL then reports it as the
# repeat of a held key.
for text in aabbcc bookkeeper Mississippi "a  b   c" AABB "11::22" "x--__y"; do
    clear_title
    in_one_batch xdotool type --delay 0 "$text"
    expect_field_text "typed \"$text\"" "$text"
done

# The title starts with "keep", so that a BackSpace too many shows.
clear_title
xdotool type --delay 0 keep
in_one_batch xdotool key --delay 0 --repeat 1000 x
thousand=$(printf 'x%.0s' $(seq 1000))
expect_field_text "keep, then x pressed 1,000 times" "keep$thousand"
in_one_batch xdotool key --delay 0 --repeat 1000 BackSpace
expect_field_text "BackSpace pressed 1,000 times after keep and 1,000 x's" keep

stop_chorely
echo "PASS"
