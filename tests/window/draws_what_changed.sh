#!/usr/bin/env bash
# The window draws only the part of itself a frame changes. After many small
# changes (typing, deleting, moving along the line, tasks added, buttons
# lit under the pointer, a task marked done, done tasks shown and hidden)
# its picture must be the one it draws whole: nothing stale left behind,
# nothing missed. The window is then unmapped and mapped again, which makes
# it draw itself whole, and the two pictures must match pixel for pixel.
# usage: draws_what_changed.sh CHORELY BUTTON_BOXES
set -euo pipefail
source "$(dirname "$0")/window_test.sh" --form chorely button_boxes -- "$@"

start_chorely
xdotool type --delay 20 "Buy milk"
xdotool key --delay 20 BackSpace BackSpace BackSpace Home
xdotool type --delay 20 "Go and "
xdotool key --delay 20 End
xdotool type --delay 20 "tea, the long way round past the bakery"
type_date 20
xdotool key --delay 20 Return
expect_listed_tasks 1
click_title_field
xdotool key --delay 20 ctrl+a
xdotool type --delay 20 "Post"
xdotool key --delay 20 Return
expect_listed_tasks 2

# Done tasks have no check mark, so only the undone are counted.
hover_button 3 # the first task's check mark: done, and hidden
xdotool click 1
expect_listed_tasks 1
hover_button 2 # "Show done"
xdotool click 1
all_input_handled
hover_button 3 # the second task's
xdotool click 1
expect_listed_tasks 0
for _ in hide show; do
    hover_button 2
    xdotool click 1
    all_input_handled
done

# Away from every field, so that no text cursor blinks between the two.
xdotool mousemove --window "$window" 400 500 click 1
all_input_handled
import -window "$window" "$workdir/in_parts.png"

xdotool windowunmap --sync "$window"
xdotool windowmap --sync "$window"
all_input_handled
import -window "$window" "$workdir/whole.png"

differing=$(compare -metric AE "$workdir/in_parts.png" "$workdir/whole.png" "$workdir/difference.png" 2>&1 || true)
if [[ $differing != 0 ]]; then
    [[ -n ${SHOTS_DIR:-} ]] && cp "$workdir"/*.png "$SHOTS_DIR"/
    fail "$differing pixels differ between the picture drawn in parts and the one drawn whole"
fi
stop_chorely
echo "PASS"
