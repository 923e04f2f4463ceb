#!/usr/bin/env bash
# The primary selection as on any X desktop: what is selected in the title
# field, from the keys or with a triple click, is what
# `xclip -o -selection primary` reads, and stays so once the field is left;
# a middle click pastes what another program selected where it is clicked,
# here after the title's text.
# usage: field_selections.sh CHORELY BUTTON_BOXES
set -euo pipefail
source "$(dirname "$0")/window_test.sh" --form chorely button_boxes -- "$@"

primary_is() {
    local held
    held=$(xclip -o -selection primary 2>/dev/null) || return 1
    echo "$held"
    [[ $held == "$1" ]]
}

start_chorely
find_title_field
middle_y=$((title_y + title_height / 2))

# Out: selected with Shift+End, then the field left.
xdotool type --delay 0 "alpha beta"
xdotool key --delay 20 Home shift+End
wait_until "the primary selection to hold what Shift+End selected" primary_is "alpha beta" >/dev/null ||
    fail "the selection never became the primary selection"
xdotool key Escape
all_input_handled
primary_is "alpha beta" >/dev/null || fail "leaving the field took its selection back"

# In: another program's selection, pasted by a middle click past the text.
printf ' gamma' | xclip -selection primary
wait_until "xclip to own the primary selection" primary_is " gamma" >/dev/null || fail "xclip holds nothing"
xdotool mousemove --window "$window" $((title_x + title_width - 20)) $middle_y click 2
expect_field_text "a middle click past the text" "alpha beta gamma"

# A triple click in the first word selects the whole line.
printf 'elsewhere' | xclip -selection primary
wait_until "xclip to own the primary selection again" primary_is elsewhere >/dev/null || fail "xclip holds nothing"
xdotool mousemove --window "$window" $((title_x + 20)) $middle_y click --repeat 3 --delay 60 1
wait_until "a triple click to select the whole line" primary_is "alpha beta gamma" >/dev/null ||
    fail "a triple click did not select the whole line: $(xclip -o -selection primary)"
stop_chorely
echo "PASS"
