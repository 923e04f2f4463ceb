# Sourced by the Wayland tests of the window's scale, after window_test.sh:
# is the window sharp on its output, whatever happened to the output's scale
# or the window's output while it ran? A picture drawn at one scale and
# stretched by the compositor to another, doubled pixel for pixel or
# resampled, differs from one drawn at the output's pixels at every edge of
# every glyph and line; so the running window's title field must come out
# the same, pixel for pixel, as that of a window started afresh on that
# output at that scale, with the same title typed. Needs $chorely and
# $button_boxes.

sharp_title_here=$(dirname "${BASH_SOURCE[0]}")
sharp_title_text="Buy milk"
declare -A fresh_box

shot() { grim -o "$1" -t ppm "$2"; }

primary_is() { [[ $(wl-paste --primary --no-newline 2>/dev/null) == "$1" ]]; }

# Types the title and a day into the window that has the keyboard, and
# selects the day: once the day is the primary selection, every key before
# it has been handled, and the title field, which no longer has the
# keyboard, shows no caret that could be caught blinking. (wtype's keyboard
# is a new device each time; its first key must come after the window has
# the keyboard, and keys come at a typist's pace, as in native_window.sh.)
type_title() {
    wl-copy --primary --clear
    wtype -s 300 -d 30 "$sharp_title_text" -s 100 -k Tab -s 100 5 -s 100 -P Shift_L -k Home -p Shift_L
    wait_until "the keys typed to be handled, the day selected last" primary_is 5 >/dev/null ||
        fail "the day typed was never selected: the primary selection holds '$(wl-paste --primary --no-newline 2>&1)'"
}

# The title field shows on OUTPUT: the form is drawn.
title_field_shown() {
    shot "$1" "$workdir/fields.ppm" && [[ -n $("$button_boxes" --fields --ppm "$workdir/fields.ppm") ]]
}

no_window() { ! swaymsg -t get_tree | grep -q '"app_id": "org.chorely.Chorely"'; }

# draw_fresh OUTPUT NAME: starts a window afresh on OUTPUT, alone there,
# types the title and keeps its title field as drawn, as NAME: the picture
# in $workdir/fresh-NAME.png and where it is in ${fresh_box[NAME]}
# (ImageMagick geometry). Stops the window after.
draw_fresh() {
    local output=$1 name=$2 fresh_pid x y width height
    swaymsg -q focus output "$output"
    "$chorely" 2>"$workdir/fresh.stderr" &
    fresh_pid=$!
    wait_until "a window started afresh on $output to draw its title field" title_field_shown "$output" >/dev/null ||
        fail "no fresh window drawn on $output: $(cat "$workdir/fresh.stderr")"
    type_title
    shot "$output" "$workdir/fresh.ppm"
    read -r x y width height < <("$button_boxes" --fields --ppm "$workdir/fresh.ppm")
    fresh_box[$name]="${width}x$height+$x+$y"
    convert "$workdir/fresh.ppm" -crop "${fresh_box[$name]}" +repage "$workdir/fresh-$name.png"
    kill "$fresh_pid"
    wait "$fresh_pid" 2>/dev/null || true
    wait_until "the fresh window to be gone" no_window >/dev/null || fail "the fresh window stayed"
}

# Starts the window under test, with its protocol log, on the focused
# output, and types the title; sets $pid.
start_live() {
    WAYLAND_DEBUG=1 "$chorely" 2>"$workdir/protocol.log" &
    pid=$!
    at_exit 'kill $pid 2>/dev/null'
    wait_until "the window to draw its title field" title_field_shown "$1" >/dev/null ||
        fail "no window drawn on $1: $(grep -v '^\[' "$workdir/protocol.log" | tail -5)"
    type_title
}

buffer_at_output_pixels() { # OUTPUT
    local scale width height
    scale=$(swaymsg -t get_outputs -r | python3 -c '
import json, sys
print(next(o["scale"] for o in json.load(sys.stdin) if o["name"] == sys.argv[1]))' "$1")
    read -r _ _ _ width height < <(wait_for_toplevel org.chorely.Chorely 1)
    "$sharp_title_here/window_buffer.py" "$workdir/protocol.log" "$width" "$height" "$scale"
}

title_as_fresh() { # OUTPUT NAME
    local differ
    shot "$1" "$workdir/live.ppm"
    convert "$workdir/live.ppm" -crop "${fresh_box[$2]}" +repage "$workdir/live.png"
    differ=$(compare -metric AE "$workdir/live.png" "$workdir/fresh-$2.png" null: 2>&1 || true)
    echo "$differ of the title field's pixels differ from a fresh window's"
    [[ $differ == 0 ]]
}

# expect_sharp OUTPUT NAME: the running window, on OUTPUT, draws a frame at
# the output's pixels and its title field as the fresh window NAME drew it.
expect_sharp() {
    local buffer title
    buffer=$(wait_until "the window's buffer at the pixels of $1 ($2)" buffer_at_output_pixels "$1") ||
        fail "the window is not drawn at the output's pixels on $1 ($2)"
    title=$(wait_until "the title field drawn as a fresh window draws it on $1 ($2)" title_as_fresh "$1" "$2") ||
        fail "the title field on $1 ($2) is not drawn as a fresh window draws it"
    echo "$2 on $1: $buffer; $title"
}
