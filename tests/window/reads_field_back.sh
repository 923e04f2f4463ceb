#!/usr/bin/env bash
# What the title field draws, read back from the screen by OCR: a Hebrew
# title in reading order, an Arabic one with its letters joined (read as
# the words they are). Each is pasted into the field, which is then left,
# so no caret stands in the text.
# usage: reads_field_back.sh CHORELY BUTTON_BOXES
set -euo pipefail
source "$(dirname "$0")/window_test.sh" --form chorely button_boxes -- "$@"

start_chorely
find_title_field
# The title field's line of text and some of its padding round it, clear
# of its rounded corners, wide enough for these titles.
inset=$((title_height / 8))
field_text="300x$((title_height - 2 * inset))+$((title_x + 2 * inset))+$((title_y + inset))"
import -window "$window" -crop "$field_text" +repage "$workdir/empty.png"

# The field shows something else than its hint.
field_changed() {
    import -window "$window" -crop "$field_text" +repage "$workdir/field.png"
    local changed
    changed=$(compare -metric AE "$workdir/empty.png" "$workdir/field.png" null: 2>&1 || true)
    ((changed > 100))
}

read_back() {
    local language=$1 title=$2
    click_title_field
    xdotool key --delay 50 ctrl+a BackSpace
    printf '%s' "$title" | xclip -selection clipboard
    xdotool key --delay 50 ctrl+v Escape
    wait_until "the field to show $title" field_changed >/dev/null || fail "the field never showed $title"
    # The frame after Escape, with no caret in the text.
    all_input_handled
    import -window "$window" -crop "$field_text" +repage "$workdir/field.png"
    # Read as drawn and enlarged: one OCR reads a script better one way,
    # another the other (Debian 13's reads this Arabic only as drawn).
    local scale read_text tried=()
    for scale in 300 100; do
        convert "$workdir/field.png" -colorspace Gray -filter Lanczos -resize "$scale%" -bordercolor white \
            -border 40 "$workdir/large.png"
        read_text=$(tesseract "$workdir/large.png" - -l "$language" --psm 7 2>/dev/null | sed -e 's/[[:space:]]*$//')
        [[ "$read_text" == "$title" ]] && break
        tried+=("\"$read_text\" at $scale %")
    done
    [[ "$read_text" == "$title" ]] || fail "read back ${tried[*]}, not \"$title\""
    echo "read back: $read_text"
}

read_back heb 'שלום עולם'
read_back ara 'اشتر الحليب'
stop_chorely
echo "PASS"
