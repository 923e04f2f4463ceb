# Sourced first by every real-window test, once it has set -euo pipefail
# (so that a helper not found stops the test):
#   source "$(dirname "$0")/window_test.sh" [--form | --wayland | --kwin SCALE] NAME... -- "$@"
# Puts the test's arguments into the variables NAME... in turn (arguments
# after those are the test's own to read) and starts a display server of the
# test's own: a private Xvfb (xvfb.sh), with --form also the helpers that
# drive the form (form.sh), with --wayland sway headless (sway.sh), or with
# --kwin KWin headless, its output at SCALE (kwin.sh). Makes
# $workdir, a folder for the test's files. At exit, the commands given to
# at_exit run, then the display server stops and the folder is removed.
# Offers count_pixels and expect_idle to X and Wayland tests alike.

window_test_here=$(dirname "${BASH_SOURCE[0]}")
window_test_server=xvfb
window_test_form=
case $1 in
--form) window_test_form=1 && shift ;;
--wayland) window_test_server=sway && shift ;;
--kwin) window_test_server=kwin && window_test_scale=$2 && shift 2 ;;
esac

window_test_names=()
while [[ $1 != -- ]]; do
    window_test_names+=("$1")
    shift
done
shift
if (($# < ${#window_test_names[@]})); then
    echo "usage: $(basename "$0") ${window_test_names[*]^^}" >&2
    exit 2
fi
for window_test_name in "${window_test_names[@]}"; do
    printf -v "$window_test_name" '%s' "$1"
    shift
done

if [[ $window_test_server == sway ]]; then
    source "$window_test_here/../wayland/sway.sh"
elif [[ $window_test_server == kwin ]]; then
    source "$window_test_here/../wayland/kwin.sh" "$window_test_scale"
else
    source "$window_test_here/xvfb.sh"
    [[ -z $window_test_form ]] || source "$window_test_here/form.sh"
fi

workdir=$(mktemp -d)
window_test_exit_steps=()

# at_exit COMMAND: runs COMMAND when the test exits, while the display
# server still runs; a failing one neither stops the others nor fails the test.
at_exit() {
    window_test_exit_steps+=("$1")
}

end_window_test() {
    local step
    for step in "${window_test_exit_steps[@]}"; do
        eval "$step" || true
    done
    if [[ $window_test_server == sway ]]; then
        kill "$sway_pid" 2>/dev/null || true
        wait "$sway_pid" 2>/dev/null || true
        rm -rf "$sway_dir" "$sway_log"
    elif [[ $window_test_server == kwin ]]; then
        kill "$kwin_pid" 2>/dev/null || true
        wait "$kwin_pid" 2>/dev/null || true
        rm -rf "$kwin_dir" "$kwin_log"
    else
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
        rm -f "$xvfb_log" "$display_file"
    fi
    rm -rf "$workdir"
}
trap end_window_test EXIT

# Fails unless the process $1 took at most 5 clock ticks of CPU (0.5 % of
# a core) in 10 s, once its text cursor, which blinks for 10 s after the
# last key, has stopped: nothing draws and nothing wakes while the window
# sits idle. $2 names what is idle in the message.
expect_idle() {
    local pid=$1 before idle
    ticks() { awk '{ print $14 + $15 }' "/proc/$pid/stat"; }
    sleep 11
    before=$(ticks)
    sleep 10
    idle=$(($(ticks) - before))
    echo "idle${2:+ $2}: $idle clock ticks in 10 s"
    ((idle <= 5)) || fail "busy while idle${2:+ $2}: $idle ticks in 10 s (0.5 % is 5)"
}

# Pixels of a picture that satisfy an awk condition on r, g, b (0 to 255).
count_pixels() {
    convert "$1" -depth 8 -format %c histogram:info:- |
        awk -F'[(),: ]+' "{ r = \$3; g = \$4; b = \$5 } $2 { n += \$2 } END { print n + 0 }"
}
