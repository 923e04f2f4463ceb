"""Waiting in the real-window tests written in Python, as tests/window/xvfb.sh
waits in the shell ones: until what the test needs to see happens, or until
a deadline that allows the slowest case we support (memcheck with software
OpenGL on a busy two-core machine: minutes). CHORELY_TEST_PATIENCE overrides
it (seconds). On giving up it says what it waited for and how long."""

import os
import sys
import time

PATIENCE = float(os.environ.get("CHORELY_TEST_PATIENCE", "300"))
# Prints how long every wait took, to see which come near their deadline.
SHOW_WAITS = bool(os.environ.get("CHORELY_TEST_SHOW_WAITS"))


def wait_until(what, condition, give_up, seconds=None, idle=lambda: time.sleep(0.02)):
    """The first true value of condition(); give_up(message) once the
    deadline (PATIENCE unless seconds) has passed without one."""
    within = PATIENCE if seconds is None else seconds
    start = time.monotonic()
    while True:
        value = condition()
        if value:
            if SHOW_WAITS:
                print(f"waited {since(start)} s for {what}", file=sys.stderr)
            return value
        waited = time.monotonic() - start
        if waited > within:
            give_up(f"gave up waiting for {what} after {waited:.1f} s (deadline {within:g} s)")
        idle()


def since(start):
    """Seconds since start (a time.monotonic()), to a tenth, for a report."""
    return f"{time.monotonic() - start:.1f}"
