#!/usr/bin/env bash
# Twenty fast clicks on Add, every press and release arriving together while
# the window sleeps, add exactly twenty tasks. A click on the last row's
# check mark then takes the row away, which shows from the frame after the
# click, with no further input to wake the window.
# usage: fast_clicks.sh CHORELY BUTTON_BOXES
set -euo pipefail
chorely=$1
button_boxes=$2
source "$(dirname "$0")/xvfb.sh"
source "$(dirname "$0")/form.sh"

start_chorely
xdotool windowsize "$window" 800 1000 # room for every row without scrolling
xdotool type --delay 0 "Tea"
for text in 5 3 2025; do
    xdotool key --delay 0 Tab
    xdotool type --delay 0 "$text"
done

read -r x y width height < <(buttons | head -1)
xdotool mousemove --window "$window" $((x + width / 2)) $((y + height / 2))
sleep 0.3
in_one_batch xdotool click --repeat 20 --delay 0 1
expect_listed_tasks 20

read -r x y width height < <(buttons | tail -1)
xdotool mousemove --window "$window" $((x + width / 2)) $((y + height / 2))
sleep 0.3
in_one_batch xdotool click 1
expect_listed_tasks 19
stop_chorely
echo "PASS"
