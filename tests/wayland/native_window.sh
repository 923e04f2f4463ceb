#!/usr/bin/env bash
# The real binary in a Wayland session with no X server at all: it opens a
# native xdg-shell toplevel known to the compositor as org.chorely.Chorely,
# takes a task typed on the keyboard and lists it with its check mark in
# colour, takes a title pasted and offers it selected as the primary
# selection, sleeps while nothing happens, and follows the window when the
# compositor resizes it.
# usage: native_window.sh CHORELY BUTTON_BOXES [SHOTS_DIR]
set -euo pipefail
source "$(dirname "$0")/../window/window_test.sh" --wayland chorely button_boxes -- "$@"
shots=${3:-}

# The output as it is now, and the buttons or the text fields on it,
# "x y width height" each.
screenshot() { grim -t ppm "$workdir/shot.ppm"; }
buttons() { screenshot && "$button_boxes" --ppm "$workdir/shot.ppm"; }
fields() { screenshot && "$button_boxes" --fields --ppm "$workdir/shot.ppm"; }

# Waits up to $2 seconds until exactly $1 buttons show: Add, the toggle, and
# one check mark for each listed task.
wait_for_buttons() {
    local started=$SECONDS
    until (($(buttons | wc -l) == $1)); do
        ((SECONDS - started < $2)) || fail "waited $2 s for $1 buttons; these show: $(buttons | tr '\n' ';')"
        sleep 0.2
    done
}

started=$SECONDS
"$chorely" 2>"$workdir/stderr" &
pid=$!
read -r shell x y width height < <(wait_for_toplevel org.chorely.Chorely) ||
    fail "no window for org.chorely.Chorely: $(cat "$workdir/stderr")"
[[ $shell == xdg_shell ]] || fail "the window is a $shell surface, not xdg_shell"
wait_for_buttons 2 300
echo "native toplevel ${width}x$height at $x,$y, form drawn after $((SECONDS - started)) s"

# wtype's keyboard is a new device each time; its first key must come after
# the window has the keyboard (SDL 2.26 crashes on a virtual keyboard's key
# already held when the keyboard enters the window). Keys come at a typist's
# pace: all in one burst, the fields do not always get their own.
type_keys() { wtype -s 300 -d 30 "$@"; }

# The title has the keyboard at start; Tab leads through the date.
type_keys "Buy milk" -s 100 -k Tab -s 100 5 -s 100 -k Tab -s 100 3 -s 100 -k Tab -s 100 2025 -s 100 -k Return
wait_for_buttons 3 300
read -r cx cy cw ch < <(buttons | tail -1)
convert "$workdir/shot.ppm" -crop "${cw}x$ch+$cx+$cy" +repage "$workdir/check.png"
green=$(count_pixels "$workdir/check.png" 'g > 120 && g > r + 50 && g > b + 50')
((green > 50)) || fail "the listed task's check mark is not green ($green green pixels)"
echo "task listed; its check mark has $green green pixels"
[[ -z $shots ]] || convert "$workdir/shot.ppm" "$shots/wayland-scale-1.png"

# The clipboard: a title pasted over the one typed, emoji and all; the date
# fields keep what was typed, so Enter lists a second task. Enter left the
# keyboard in the year: Shift+Tab leads back to the title.
wl-copy "Cake 🍰"
type_keys -P Shift_L -k Tab -s 100 -k Tab -s 100 -k Tab -p Shift_L -s 100 -P Control_L -k a -p Control_L -s 100 -P Control_L -k v -p Control_L -s 100 -k Return
wait_for_buttons 4 300
read -r rx ry _ rh < <(buttons | tail -1)
convert "$workdir/shot.ppm" -crop "${rx}x$rh+0+$ry" +repage "$workdir/row.png"
cake=$(count_pixels "$workdir/row.png" 'r > 200 && g > 90 && g < 190 && b < 110')
((cake > 20)) || fail "the pasted title's cake is not drawn in colour ($cake orange pixels)"
echo "pasted title listed; its emoji has $cake orange pixels"

# The primary selection: the title selected with Shift+Home, where Enter
# left the keyboard, is what other programs read from it.
type_keys -P Shift_L -k Home -p Shift_L
started=$SECONDS
until [[ $(wl-paste --primary --no-newline 2>/dev/null) == "Cake 🍰" ]]; do
    ((SECONDS - started < 300)) || fail "the primary selection holds '$(wl-paste --primary --no-newline)'"
    sleep 0.2
done
echo "the selected title is the primary selection"

expect_idle "$pid"

# The compositor resizes the window: the title field, the topmost field,
# follows its width.
swaymsg -q '[app_id=org.chorely.Chorely] floating enable, resize set 500 400, move position 0 0'
started=$SECONDS
until read -r _ _ _ width height < <(wait_for_toplevel org.chorely.Chorely) && [[ ${width}x$height == 500x400 ]] &&
    right=$(fields | awk 'NR == 1 { print $1 + $3 }') && ((right > 450 && right < 500)); do
    ((SECONDS - started < 300)) || fail "after resizing to 500x400 the window is ${width}x$height and its title field ends at ${right:-?}"
    sleep 0.2
done
echo "resized to 500x400: the title field ends at x $right"

kill "$pid"
wait "$pid" 2>/dev/null || true
echo "PASS"
