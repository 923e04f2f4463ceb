#!/usr/bin/env bash
# Titles typed or pasted into the real window's title field: a Latin one
# whose "fl" the font joins, Hebrew, Arabic and an emoji family. Once the
# field shows each, everything under the field (the date fields, Add, Show
# done, the empty list) is, pixel for pixel, what the empty window showed.
# usage: form_stays.sh CHORELY BUTTON_BOXES
set -euo pipefail
source "$(dirname "$0")/window_test.sh" --form chorely button_boxes -- "$@"

start_chorely
find_title_field
eval "$(xdotool getwindowgeometry --shell "$window")"
below=$((title_y + title_height))
below_field="${WIDTH}x$((HEIGHT - below))+0+$below"
# The field keeps the keyboard throughout; its caret blinks, so only the
# form under it is compared.
import -window "$window" "$workdir/empty.png"
convert "$workdir/empty.png" -crop "$title_crop" +repage "$workdir/empty_field.png"
convert "$workdir/empty.png" -crop "$below_field" +repage "$workdir/empty_form.png"

# The title field no longer shows what the empty window did.
field_changed() {
    import -window "$window" "$workdir/now.png"
    convert "$workdir/now.png" -crop "$title_crop" +repage "$workdir/field.png"
    local changed
    changed=$(compare -metric AE "$workdir/empty_field.png" "$workdir/field.png" null: 2>&1 || true)
    ((changed > 20))
}

# Waits for a frame whose title field differs from the empty one, and checks
# the form under the field in that very frame.
check_form_after() {
    local what=$1 differing
    wait_until "the title field to show $what" field_changed || fail "the title field never showed $what"
    convert "$workdir/now.png" -crop "$below_field" +repage "$workdir/form.png"
    differing=$(compare -metric AE "$workdir/empty_form.png" "$workdir/form.png" null: 2>&1 || true)
    ((differing == 0)) || fail "with $what in the title, $differing pixels under the field changed"
    echo "$what: the form under the field is as in the empty window"
}

clear_title() {
    xdotool key --delay 50 ctrl+a BackSpace
}

xdotool type --delay 50 "Buy flour"
check_form_after "Buy flour"

for title in 'שלום עולם' 'اشتر الحليب' 'Family 👨‍👩‍👧 dinner'; do
    clear_title
    printf '%s' "$title" | xclip -selection clipboard
    xdotool key --delay 50 ctrl+v
    check_form_after "$title"
done

stop_chorely
echo "PASS"
