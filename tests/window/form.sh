# Sourced after xvfb.sh by the tests that drive the form: starts the program,
# finds its buttons on screen, and counts the listed tasks.
# Needs $chorely and $button_boxes (the helper that reads a window's buttons).

# Starts the program and waits until its form is drawn; sets $pid and $window.
start_chorely() {
    "$chorely" &
    pid=$!
    window=$(wait_for_window Chorely) || fail "no window named Chorely"
    wait_for_buttons 2 >/dev/null || fail "the form was never drawn"
}

stop_chorely() {
    kill "$pid"
    wait "$pid" 2>/dev/null || true
}

# Every button now on screen, "x y width height", top to bottom.
buttons() {
    "$button_boxes" "$window"
}

# Waits until at least $1 buttons show, and prints them.
wait_for_buttons() {
    local shown
    for _ in $(seq 100); do
        shown=$(buttons)
        if [[ -n "$shown" ]] && (($(wc -l <<<"$shown") >= $1)); then
            echo "$shown"
            return 0
        fi
        sleep 0.1
    done
    return 1
}

# Tasks listed: the check-mark buttons below the action row (Add, toggle).
listed_tasks() {
    buttons | awk 'NR == 1 { below = $2 + $4; next } $2 >= below { n++ } END { print n + 0 }'
}

# Waits until $1 tasks are listed, then makes sure no more follow.
expect_listed_tasks() {
    local listed
    for _ in $(seq 50); do
        listed=$(listed_tasks)
        ((listed >= $1)) && break
        sleep 0.1
    done
    sleep 0.5
    listed=$(listed_tasks)
    ((listed == $1)) || fail "$listed tasks listed, not $1"
}

# Types a task into the form, from the title that has the focus at start,
# with no pause between keys: Tab from field to field, Enter to add.
type_task() {
    xdotool type --delay 0 "Tea"
    for text in 5 3 2025; do
        xdotool key --delay 0 Tab
        xdotool type --delay 0 "$text"
    done
    xdotool key --delay 0 Return
}

# Runs a command (an xdotool burst) while the program is stopped, so that
# everything it sends waits in the program's queue and arrives as one batch.
in_one_batch() {
    kill -STOP "$pid"
    "$@"
    sleep 0.2 # let the X server deliver it all
    kill -CONT "$pid"
}
