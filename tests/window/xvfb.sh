# Sourced by the real-window tests: starts a private Xvfb on a free display,
# exports DISPLAY, and stops it when the test exits.
# XVFB_SCREEN may set the screen size (default 1280x1024x24).
# The program takes light or dark from the desktop over the session bus: the
# tests go without one, and so see the light style whatever the caller's
# desktop prefers (a test that brings its own bus sets CHORELY_PRIVATE_BUS).
if [[ -z ${CHORELY_PRIVATE_BUS:-} ]]; then
    unset DBUS_SESSION_BUS_ADDRESS XDG_RUNTIME_DIR
fi

# xdotool types characters beyond ASCII only in a UTF-8 locale, and the
# caller's may be none at all. C.UTF-8 is built into every Debian libc.
export LC_ALL=C.UTF-8

source "$(dirname "${BASH_SOURCE[0]}")/waiting.sh"

# Waits until the X server has handled everything sent to it so far, input
# faked by xdotool included, and has passed the resulting events on: two
# round trips of a client of its own.
x_round_trip() {
    xdotool getmouselocation >/dev/null
    xdotool getmouselocation >/dev/null
}

fail() {
    echo "FAIL: $*"
    exit 1
}

xvfb_log=$(mktemp)
display_file=$(mktemp)
# -noreset: the server keeps its state (X resources such as Xft.dpi) when its
# last client leaves, as between two runs of the program in one test.
Xvfb -displayfd 3 -screen 0 "${XVFB_SCREEN:-1280x1024x24}" -nolisten tcp -noreset 3>"$display_file" 2>"$xvfb_log" &
xvfb_pid=$!
trap 'kill $xvfb_pid 2>/dev/null; wait $xvfb_pid 2>/dev/null; rm -f "$xvfb_log" "$display_file"' EXIT
wait_until "Xvfb to tell its display number" test -s "$display_file" >/dev/null ||
    fail "Xvfb did not start: $(cat "$xvfb_log")"
export DISPLAY=":$(cat "$display_file")"

# Waits for a window named exactly $1 and prints its id.
wait_for_window() {
    wait_until "a window named $1" visible_window "$1"
}

# The id of the first visible window named exactly $1; fails if none.
visible_window() {
    local ids
    ids=$(xdotool search --onlyvisible --name "^$1\$") || return 1
    echo "${ids%%$'\n'*}"
}

# The size of the window $1, WIDTHxHEIGHT.
window_size() {
    xwininfo -id "$1" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}'
}
