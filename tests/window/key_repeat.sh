#!/usr/bin/env bash
# A held key repeats at the desktop's rate, the X server's autorepeat, not
# at one of the program's own: held for a second at `xset r rate 150 60`,
# BackSpace takes and x types at least 40 characters in the title; at the
# server's default rate each does as many as in a GTK 3 entry held the same;
# with the desktop's repeat off, one.
# usage: key_repeat.sh CHORELY BUTTON_BOXES
set -euo pipefail
source "$(dirname "$0")/window_test.sh" --form chorely button_boxes -- "$@"

start_chorely
# No accessibility bus here for GTK to look for.
NO_AT_BRIDGE=1 /usr/bin/python3 "$(dirname "$0")/../../bench/window/gtk_entry.py" &
gtk_pid=$!
at_exit 'kill $gtk_pid'
gtk_window=$(wait_for_window "GTK entry") || fail "the GTK entry never showed"

# held NAME WINDOW KEY: holds KEY for one second in the field of WINDOW
# (NAME's), over "keep" and 300 x's; sets $count to how many characters it
# took or typed.
held() {
    local name=$1 before after
    shift
    xdotool windowfocus --sync "$1"
    xdotool key --delay 0 ctrl+a BackSpace
    xdotool type --delay 0 keep
    xdotool key --delay 0 --repeat 300 x
    # Read back, not assumed: at the fast rate a key that xdotool is slow to
    # release repeats.
    before=$(handled_field_text) || fail "$2 held in $name: the title was never copied"
    [[ $before =~ ^keepx+$ ]] || fail "$2 held in $name: the title to hold it over reads \"$before\""
    # One xdotool, so that only its own sleep separates press and release.
    xdotool keydown "$2" sleep 1 keyup "$2"
    after=$(handled_field_text) || fail "$2 held in $name: the title was never copied after"
    if [[ $2 == BackSpace ]]; then
        [[ $before == "$after"* && $after == keep* ]] ||
            fail "BackSpace held in $name left \"$after\" of \"$before\""
        count=$((${#before} - ${#after}))
    else
        [[ $after == "$before"* && $after =~ ^keepx+$ ]] ||
            fail "$2 held in $name made \"$after\" of \"$before\""
        count=$((${#after} - ${#before}))
    fi
}

# Within 3 characters of GTK at the default rate: at 25 a second one is
# 40 ms, and the press and release may land that much apart on a busy
# machine. A program repeating at the toolkit's own pace (275 ms, then 20 a
# second) would take about 15 against 10, and would repeat with the
# desktop's repeat off too.
for rate in fast default off; do
    case $rate in
    fast) xset r rate 150 60 && said="at 150 ms, 60/s" ;;
    default) xset r rate && said="at the default rate" ;;
    off) xset r off && said="with repeat off" ;;
    esac
    for key in BackSpace x; do
        held Chorely "$window" $key && chorely_count=$count
        held GTK "$gtk_window" $key && gtk_count=$count
        echo "$key held 1 s $said: Chorely $chorely_count characters, GTK $gtk_count"
        case $rate in
        fast) ((chorely_count >= 40)) ||
            fail "$key held 1 s $said: expected at least 40 characters, Chorely $chorely_count (GTK $gtk_count)" ;;
        default) ((chorely_count - gtk_count <= 3 && gtk_count - chorely_count <= 3)) ||
            fail "$key held 1 s $said: expected GTK's $gtk_count characters, give or take 3; Chorely $chorely_count" ;;
        off) ((chorely_count == 1)) ||
            fail "$key held 1 s $said: expected 1 character, Chorely $chorely_count (GTK $gtk_count)" ;;
        esac
    done
done
xset r on

stop_chorely
echo "PASS"
