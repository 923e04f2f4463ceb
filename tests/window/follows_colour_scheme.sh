#!/usr/bin/env bash
# The window is light or dark as the desktop's settings portal says, and
# follows the setting while it is open: light when the portal says light,
# dark as soon as the setting turns dark, light again, all in one run. With
# no preference, no setting, no portal or no session bus at all it is
# light, and says nothing.
# Runs on a private session bus that starts no services of its own, with a
# stand-in portal.
# usage: follows_colour_scheme.sh CHORELY
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
export LANG=C.UTF-8

source "$here/bare_bus.sh" "$@"

source "$here/window_test.sh" chorely -- "$@"
portal_pid=
at_exit '[[ -z $portal_pid ]] || kill $portal_pid 2>/dev/null'

# The stand-in portal, told the setting at start ("missing" for none).
start_portal() {
    "$here/stand_in_portal.py" "$@" >"$workdir/portal.out" &
    portal_pid=$!
    wait_until "the stand-in portal to own its name" grep -q ready "$workdir/portal.out" ||
        fail "the stand-in portal did not start"
}

stop_portal() {
    kill "$portal_pid"
    wait "$portal_pid" 2>/dev/null || true
    portal_pid=
}

start_chorely() {
    "$chorely" 2>"$workdir/stderr" &
    pid=$!
    window=$(wait_for_window Chorely) || fail "no window named Chorely"
}

stop_chorely() {
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    [[ ! -s "$workdir/stderr" ]] || fail "Chorely said: $(cat "$workdir/stderr")"
}

# "light" or "dark": the panel at the window's bottom right corner.
panel() {
    import -window "$window" -crop 1x1+795+595 +repage -depth 8 txt:- |
        sed -n 's/^0,0: *(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1 \2 \3/p' |
        awk '{ l = ($1 + $2 + $3) / 3; print (l > 200 ? "light" : l < 60 ? "dark" : "neither (" $0 ")") }'
}

panel_is() {
    local shown
    shown=$(panel)
    echo "$shown"
    [[ $shown == "$1" ]]
}

# Waits for the panel to be $1.
expect_panel() {
    wait_until "the panel to be $1 (${2:-panel})" panel_is "$1" >/dev/null || fail "${2:-panel}: not $1"
}

# The panel is $1 and stays so for a while: a late change would show.
expect_panel_stays() {
    expect_panel "$@"
    holds "the panel being $1 (${2:-panel})" 0.5 panel_is "$1" >/dev/null || fail "${2:-panel}: turned from $1"
}

# A run of Chorely under a portal started with "$@": the panel it settles to
# once the portal has answered.
check_at_start() {
    local expected=$1
    shift
    start_portal "$@"
    start_chorely
    wait_until "the program to ask the portal" grep -q answered "$workdir/portal.out" ||
        fail "portal $*: never asked"
    expect_panel_stays "$expected" "portal $*"
    stop_chorely
    stop_portal
    echo "portal $*: $expected"
}

# Follows the setting without a restart.
start_portal 2
start_chorely
expect_panel light "portal light at start"
kill -USR1 "$portal_pid"
expect_panel dark "after the setting turned dark"
kill -USR2 "$portal_pid"
expect_panel light "after the setting turned light again"
kill -USR1 "$portal_pid"
expect_panel dark "after the setting turned dark a second time"
kill -0 "$pid" || fail "Chorely is gone"
stop_chorely
stop_portal
echo "follows light -> dark -> light -> dark in one run"

check_at_start dark 1
check_at_start light 2
check_at_start light 0
check_at_start light missing

# No portal on the bus.
start_chorely
expect_panel_stays light "no portal"
stop_chorely
echo "no portal: light"

# No session bus at all, and none to be found in the runtime directory.
mkdir "$workdir/runtime"
DBUS_SESSION_BUS_ADDRESS= XDG_RUNTIME_DIR="$workdir/runtime" start_chorely
expect_panel_stays light "no session bus"
stop_chorely
echo "no session bus: light"
echo "PASS"
