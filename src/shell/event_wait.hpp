#pragma once

#include <vector>

#include <glib.h>

#include "shell/window_connection.hpp"

// The one place the window's thread sleeps. It wakes for the window's events
// and for GLib's default main context (D-Bus replies and signals among them),
// then lets each handle what arrived, on this thread. Nothing here wakes by
// the clock unless asked to.
class EventWait {
  public:
    // Takes GLib's default main context for this thread.
    EventWait();
    ~EventWait();
    EventWait(const EventWait&) = delete;
    EventWait& operator=(const EventWait&) = delete;

    // Sleeps until the window's connection or GLib has news, or at most
    // `seconds` (0: no sleep at all; infinity: no limit), then has GLib
    // dispatch its ready sources; the caller has the window's events taken.
    void wait(double seconds, WindowConnection& window);

    // Dispatches GLib's sources that are ready now; no sleep, no window.
    void dispatch_glib();

  private:
    GMainContext* context_;
    bool owns_context_;
    std::vector<GPollFD> fds_; // the window's connection first, then GLib's
};
