#pragma once

// Whether a session bus is there to connect to, without starting one: its
// address, or its socket in the runtime directory. With neither, GLib and
// libdbus would run dbus-launch through X11's autolaunch, which takes a
// third of a second and leaves a bus daemon behind.
bool session_bus_known();
