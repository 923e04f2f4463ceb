#!/usr/bin/env bash
# Twenty fast clicks on Add, every press and release arriving together while
# the window sleeps, add exactly twenty tasks. A click on the last row's
# check mark then takes the row away, which shows from the frame after the
# click, with no further input to wake the window.
# usage: fast_clicks.sh CHORELY BUTTON_BOXES
set -euo pipefail
source "$(dirname "$0")/window_test.sh" --form chorely button_boxes -- "$@"

start_chorely
xdotool windowsize "$window" 800 1000 # room for every row without scrolling
size_is() { [[ $(window_size "$window") == "$1" ]]; }
wait_until "the window to be 800x1000" size_is 800x1000 || fail "the window is $(window_size "$window"), not 800x1000"
xdotool type --delay 0 "Tea"
type_date

hover_button 1 # Add
in_one_batch xdotool click --repeat 20 --delay 0 1
expect_listed_tasks 20

hover_button "$(buttons | wc -l)" # the last row's check mark
in_one_batch xdotool click 1
expect_listed_tasks 19
stop_chorely
echo "PASS"
