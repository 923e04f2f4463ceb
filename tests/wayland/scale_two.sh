#!/usr/bin/env bash
# The real binary on Wayland follows its output's scale: started on an
# output at scale 1 and moved to one at scale 2, it draws there with a
# buffer of scale 2 (the compositor does not stretch it), its widgets twice
# their size at scale 1, and its glyphs drawn at that size rather than
# doubled pixel for pixel.
# usage: scale_two.sh CHORELY BUTTON_BOXES [SHOTS_DIR]
set -euo pipefail
source "$(dirname "$0")/../window/window_test.sh" --wayland chorely button_boxes -- "$@"
shots=${3:-}

output=HEADLESS-1
screenshot() { grim -o "$output" -t ppm "$workdir/shot.ppm"; }
buttons() { screenshot && "$button_boxes" --ppm "$workdir/shot.ppm"; }

# Whether the button $2 ("x y width height") is square, of side $1 give or
# take 2 (any side: 0).
square_of() {
    awk -v want="$1" '{ exit !($3 == $4 && (want == 0 || ($3 >= want - 2 && $3 <= want + 2))) }' <<<"$2"
}
# Waits up to $2 seconds until the last of three buttons (the check mark)
# is a square of side $1, and prints all buttons.
wait_for_check_mark() {
    local started=$SECONDS shown
    until shown=$(buttons) && square_of "$1" "$(tail -1 <<<"$shown")" && (($(wc -l <<<"$shown") == 3)); do
        ((SECONDS - started < $2)) || fail "waited $2 s for a square check mark ($1); these show: $(tr "\n" ";" <<<"$shown")" >&2
        sleep 0.2
    done
    echo "$shown"
}

WAYLAND_DEBUG=1 "$chorely" 2>"$workdir/protocol.log" &
pid=$!
wait_for_toplevel org.chorely.Chorely >/dev/null || fail "no window for org.chorely.Chorely"
# See native_window.sh for the pace of the keys.
wtype -s 300 -d 30 "Buy milk" -s 100 -k Tab -s 100 5 -s 100 -k Tab -s 100 3 -s 100 -k Tab -s 100 2025 -s 100 -k Return
shown1=$(wait_for_check_mark 0 300)
read -r _ _ add_w1 add_h1 < <(head -1 <<<"$shown1")
read -r _ _ side1 _ < <(tail -1 <<<"$shown1")
echo "scale 1: Add ${add_w1}x$add_h1, check mark ${side1}x$side1"

# A move to an output of another scale; a change of scale under the window
# is tested in scale_changes.sh.
swaymsg -q create_output
swaymsg -q output HEADLESS-2 resolution 1280x1024 position 1280 0 scale 2
swaymsg -q '[app_id=org.chorely.Chorely] move container to output HEADLESS-2'
output=HEADLESS-2
shown2=$(wait_for_check_mark $((2 * side1)) 300)
read -r add_x2 add_y2 add_w2 add_h2 < <(head -1 <<<"$shown2")
read -r _ _ side2 _ < <(tail -1 <<<"$shown2")
echo "scale 2: Add ${add_w2}x$add_h2, check mark ${side2}x$side2"
[[ -z $shots ]] || convert "$workdir/shot.ppm" "$shots/wayland-scale-2.png"

read -r _ _ _ width2 height2 < <(wait_for_toplevel org.chorely.Chorely 1)
"$(dirname "$0")/window_buffer.py" "$workdir/protocol.log" "$width2" "$height2" 2 ||
    fail "the window's last frame is not drawn at scale 2's pixels"
twice() { (($2 * 100 >= $1 * 190 && $2 * 100 <= $1 * 210)); }
twice "$add_w1" "$add_w2" || fail "Add is $add_w2 wide at scale 2, $add_w1 at scale 1"
twice "$add_h1" "$add_h2" || fail "Add is $add_h2 high at scale 2, $add_h1 at scale 1"

# A stretched buffer would blur the buttons' one-pixel edges, which
# button_boxes needs sharp; doubled pixel for pixel, it is made of 2 x 2
# blocks, and sampled down and up again it comes back the same. The label's
# glyphs drawn at scale 2 do not.
convert "$workdir/shot.ppm" -crop "${add_w2}x$add_h2+$add_x2+$add_y2" +repage "$workdir/add.png"
convert "$workdir/add.png" -sample 50% -sample 200% "$workdir/doubled.png"
changed=$(compare -metric AE "$workdir/add.png" "$workdir/doubled.png" null: 2>&1 || true)
((changed > 20)) || fail "Add at scale 2 looks like scale 1 doubled (only $changed pixels differ)"
echo "Add's label at scale 2 is no doubled picture: $changed of its pixels differ from one"

kill "$pid"
wait "$pid" 2>/dev/null || true
echo "PASS"
