#!/usr/bin/env bash
# The desktop's settings are followed at start and while the window is open,
# with no restart, as an X11 desktop hands them to GTK (XSETTINGS, served by
# xsettingsd) and as a settings portal does:
#  - the interface font and its size (Gtk/FontName, Xft/DPI; the portal's
#    font-name and text-scaling-factor): Show done grows and shrinks with
#    them, the window keeps its size, what was typed stays; and its
#    smoothing (Xft/Antialias);
#  - the caret: still with Net/CursorBlink 0, blinking on a fast
#    Net/CursorBlinkTime, and still again after Gtk/CursorBlinkTimeout;
#  - the double click: two clicks half a second apart select a word with
#    Net/DoubleClickTime 800, and do not with 250;
#  - high contrast (a HighContrast theme; the portal's high-contrast);
# and that, with either source, the window sits idle once left alone.
# Runs on a private session bus with a stand-in portal.
# usage: follows_desktop_settings.sh CHORELY BUTTON_BOXES
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
export LANG=C.UTF-8
source "$here/bare_bus.sh" "$@"
source "$here/window_test.sh" --form chorely button_boxes -- "$@"
source "$here/xsettings.sh"
at_exit '[[ -z ${pid:-} ]] || kill $pid 2>/dev/null'

source "$here/show_done.sh"

# The panel at the window's bottom right corner, as "R,G,B".
panel() {
    import -window "$window" -crop 1x1+795+595 +repage -depth 8 txt:- | awk -F'[()]' 'NR == 2 { print $2 }'
}
panel_is() {
    local shown
    shown=$(panel)
    echo "$shown"
    [[ $shown == "$1" ]]
}
expect_panel() { # R,G,B WHAT
    wait_until "the panel to be $1 ($2)" panel_is "$1" >/dev/null || fail "$2: the panel is $(panel), not $1"
    echo "$2: panel $1"
}

# How many colours Show done's label shows, inside the button's edge.
label_colours() {
    local x y w h
    read -r x y w h < <(buttons | sed -n 2p)
    import -window "$window" -crop "$((w - 12))x$((h - 12))+$((x + 6))+$((y + 6))" +repage -depth 8 \
        -format %k info:-
}
label_colours_are() { # AWK_TEST ON n
    local n
    n=$(label_colours)
    echo "$n"
    awk -v n="$n" "BEGIN { exit !($1) }"
}

# How many different pictures the title field shows in $1 looks 0.1 s apart.
field_pictures() {
    local i
    for ((i = 0; i < $1; i++)); do
        import -window "$window" -crop "$title_crop" +repage -depth 8 rgb:- | md5sum
        sleep 0.1
    done | sort -u | wc -l
}
blinks() {
    xdotool key End # the caret blinks for a while after each key
    (($(field_pictures 12) > 1))
}

primary_is() {
    [[ $(xclip -o -selection primary 2>/dev/null) == "$1" ]]
}
# Two clicks half a second apart on the title's second word.
slow_double_click() {
    printf '(none)' | xclip -selection primary
    wait_until "xclip to own the primary selection" primary_is "(none)" >/dev/null
    xdotool mousemove --window "$window" $((title_x + 55)) $((title_y + title_height / 2)) click 1
    sleep 0.5
    xdotool click 1
}

# XSETTINGS, followed live.
start_xsettings Gtk/FontName '"DejaVu Sans 10"' Net/CursorBlink 0 Net/DoubleClickTime 800 Net/ThemeName '"Adwaita"'
start_chorely
xdotool type --delay 0 "Tea cups"
find_title_field
size=$(window_size "$window")
read -r width height < <(show_done)
echo "DejaVu Sans 10: Show done $width x $height, window $size"

