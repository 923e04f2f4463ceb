#!/usr/bin/env bash
# Remakes docs/screenshot.png: the real window under Xvfb with a few tasks,
# typed in with xdotool as a person would.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh test >/dev/null
source tests/window/xvfb.sh

build/chorely &
pid=$!
trap 'kill $pid $xvfb_pid 2>/dev/null; rm -f "$xvfb_log" "$display_file"' EXIT
window=$(wait_for_window Chorely) || fail "no window"
sleep 0.5

# Characters off the keyboard layout need a pause each, or xdotool's
# temporary key mapping is gone before the window reads them.
type_slowly() {
    xdotool type --window "$window" --delay 120 "$1"
}

# The title field has the focus; Tab walks the date, Enter adds, and a click
# brings the focus back to the title.
add_task() { # title day month year
    xdotool mousemove --window "$window" 200 19 click 1 key ctrl+a
    type_slowly "$1"
    for field in "$2" "$3" "$4"; do
        xdotool key --window "$window" Tab ctrl+a
        type_slowly "$field"
    done
    xdotool key --window "$window" Return
    sleep 0.5
}

add_task "Buy milk" 5 3 2025
add_task "🍎 Apples" 6 3 2025
add_task "שלום עולם" 7 3 2025
add_task "اشتر الحليب" 8 3 2025
add_task "नमस्ते दुनिया" 9 3 2025
add_task "สวัสดีครับ" 10 3 2025
add_task "Family 👨‍👩‍👧 dinner 🇫🇷" 11 3 2025
add_task "牛乳を買う" 12 3 2025
# A click on empty space leaves the year field, as a person would before looking.
xdotool mousemove --window "$window" 400 400 click 1
sleep 0.5
mkdir -p docs
import -window "$window" docs/screenshot.png
echo "wrote docs/screenshot.png"
