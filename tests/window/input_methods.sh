#!/usr/bin/env bash
# Typing through input methods as desktops set them up, with their default
# settings, on a private session bus: ibus (its daemon and its panel,
# XMODIFIERS=@im=ibus) with Chinese pinyin, Korean Hangul and Japanese Anthy,
# and ibus-typing-booster; then Fcitx 5 with pinyin and with Hangul.
# For each, what is being composed shows in the title field at the caret; the
# committed text is the title, byte for byte; Enter while composing ends the
# composition without adding a task. Where the engine lists candidates, their
# window opens just under the caret.
# IME_CASES picks cases (pinyin hangul japanese typing_booster fcitx_pinyin
# fcitx_hangul).
# usage: input_methods.sh CHORELY BUTTON_BOXES [SHOTS_DIR]
set -euo pipefail
source "$(dirname "$0")/private_session.sh" "$@"
CHORELY_PRIVATE_BUS=1
source "$(dirname "$0")/window_test.sh" --form chorely button_boxes -- "$@"
shots=${3:-}
fcitx_pid=
# The input methods write their settings into the home as they leave, so
# it may take a few goes to remove.
clean_up() {
    ibus exit >/dev/null 2>&1 || true
    [[ -z $fcitx_pid ]] || kill $fcitx_pid 2>/dev/null || true
    local attempt
    for attempt in 1 2 3 4 5 6 7 8 9 10; do
        rm -rf "$HOME" 2>/dev/null && break
        sleep 0.5
    done
}
at_exit clean_up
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

# ibus-anthy starts in Latin input; Hiragana composes kana from the first key.
gsettings set org.freedesktop.ibus.engine.anthy.common input-mode 0
# ibus-anthy runs "python3" from PATH: the system's, which has its modules,
# not one a developer put first.
PATH=/usr/bin:/bin:$PATH ibus-daemon --xim --daemonize --replace --panel=/usr/libexec/ibus-ui-gtk3
wait_for "ibus to answer" ibus engine >/dev/null 2>&1

# The engine is set once ibus has loaded it, which may take a while.
use_engine() {
    engine_is() {
        ibus engine "$1" 2>/dev/null || true # says it failed with no program focused, yet sets it
        [[ $(ibus engine 2>/dev/null) == "$1" ]]
    }
    wait_for "ibus to switch to $1" engine_is "$1"
}

# The field named $1 reads $2, through the accessibility bus.
field_is() {
    seen=$("$(dirname "$0")/field_text.py" "$1") && [[ $seen == "$2" ]]
}

# The title, as the field copies it.
title_is() {
    seen=$(field_text)
    [[ $seen == "$1" ]]
}

# The window's picture into the file $1, before a composition, and the title
# field's box ($title_box), found while no candidate window covers it.
before_composing() {
    import -window "$window" "$1"
    title_box=$(fields | head -1)
}

# The box "x y width height" of what changed in the title field since the
# picture $1 (taken by before_composing), above row $2. Only inside the
# field's edge: the focus ring the field shows once the window has the
# keyboard may come after $1.
changed_above() {
    local x y width height inset=3 bottom
    read -r x y width height <<<"$title_box"
    bottom=$((y + height - inset))
    if (($2 < bottom)); then
        bottom=$2
    fi
    import -window "$window" "$workdir/now.png"
    convert "$1" "$workdir/now.png" -compose difference -composite \
        -crop "$((width - 2 * inset))x$((bottom - y - inset))+$((x + inset))+$((y + inset))" +repage \
        -colorspace gray -threshold 10% -format '%@' info: 2>/dev/null |
        awk -F'[x+]' -v left=$((x + inset)) -v top=$((y + inset)) '{ print $3 + left, $4 + top, $1, $2 }'
}

# The input method's candidate window, "x y width height", when it shows:
# a window of class $candidate_class (ibus's panel, or fcitx5's).
candidate_class=ibus-ui-gtk3
candidates() {
    local id
    for id in $(xdotool search --onlyvisible --classname "$candidate_class" 2>/dev/null); do
        xwininfo -id "$id" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
            /Width/ {w=$2} /Height/ {h=$2} END { if (w > 40 && h > 20) print x, y, w, h }'
    done | head -1
}

