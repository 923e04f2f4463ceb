#!/usr/bin/env bash
# Remakes docs/screenshot.png: the real window under Xvfb with a few tasks,
# typed and clicked in with xdotool as a person would.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh >/dev/null
source tests/window/xvfb.sh

build/chorely &
pid=$!
window=$(wait_for_window Chorely) || fail "no window"

add_task() { # title day month year
    xdotool key --window "$window" ctrl+a
    xdotool type --window "$window" --delay 20 "$1"
    for field in "$2" "$3" "$4"; do
        xdotool key --window "$window" Tab ctrl+a
        xdotool type --window "$window" --delay 20 "$field"
    done
    xdotool key --window "$window" Return
    sleep 0.3
    # Back to the title field.
    xdotool key --window "$window" shift+Tab shift+Tab shift+Tab
}

# Click into the title field, then type each task with the keyboard.
xdotool mousemove --window "$window" 100 20 click 1
sleep 0.3
add_task "Buy milk" 5 3 2025
add_task "Call the plumber" 12 3 2025
add_task "Renew passport" 1 6 2025
add_task "Water the plants" 6 3 2025
sleep 0.5
xdotool mousemove --window "$window" 700 500
sleep 0.5
mkdir -p docs
import -window "$window" docs/screenshot.png
kill "$pid"
echo "wrote docs/screenshot.png"
