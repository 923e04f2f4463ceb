#!/usr/bin/env bash
# Typing through ibus as desktops set it up (its daemon with XIM and its
# panel, XMODIFIERS=@im=ibus), on a private session bus: Chinese pinyin and
# Korean Hangul. For each, what is being composed shows in the title field
# at the caret; the committed text is the title, byte for byte. For pinyin,
# the candidate window opens just under the caret, and Enter while composing
# commits the letters without adding a task.
# usage: input_methods.sh CHORELY BUTTON_BOXES [SHOTS_DIR]
set -euo pipefail
# A home of its own from the start, so that the session bus's settings
# service keeps the input methods' settings there, and not in the caller's.
if [[ -z ${CHORELY_IN_SESSION:-} ]]; then
    home=$(mktemp -d)
    exec env CHORELY_IN_SESSION=1 HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_CACHE_HOME="$home/cache" \
        XDG_DATA_HOME="$home/data" dbus-run-session -- "$0" "$@"
fi
chorely=$1
button_boxes=$2
shots=${3:-}
CHORELY_PRIVATE_BUS=1
source "$(dirname "$0")/xvfb.sh"
source "$(dirname "$0")/form.sh"
workdir=$HOME
# ibus and the settings service may still be writing in the home: what is
# left of it once they stop is no failure of the test.
trap 'ibus exit >/dev/null 2>&1 || true; kill $xvfb_pid 2>/dev/null; wait $xvfb_pid 2>/dev/null; rm -rf "$workdir" "$xvfb_log" "$display_file" 2>/dev/null || true' EXIT
export XMODIFIERS=@im=ibus GTK_IM_MODULE=ibus

# Generous: ibus, its engines and their dictionaries start slowly on a busy machine.
deadline=${IME_DEADLINE:-300}

# Runs "$@" until it succeeds; fails naming $1 after $deadline seconds, with
# what the check last saw ($seen).
wait_for() {
    local what=$1 end=$((SECONDS + deadline))
    shift
    seen=
    until "$@"; do
        ((SECONDS < end)) || fail "waited ${deadline}s for $what${seen:+; last seen: $seen}"
        sleep 0.2
    done
}

# ibus-hangul 1.5.4 hands the keys it does not use back to the program as
# D-Bus signals, which SDL 2.26 does not read: Tab, Enter and Control with a
# letter would be lost. Without forwarding it answers them as unused.
gsettings set org.freedesktop.ibus.engine.hangul use-event-forwarding false
[[ $(gsettings get org.freedesktop.ibus.engine.hangul use-event-forwarding) == false ]] ||
    fail "ibus-hangul's event forwarding could not be turned off"
ibus-daemon --xim --daemonize --replace --panel=/usr/libexec/ibus-ui-gtk3
wait_for "ibus to answer" ibus engine >/dev/null 2>&1

# The engine is set once ibus has loaded it, which may take a while.
use_engine() {
    engine_is() {
        ibus engine "$1" 2>/dev/null || true # says it failed with no program focused, yet sets it
        [[ $(ibus engine 2>/dev/null) == "$1" ]]
    }
    wait_for "ibus to switch to $1" engine_is "$1"
}

# The title, as the field copies it: Ctrl+A, Ctrl+C, then End to unselect.
title_is() {
    printf '(nothing copied)' | xclip -selection clipboard
    xdotool key --delay 20 ctrl+a ctrl+c End
    seen=$(xclip -o -selection clipboard)
    [[ $seen == "$1" ]]
}

# The box "x y width height" of what changed in the window since $1, above row $2.
changed_above() {
    import -window "$window" "$workdir/now.png"
    convert "$1" "$workdir/now.png" -compose difference -composite -crop "x$2+0+0" +repage \
        -colorspace gray -threshold 10% -format '%@' info: 2>/dev/null | awk -F'[x+]' '{ print $3, $4, $1, $2 }'
}

# The input method's candidate window, "x y width height", when it shows.
candidates() {
    local id
    for id in $(xdotool search --onlyvisible --classname ibus-ui-gtk3 2>/dev/null); do
        xwininfo -id "$id" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
            /Width/ {w=$2} /Height/ {h=$2} END { if (w > 40 && h > 20) print x, y, w, h }'
    done | head -1
}

