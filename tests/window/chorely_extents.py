#!/usr/bin/python3
"""Where Chorely's controls are, as it tells assistive technology: waits
until the running program shows its Show done button and at least ROWS rows
in its list, then prints, in pixels of the window, as tests/window/gtk_form.py
prints GTK's:
  show_done X Y W H
  entry_height H     the title field's height
  row X Y W H        each row of the list in view, top to bottom
  row_pitch P        from the first row's top to the second's (with two rows)

usage: chorely_extents.py ROWS   (on the session bus Chorely is on, with DISPLAY set)
"""

import sys

import gi
from waiting import wait_until

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402


def fail(why):
    print("FAIL:", why)
    sys.exit(1)


def find_all(root, role, name=None):
    """Every object below root with this role (and name), depth first."""
    found = []
    for index in range(root.get_child_count()):
        child = root.get_child_at_index(index)
        if child is None:
            continue
        if child.get_role() == role and (name is None or child.get_name() == name):
            found.append(child)
        found += find_all(child, role, name)
    return found


def frame():
    desktop = Atspi.get_desktop(0)
    for index in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(index)
        if app is not None and app.get_name() == "Chorely":
            frames = find_all(app, Atspi.Role.FRAME, "Chorely")
            return frames[0] if frames else None
    return None


def box(accessible):
    extents = accessible.get_extents(Atspi.CoordType.WINDOW)
    return extents.x, extents.y, extents.width, extents.height


def showing(accessible):
    return accessible.get_state_set().contains(Atspi.StateType.SHOWING)


def controls(rows):
    """(Show done, title field, rows top to bottom) once all are in view."""
    window = frame()
    if window is None:
        return None
    buttons = [b for b in find_all(window, Atspi.Role.PUSH_BUTTON, "Show done") if showing(b)]
    titles = find_all(window, Atspi.Role.ENTRY, "Title")
    items = sorted((box(item) for item in find_all(window, Atspi.Role.LIST_ITEM) if showing(item)),
                   key=lambda b: b[1])
    if not buttons or not titles or len(items) < rows or box(buttons[0])[2] <= 0:
        return None
    return box(buttons[0]), box(titles[0]), items


def main():
    rows = int(sys.argv[1])

    def asked():
        try:
            return controls(rows)
        except GLib.Error:
            return None  # an object went while it was read: ask again

    show_done, title, items = wait_until(f"Chorely's Show done and {rows} rows", asked, fail)
    print("show_done {} {} {} {}".format(*show_done))
    print(f"entry_height {title[3]}")
    for item in items:
        print("row {} {} {} {}".format(*item))
    if len(items) >= 2:
        print(f"row_pitch {items[1][1] - items[0][1]}")


if __name__ == "__main__":
    main()
