#pragma once

// Whether GLib finds a session bus without starting one: with neither
// address nor socket it would run dbus-launch through X11's autolaunch,
// which takes a third of a second and leaves a bus daemon behind.
bool session_bus_known();