candidates_shown() { [[ -n $(candidates) ]]; }
no_candidates() { [[ -z $(candidates) ]]; }

# The composition shows inside the title field, the row above the first
# button's, at the field's left edge where the caret stands. The candidate
# window, where it already shows over ours, is left out.
expect_composition_in_field() {
    local before=$1 name=$2
    read -r _ add_y _ _ < <(buttons | head -1)
    composed_box=
    shows() {
        local above=$add_y x y width height
        read -r _ y _ _ < <(candidates)
        ((${y:-$add_y} < above)) && above=$y
        composed_box=$(changed_above "$before" "$above")
        seen=$composed_box
        read -r x y width height <<<"$composed_box"
        ((width > 8 && height > 8 && x < 30 && y + height < add_y / 2 + 8))
    }
    wait_for "the composition in the title field ($name)" shows
    [[ -n $shots ]] && cp "$workdir/now.png" "$shots/$name.png"
    echo "$name: composition drawn at $composed_box (x y width height)"
}

# SDL gives ibus 300 ms to answer each key. An engine answers its first key
# only once it has loaded its tables, which on a loaded machine takes longer:
# that key then arrives plain as well as composed (a fault of SDL's, left
# open here). One key composed and dropped first, and the title emptied.
warm_up() {
    local before=$workdir/warm-up.png
    import -window "$window" "$before"
    xdotool type "$1"
    composing() {
        read -r _ _ width _ < <(changed_above "$before" 30)
        ((${width:-0} > 0))
    }
    wait_for "the first key composed" composing
    xdotool key BackSpace # the composition
    xdotool key --delay 20 ctrl+a BackSpace
    wait_for "the title emptied" title_is ""
}

pinyin() {
    use_engine libpinyin
    start_chorely
    xdotool windowfocus --sync "$window"
    warm_up a
    import -window "$window" "$workdir/before.png"
    xdotool type --delay 50 nihao
    expect_composition_in_field "$workdir/before.png" pinyin-composing
    local caret_x caret_y line panel
    read -r caret_x caret_y _ line <<<"$composed_box"
    wait_for "the candidate window" candidates_shown
    read -r cx cy _ _ < <(candidates)
    [[ -z $shots ]] || import -window root -crop 480x160+0+0 +repage "$shots/pinyin-candidates.png"
    echo "pinyin: candidates at $cx,$cy; the composition's line at $caret_x,$caret_y, $line high"
    ((cx >= caret_x - 100 && cx <= caret_x + 100)) || fail "candidates at x $cx, the caret at $caret_x"
    ((cy >= caret_y + line && cy <= caret_y + 3 * line)) ||
        fail "candidates at y $cy, not within two lines under the caret ($caret_y, $line high)"
    xdotool key space
    wait_for "the title to read 你好" title_is "你好"

    # Enter while composing commits the letters and presses nothing, though
    # the date is good; the next Enter adds.
    xdotool key --delay 20 Tab 5 Tab 3 Tab 2 0 2 5 shift+Tab shift+Tab shift+Tab
    wait_for "the title to have the keyboard again" title_is "你好"
    xdotool type --delay 50 zhong
    wait_for "the candidate window for zhong" candidates_shown
    xdotool key Return
    # The keys that read the title back would go to a composition still open.
    wait_for "the candidate window to close" no_candidates
    wait_for "the title to read 你好zhong" title_is "你好zhong"
    expect_listed_tasks 0
    xdotool key Return
    expect_listed_tasks 1
    stop_chorely
}

hangul() {
    use_engine hangul
    start_chorely
    xdotool windowfocus --sync "$window"
    import -window "$window" "$workdir/before.png"
    xdotool key Hangul
    xdotool type --delay 50 gksrmf
    expect_composition_in_field "$workdir/before.png" hangul-composing
    xdotool key space
    wait_for "the title to read '한글 '" title_is "한글 "
    stop_chorely
}

pinyin
hangul
echo "PASS"
