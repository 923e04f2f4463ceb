#!/usr/bin/python3
"""A stand-in for the desktop's settings portal, on the session bus.

usage: stand_in_portal.py SCHEME [--read-only]
  SCHEME      color-scheme at start: 0 (no preference), 1 (dark), 2 (light),
              or "missing" for a portal that has no such setting
  --read-only an older portal: Read, and no ReadOne
SIGUSR1 turns the setting dark and SIGUSR2 light, each announced with
SettingChanged. Prints "ready" once it owns the portal's name, and
"answered METHOD" after each call it answers.
"""
import signal
import sys

from gi.repository import Gio, GLib

NAME = "org.freedesktop.portal.Desktop"
PATH = "/org/freedesktop/portal/desktop"
INTERFACE = "org.freedesktop.portal.Settings"
NAMESPACE, KEY = "org.freedesktop.appearance", "color-scheme"
READ = """<method name="{}"><arg type="s" direction="in"/><arg type="s" direction="in"/>
          <arg type="v" direction="out"/></method>"""

scheme = None if sys.argv[1] == "missing" else int(sys.argv[1])
read_only = "--read-only" in sys.argv[2:]
methods = READ.format("Read") + ("" if read_only else READ.format("ReadOne"))
node = Gio.DBusNodeInfo.new_for_xml(f"""<node><interface name="{INTERFACE}">{methods}
    <signal name="SettingChanged"><arg type="s"/><arg type="s"/><arg type="v"/></signal>
    </interface></node>""")


def on_call(connection, sender, path, interface, method, parameters, invocation):
    answer(method, parameters, invocation)
    print("answered", method, flush=True)


def answer(method, parameters, invocation):
    if tuple(parameters.unpack()) != (NAMESPACE, KEY) or scheme is None:
        invocation.return_dbus_error("org.freedesktop.portal.Error.NotFound", "Requested setting not found")
        return
    value = GLib.Variant("u", scheme)
    if method == "Read":
        value = GLib.Variant("v", value)  # Read wraps the value once more
    invocation.return_value(GLib.Variant("(v)", (value,)))


def change_to(connection, value):
    global scheme
    scheme = value
    # Then other settings, whose "no preference" must change nothing.
    for namespace, key in ((NAMESPACE, KEY), (NAMESPACE, "contrast"), ("org.gnome.desktop.interface", KEY)):
        payload = GLib.Variant("u", value if key == KEY and namespace == NAMESPACE else 0)
        connection.emit_signal(None, PATH, INTERFACE, "SettingChanged",
                               GLib.Variant("(ssv)", (namespace, key, payload)))
    return GLib.SOURCE_CONTINUE


def on_bus(connection, name):
    connection.register_object(PATH, node.interfaces[0], on_call, None, None)
    GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, signal.SIGUSR1, change_to, connection, 1)
    GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, signal.SIGUSR2, change_to, connection, 2)


def on_name(connection, name):
    print("ready", flush=True)


Gio.bus_own_name(Gio.BusType.SESSION, NAME, Gio.BusNameOwnerFlags.NONE, on_bus, on_name, lambda *_: sys.exit(1))
GLib.MainLoop().run()
