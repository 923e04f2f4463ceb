# Sourced by the Wayland tests: starts sway headless on a software renderer,
# with no input devices and no XWayland, exports WAYLAND_DISPLAY, SWAYSOCK and
# XDG_RUNTIME_DIR for the programs under test, and stops it when the test
# exits. sway refuses to run as root, so as root it runs as "nobody" in a
# runtime folder of its own; root's clients reach its sockets all the same.
unset DISPLAY # a silent fallback to X11 must find nothing
export LC_ALL=C.UTF-8
source "$(dirname "${BASH_SOURCE[0]}")/../window/waiting.sh"

sway_dir=$(mktemp -d)
sway_log=$(mktemp)
as_user=()
if ((EUID == 0)); then
    chown nobody:nogroup "$sway_dir"
    as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
    # A root folder closed to all but root, as some freshly unpacked system
    # images leave it, keeps every other user from loading a single library.
    if ! "${as_user[@]}" /bin/true 2>/dev/null; then
        echo "the root folder is closed to other users ($(stat -c %a /)): opening it for them to pass through"
        chmod o+x /
    fi
fi
chmod 700 "$sway_dir"
WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 XDG_RUNTIME_DIR=$sway_dir HOME=$sway_dir \
    "${as_user[@]}" sway -c "$(dirname "${BASH_SOURCE[0]}")/sway.config" >"$sway_log" 2>&1 &
sway_pid=$!
trap 'kill $sway_pid 2>/dev/null; wait $sway_pid 2>/dev/null; rm -rf "$sway_dir" "$sway_log"' EXIT

export XDG_RUNTIME_DIR=$sway_dir
# sway names its IPC socket after its process; it shows once the session is up.
started=$SECONDS
until SWAYSOCK=$(compgen -G "$sway_dir/sway-ipc.*.sock") && [[ -S $sway_dir/wayland-1 ]]; do
    if ! kill -0 $sway_pid 2>/dev/null || ((SECONDS - started > 120)); then
        echo "sway did not start (waited $((SECONDS - started)) s for its sockets):"
        cat "$sway_log"
        exit 1
    fi
    sleep 0.1
done
export SWAYSOCK WAYLAND_DISPLAY=wayland-1

fail() {
    echo "FAIL: $*"
    exit 1
}

# Waits up to $2 seconds (default 300) for a toplevel with app_id $1 and
# prints "shell x y width height" of its content, from sway's tree.
wait_for_toplevel() {
    local app_id=$1 deadline=$((SECONDS + ${2:-300})) found
    while ((SECONDS < deadline)); do
        found=$(swaymsg -t get_tree -r | python3 -c '
import json, sys
def walk(node):
    if node.get("app_id") == sys.argv[1]:
        r = node["rect"]
        print(node["shell"], r["x"], r["y"], r["width"], r["height"])
        return True
    return any(walk(n) for n in node.get("nodes", []) + node.get("floating_nodes", []))
walk(json.load(sys.stdin))' "$app_id")
        [[ -n $found ]] && { echo "$found"; return 0; }
        sleep 0.2
    done
    echo "no toplevel with app_id $app_id within ${2:-300} s" >&2
    return 1
}
