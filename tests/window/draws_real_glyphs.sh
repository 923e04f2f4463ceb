#!/usr/bin/env bash
# The real binary draws what people type with real glyphs: a Cyrillic and a
# CJK character each look unlike the missing-glyph mark, and a row's check
# mark holds the colour emoji's green, and the row's title shows. With no fonts configured at all the
# window still opens and draws its text.
# usage: draws_real_glyphs.sh CHORELY
set -euo pipefail
chorely=$1
source "$(dirname "$0")/xvfb.sh"
workdir=$(mktemp -d)
trap 'kill $xvfb_pid 2>/dev/null; rm -rf "$workdir" "$xvfb_log" "$display_file"' EXIT

# The title field at scale 1 (window padding 8, default width, one line).
title_field=520x22+8+8

# Pixels of a PNG that satisfy an awk condition on r, g, b.
count_pixels() {
    convert "$1" -depth 8 -format %c histogram:info:- |
        awk -F'[(),: ]+' "{ r = \$3; g = \$4; b = \$5 } $2 { n += \$2 } END { print n + 0 }"
}

# Dark text of the light style, on the white field or the pale panel.
text_pixels() { count_pixels "$1" 'r < 100 && g < 100 && b < 100'; }

# Types one character into the title field and photographs the field while
# another field has the focus (no blinking cursor). xdotool maps each
# character to a spare key for a moment, and a busy client can read the key
# after it is gone, so a lost character is typed again.
photograph_title() {
    local character=$1 shot=$2
    for _ in 1 2 3; do
        xdotool key ctrl+a BackSpace
        xdotool type --delay 100 "$character"
        xdotool key Tab
        sleep 0.5
        import -window "$window" -crop "$title_field" +repage "$shot"
        xdotool key shift+Tab
        (($(text_pixels "$shot") > 0)) && return 0
    done
    fail "could not type $character"
}

"$chorely" &
pid=$!
window=$(wait_for_window Chorely) || fail "no window named Chorely"
sleep 0.5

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
sleep 0.5
import -window "$window" "$workdir/after.png"
green='g > 120 && g > r + 50 && g > b + 50'
(($(count_pixels "$workdir/before.png" "$green") == 0)) || fail "green before any task"
green_pixels=$(count_pixels "$workdir/after.png" "$green")
((green_pixels > 50)) || fail "check mark not green: $green_pixels green pixels"
echo "check mark: $green_pixels green pixels"
# The row's title, 中, comes from the text atlas: its texture was sent.
convert "$workdir/after.png" -crop 16x20+8+86 +repage "$workdir/row_title.png"
(($(text_pixels "$workdir/row_title.png") > 5)) || fail "the row's title is not drawn"
kill "$pid"
wait "$pid" || true

# No fonts at all: the toolkit's built-in font.
printf '<?xml version="1.0"?>\n<fontconfig></fontconfig>\n' >"$workdir/fonts.conf"
FONTCONFIG_FILE="$workdir/fonts.conf" "$chorely" &
pid=$!
window=$(wait_for_window Chorely) || fail "no window without fonts"
sleep 0.5
import -window "$window" "$workdir/no_fonts.png"
kill "$pid"
wait "$pid" || true
(($(text_pixels "$workdir/no_fonts.png") > 100)) || fail "no text drawn without fonts"
echo "PASS"
