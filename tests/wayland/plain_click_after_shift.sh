#!/usr/bin/env bash
# Shift let go while the window heard no key of it (the compositor's
# modifiers event alone, as when Shift is released in another window): the
# next click in the title is a plain click, placing the caret, not a
# Shift+click stretching the selection to it.
# usage: plain_click_after_shift.sh CHORELY BUTTON_BOXES POINTER_DEVICE
set -euo pipefail
source "$(dirname "$0")/../window/window_test.sh" --wayland chorely button_boxes pointer_device -- "$@"

source "$(dirname "$0")/form_with_pointer.sh"
read -r title_x title_y _ title_height <<<"$fields"
primary_is() { [[ $(wl-paste --primary --no-newline 2>/dev/null) == "$1" ]]; }

# See native_window.sh for the pace of the keys. Shift goes down and up as
# modifiers only: the window hears Shift with Left, and never its release.
wtype -s 300 -d 30 "Buy milk"
wtype -s 300 -d 30 -M shift -k Left -m shift
wait_until "the last letter selected" primary_is "k" >/dev/null || fail "Shift+Left selected nothing"

# A plain click before the first letter, then a letter typed there.
swaymsg -q seat - cursor set $((title_x + 2)) $((title_y + title_height / 2))
swaymsg -q seat - cursor press button1
swaymsg -q seat - cursor release button1
wtype -s 300 -d 30 "X"
wl-copy --primary --clear
wtype -s 300 -d 30 -M ctrl -k a -m ctrl
wait_until "the title to read 'XBuy milk'" primary_is "XBuy milk" >/dev/null ||
    fail "the click after Shift's release stretched the selection: the title reads '$(wl-paste --primary --no-newline 2>&1)'"
echo "PASS"
