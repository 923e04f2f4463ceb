#!/usr/bin/env bash
# The title field's context menu in the real window. Opened with a right
# click: Select All clicked, then, opened again, Copy picked with the arrows
# and Enter puts the title on the desktop's clipboard. Opened with Shift+F10
# and closed with Escape, it leaves the field as it was, the text selected
# and the keyboard there. Opened with the Menu key, an item's letter
# carries it out (U: Undo).
# usage: field_menu.sh CHORELY BUTTON_BOXES
set -euo pipefail
source "$(dirname "$0")/window_test.sh" --form chorely button_boxes -- "$@"

# The menu is a box with an edge, as the fields are, that was not there
# before it opened; prints it, "x y width height".
menu_box() {
    fields | grep -vxF -f "$workdir/fields" | awk '$3 > 80 && $4 > 80 { print; found = 1 } END { exit !found }'
}

wait_for_menu() {
    menu=$(wait_until "the menu to show ($1)" menu_box) || fail "no menu shows ($1)"
    read -r menu_x menu_y menu_width menu_height <<<"$menu"
}

no_menu() {
    ! menu_box >/dev/null
}

wait_for_no_menu() {
    wait_until "the menu to go ($1)" no_menu || fail "the menu stays ($1)"
}

start_chorely
find_title_field
fields >"$workdir/fields"
xdotool type --delay 0 "Buy milk"

xdotool mousemove --window "$window" $((title_x + 40)) $((title_y + title_height / 2)) click 3
wait_for_menu "a right click"
# Select All is the last item: just above the menu's bottom padding.
xdotool mousemove --window "$window" $((menu_x + menu_width / 2)) $((menu_y + menu_height - 16)) click 1
wait_for_no_menu "Select All clicked"

printf '(nothing copied)' | xclip -selection clipboard
xdotool mousemove --window "$window" $((title_x + 40)) $((title_y + title_height / 2)) click 3
wait_for_menu "a right click again"
xdotool key --delay 50 Down Down Down Return # Undo, Cut (Redo is greyed), Copy
wait_until "Copy to put the title on the clipboard" clipboard_is "Buy milk" || fail "Copy copied nothing"
wait_for_no_menu "Copy chosen"

xdotool key shift+F10
wait_for_menu "Shift+F10"
xdotool key Escape
wait_for_no_menu "Escape"
xdotool type --delay 0 "Tea" # over the whole text, still selected
expect_field_text "typed over the selection the menu left" "Tea"

xdotool key Menu
wait_for_menu "the Menu key"
xdotool key u
wait_for_no_menu "U"
expect_field_text "Undo by its letter" "Buy milk"
stop_chorely
echo "PASS"
