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

reads_back() { [[ $(field_text) == "$text" ]]; }
if ! wait_until "the title to read back the burst" reads_back; then
    read_back=$(field_text)
    fail "read back ${#read_back} characters, first difference at $(cmp <(printf '%s' "$text") <(printf '%s' "$read_back") | awk '{print $5}')"
fi
stop_chorely
echo "PASS"
