# Sourced by the tests that watch Show done grow and shrink with the
# desktop's font, once they offer `buttons`: every button on screen,
# "x y width height", top to bottom (form.sh on X11, a screenshot on Wayland).

# "WIDTH HEIGHT" of Show done, the second button from the top.
show_done() {
    buttons | sed -n 2p | awk '{ print $3, $4 }'
}
show_done_is() { # AWK_TEST on w and h, e.g. show_done_is 'w > 120'
    local size
    size=$(show_done)
    echo "$size"
    [[ -n $size ]] && awk "{ w = \$1; h = \$2 } END { exit !($1) }" <<<"$size"
}
expect_show_done() { # AWK_TEST WHAT
    wait_until "Show done to be $2" show_done_is "$1" >/dev/null ||
        fail "Show done is $(show_done), not $2"
    echo "$2: Show done $(show_done)"
}
