#!/usr/bin/python3
"""Prints the text of Chorely's field named NAME ("Title", "Day"...), read
through the accessibility bus, as a screen reader reads it: for a window
whose clipboard a test cannot read back (Wayland's, under SDL 2.26).

usage: field_text.py NAME   (inside the program's session bus)
"""
import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402


def find(node, role, name):
    if node.get_role() == role and node.get_name() == name:
        return node
    for i in range(node.get_child_count()):
        found = find(node.get_child_at_index(i), role, name)
        if found is not None:
            return found
    return None


def main():
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is not None and app.get_name() == "Chorely":
            field = find(app, Atspi.Role.ENTRY, sys.argv[1])
            if field is not None:
                sys.stdout.write(Atspi.Text.get_text(field, 0, Atspi.Text.get_character_count(field)))
                return 0
    return 1


sys.exit(main())
