#!/usr/bin/env bash
# Text dragged from another program and dropped on the window, through XDND
# from a small source of the test's own: dropped on the empty day field it
# fills it and the field takes the keyboard; dropped on the title past its
# text it goes in there, after it; two lines come in as one line.
# usage: drops_text.sh CHORELY BUTTON_BOXES XDND_SOURCE
set -euo pipefail
source "$(dirname "$0")/window_test.sh" --form chorely button_boxes xdnd_source -- "$@"

start_chorely
{ read -r title_x title_y title_width title_height
  read -r day_x day_y day_width day_height
  read -r month_x month_y month_width month_height; } < <(fields)
[[ -n ${month_height:-} ]] || fail "not four fields on screen: $(fields | tr '\n' ';')"
xdotool type --delay 0 "Buy milk"
all_input_handled

"$xdnd_source" "$window" $((day_x + day_width / 2)) $((day_y + day_height / 2)) "12" ||
    fail "the day field did not take the drop"
expect_field_text "dropped on the empty day" "12"

"$xdnd_source" "$window" $((title_x + title_width - 20)) $((title_y + title_height / 2)) " today" ||
    fail "the title field did not take the drop"
expect_field_text "dropped on the title past its text" "Buy milk today"

"$xdnd_source" "$window" $((month_x + month_width / 2)) $((month_y + month_height / 2)) $'first\nsecond' ||
    fail "the month field did not take the drop"
expect_field_text "two lines dropped on the month" "first second"
stop_chorely
echo "PASS"
