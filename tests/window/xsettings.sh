# Sourced after window_test.sh by a test that sets the desktop's settings
# the way an X11 desktop hands them to GTK: XSETTINGS, served on the test's
# display by xsettingsd from a file of the test's own.
#   start_xsettings NAME VALUE [NAME VALUE]...
#       e.g. start_xsettings Gtk/FontName '"DejaVu Serif 13"' Xft/DPI 147456
#   set_xsetting NAME [VALUE]   one setting changed (or, with no VALUE,
#                               dropped) while the clients run
#   stop_xsettings
# VALUE is written as xsettingsd reads it: a string in double quotes, an
# integer bare (Xft/DPI is dots per inch times 1024), a colour as
# (r, g, b, a). Each returns once the display holds the new settings, so a
# client started or told after it sees them.

declare -gA xsettings=()
xsettings_pid=
xsettings_window=
at_exit stop_xsettings

start_xsettings() {
    [[ -z $xsettings_pid ]] || fail "xsettingsd runs already"
    xsettings=()
    while (($# >= 2)); do
        xsettings[$1]=$2
        shift 2
    done
    write_xsettings
    xsettingsd --config="$workdir/xsettingsd.conf" 2>"$workdir/xsettingsd.log" &
    xsettings_pid=$!
    xsettings_window=$(wait_until "xsettingsd to manage the display's settings" xsettings_managed) ||
        fail "xsettingsd did not start: $(cat "$workdir/xsettingsd.log")"
    wait_until "xsettingsd to publish its settings" xsettings_published >/dev/null ||
        fail "xsettingsd published no settings: $(cat "$workdir/xsettingsd.log")"
}

set_xsetting() {
    [[ -n $xsettings_pid ]] || fail "set_xsetting before start_xsettings"
    if (($# >= 2)); then
        xsettings[$1]=$2
    else
        unset "xsettings[$1]"
    fi
    write_xsettings
    local before
    before=$(xsettings_published) || fail "xsettingsd published no settings"
    kill -HUP "$xsettings_pid"
    # Every reload publishes a new serial, so the property changes even when
    # the value does not.
    wait_until "xsettingsd to publish $1${2:+ = $2}" xsettings_changed_from "$before" >/dev/null ||
        fail "xsettingsd did not publish $1: $(cat "$workdir/xsettingsd.log")"
}

stop_xsettings() {
    [[ -n $xsettings_pid ]] || return 0
    kill "$xsettings_pid" 2>/dev/null || true
    wait "$xsettings_pid" 2>/dev/null || true
    xsettings_pid=
    xsettings_window=
}

write_xsettings() {
    local name
    {
        for name in "${!xsettings[@]}"; do
            printf '%s %s\n' "$name" "${xsettings[$name]}"
        done
    } >"$workdir/xsettingsd.conf.new"
    mv "$workdir/xsettingsd.conf.new" "$workdir/xsettingsd.conf"
}

# The window that holds the settings, once xsettingsd owns the display's
# settings selection (it says so on its log, with the window it made).
xsettings_managed() {
    kill -0 "$xsettings_pid" || return 1
    grep -q "Took ownership of selection _XSETTINGS_S0" "$workdir/xsettingsd.log" &&
        sed -n 's/.*Created window \(0x[0-9a-f]*\) on screen 0 .*/\1/p' "$workdir/xsettingsd.log"
}

# The settings as the display holds them (serial included), in xprop's words.
xsettings_published() {
    xprop -id "$xsettings_window" _XSETTINGS_SETTINGS | grep -v 'not found'
}

xsettings_changed_from() {
    local now
    now=$(xsettings_published) && [[ $now != "$1" ]]
}
