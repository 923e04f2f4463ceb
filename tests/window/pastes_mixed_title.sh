#!/usr/bin/env bash
# A title in several scripts with emoji sequences, pasted from the desktop's
# clipboard into the real window: it is listed, drawn with colour emoji, and
# copied back out of the field it comes out byte for byte.
# usage: pastes_mixed_title.sh CHORELY BUTTON_BOXES
set -euo pipefail
source "$(dirname "$0")/window_test.sh" --form chorely button_boxes -- "$@"

title='🍎 שלום Apples اشتر الحليب 👨‍👩‍👧 नमस्ते 🇫🇷'

colourful='(r > g + 60 || g > r + 60 || b > r + 60) && !(b > 200 && r > 140 && g > 180)' # not the blue of buttons

start_chorely
import -window "$window" "$workdir/before.png"
printf '%s' "$title" | xclip -selection clipboard
xdotool key --delay 50 ctrl+v
type_date
xdotool key --delay 0 Return
expect_listed_tasks 1

# Copied back: the field's whole text through the desktop's clipboard, which
# holds something else first, so what comes back is the field's own copy.
printf 'not yet copied' | xclip -selection clipboard
clipboard_is() { [[ $(xclip -o -selection clipboard) == "$1" ]]; }
wait_until "the clipboard to hold a stand-in" clipboard_is 'not yet copied' || fail "the clipboard holds no stand-in"
xdotool key --delay 50 shift+Tab shift+Tab shift+Tab ctrl+a ctrl+c
clipboard_is_title() {
    local copied
    copied=$(xclip -o -selection clipboard) || return 1
    [[ "$copied" == "$title" ]] || { printf '%s' "$copied" | od -An -tx1 | head -3; return 1; }
}
wait_until "the title copied back to the clipboard" clipboard_is_title || fail "the title was not copied back"

xdotool key Escape
# The row: from the list's first line down, left of its check mark, with
# colour emoji and text in it once drawn.
row_drawn() {
    import -window "$window" "$workdir/after.png"
    local check_x check_y colour ink
    read -r check_x check_y _ _ < <(buttons | tail -1)
    convert "$workdir/after.png" -crop "$((check_x - 4))x24+0+$((check_y - 2))" +repage "$workdir/row.png"
    colour=$(count_pixels "$workdir/row.png" "$colourful")
    ink=$(count_pixels "$workdir/row.png" 'r < 100 && g < 100 && b < 100')
    echo "row: $colour colour pixels, $ink dark pixels"
    ((colour > 40 && ink > 300))
}
row=$(wait_until "colour emoji (over 40 pixels) and text (over 300 dark pixels) in the listed row" row_drawn) ||
    fail "the listed row is not drawn with colour emoji and text"
echo "$row"
stop_chorely
echo "PASS"
