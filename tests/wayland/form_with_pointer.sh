# Sourced by a Wayland test after window_test.sh: a pointer for the seat
# (headless sway has no input devices of its own to press with), then the
# program, once it has drawn its four fields; `fields` holds their boxes,
# one "x y width height" a line, title first.
"$pointer_device" >"$workdir/pointer" 2>&1 &
pointer_pid=$!
at_exit 'kill $pointer_pid'
wait_until "the seat's pointer" grep -q ready "$workdir/pointer" >/dev/null ||
    fail "no pointer for the seat: $(cat "$workdir/pointer")"

"$chorely" 2>"$workdir/stderr" &
pid=$!
at_exit 'kill $pid 2>/dev/null'
shot() { grim -t ppm "$workdir/shot.ppm"; }
four_fields() { shot && "$button_boxes" --fields --ppm "$workdir/shot.ppm" | awk 'END { exit NR != 4 }'; }
wait_until "the window to draw its four fields" four_fields >/dev/null || fail "no form drawn: $(cat "$workdir/stderr")"
fields=$("$button_boxes" --fields --ppm "$workdir/shot.ppm")
