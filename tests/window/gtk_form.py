#!/usr/bin/python3
"""Chorely's form built of plain GTK 4 widgets in GTK's own theme: the
yardstick the window tests hold Chorely's controls against, under whatever
font, text size and density the desktop's XSETTINGS give. A title entry,
the date row (dd / mm / yyyy), Add and Show done, and a list of rows that
each hold a title, a date and a button that marks the task done.

Once the window is laid out and drawn, prints one line per figure, in
pixels, "NAME VALUE...":
  font NAME SIZE          the font GTK's settings name (gtk-font-name)
  dpi DPI                 the density GTK sets its text at
  show_done X Y W H       the Show done button's box in the window
  show_done_text_height H the height of its label's line of text
  entry_height H          the title entry's height
  row_pitch P             from one list row's top to the next one's
  row_height H            a list row's height
  button_padding T R B L  as GTK's style computes them for Show done
  button_border T R B L
  button_radius R         the corner radius of the border GTK draws
  measured                closes each set of figures
then quits. With --stay it stays until killed and prints the figures
again each time they change (a setting changed while it runs).

usage: gtk_form.py [--stay]   (with DISPLAY set)
"""

import ctypes
import re
import sys

import gi

gi.require_version("Gtk", "4.0")
from gi.repository import GLib, Gtk  # noqa: E402

TASKS = (("Buy milk", "5/3/2025"), ("Apples", "6/3/2025"), ("Call the plumber", "7/3/2025"))


def build(window):
    form = Gtk.Box(orientation=Gtk.Orientation.VERTICAL, spacing=6,
                   margin_top=8, margin_bottom=8, margin_start=8, margin_end=8)
    window.set_child(form)

    title = Gtk.Entry(placeholder_text="Add a title", hexpand=True)
    form.append(title)

    date = Gtk.Box(spacing=6)
    for index, (hint, chars) in enumerate((("dd", 3), ("mm", 3), ("yyyy", 5))):
        if index:
            date.append(Gtk.Label(label="/"))
        date.append(Gtk.Entry(placeholder_text=hint, width_chars=chars, max_width_chars=chars))
    form.append(date)

    actions = Gtk.Box(spacing=6)
    actions.append(Gtk.Button(label="Add"))
    show_done = Gtk.Button(label="Show done")
    actions.append(show_done)
    form.append(actions)

    tasks = Gtk.ListBox(selection_mode=Gtk.SelectionMode.NONE)
    for name, due in TASKS:
        row = Gtk.Box(spacing=12)
        row.append(Gtk.Label(label=name, xalign=0))
        row.append(Gtk.Label(label=due))
        row.append(Gtk.Button(label="\u2705"))  # marks the task done, as Chorely's button does
        tasks.append(row)
    scrolled = Gtk.ScrolledWindow(vexpand=True, hscrollbar_policy=Gtk.PolicyType.NEVER)
    scrolled.set_child(tasks)
    form.append(scrolled)
    return title, show_done, tasks


def box_in(widget, window):
    found, bounds = widget.compute_bounds(window)
    if not found:
        return None
    return (round(bounds.get_x()), round(bounds.get_y()), round(bounds.get_width()), round(bounds.get_height()))


def sides(border):
    return f"{border.top} {border.right} {border.bottom} {border.left}"


def render_node_text(widget):
    """What GTK draws for the widget, in the render nodes' own text form.
    PyGObject cannot carry render nodes (they are no GObjects), so they are
    taken from the snapshot and written out through GTK's C functions."""
    snapshot = Gtk.Snapshot()
    paintable = Gtk.WidgetPaintable.new(widget)
    paintable.snapshot(snapshot, paintable.get_intrinsic_width(), paintable.get_intrinsic_height())
    gtk = ctypes.CDLL("libgtk-4.so.1")
    gtk.gtk_snapshot_to_node.restype = ctypes.c_void_p
    gtk.gtk_snapshot_to_node.argtypes = [ctypes.c_void_p]
    gtk.gsk_render_node_serialize.restype = ctypes.c_void_p
    gtk.gsk_render_node_serialize.argtypes = [ctypes.c_void_p]
    gtk.gsk_render_node_unref.argtypes = [ctypes.c_void_p]
    gtk.g_bytes_get_data.restype = ctypes.c_void_p
    gtk.g_bytes_get_data.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_size_t)]
    gtk.g_bytes_unref.argtypes = [ctypes.c_void_p]
    ctypes.pythonapi.PyCapsule_GetPointer.restype = ctypes.c_void_p
    ctypes.pythonapi.PyCapsule_GetPointer.argtypes = [ctypes.py_object, ctypes.c_char_p]
    node = gtk.gtk_snapshot_to_node(ctypes.pythonapi.PyCapsule_GetPointer(snapshot.__gpointer__, None))
    if not node:
        return ""
    data = gtk.gsk_render_node_serialize(node)
    size = ctypes.c_size_t()
    text = ctypes.string_at(gtk.g_bytes_get_data(data, ctypes.byref(size)), size.value).decode()
    gtk.g_bytes_unref(data)
    gtk.gsk_render_node_unref(node)
    return text


def drawn_radius(widget):
    """The radius of the corners of the border GTK draws for the widget: the
    style's radius after GTK has fitted it to the box, which is what shows."""
    # border { ... outline: 0 0 95 34 / 5; ... }: the corners after the slash.
    match = re.search(r"border \{[^}]*outline: [-\d. ]+/ ([\d.]+)", render_node_text(widget))
    return match.group(1) if match else "0"


def figures(window, title, show_done, tasks):
    box = box_in(show_done, window)
    label = show_done.get_child()
    rows = []
    index = 0
    while (row := tasks.get_row_at_index(index)) is not None:
        rows.append(box_in(row, window))
        index += 1
    if box is None or box[2] == 0 or len(rows) < 2 or None in rows:
        return None
    settings = Gtk.Settings.get_default()
    dpi = settings.props.gtk_xft_dpi / 1024 if settings.props.gtk_xft_dpi > 0 else 96
    style = show_done.get_style_context()
    return [
        f"font {settings.props.gtk_font_name}",
        f"dpi {dpi:g}",
        "show_done {} {} {} {}".format(*box),
        # The label's own line, not the space the button gives it.
        f"show_done_text_height {label.measure(Gtk.Orientation.VERTICAL, -1).natural}",
        f"entry_height {box_in(title, window)[3]}",
        f"row_pitch {rows[1][1] - rows[0][1]}",
        f"row_height {rows[0][3]}",
        f"button_padding {sides(style.get_padding())}",
        f"button_border {sides(style.get_border())}",
        f"button_radius {drawn_radius(show_done)}",
    ]


def main():
    stay = "--stay" in sys.argv[1:]
    GLib.set_prgname("gtk-form")
    Gtk.init()
    window = Gtk.Window(title="GTK form", default_width=800, default_height=600)
    title, show_done, tasks = build(window)
    loop = GLib.MainLoop()
    window.connect("close-request", lambda *_: loop.quit())
    printed = []

    # After a frame is painted its layout is done: the figures are those
    # that show.
    def after_paint(clock):
        now = figures(window, title, show_done, tasks)
        if now is None or now == printed:
            return
        printed[:] = now
        print("\n".join(now + ["measured"]), flush=True)
        if not stay:
            loop.quit()

    window.connect("realize", lambda w: w.get_frame_clock().connect("after-paint", after_paint))
    window.present()
    loop.run()


if __name__ == "__main__":
    main()
