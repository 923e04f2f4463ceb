#!/usr/bin/env bash
# The program in a Wayland session whose input method framework GTK_IM_MODULE
# names (ibus, on a private session bus): keys go to the engine through
# its client library, and what it composes, commits and hands back reaches
# the title field in order, with the tests' own engine (test_engine.py)
# and with ibus-hangul's default settings. Sleeps while nothing happens.
# usage: input_method.sh CHORELY BUTTON_BOXES
set -euo pipefail
source "$(dirname "$0")/../window/private_session.sh" "$@"
source "$(dirname "$0")/../window/window_test.sh" --wayland chorely button_boxes -- "$@"
at_exit 'ibus exit >/dev/null 2>&1'
at_exit '[[ -z ${engine_pid:-} ]] || kill $engine_pid 2>/dev/null'
at_exit '[[ -z ${pid:-} ]] || kill $pid 2>/dev/null'
at_exit 'rm -rf "$HOME" 2>/dev/null'
export GTK_IM_MODULE=ibus

waits() { # WHAT COMMAND...: until COMMAND succeeds, for at most 300 s
    local what=$1 started=$SECONDS
    shift
    until "$@"; do
        ((SECONDS - started < 300)) || fail "waited 300 s for $what${seen:+; last seen: $seen}"
        sleep 0.2
    done
}

ibus-daemon --daemonize --replace --panel=disable
waits "ibus to answer" ibus list-engine >/dev/null
"$(dirname "$0")/../window/test_engine.py" &
engine_pid=$!
engine_is() {
    ibus engine "$1" 2>/dev/null || true # says it failed with no program focused, yet sets it
    [[ $(ibus engine 2>/dev/null) == "$1" ]]
}
waits "ibus to switch to the test engine" engine_is chorely-test

"$chorely" 2>"$workdir/stderr" &
pid=$!
wait_for_toplevel org.chorely.Chorely >/dev/null || fail "no window: $(cat "$workdir/stderr")"

# wtype's keyboard is a new device each time; its first key must come after
# the window has the keyboard.
type_keys() { wtype -s 300 -d 30 "$@"; }
# The title as a screen reader reads it: SDL 2.26 offers no copy to the
# compositor's clipboard that wl-paste could read back.
title_is() {
    seen=$("$(dirname "$0")/../window/field_text.py" Title) && [[ $seen == "$1" ]]
}
empty_title() {
    type_keys -P Control_L -k a -p Control_L -k BackSpace
    waits "the title emptied" title_is ""
}

type_keys abc -k Left -k space
waits "the composition committed" title_is "ABC"
empty_title
type_keys -k F1
waits "a key handed back between commits" title_is "<x>"
empty_title
type_keys z56
waits "a key answered three seconds late, once, in order" title_is 'z56'

# Korean as ibus-hangul's defaults have it: it hands keys back to the program.
empty_title
waits "ibus to switch to Hangul" engine_is hangul
# Shift+Space, ibus-hangul's other switch to Hangul: a typing tool's keymap
# puts the Hangul key where SDL does not look for it.
type_keys -M shift -k space -m shift gksrmf -k space
waits "the title to read '한글 '" title_is "한글 "

expect_idle "$pid" "with ibus"
echo PASS
