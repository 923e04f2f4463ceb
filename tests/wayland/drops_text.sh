#!/usr/bin/env bash
# Text dragged from another Wayland program and dropped on the window, from
# a source of the tests' own (drag_source.cpp), the pointer driven by
# sway's own seat commands: dropped on the empty day field it fills it and
# the field takes the keyboard; dropped on the title past its text it goes
# in after it, and before its text, before; two lines come in as one line.
# usage: drops_text.sh CHORELY BUTTON_BOXES DRAG_SOURCE POINTER_DEVICE
set -euo pipefail
source "$(dirname "$0")/../window/window_test.sh" --wayland chorely button_boxes drag_source pointer_device -- "$@"

source "$(dirname "$0")/form_with_pointer.sh"
{ read -r title_x title_y title_width title_height
  read -r day_x day_y day_width day_height
  read -r month_x month_y month_width month_height; } <<<"$fields"
# See native_window.sh for the pace of the keys.
wtype -s 300 -d 30 "Buy milk"

# The source floats where no field is, at a size of its own: its colour
# there says it is drawn, and can be pressed on.
source_x=1140 source_y=924
source_drawn() {
    grim -g "$((source_x + 60)),$((source_y + 50)) 1x1" -t ppm - | convert - -depth 8 txt:- | grep -q '#3070C0'
}
said() { grep -q "$1" "$workdir/source.log"; }

# drop TEXT X Y: drags TEXT from the source and drops it at X, Y; fails
# unless the window took it.
at_exit '[[ -z ${source_pid:-} ]] || kill $source_pid 2>/dev/null'
drop() {
    local status=0
    "$drag_source" "$1" 2>"$workdir/source.log" &
    source_pid=$!
    wait_for_toplevel org.chorely.DragSource >/dev/null || fail "no drag source window"
    swaymsg -q "[app_id=org.chorely.DragSource] floating enable, resize set 120 100, move position $source_x $source_y"
    wait_until "the drag source drawn at $source_x,$source_y" source_drawn >/dev/null || fail "the drag source never showed"
    swaymsg -q seat - cursor set $((source_x + 60)) $((source_y + 50))
    swaymsg -q seat - cursor press button1
    wait_until "the drag to start" said "drag started" >/dev/null || fail "no drag started: $(cat "$workdir/source.log")"
    # Two moves, so the window sees the drag come in and move to the point.
    swaymsg -q seat - cursor set $(($2 - 1)) "$3"
    swaymsg -q seat - cursor set "$2" "$3"
    wait_until "the window to take the dragged text at $2,$3" said "accepts text/plain" >/dev/null ||
        fail "the window took none of the dragged text's types at $2,$3: $(cat "$workdir/source.log")"
    swaymsg -q seat - cursor release button1
    wait "$source_pid" || status=$?
    ((status == 0)) || fail "the drop at $2,$3 did not finish (status $status): $(cat "$workdir/source.log")"
}

primary_is() { [[ $(wl-paste --primary --no-newline 2>/dev/null) == "$1" ]]; }

# The whole text of the field with the keyboard, selected with Ctrl+A, is
# the primary selection: so the drop gave the field the keyboard, too.
expect_focused_field_text() {
    wl-copy --primary --clear
    wtype -s 300 -d 30 -M ctrl -k a -m ctrl
    wait_until "$1: the field with the keyboard to hold '$2'" primary_is "$2" >/dev/null ||
        fail "$1: the field with the keyboard holds '$(wl-paste --primary --no-newline 2>&1)', not '$2'"
    echo "$1: '$2'"
}

# what dropped | text | x | y | the field's text after
cases=(
    "dropped on the empty day|12|$((day_x + day_width / 2))|$((day_y + day_height / 2))|12"
    "dropped on the title past its text| today|$((title_x + title_width - 20))|$((title_y + title_height / 2))|Buy milk today"
    "dropped on the title before its text|Fresh |$((title_x + 2))|$((title_y + title_height / 2))|Fresh Buy milk today"
    "two lines dropped on the month|first"$'\n'"second|$((month_x + month_width / 2))|$((month_y + month_height / 2))|first second"
)
for case in "${cases[@]}"; do
    IFS='|' read -r -d '' what text x y expected < <(printf '%s\0' "$case")
    drop "$text" "$x" "$y"
    expect_focused_field_text "$what" "$expected"
done
echo "PASS"
