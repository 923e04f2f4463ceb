# Sourced by the KWin tests (through window_test.sh --kwin SCALE): starts
# KWin headless, one virtual output of 1280x1024 at SCALE, on a software
# renderer, with no XWayland, exports WAYLAND_DISPLAY and XDG_RUNTIME_DIR
# for the programs under test, and stops it when the test exits. KWin speaks
# wp_fractional_scale_v1, which sway 1.7 does not, and takes a new scale for
# its output from KDE's output management ($output_scale, which the test
# must have set). It runs in a folder of its own, its settings there too, and
# off the session bus, so that it reads nothing of the caller's desktop and a
# running Plasma never sees it.
unset DISPLAY # a silent fallback to X11 must find nothing
unset WAYLAND_SOCKET DBUS_SESSION_BUS_ADDRESS
export LC_ALL=C.UTF-8
source "$(dirname "${BASH_SOURCE[0]}")/../window/waiting.sh"

fail() {
    echo "FAIL: $*"
    exit 1
}

kwin_scale=$1
kwin_dir=$(mktemp -d)
kwin_log=$(mktemp)
trap 'kill ${kwin_pid:-} 2>/dev/null; wait ${kwin_pid:-} 2>/dev/null; rm -rf "$kwin_dir" "$kwin_log"' EXIT

# Debian's binary carries the cap_sys_resource file capability, and where the
# caller may not hold it (a container) it does not even start; a copy carries
# none. Its name stays, or its Qt platform plugin refuses to load.
kwin_binary=$(command -v kwin_wayland) || fail "no kwin_wayland (Debian package kwin-wayland)"
mkdir "$kwin_dir/bin" "$kwin_dir/home"
cp "$kwin_binary" "$kwin_dir/bin/kwin_wayland"

export XDG_RUNTIME_DIR=$kwin_dir WAYLAND_DISPLAY=wayland-chorely
HOME=$kwin_dir/home XDG_CONFIG_HOME=$kwin_dir/home/.config XDG_DATA_HOME=$kwin_dir/home/.local/share \
    XDG_CACHE_HOME=$kwin_dir/home/.cache XDG_STATE_HOME=$kwin_dir/home/.local/state \
    "$kwin_dir/bin/kwin_wayland" --virtual --width 1280 --height 1024 --scale "$kwin_scale" \
    --socket "$WAYLAND_DISPLAY" >"$kwin_log" 2>&1 &
kwin_pid=$!

# KWin listens before its output and its globals exist: it is up once a
# client can set the output's scale, to the one it has already.
kwin_up_or_gone() {
    kill -0 "$kwin_pid" 2>/dev/null || return 0
    "$output_scale" "$kwin_scale"
}
wait_until "KWin to offer its output to clients" kwin_up_or_gone >/dev/null ||
    fail "KWin's output cannot be set: $(tail -5 "$kwin_log")"
kill -0 "$kwin_pid" 2>/dev/null || fail "KWin did not start: $(cat "$kwin_log")"
