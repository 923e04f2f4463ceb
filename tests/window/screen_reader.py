#!/usr/bin/python3
"""Drives the real Chorely through AT-SPI alone, as a screen reader would:
finds the application, fills the four fields, presses Add, finds the new row
by name, presses its check mark, uses the toggle and makes the date error
show, then types a key, uses the field's context menu and selects part of
the title from the keyboard; prints the events heard on the way. Meanwhile
a second client that listens to everything is killed, and Chorely must
carry on.

usage: screen_reader.py CHORELY   (inside dbus-run-session, with DISPLAY set)
"""

import subprocess
import sys
import time

import gi
from waiting import PATIENCE, wait_until

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

heard = []


def fail(why):
    print("FAIL:", why)
    print("events heard:")
    for line in heard:
        print("  ", line)
    sys.exit(1)


def on_event(event):
    try:
        source = event.source.get_name()
    except GLib.Error:
        source = "?"
    data = event.any_data
    if isinstance(data, Atspi.Accessible):
        try:
            data = data.get_name()
        except GLib.Error:
            data = "?"
    heard.append(f"{event.type} {source!r} {event.detail1} {data!r}")


def pump(seconds):
    """Hears the events that have come, and those that come for seconds more."""
    end = time.monotonic() + seconds
    context = GLib.MainContext.default()
    while True:
        while context.iteration(False):
            pass
        if time.monotonic() >= end:
            return
        time.sleep(0.01)


def wait_for(what, condition):
    """Waits until condition() holds; then hears every event that came before
    the answer that showed it, while the objects still have the names they
    had then: the next step may rename them, however late the events came."""
    def asked():
        try:
            return condition()
        except GLib.Error:
            return None

    value = wait_until(what, asked, fail, idle=lambda: pump(0.05))
    pump(0)
    return value


def find(root, role, name):
    """The first object below root with this role and name, depth first."""
    for index in range(root.get_child_count()):
        child = root.get_child_at_index(index)
        if child is None:
            continue
        if child.get_role() == role and child.get_name() == name:
            return child
        found = find(child, role, name)
        if found is not None:
            return found
    return None


def application():
    desktop = Atspi.get_desktop(0)
    for index in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(index)
        if app is not None and app.get_name() == "Chorely":
            return app
    return None


def showing(accessible):
    return accessible.get_state_set().contains(Atspi.StateType.SHOWING)


def press(accessible):
    if not accessible.do_action(0):
        fail(f"pressing {accessible.get_name()!r} was refused")


def set_text(accessible, text):
    if not accessible.set_text_contents(text):
        fail(f"setting the text of {accessible.get_name()!r} was refused")


def text_of(accessible):
    # Through the Text interface by name: newer PyGObject resolves
    # accessible.get_text to the Accessible's own deprecated getter of that
    # interface, which takes no range.
    return Atspi.Text.get_text(accessible, 0, -1)


def selection_of(accessible):
    """(start, end, text) of the field's selection, or None; with its caret."""
    caret = Atspi.Text.get_caret_offset(accessible)
    if Atspi.Text.get_n_selections(accessible) != 1:
        return None, caret
    span = Atspi.Text.get_selection(accessible, 0)
    return (span.start_offset, span.end_offset,
            Atspi.Text.get_text(accessible, span.start_offset, span.end_offset)), caret


# A client that registers for every event and then vanishes without a word.
VANISHING_CLIENT = """
import gi, time
gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib
listener = Atspi.EventListener.new(lambda event: None)
for kind in ("object:", "window:", "focus:"):
    listener.register(kind)
print("listening", flush=True)
while True:
    GLib.MainContext.default().iteration(True)
"""


