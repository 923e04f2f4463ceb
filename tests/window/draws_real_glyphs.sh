#!/usr/bin/env bash
# The real binary draws what people type with real glyphs: a Cyrillic and a
# CJK character each look unlike the missing-glyph mark, and a row's check
# mark holds the colour emoji's green, and the row's title shows. With no fonts configured at all the
# window still opens and draws its text.
# usage: draws_real_glyphs.sh CHORELY BUTTON_BOXES
set -euo pipefail
source "$(dirname "$0")/window_test.sh" --form chorely button_boxes -- "$@"

# Dark text of the light style, on the white field or the pale panel.
# Text and its anti-aliased edges, darker than the fields' edges (122).
text_pixels() { count_pixels "$1" 'r < 112 && g < 112 && b < 112'; }

# Types one character into the title field and photographs the field while
# another field has the focus (no blinking cursor). xdotool maps each
# character to a spare key for a moment, and a busy client can read the key
# after it is gone, so a character that did not arrive is typed again.
photograph_title() {
    local character=$1 shot=$2
    for _ in 1 2 3; do
        xdotool key ctrl+a BackSpace
        xdotool type --delay 100 "$character"
        xdotool key Tab
        all_input_handled
        import -window "$window" -crop "$title_crop" +repage "$shot"
        xdotool key shift+Tab
        (($(text_pixels "$shot") > 0)) && return 0
    done
    fail "could not type $character"
}

start_chorely
find_title_field

# U+0378 is unassigned: no font has it, so it shows the missing-glyph mark.
photograph_title $'\u0378' "$workdir/missing.png"
photograph_title "Ж" "$workdir/cyrillic.png"
photograph_title "中" "$workdir/cjk.png"
for shot in cyrillic cjk; do
    differing=$(compare -metric AE "$workdir/missing.png" "$workdir/$shot.png" null: 2>&1 || true)
    ((differing > 10)) || fail "$shot drawn as the missing-glyph mark"
done

# Add the task; its row's check mark is the emoji's green.
import -window "$window" "$workdir/before.png"
xdotool key Tab && xdotool type 1 && xdotool key Tab && xdotool type 2 && xdotool key Tab && xdotool type 2025
xdotool key Return
green='g > 120 && g > r + 50 && g > b + 50'
(($(count_pixels "$workdir/before.png" "$green") == 0)) || fail "green before any task"
# The row's title, 中, comes from the text atlas: its texture was sent. Its
# first glyph stands at the title field's left, on the check mark's line.
row_drawn() {
    import -window "$window" "$workdir/after.png"
    local check_y check_height green_pixels title_pixels
    read -r _ check_y _ check_height < <(buttons | tail -1)
    convert "$workdir/after.png" -crop "16x$check_height+$title_x+$check_y" +repage "$workdir/row_title.png"
    green_pixels=$(count_pixels "$workdir/after.png" "$green")
    title_pixels=$(text_pixels "$workdir/row_title.png")
    echo "check mark: $green_pixels green pixels, the row's title $title_pixels dark pixels"
    ((green_pixels > 50 && title_pixels > 5))
}
row=$(wait_until "a green check mark (over 50 pixels) and the row's title (over 5 dark pixels)" row_drawn) ||
    fail "the row's check mark is not green or its title is not drawn"
echo "$row"
stop_chorely

# No fonts at all: the toolkit's built-in font.
printf '<?xml version="1.0"?>\n<fontconfig></fontconfig>\n' >"$workdir/fonts.conf"
FONTCONFIG_FILE="$workdir/fonts.conf" start_chorely
text_drawn() {
    import -window "$window" "$workdir/no_fonts.png"
    local pixels
    pixels=$(text_pixels "$workdir/no_fonts.png")
    echo "$pixels dark pixels"
    ((pixels > 100))
}
wait_until "text drawn without fonts (over 100 dark pixels)" text_drawn >/dev/null || fail "no text drawn without fonts"
stop_chorely
echo "PASS"
