# Sourced by the real-window tests on X11 and Wayland alike (through
# xvfb.sh and sway.sh): how a shell test waits for what it needs to see.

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