def main():
    listener = Atspi.EventListener.new(on_event)
    for kind in ("object:children-changed", "object:state-changed:showing", "object:state-changed:focused",
                 "object:property-change:accessible-name", "object:text-changed", "object:text-caret-moved",
                 "object:text-selection-changed",
                 "focus:", "window:create", "window:activate"):
        listener.register(kind)

    chorely = subprocess.Popen([sys.argv[1]])
    vanishing = None
    try:
        app = wait_for("the application Chorely", application)
        print("found the application:", app.get_name(), "toolkit", app.get_toolkit_name())
        vanishing = subprocess.Popen([sys.executable, "-c", VANISHING_CLIENT], stdout=subprocess.PIPE, text=True)
        if vanishing.stdout.readline().strip() != "listening":
            fail("the second client did not start")
        frame = wait_for("the frame", lambda: find(app, Atspi.Role.FRAME, "Chorely"))
        fields = {}
        for name, hint in (("Title", "Add a title"), ("Day", "dd"), ("Month", "mm"), ("Year", "yyyy")):
            field = wait_for(f"the entry {name}", lambda: find(frame, Atspi.Role.ENTRY, name))
            if field.get_description() != hint:
                fail(f"{name} describes itself as {field.get_description()!r}")
            fields[name] = field

        # Ten seconds untouched, the cursor stops blinking and the window
        # sleeps for good: requests must wake it.
        pump(10.5)
        # Moved on the screen while it sleeps, as a window manager would move
        # it: the extents follow, though nothing is drawn for it.
        subprocess.run(["xdotool", "search", "--name", "^Chorely$", "windowmove", "120", "80"], check=True)

        def title_at_moved_place():
            box = fields["Title"].get_extents(Atspi.CoordType.SCREEN)
            window = fields["Title"].get_extents(Atspi.CoordType.WINDOW)
            return box.x == window.x + 120 and box.y == window.y + 80

        wait_for("the extents to follow the window", title_at_moved_place)

        for name, text in (("Title", "Buy milk"), ("Day", "5"), ("Month", "3"), ("Year", "2025")):
            set_text(fields[name], text)
        wait_for("the title set", lambda: text_of(fields["Title"]) == "Buy milk")
        vanishing.kill()
        vanishing.wait()
        add = find(frame, Atspi.Role.PUSH_BUTTON, "Add")
        press(add)
        row = wait_for("the new row", lambda: find(frame, Atspi.Role.LIST_ITEM, "Buy milk, due 5/3/2025"))
        print("found the row:", row.get_name())
        if text_of(fields["Title"]) != "Buy milk":
            fail(f"the title reads {text_of(fields['Title'])!r}")

        check = find(row, Atspi.Role.PUSH_BUTTON, "Mark Buy milk done")
        if check is None:
            fail("the row has no check mark")
        press(check)
        wait_for("the row to leave", lambda: find(frame, Atspi.Role.LIST_ITEM, "Buy milk, due 5/3/2025") is None)

        press(find(frame, Atspi.Role.PUSH_BUTTON, "Show done"))
        toggle = wait_for("the toggle renamed", lambda: find(frame, Atspi.Role.PUSH_BUTTON, "Hide done"))
        wait_for("the done row", lambda: find(frame, Atspi.Role.LIST_ITEM, "Buy milk, due 5/3/2025, done"))
        press(toggle)
        wait_for("the toggle named back", lambda: find(frame, Atspi.Role.PUSH_BUTTON, "Show done"))

        set_text(fields["Day"], "x")
        press(add)
        error = wait_for("the error notification",
                         lambda: find(frame, Atspi.Role.NOTIFICATION, "Error type of date!"))
        if not showing(error):
            fail("the error notification is not showing")

        # Keys pass the screen reader's snooping and still reach the field
        # that has the keyboard, after the text set there.
        subprocess.run(["xdotool", "type", "--delay", "0", "7"], check=True)
        wait_for("the key typed", lambda: text_of(fields["Day"]) == "x7")

        # The day field's context menu, opened from the keyboard: a menu of
        # menu items, each saying whether it can be used now; the arrows
        # move the focus along those that can; one pressed through AT-SPI
        # is carried out, and the menu goes.
        subprocess.run(["xdotool", "key", "shift+F10"], check=True)
        menu = wait_for("the menu", lambda: find(frame, Atspi.Role.MENU, ""))
        items = [menu.get_child_at_index(i) for i in range(menu.get_child_count())]
        names = [item.get_name() for item in items]
        if names != ["Undo", "Redo", "Cut", "Copy", "Paste", "Delete", "Select All"]:
            fail(f"the menu holds {names}")
        if any(item.get_role() != Atspi.Role.MENU_ITEM for item in items):
            fail("not every item of the menu is a menu item")

        def usable(item):
            states = item.get_state_set()
            return states.contains(Atspi.StateType.ENABLED) and states.contains(Atspi.StateType.SENSITIVE)

        if [item.get_name() for item in items if usable(item)] != ["Undo", "Select All"]:
            fail(f"usable: {[item.get_name() for item in items if usable(item)]}, not Undo and Select All")
        focused = lambda item: item.get_state_set().contains(Atspi.StateType.FOCUSED)  # noqa: E731
        wait_for("Undo, the first item, to have the focus", lambda: focused(items[0]))
        subprocess.run(["xdotool", "key", "Down"], check=True)
        wait_for("Select All to have the focus", lambda: focused(items[6]))
        if not any(line.startswith("focus: 'Select All'") for line in heard):
            fail("no focus event for Select All")
        press(items[6])
        wait_for("the menu to go", lambda: find(frame, Atspi.Role.MENU, "") is None)
        subprocess.run(["xdotool", "type", "--delay", "0", "5"], check=True)
        wait_for("the day typed over, all of it selected", lambda: text_of(fields["Day"]) == "5")

        # Part of the title selected with Shift+Left, as typed and then as
        # set with characters of two and four bytes: read in characters, the
        # caret at its start, and each change told.
        title = fields["Title"]

        def selection_told_since(told, what):
            if not any(line.startswith("object:text-selection-changed 'Title'") for line in heard[told:]):
                fail(f"no selection change told as {what}")

        def shift_left(times, selected):
            told = len(heard)
            subprocess.run(["xdotool", "key", "--delay", "20"] + ["shift+Left"] * times, check=True)
            wait_for(f"{selected[2]!r} selected, the caret at its start",
                     lambda: selection_of(title) == (selected, selected[0]))
            selection_told_since(told, f"{selected[2]!r} was selected")

        if not Atspi.Component.grab_focus(title):
            fail("giving the title the keyboard was refused")
        wait_for("the title to have the keyboard", lambda: focused(title))
        subprocess.run(["xdotool", "key", "ctrl+a"], check=True)
        subprocess.run(["xdotool", "type", "--delay", "0", "Oat milk"], check=True)
        wait_for("the title typed", lambda: selection_of(title) == (None, 8) and text_of(title) == "Oat milk")
        shift_left(3, (5, 8, "ilk"))
        set_text(title, "K\u00f6ln \U0001f95b tea")
        wait_for("the title set, nothing selected", lambda: selection_of(title) == (None, 10))
        shift_left(5, (5, 10, "\U0001f95b tea"))
        told = len(heard)
        subprocess.run(["xdotool", "key", "Right"], check=True)
        wait_for("the selection cleared", lambda: selection_of(title) == (None, 10))
        selection_told_since(told, "it was cleared")

        pump(0.5)
        if chorely.poll() is not None:
            fail(f"Chorely ended with status {chorely.returncode}")
        expected = ("object:children-changed:add 'Tasks'", "object:children-changed:remove 'Tasks'",
                    "object:state-changed:showing 'Added Buy milk, due 5/3/2025' 1",
                    "object:state-changed:showing 'Error type of date!' 1")
        for start in expected:
            if not any(line.startswith(start) for line in heard):
                fail(f"no event {start}")
        # A rename is known by the name it brings: by the time it is heard,
        # the toggle may have been named back.
        if not any(line.startswith("object:property-change:accessible-name") and line.endswith(" 'Hide done'")
                   for line in heard):
            fail("no event renaming the toggle to 'Hide done'")
        print("events heard:")
        for line in heard:
            print("  ", line)
    finally:
        # A failure before the second client is killed must not leave it
        # running: it holds the test's output open, and ctest would wait on
        # it until its deadline.
        if vanishing is not None and vanishing.poll() is None:
            vanishing.kill()
            vanishing.wait()
        chorely.terminate()
        chorely.wait(PATIENCE)
    print("PASS")


main()
