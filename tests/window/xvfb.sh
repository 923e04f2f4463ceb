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

# How long any one wait may take before a test gives up on it. The slowest
# case we support is the program under memcheck with software OpenGL on a
# busy two-core machine, where a first frame alone takes minutes; every wait
# ends as soon as what it waits for happens, so this costs nothing when all
# goes well. CHORELY_TEST_PATIENCE overrides it (seconds).
patience=${CHORELY_TEST_PATIENCE:-300}

# CHORELY_TEST_SHOW_WAITS=1 prints how long every wait took, to see on a
# slow machine which waits come near their deadline.
show_waits=${CHORELY_TEST_SHOW_WAITS:-}

# Seconds since $1 (an $EPOCHREALTIME), to a tenth.
seconds_since() {
    awk -v start="$1" -v now="$EPOCHREALTIME" 'BEGIN { printf "%.1f", now - start }'
}

# wait_until WHAT [--within SECONDS] COMMAND [ARG...]
# Runs COMMAND until it succeeds, then prints its output. Gives up after
# SECONDS (default $patience) and says on stderr what it waited for, how
# long, and what COMMAND said last. Checks often at first, then less, so a
# long wait does not take the CPU from the program it waits for.
wait_until() {
    local what=$1 within=$patience
    shift
    if [[ $1 == --within ]]; then
        within=$2
        shift 2
    fi
    local start=$EPOCHREALTIME pause=0.05 output errors
    errors=$(mktemp)
    while true; do
        if output=$("$@" 2>"$errors"); then
            rm -f "$errors"
            [[ -z $show_waits ]] || echo "waited $(seconds_since "$start") s for $what" >&2
            printf '%s' "$output${output:+$'\n'}"
            return 0
        fi
        if awk -v start="$start" -v now="$EPOCHREALTIME" -v within="$within" 'BEGIN { exit !(now - start > within) }'; then
            output+=$(cat "$errors")
            rm -f "$errors"
            echo "gave up waiting for $what after $(seconds_since "$start") s (deadline $within s)${output:+; last: $output}" >&2
            return 1
        fi
        sleep "$pause"
        pause=$(awk -v p="$pause" 'BEGIN { print (p * 1.5 < 1 ? p * 1.5 : 1) }')
    done
}

# holds WHAT SECONDS COMMAND [ARG...]
# What must not change: COMMAND keeps succeeding for SECONDS. This is no
# wait for an event but a watch for one that must not come (a late change);
# a slower machine makes it see less, never fail wrongly.
holds() {
    local what=$1 seconds=$2 start=$EPOCHREALTIME output
    shift 2
    while awk -v start="$start" -v now="$EPOCHREALTIME" -v s="$seconds" 'BEGIN { exit !(now - start < s) }'; do
        output=$("$@" 2>&1) || {
            echo "$what stopped holding after $(seconds_since "$start") s${output:+: $output}" >&2
            return 1
        }
        sleep 0.1
    done
}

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
