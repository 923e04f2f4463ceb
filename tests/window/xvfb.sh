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

xvfb_log=$(mktemp)
display_file=$(mktemp)
# -noreset: the server keeps its state (X resources such as Xft.dpi) when its
# last client leaves, as between two runs of the program in one test.
Xvfb -displayfd 3 -screen 0 "${XVFB_SCREEN:-1280x1024x24}" -nolisten tcp -noreset 3>"$display_file" 2>"$xvfb_log" &
xvfb_pid=$!
trap 'kill $xvfb_pid 2>/dev/null; wait $xvfb_pid 2>/dev/null; rm -f "$xvfb_log" "$display_file"' EXIT
for _ in $(seq 100); do
    [[ -s "$display_file" ]] && break
    sleep 0.1
done
[[ -s "$display_file" ]] || { echo "Xvfb did not start:"; cat "$xvfb_log"; exit 1; }
export DISPLAY=":$(cat "$display_file")"

# Waits for a window named exactly $1 and prints its id.
wait_for_window() {
    timeout 20 xdotool search --sync --onlyvisible --name "^$1\$" | head -1
}

fail() {
    echo "FAIL: $*"
    exit 1
}
