#!/usr/bin/env bash
# On Wayland no XSETTINGS are served: the desktop's settings come from the
# settings portal, and are followed at start and while the window is open,
# as on X11 (tests/window/follows_desktop_settings.sh):
#  - the interface font and the text scaling (font-name,
#    text-scaling-factor): Show done grows with them and shrinks back;
#  - the caret: still with cursor-blink off, blinking once it is on;
#  - high contrast (org.gnome.desktop.a11y.interface high-contrast);
# and the window sits idle once left alone.
# usage: follows_desktop_settings.sh CHORELY BUTTON_BOXES
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../window/bare_bus.sh" "$@"
source "$here/../window/window_test.sh" --wayland chorely button_boxes -- "$@"
at_exit '[[ -z ${pid:-} ]] || kill $pid 2>/dev/null'

interface=org.gnome.desktop.interface
"$here/../window/stand_in_portal.py" 2 --changes "$workdir/changes" \
    $interface font-name "'DejaVu Sans 10'" $interface cursor-blink false >"$workdir/portal.out" &
portal=$!
at_exit "kill $portal"
wait_until "the stand-in portal to own its name" grep -q ready "$workdir/portal.out" >/dev/null ||
    fail "the stand-in portal did not start: $(cat "$workdir/portal.out")"
# change NAMESPACE KEY VALUE: the portal sets it and says so; returns once
# it has, so that the next change does not overwrite this one unread.
changes_announced() { grep -c '^changed$' "$workdir/portal.out" || true; }
more_announced_than() { (($(changes_announced) > $1)); }
change() {
    local before
    before=$(changes_announced)
    echo "$*" >"$workdir/changes"
    kill -HUP $portal
    wait_until "the portal to announce $*" more_announced_than "$before" >/dev/null ||
        fail "the portal did not announce $*: $(cat "$workdir/portal.out")"
}

screenshot() { grim -t ppm "$workdir/shot.ppm"; }
# Every button on screen, "x y width height", top to bottom.
buttons() { screenshot && "$button_boxes" --ppm "$workdir/shot.ppm"; }
source "$here/../window/show_done.sh"

"$chorely" 2>"$workdir/stderr" &
pid=$!
read -r _ x y width height < <(wait_for_toplevel org.chorely.Chorely) ||
    fail "no window: $(cat "$workdir/stderr")"
expect_show_done "w > 0" "drawn"
read -r done_width done_height < <(show_done)
echo "DejaVu Sans 10: Show done $done_width x $done_height"

change $interface font-name "'DejaVu Serif 13'"
expect_show_done "w > $done_width + 15 && h == $done_height" "wider in DejaVu Serif 13"
read -r serif_width serif_height < <(show_done)
change $interface text-scaling-factor 1.5
expect_show_done "w > $serif_width + 20 && h > $serif_height + 4" "larger at text scaling 1.5"
change $interface text-scaling-factor 1.0
change $interface font-name "'DejaVu Sans 10'"
expect_show_done "w == $done_width && h == $done_height" "as at first"

# The caret, in as many different pictures of the title field as show in
# $1 looks.
read -r fx fy fw fh < <(screenshot && "$button_boxes" --fields --ppm "$workdir/shot.ppm" | head -1)
field_pictures() {
    local i
    for ((i = 0; i < $1; i++)); do
        grim -g "$fx,$fy ${fw}x$fh" -t ppm - | md5sum
        sleep 0.1
    done | sort -u | wc -l
}
blinks() {
    # The caret blinks for a while after each key. wtype's keyboard is a new
    # device each time: its key comes once the window has the keyboard, as
    # SDL 3.2 crashes on a virtual keyboard's key already held at the enter.
    wtype -s 300 -k End
    (($(field_pictures 12) > 1))
}
(($(field_pictures 12) == 1)) || fail "the caret blinks with cursor-blink off"
echo "caret still with blinking off"
change $interface cursor-blink-time 400
change $interface cursor-blink true
wait_until "the caret to blink" blinks >/dev/null || fail "the caret does not blink with cursor-blink on"
echo "caret blinks with blinking on"

# The panel at the window's bottom right corner, as "R,G,B".
panel() {
    grim -g "$((x + width - 5)),$((y + height - 5)) 1x1" -t ppm - | convert - -depth 8 txt:- |
        awk -F'[()]' 'NR == 2 { print $2 }'
}
panel_is() {
    [[ $(panel) == "$1" ]]
}
wait_until "the light panel" panel_is 246,245,244 >/dev/null || fail "the panel is $(panel), not light"
change org.gnome.desktop.a11y.interface high-contrast true
wait_until "the high contrast panel" panel_is 255,255,255 >/dev/null ||
    fail "with high contrast the panel is $(panel)"
echo "high contrast: panel $(panel)"

change $interface cursor-blink false
expect_idle "$pid" "on Wayland with the settings portal"
echo "PASS"
