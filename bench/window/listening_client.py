#!/usr/bin/python3
"""A stand-in screen reader for the idle benchmark: it listens to every
event on the accessibility bus, as Orca does, and writes READY_FILE once
Chorely is among the applications it sees. It then only listens.

usage: listening_client.py READY_FILE   (inside a session bus)
"""

import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

heard = 0


def on_event(_event):
    global heard
    heard += 1


def chorely_listed():
    desktop = Atspi.get_desktop(0)
    return any((app := desktop.get_child_at_index(i)) is not None and app.get_name() == "Chorely"
               for i in range(desktop.get_child_count()))


listener = Atspi.EventListener.new(on_event)
for kind in ("object:", "window:", "focus:"):
    listener.register(kind)
context = GLib.MainContext.default()
ready = False
while True:
    if not ready and chorely_listed():
        with open(sys.argv[1], "w") as out:
            out.write("ready\n")
        ready = True
    # Sleeps until an event comes; wakes twice a second only until Chorely shows.
    if ready:
        context.iteration(True)
    else:
        while context.iteration(False):
            pass
        time.sleep(0.5)