candidates_show() {
    seen=$(candidates)
    [[ -n $seen ]]
}

# Whether the screenshot $1 shows a line in the box "x y width height" $2:
# ten dark pixels in a row, as the composition's underline (the field's hint
# and plain text have none).
underlined() {
    local x y width height
    read -r x y width height <<<"$2"
    [[ $(convert "$1" -crop "${width}x$height+$x+$y" +repage -colorspace gray -threshold 50% -negate \
        -morphology Erode rectangle:10x1 -format '%[max]' info:) != 0 ]]
}

# A composition, underlined, shows inside the title field, the row above the first
# button's, since the screenshot $1, starting left of x $3 (by default at the
# field's left edge, where the caret of an empty field stands); sets
# $composed_box. The candidate window, where it already shows over ours, is
# left out; one that came or moved while the picture was taken makes it
# taken again, as it may be in the picture wherever it stands.
composition_drawn() {
    local before=$1 name=$2 left_of=${3:-30}
    read -r _ add_y _ _ < <(buttons | head -1)
    composed_box=
    shows() {
        local above=$add_y x y width height shown
        shown=$(candidates)
        read -r _ y _ _ <<<"$shown"
        ((${y:-$add_y} < above)) && above=$y
        composed_box=$(changed_above "$before" "$above")
        seen=$composed_box
        [[ $(candidates) == "$shown" ]] || return 1
        read -r x y width height <<<"$composed_box"
        ((width > 8 && height > 8 && x < left_of && y + height < add_y / 2 + 8)) &&
            underlined "$workdir/now.png" "$composed_box"
    }
    wait_for "the composition in the title field ($name)" shows
}

# The candidate window's picture, into the file $1, once it shows
# something drawn.
candidates_drawn() {
    local x y width height
    read -r x y width height < <(candidates)
    [[ -n $height ]] && import -window root -crop "${width}x$height+$x+$y" +repage "$1" &&
        [[ $(convert "$1" -format '%[fx:standard_deviation>0]' info:) == 1 ]]
}

# The candidate window shows other than in the file $1.
candidates_changed() {
    candidates_drawn "$workdir/candidates-now.png" && ! compare -metric AE "$1" "$workdir/candidates-now.png" null: 2>/dev/null
}

expect_composition_in_field() {
    composition_drawn "$@"
    [[ -n $shots ]] && cp "$workdir/now.png" "$shots/$2.png"
    echo "$2: composition drawn at $composed_box (x y width height)"
}

# The candidate window opens within two lines under the composition's line
# ($composed_box) and within 100 px of its left edge, where the caret was
# when it began.
expect_candidates_under_caret() {
    local name=$1 caret_x caret_y line cx cy
    read -r caret_x caret_y _ line <<<"$composed_box"
    wait_for "the candidate window ($name)" candidates_show
    read -r cx cy _ _ < <(candidates)
    echo "$name: candidates at $cx,$cy; the composition's line at $caret_x,$caret_y, $line high"
    # The window sits at the screen's top left corner: its part of the screen is what it shows.
    [[ -n $shots ]] && import -window root -crop "$(xdotool getwindowgeometry --shell "$window" |
        awk -F= '/WIDTH/ {w=$2} /HEIGHT/ {h=$2} END {print w "x" h "+0+0"}')" +repage "$shots/$name.png"
    ((cx >= caret_x - 100 && cx <= caret_x + 100)) || fail "$name: candidates at x $cx, the caret at $caret_x"
    ((cy >= caret_y + line && cy <= caret_y + 3 * line)) ||
        fail "$name: candidates at y $cy, not within two lines under the caret ($caret_y, $line high)"
}

