#!/usr/bin/env bash
# The program's input method client against an engine of the tests' own
# (test_engine.py), through ibus with its default settings on a private
# session bus: a composition with its cursor and marked part; a key handed
# back between the commits around it; text around the caret deleted; a
# commit with no key; a key answered three seconds late arriving once, in
# order; the field's content told to the engine; Enter ending a composition
# without adding a task. A third argument names a folder for screenshots.
# usage: test_engine.sh CHORELY BUTTON_BOXES [SHOTS_DIR]
set -euo pipefail
source "$(dirname "$0")/private_session.sh" "$@"
CHORELY_PRIVATE_BUS=1
source "$(dirname "$0")/window_test.sh" --form chorely button_boxes -- "$@"
shots=${3:-}
at_exit 'ibus exit >/dev/null 2>&1'
at_exit '[[ -z ${engine_pid:-} ]] || kill $engine_pid 2>/dev/null'
at_exit 'rm -rf "$HOME" 2>/dev/null'
export XMODIFIERS=@im=ibus GTK_IM_MODULE=ibus

ibus-daemon --daemonize --replace --panel=disable
wait_until "ibus to answer" ibus list-engine >/dev/null
CHORELY_ENGINE_FOCUSED=$workdir/engine-focused "$(dirname "$0")/test_engine.py" &
engine_pid=$!
engine_is_ours() {
    ibus engine chorely-test 2>/dev/null || true # says it failed with no program focused, yet sets it
    [[ $(ibus engine 2>/dev/null) == chorely-test ]]
}
wait_until "ibus to switch to the test engine" engine_is_ours >/dev/null

start_chorely
xdotool windowfocus --sync "$window"
wait_until "the title's input context to have the focus" test -e "$workdir/engine-focused" >/dev/null ||
    fail "the test engine never had a field's focus"
find_title_field

title_reads() { [[ $(field_text) == "$1" ]]; }
expect_title() {
    wait_until "the title to read '$1' ($2)" title_reads "$1" >/dev/null ||
        fail "$2: the title reads '$(field_text)', not '$1'"
}
empty_title() {
    xdotool key --delay 20 ctrl+a BackSpace
    expect_title "" "emptied"
}
shot() {
    [[ -z $shots ]] || import -window "$window" "$shots/$1.png"
}
# The title field as it shows now, to compare.
field_now() {
    import -window "$window" -crop "$title_crop" +repage "$workdir/$1.png"
}
field_changed_since() {
    field_now now
    [[ $(compare -metric AE "$workdir/$1.png" "$workdir/now.png" null: 2>&1 || true) != 0 ]]
}

# A composition shows in the field, and its cursor moves in it.
field_now empty
xdotool type --delay 50 abc
wait_until "the composition to show" field_changed_since empty >/dev/null || fail "no composition shows"
field_now composed
xdotool key Left Left
wait_until "the composition's cursor to move" field_changed_since composed >/dev/null ||
    fail "the composition's cursor did not move"
shot composition
xdotool key space
expect_title "ABC" "a composition committed"

# The engine hands a key back between two commits: all three, in order.
empty_title
xdotool key F1
expect_title "<x>" "a key handed back between commits"

# Text around the caret deleted by the engine.
empty_title
xdotool type --delay 50 "56"
xdotool key F2
expect_title "5" "the character before the caret deleted"

# A commit with no key behind it.
empty_title
xdotool key F3
expect_title "late" "a commit with no key"

# A key the engine answers three seconds late, with keys typed after it:
# each arrives once, in order.
empty_title
xdotool type --delay 20 "z56"
expect_title 'z56' "a key answered three seconds late"

# What the field holds, as the engine was told: text in the title, digits
# in the day.
empty_title
xdotool key F5
expect_title "T" "the title told as text"
xdotool key Tab
xdotool key F5
expect_title "D" "the day told as digits"
xdotool key shift+Tab

# Enter while composing is the engine's: it commits, and adds no task.
type_date 20
xdotool key shift+Tab shift+Tab shift+Tab
empty_title
xdotool type --delay 50 milk
xdotool key Return
expect_title "milk" "Enter committing the composition"
expect_listed_tasks 0
xdotool key Return
expect_listed_tasks 1
stop_chorely
echo PASS
