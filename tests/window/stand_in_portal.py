#!/usr/bin/python3
"""A stand-in for the desktop's settings portal, on the session bus.

usage: stand_in_portal.py SCHEME [--changes FILE] [NAMESPACE KEY VALUE]...
  SCHEME      color-scheme at start: 0 (no preference), 1 (dark), 2 (light),
              or "missing" for a portal that has no such setting
  NAMESPACE KEY VALUE
              other settings at start, VALUE in GVariant's text format
              (e.g. org.gnome.desktop.interface font-name "'DejaVu Serif 13'")
  --changes FILE
              on SIGHUP, reads FILE's lines, "NAMESPACE KEY VALUE" each, and
              sets and announces each with SettingChanged
SIGUSR1 turns the scheme dark and SIGUSR2 light, each announced with
SettingChanged. Answers ReadAll, ReadOne and Read as the portal does.
Prints "ready" once it owns the portal's name, and "answered METHOD" after
each call it answers.
"""
import signal
import sys

from gi.repository import Gio, GLib

NAME = "org.freedesktop.portal.Desktop"
PATH = "/org/freedesktop/portal/desktop"
INTERFACE = "org.freedesktop.portal.Settings"
APPEARANCE, SCHEME = "org.freedesktop.appearance", "color-scheme"
node = Gio.DBusNodeInfo.new_for_xml(f"""<node><interface name="{INTERFACE}">
    <method name="ReadAll"><arg type="as" direction="in"/><arg type="a{{sa{{sv}}}}" direction="out"/></method>
    <method name="ReadOne"><arg type="s" direction="in"/><arg type="s" direction="in"/>
      <arg type="v" direction="out"/></method>
    <method name="Read"><arg type="s" direction="in"/><arg type="s" direction="in"/>
      <arg type="v" direction="out"/></method>
    <signal name="SettingChanged"><arg type="s"/><arg type="s"/><arg type="v"/></signal>
    </interface></node>""")

settings = {}  # (namespace, key): GLib.Variant
args = sys.argv[1:]
if args[0] != "missing":
    settings[(APPEARANCE, SCHEME)] = GLib.Variant("u", int(args[0]))
args = args[1:]
changes = None
if args[:1] == ["--changes"]:
    changes, args = args[1], args[2:]
for i in range(0, len(args) - 2, 3):
    settings[(args[i], args[i + 1])] = GLib.Variant.parse(None, args[i + 2], None, None)


def on_call(connection, sender, path, interface, method, parameters, invocation):
    answer(method, parameters, invocation)
    print("answered", method, flush=True)


def answer(method, parameters, invocation):
    if method == "ReadAll":
        asked = parameters.unpack()[0]
        found = {}
        for (namespace, key), value in settings.items():
            if namespace in asked or "" in asked:
                found.setdefault(namespace, {})[key] = value
        invocation.return_value(GLib.Variant("(a{sa{sv}})", (found,)))
        return
    value = settings.get(tuple(parameters.unpack()))
    if value is None:
        invocation.return_dbus_error("org.freedesktop.portal.Error.NotFound", "Requested setting not found")
        return
    if method == "Read":
        value = GLib.Variant("v", value)  # Read wraps the value once more
    invocation.return_value(GLib.Variant("(v)", (value,)))


def announce(connection, namespace, key, value):
    settings[(namespace, key)] = value
    connection.emit_signal(None, PATH, INTERFACE, "SettingChanged", GLib.Variant("(ssv)", (namespace, key, value)))


def change_scheme_to(connection, scheme):
    announce(connection, APPEARANCE, SCHEME, GLib.Variant("u", scheme))
    # Then other settings, whose "no preference" must change nothing.
    for namespace, key in ((APPEARANCE, "contrast"), ("org.gnome.desktop.interface", SCHEME)):
        announce(connection, namespace, key, GLib.Variant("u", 0))
    return GLib.SOURCE_CONTINUE


def apply_changes(connection):
    with open(changes) as lines:
        for line in lines:
            namespace, key, value = line.strip().split(" ", 2)
            announce(connection, namespace, key, GLib.Variant.parse(None, value, None, None))
    print("changed", flush=True)
    return GLib.SOURCE_CONTINUE


def on_bus(connection, name):
    connection.register_object(PATH, node.interfaces[0], on_call, None, None)
    GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, signal.SIGUSR1, change_scheme_to, connection, 1)
    GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, signal.SIGUSR2, change_scheme_to, connection, 2)
    if changes:
        GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, signal.SIGHUP, apply_changes, connection)


def on_name(connection, name):
    print("ready", flush=True)


def on_name_lost(connection, name):
    sys.exit(f"stand_in_portal.py: {name} is taken, or there is no session bus")


Gio.bus_own_name(Gio.BusType.SESSION, NAME, Gio.BusNameOwnerFlags.NONE, on_bus, on_name, on_name_lost)
GLib.MainLoop().run()