# Enter while composing is the engine's: pinyin and anthy take it to end
# the composition, and nothing is pressed though the date is good; the next
# Enter adds. Hangul commits the syllable and hands Enter on, which adds at
# once, as in any desktop field ($4 "adds": one task after the first Enter).
# Types $2 after the title $1, so that Enter leaves the title $3.
expect_enter_only_ends_composition() {
    local title=$1 typed=$2 after=$3 adds=${4:-}
    local field number
    for field in Day:5 Month:3 Year:2025; do
        number=${field#*:} field=${field%:*}
        # Pasted: anthy would compose digits typed, in full width.
        printf '%s' "$number" | xclip -selection clipboard
        wait_for "the clipboard to hold $number" clipboard_is "$number"
        xdotool key --delay 20 Tab ctrl+v
        # Read as a screen reader reads it: a copy would change the
        # clipboard under a paste that waits behind keys the input method
        # has not answered yet.
        wait_for "the $field field to read $number" field_is "$field" "$number"
    done
    xdotool key --delay 20 shift+Tab shift+Tab shift+Tab
    wait_for "the title to have the keyboard again" title_is "$title"
    before_composing "$workdir/before-enter.png"
    xdotool type --delay 50 "$typed"
    composition_drawn "$workdir/before-enter.png" "$typed, before Enter" 800
    xdotool key Return
    wait_for "the title to read $after" title_is "$after"
    if [[ -n $adds ]]; then
        expect_listed_tasks 1
        return
    fi
    expect_listed_tasks 0
    xdotool key Return
    expect_listed_tasks 1
}

# The engine $1 is stopped for three seconds as the key $2 goes in, and $3
# is typed while it answers nothing: each key waits for its answer, however
# late, and counts once, composed or plain as the engine took it; the title
# reads $4.
expect_late_key_counted_once() {
    local engine=$1 first=$2 rest=$3 title=$4 pid
    xdotool key --delay 20 ctrl+a BackSpace
    wait_for "the title emptied" title_is ""
    pid=$(pgrep -f "$engine" | head -1)
    [[ -n $pid ]] || fail "no $engine running"
    kill -STOP "$pid"
    xdotool key "$first"
    xdotool type --delay 50 "$rest"
    sleep 3 # the engine stopped, as a busy machine may keep it from the CPU
    kill -CONT "$pid"
    wait_for "the title to read '$title' after a late answer" title_is "$title"
    echo "$engine: a key answered late counted once: '$seen'"
}

pinyin() {
    use_engine libpinyin
    start_chorely
    xdotool windowfocus --sync "$window"
    before_composing "$workdir/before.png"
    xdotool type --delay 50 nihao
    expect_composition_in_field "$workdir/before.png" pinyin-composing
    expect_candidates_under_caret pinyin-candidates
    xdotool key space
    wait_for "the title to read 你好" title_is "你好"
    # Pinyin's Enter commits the letters as typed.
    expect_enter_only_ends_composition 你好 nihao 你好nihao
    expect_late_key_counted_once ibus-engine-libpinyin n "ihao " 你好
    stop_chorely
}

hangul() {
    use_engine hangul
    start_chorely
    xdotool windowfocus --sync "$window"
    # Latin input, before the Hangul key: the engine lets the late key through.
    expect_late_key_counted_once ibus-engine-hangul a b ab
    xdotool key --delay 20 ctrl+a BackSpace
    wait_for "the title emptied" title_is ""
    before_composing "$workdir/before.png"
    xdotool key Hangul
    xdotool type --delay 50 gksrmf
    expect_composition_in_field "$workdir/before.png" hangul-composing
    xdotool key space
    wait_for "the title to read '한글 '" title_is "한글 "
    # Enter commits the syllable being composed, and is handed on.
    expect_enter_only_ends_composition "한글 " gks "한글 한" adds
    stop_chorely
}

# Anthy converts at Space; a second Space lists the candidates with the next
# one chosen, and Up goes back to the first.
japanese() {
    use_engine anthy
    start_chorely
    xdotool windowfocus --sync "$window"
    before_composing "$workdir/before.png"
    xdotool type --delay 50 nihon
    expect_composition_in_field "$workdir/before.png" japanese-composing
    xdotool key space space
    expect_candidates_under_caret japanese-candidates
    wait_for "the candidates drawn" candidates_drawn "$workdir/second-candidate.png"
    xdotool key Up
    # Anthy takes the candidate chosen in once it is idle, and shows it then;
    # its Return commits what it last took in: on a busy machine a Return
    # right after Up commits the second, in any program. A person presses it
    # on what shows.
    wait_for "the first candidate chosen" candidates_changed "$workdir/second-candidate.png"
    xdotool key Return
    wait_for "the title to read 日本" title_is "日本"
    # Anthy's Enter commits the kana as read.
    expect_enter_only_ends_composition 日本 nihon 日本にほん
    stop_chorely
}

# ibus-typing-booster, which forwards keys to the program as ibus-hangul
# does: a word it composes and commits at Space, with the Space.
typing_booster() {
    use_engine typing-booster
    start_chorely
    xdotool windowfocus --sync "$window"
    before_composing "$workdir/before.png"
    xdotool type --delay 50 chores
    expect_composition_in_field "$workdir/before.png" typing-booster-composing
    xdotool key space
    wait_for "the title to read 'chores '" title_is "chores "
    stop_chorely
}

# Fcitx 5 as desktops set it up (its daemon, XMODIFIERS=@im=fcitx), in
# place of ibus, with the input method $1 on from the start.
start_fcitx() {
    local im=$1
    ibus exit >/dev/null 2>&1 || true
    ibus_gone() { ! ibus engine >/dev/null 2>&1; }
    wait_for "ibus to leave" ibus_gone
    mkdir -p "$XDG_CONFIG_HOME/fcitx5"
    printf '%s\n' '[Groups/0]' 'Name=Default' 'Default Layout=us' "DefaultIM=$im" \
        '[Groups/0/Items/0]' 'Name=keyboard-us' '[Groups/0/Items/1]' "Name=$im" \
        '[GroupOrder]' '0=Default' >"$XDG_CONFIG_HOME/fcitx5/profile"
    printf '%s\n' '[Behavior]' 'ActiveByDefault=True' >"$XDG_CONFIG_HOME/fcitx5/config"
    fcitx5 --replace >"$workdir/fcitx5.log" 2>&1 &
    fcitx_pid=$!
    im_loaded() { grep -q "Loaded addon $im" "$workdir/fcitx5.log"; }
    wait_for "fcitx5 to load $im" im_loaded
    fcitx_answers() {
        gdbus call --session --dest org.fcitx.Fcitx5 --object-path /controller \
            --method org.fcitx.Fcitx.Controller1.CurrentInputMethod >/dev/null 2>&1
    }
    wait_for "fcitx5 to answer" fcitx_answers
    export XMODIFIERS=@im=fcitx GTK_IM_MODULE=fcitx
    candidate_class=fcitx
    start_chorely
    xdotool windowfocus --sync "$window"
    im_on() {
        seen="$(fcitx5-remote) $(fcitx5-remote -n)"
        [[ $seen == "2 $im" ]]
    }
    wait_for "fcitx5 to take the window's keys in $im" im_on
}

stop_fcitx() {
    stop_chorely
    # Gone before its home is: it writes its settings there as it leaves.
    kill $fcitx_pid
    wait $fcitx_pid || true
    fcitx_pid=
}

fcitx_pinyin() {
    start_fcitx pinyin
    before_composing "$workdir/before.png"
    xdotool type --delay 50 nihao
    expect_composition_in_field "$workdir/before.png" fcitx5-pinyin-composing
    expect_candidates_under_caret fcitx5-pinyin-candidates
    xdotool key space
    wait_for "the title to read 你好" title_is "你好"
    expect_enter_only_ends_composition 你好 nihao 你好nihao
    expect_late_key_counted_once "fcitx5 --replace" n "ihao " 你好
    stop_fcitx
}

fcitx_hangul() {
    start_fcitx hangul
    before_composing "$workdir/before.png"
    xdotool type --delay 50 gksrmf
    expect_composition_in_field "$workdir/before.png" fcitx5-hangul-composing
    xdotool key space
    wait_for "the title to read '한글 '" title_is "한글 "
    stop_fcitx
}

for case in ${IME_CASES:-pinyin hangul japanese typing_booster fcitx_pinyin fcitx_hangul}; do
    "$case"
done
echo "PASS"