set_xsetting Gtk/FontName '"DejaVu Serif 13"'
expect_show_done "w > $width + 15 && h == $height" "wider in DejaVu Serif 13"
set_xsetting Xft/DPI 147456
expect_show_done "w > $width + 40 && h > $height + 4" "taller at 144 dpi"
[[ $(window_size "$window") == "$size" ]] || fail "the window is $(window_size "$window"), not $size"
expect_field_text "the title after the font changed" "Tea cups"
set_xsetting Xft/DPI
set_xsetting Gtk/FontName '"DejaVu Sans 10"'
expect_show_done "w == $width && h == $height" "as at first"

# Text drawn smooth, then in whole pixels only: the label in two colours.
wait_until "a smooth label" label_colours_are "n > 4" >/dev/null || fail "the label shows $(label_colours) colours"
set_xsetting Xft/Antialias 0
wait_until "a label without anti-aliasing" label_colours_are "n <= 2" >/dev/null ||
    fail "with Xft/Antialias 0 the label shows $(label_colours) colours"
echo "Xft/Antialias 0: the label in $(label_colours) colours"
set_xsetting Xft/Antialias 1
wait_until "a smooth label again" label_colours_are "n > 4" >/dev/null || fail "the label stays in $(label_colours) colours"

find_title_field
(($(field_pictures 12) == 1)) || fail "the caret blinks with Net/CursorBlink 0"
echo "caret still with blinking off"
set_xsetting Net/CursorBlinkTime 400
set_xsetting Net/CursorBlink 1
wait_until "the caret to blink" blinks >/dev/null || fail "the caret does not blink with Net/CursorBlink 1"
echo "caret blinks with blinking on"
set_xsetting Gtk/CursorBlinkTimeout 1
xdotool key End
sleep 1.5
(($(field_pictures 12) == 1)) || fail "the caret blinks on after Gtk/CursorBlinkTimeout 1"
echo "caret still a second after the last key"

slow_double_click
wait_until "two clicks 0.5 s apart to select a word" primary_is "cups" >/dev/null ||
    fail "two clicks 0.5 s apart selected $(xclip -o -selection primary) with Net/DoubleClickTime 800"
echo "Net/DoubleClickTime 800: two clicks 0.5 s apart select a word"
set_xsetting Net/DoubleClickTime 250
sleep 1 # clear of the clicks before, whatever the time
slow_double_click
sleep 0.5
all_input_handled
primary_is "(none)" || fail "two clicks 0.5 s apart selected $(xclip -o -selection primary) with 250 ms"
echo "Net/DoubleClickTime 250: they do not"

expect_panel 246,245,244 "Adwaita"
set_xsetting Net/ThemeName '"HighContrast"'
expect_panel 255,255,255 "HighContrast"
set_xsetting Net/ThemeName '"Adwaita"'
expect_panel 246,245,244 "Adwaita again"
expect_idle "$pid" "with xsettingsd"
stop_chorely
stop_xsettings

# The settings portal, where no XSETTINGS are served.
interface=org.gnome.desktop.interface
"$here/stand_in_portal.py" 2 --changes "$workdir/changes" $interface font-name "'DejaVu Serif 13'" \
    >"$workdir/portal.out" &
portal=$!
at_exit "kill $portal"
wait_until "the stand-in portal to own its name" grep -q ready "$workdir/portal.out" >/dev/null ||
    fail "the stand-in portal did not start: $(cat "$workdir/portal.out")"
start_chorely
expect_show_done "w > $width + 15 && h == $height" "wider in the portal's DejaVu Serif 13"
read -r serif_width serif_height < <(show_done)
echo "$interface text-scaling-factor 1.5" >"$workdir/changes"
kill -HUP $portal
expect_show_done "w > $serif_width + 20 && h > $serif_height + 4" "larger at the portal's text scaling 1.5"
echo "org.gnome.desktop.a11y.interface high-contrast true" >"$workdir/changes"
kill -HUP $portal
expect_panel 255,255,255 "the portal's high contrast"
expect_idle "$pid" "with the settings portal"
stop_chorely
echo "PASS"
