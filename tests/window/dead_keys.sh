#!/usr/bin/env bash
# Dead keys and the compose key where no input method runs: on the US
# international layout, with the compose key on Menu, the X server's own
# composing (SDL's XIM path) types the composed letters into the title.
# Arguments after the two (NAME=VALUE) go into the program's environment,
# to try it where a desktop names an input method, e.g. XMODIFIERS=@im=ibus.
# usage: dead_keys.sh CHORELY BUTTON_BOXES [NAME=VALUE...]
set -euo pipefail
source "$(dirname "$0")/window_test.sh" --form chorely button_boxes -- "$@"

# No input method framework, whatever the caller's desktop runs: IBus is
# found through a file under the config folder, Fcitx on the session bus
# (which window_test.sh leaves out).
unset XMODIFIERS GTK_IM_MODULE QT_IM_MODULE SDL_IM_MODULE IBUS_ADDRESS
export XDG_CONFIG_HOME=$workdir/config

setxkbmap -layout us -variant intl -option compose:menu
[[ $(setxkbmap -query) == *"variant:    intl"* ]] || fail "no intl layout: $(setxkbmap -query | tr '\n' ' ')"

start_chorely env "${@:3}"
xdotool windowfocus --sync "$window"

# What the title reads, then the keys (X keysyms) that type it.
cases=(
    "café|c a f dead_acute e"
    "München|M dead_diaeresis u n c h e n"
    "École|dead_acute E c o l e"
    "voilà|v o i l dead_grave a"
    "mañana|m a dead_tilde n a n a"
    "hôtel|h dead_circumflex o t e l"
    "garçon|g a r dead_cedilla c o n"
    # The layout's apostrophe is a dead key: with space it types itself.
    "it's|i t dead_acute space s"
    "straße|s t r a Multi_key s s e"
    "©2026|Multi_key o c 2 0 2 6"
)
for case in "${cases[@]}"; do
    expected=${case%%|*}
    read -ra keys <<<"${case#*|}"
    xdotool key --delay 0 ctrl+a BackSpace
    xdotool key --delay 0 "${keys[@]}"
    expect_field_text "keys ${keys[*]}" "$expected"
done

stop_chorely
echo "PASS"
