#!/usr/bin/env bash
# A thousand keys sent through XTEST in one burst, with no pause between
# them, arrive in order and none is lost: the title reads back exactly.
# usage: key_burst.sh CHORELY BUTTON_BOXES
set -euo pipefail
source "$(dirname "$0")/window_test.sh" --form chorely button_boxes -- "$@"

# Letters of both cases, digits and punctuation, so Shift goes up and down
# all through the burst: 1,000 characters.
text=$(for i in $(seq 0 99); do printf 'aB3x;Q-%03d' "$i"; done)
((${#text} == 1000)) || fail "the burst is ${#text} keys"

start_chorely
xdotool windowfocus --sync "$window"
xdotool type --delay 0 "$text"

# Generous: under memcheck or on a busy machine a thousand frames take a while.
read_back=
for _ in $(seq 600); do
    printf '(nothing copied)' | xclip -selection clipboard
    xdotool key --delay 20 ctrl+a ctrl+c End
    read_back=$(xclip -o -selection clipboard)
    [[ $read_back == "$text" ]] && break
    sleep 0.5
done
[[ $read_back == "$text" ]] ||
    fail "read back ${#read_back} characters after 5 minutes, first difference at $(cmp <(printf '%s' "$text") <(printf '%s' "$read_back") | awk '{print $5}')"
stop_chorely
echo "PASS"
